/*
 * Keeps the list of finished downloads on top of the general list document. Appending and removing
 * go straight to the list functions, while reading also prunes items whose file has gone. The
 * attribute names written by appendFinished must match those read back and the one removeFinished
 * searches by.
 */
#include "foundation/documents/finished_document.h"

#include "foundation/documents/list_document.h"
#include "foundation/util/zelo_util.h"

#include <QDomDocument>
#include <QFileInfo>

namespace ombrix::documents {

QString finishedDocumentPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml");
}

bool appendFinished(const QString& document, const FinishedRecord& record)
{
    return appendListItem(document, [&](QDomDocument&, QDomElement& item) {
        item.setAttribute(QStringLiteral("filepath"), record.filePath);
        item.setAttribute(QStringLiteral("url"), record.url);
        item.setAttribute(QStringLiteral("converterformat"), record.converterFormat);
    });
}

// True means that the document was saved, even when no item had this path.
bool removeFinished(const QString& document, const QString& filePath)
{
    return removeListItem(document, QStringLiteral("filepath"), filePath);
}

QVector<FinishedRecord> readFinished(const QString& document)
{
    QVector<FinishedRecord> out;
    QDomDocument doc;
    if (!readList(document, doc))
        return out;
    QDomElement root = doc.documentElement();
    bool dropped = false;
    for (QDomElement e = root.firstChildElement(); !e.isNull();) {
        // Taken before a possible removal, since a removed element no longer has siblings to step
        // to.
        const QDomElement next = e.nextSiblingElement();
        if (e.tagName() == QLatin1String("item")) {
            FinishedRecord r{e.attribute(QStringLiteral("filepath")),
                             e.attribute(QStringLiteral("url")),
                             e.attribute(QStringLiteral("converterformat"))};
            // A folder at that path does not count as the finished file.
            if (QFileInfo(r.filePath).isFile()) {
                out.append(r);
            } else {
                root.removeChild(e);
                dropped = true;
            }
        }
        e = next;
    }
    // The document is written only when something was dropped. If that save fails, the returned
    // list is still right and the next read drops the same items again.
    if (dropped)
        saveList(doc, document);
    return out;
}

} // namespace ombrix::documents
