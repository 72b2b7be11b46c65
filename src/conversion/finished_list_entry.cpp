/*
 * Adds one row to the XML list of finished files by reading the whole document, appending to its
 * root and saving it back; the caller gets the save's result.
 */
#include "conversion/finished_list_entry.h"

#include "foundation/documents/xml_document.h"
#include "foundation/util/zelo_util.h"

namespace conversion {

bool appendFinishedItem(const QString& filePath, const QString& url)
{
    const QString path = QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml");
    QDomDocument document;
    const XmlRead read = readXmlDocument(path, document);
    // A fresh document replaces whatever the failed read left; after any other result the rows
    // already read are kept.
    if (read == XmlRead::Missing || read == XmlRead::Unparsable) {
        document = QDomDocument();
        document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version='1.0'")));
    }
    QDomElement root = document.documentElement();
    // A fresh document has only its XML declaration, so the root is made before the item can be
    // attached.
    if (root.isNull()) {
        root = document.createElement(QStringLiteral("List"));
        document.appendChild(root);
    }
    QDomElement item = document.createElement(QStringLiteral("item"));
    item.setAttribute(QStringLiteral("filepath"), filePath);
    item.setAttribute(QStringLiteral("url"), url);
    root.appendChild(item);
    return saveXmlDocument(document, path,
                           QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
}

} // namespace conversion
