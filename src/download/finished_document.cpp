/*
 * Keeps the list of finished downloads in an XML document, one item element per file with its
 * path, url and conversion format as attributes. Appending, removing and reading each load the
 * whole document anew, and nothing is cached between calls. Reading also tidies: items whose file
 * is gone are dropped and the document is saved again.
 */
#include "download/finished_document.h"

#include "download/download_log.h"
#include "download/list_frame.h"
#include "foundation/documents/xml_document.h"
#include "foundation/util/zelo_util.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace ombrix::download {
namespace {

const QString kWriteWarning = QStringLiteral("error::ParserXML->writeOperateXml->file.open\n");

} // namespace

QString finishedDocumentPath()
{
    // This spelling is the name on disk; with another one, lists already saved would not be found.
    return QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml");
}

bool appendFinished(const QString& document, const FinishedRecord& record)
{
    QDomDocument doc;
    const XmlRead read = readXmlDocument(document, doc);
    // Missing although the file exists means the read did not get at it, so nothing is written
    // over it. With no file at all, the append goes on from the root that listRoot gives.
    if (read == XmlRead::Missing && QFile::exists(document))
        return false;
    QDomElement root = listRoot(doc, read);
    QDomElement item = doc.createElement(QStringLiteral("item"));
    item.setAttribute(QStringLiteral("filepath"), record.filePath);
    item.setAttribute(QStringLiteral("url"), record.url);
    item.setAttribute(QStringLiteral("converterformat"), record.converterFormat);
    root.appendChild(item);
    return saveXmlDocument(doc, document, kWriteWarning);
}

bool removeFinished(const QString& document, const QString& filePath)
{
    QDomDocument doc;
    if (readXmlDocument(document, doc) != XmlRead::Ok) {
        qCDebug(lcDownloadPage) << "XML_________error!";
        return false;
    }
    QDomElement root = doc.documentElement();
    for (QDomElement item = root.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        // Only the first match goes; a second item with the same path stays. The loop must end
        // here, as a removed node has no next sibling. With no match the document is saved as it
        // was.
        if (item.attribute(QStringLiteral("filepath")) == filePath) {
            root.removeChild(item);
            break;
        }
    }
    return saveXmlDocument(doc, document, kWriteWarning);
}

QVector<FinishedRecord> readFinished(const QString& document)
{
    QVector<FinishedRecord> out;
    QDomDocument doc;
    switch (readXmlDocument(document, doc)) {
    case XmlRead::Missing:
        return out;
    case XmlRead::Unparsable:
    case XmlRead::Empty:
        qCDebug(lcDownloadPage) << "XML_________error!";
        // A document that is empty or cannot be parsed is deleted, and the list counts as empty.
        QFile::remove(document);
        return out;
    case XmlRead::Ok:
        break;
    }
    QDomElement root = doc.documentElement();
    bool dropped = false;
    for (QDomElement e = root.firstChildElement(); !e.isNull();) {
        // Taken before e may be removed, since a removed element has lost its siblings.
        const QDomElement next = e.nextSiblingElement();
        if (e.tagName() == QLatin1String("item")) {
            FinishedRecord r{e.attribute(QStringLiteral("filepath")),
                             e.attribute(QStringLiteral("url")),
                             e.attribute(QStringLiteral("converterformat"))};
            if (QFileInfo(r.filePath).isFile()) {
                out.append(r);
            } else {
                root.removeChild(e);
                dropped = true;
            }
        }
        e = next;
    }
    if (dropped)
        saveXmlDocument(doc, document, kWriteWarning);
    return out;
}

} // namespace ombrix::download
