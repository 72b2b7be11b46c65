// Reading an XML document of the Resources folder whole, and saving one in place of
// the old file only once it is completely written.
#pragma once

#include <QDomDocument>
#include <QString>

namespace formats {

struct XmlFile
{
    bool opened = false; // the file exists and could be read
    bool parsed = false; // ... and holds a well-formed document
    QDomDocument document;
};

// Reads `path` with the DOM parser, without namespace processing.
XmlFile readXmlFile(const QString& path);

// Writes `document` to `path` as UTF-8 with an indent of 4. The old file stays as it
// was unless the new one is written whole; a failure is logged and returns false.
bool saveXmlFile(const QString& path, const QDomDocument& document);

} // namespace formats
