/*
 * Keeps the default output format in one global object that starts with built-in MP4 values. Init
 * replaces them from the stored document or creates that document, and getConvertXMLInfo then
 * loads the profile that relevantfile names, so call Init first.
 */
#include "formats/data/item_chunk.h"
#include "foundation/documents/xml_document.h"

#include "formats/data/xml_file.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>

GobelItemChunk g_itemChunk;

GobelItemChunk::GobelItemChunk()
{
    setDefaultinfo();
}

// The prefix has 14 characters and sizeof counts its terminator as a 15th, hence the minus one;
// "MP4.png" remains.
void GobelItemChunk::setDefaultinfo()
{
    // The default icon is named whole, so that the picture check can see it.
    imagename = QStringLiteral("/format/image/MP4.png").mid(int(sizeof("/format/image/")) - 1);
    itemname = QStringLiteral("MP4");
    relevantfile = QStringLiteral("MP4 Video.xml");
}

QString GobelItemChunk::documentPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/format/default.xml");
}

void GobelItemChunk::Init()
{
    const formats::XmlFile file = formats::readXmlFile(documentPath());
    const QDomElement root = file.document.documentElement();
    const QDomElement first = root.firstChildElement();
    // An unreadable or empty document is replaced using the current field values, which stay in
    // force.
    if (!file.parsed || root.isNull() || first.isNull()) {
        saveDefaultXML();
        return;
    }
    // A document whose first element is something else is not ours to rewrite.
    if (first.tagName() != QLatin1String("item"))
        return;
    // A missing attribute gives an empty string, not the built-in default.
    imagename = first.attribute(QStringLiteral("imagename"));
    itemname = first.attribute(QStringLiteral("itemname"));
    relevantfile = first.attribute(QStringLiteral("relevantfile"));
}

bool GobelItemChunk::saveDefaultXML() const
{
    QDomDocument document;
    // The XML declaration must be appended before the root to stand at the top of the file.
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='UTF-8'")));
    QDomElement root = document.createElement(QStringLiteral("default"));
    document.appendChild(root);
    QDomElement item = document.createElement(QStringLiteral("item"));
    item.setAttribute(QStringLiteral("imagename"), imagename);
    item.setAttribute(QStringLiteral("itemname"), itemname);
    item.setAttribute(QStringLiteral("relevantfile"), relevantfile);
    root.appendChild(item);
    return saveXmlDocument(document, documentPath(),
                           QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
}

void GobelItemChunk::getConvertXMLInfo()
{
    // If the profile cannot be used, `profile` keeps its previous values.
    readFormatProfile(formatProfilePath(relevantfile), profile);
}
