#include "foundation/util/file_name_parts.h"

#include "foundation/documents/xml_document.h"

QString baseNameOf(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString extensionOf(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

bool isAcceptableBaseName(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*\"<>|");
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (refused.contains(c) || c.unicode() < 0x20 || c.isSurrogate() ||
            !isXmlCharacter(c.unicode()))
            return false;
    }
    return true;
}

bool isAcceptableNewName(const QString& fileName)
{
    return !fileName.isEmpty() && !fileName.startsWith(QLatin1Char('.')) &&
           isAcceptableBaseName(fileName);
}
