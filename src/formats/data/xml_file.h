// Reading an XML document of the Resources folder whole. Saving goes through
// foundation's saveXmlDocument(), as for every document.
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

} // namespace formats
