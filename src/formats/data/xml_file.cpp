/*
 * Opens the file, hands it to the DOM parser and records the success of each step separately.
 */
#include "formats/data/xml_file.h"

#include <QFile>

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

} // namespace formats
