/*
 * Splits file names at the last dot and tests typed names character by character; the test for new
 * names builds on the one for base names.
 */
#include "foundation/util/file_name_parts.h"

#include "foundation/documents/xml_document.h"

QString baseNameOf(const QString& fileName)
{
    // "clip.tar.gz" has the base "clip.tar", and extensionOf() gives ".gz"; without a dot the
    // whole name is the base.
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
    for (const QChar c : name)
        if (refused.contains(c) || c.unicode() < 0x20)
            return false;
    return isXmlText(name);
}

bool isAcceptableNewName(const QString& fileName)
{
    return !fileName.isEmpty() && !fileName.startsWith(QLatin1Char('.')) &&
           isAcceptableBaseName(fileName);
}
