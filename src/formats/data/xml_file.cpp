#include "formats/data/xml_file.h"

#include "formats/formats_log.h"

#include <QFile>
#include <QSaveFile>

namespace formats {

XmlFile readXmlFile(const QString& path)
{
    XmlFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    result.opened = true;
    result.parsed = result.document.setContent(&file, false);
    return result;
}

bool saveXmlFile(const QString& path, const QDomDocument& document)
{
    const QByteArray bytes = document.toByteArray(4);
    QSaveFile file(path);
    // QSaveFile::commit() alone does not notice a full disk, so the count written and
    // the flush are checked before the rename.
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                       file.flush() && file.commit();
    if (!saved)
        qCWarning(lcFormats) << "cannot save" << path << file.errorString();
    return saved;
}

} // namespace formats
