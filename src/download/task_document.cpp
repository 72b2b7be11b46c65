/*
 * Keeps unfinished downloads in an XML list, one item a task, found again by its url attribute. A
 * task enters through appendTask with its folder and format only; rewriteTask later replaces that
 * with the plan, sizes, headers and any failure, and removeTask takes the item out. readTasks
 * turns the items back into records, and one without a Path comes back marked for analysis. Writer
 * and reader share no table of names, so a tag or attribute changed in one must change in the
 * other.
 */
#include "download/task_document.h"

#include "foundation/documents/list_document.h"
#include "foundation/util/zelo_util.h"

#include <QDir>
#include <QDomDocument>

namespace ombrix::download {

using namespace documents;

namespace {

// Names of the children that describe a task; others are left as they are.
bool isTaskChild(const QString& name)
{
    // These spellings are the stored tag names. A tag that rewriteTask writes must be listed here,
    // or the next rewrite would leave the old element and add a second one.
    static const QStringList names{QStringLiteral("anylisis"),      QStringLiteral("Path"),
                                   QStringLiteral("FileName"),      QStringLiteral("ReciveSize"),
                                   QStringLiteral("TotalSize"),     QStringLiteral("Header"),
                                   QStringLiteral("UserSelectPath")};
    return names.contains(name);
}

void appendText(QDomDocument& doc, QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
}

quint64 number(const QDomElement& e)
{
    // Empty, negative, non-numeric or too large text makes the conversion fail and counts as 0,
    // which for a total means unknown.
    bool ok = false;
    const quint64 value = e.text().trimmed().toULongLong(&ok);
    return ok ? value : 0;
}

} // namespace

QString taskDocumentPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/downloadtasklist.xml");
}

QString defaultSaveFolder()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/Lumbrisa_download");
}

QString usableSaveFolder(const QString& folder)
{
    // A relative folder would depend on the working directory of the run, so it gives way to the
    // default just as an empty one does.
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) ? folder : defaultSaveFolder();
}

bool appendTask(const QString& document, const DownloadTaskRecord& task)
{
    return appendListItem(document, [&](QDomDocument& doc, QDomElement& item) {
        item.setAttribute(QStringLiteral("url"), task.url);
        item.setAttribute(QStringLiteral("savePath"), task.saveFolder);
        item.setAttribute(QStringLiteral("converterformat"), task.converterFormat);
        // The folder is written twice: readTasks takes the item's attribute first and lets this
        // element override it.
        QDomElement folder = doc.createElement(QStringLiteral("UserSelectPath"));
        folder.setAttribute(QStringLiteral("savePath"), task.saveFolder);
        item.appendChild(folder);
    });
}

bool rewriteTask(const QString& document, const DownloadTaskRecord& task)
{
    QDomDocument doc;
    if (!loadList(document, doc))
        return false;
    QDomElement item = findListItem(doc.documentElement(), QStringLiteral("url"), task.url);
    // A task that is no longer listed counts as success: nothing is written and no item is made
    // for it.
    if (item.isNull())
        return true;
    for (QDomElement child = item.firstChildElement(); !child.isNull();) {
        // The next sibling is fetched before the removal, since a removed element no longer has
        // siblings to go on from.
        const QDomElement next = child.nextSiblingElement();
        if (!isTaskChild(child.tagName()))
            break;
        item.removeChild(child);
        child = next;
    }
    item.setAttribute(QStringLiteral("savePath"), task.saveFolder);
    item.setAttribute(QStringLiteral("converterformat"), task.converterFormat);
    // A non-empty notice is what marks a failure. Without one all three attributes go, so that a
    // task restarted after a failure does not come back as failed.
    if (task.failureNotice.isEmpty()) {
        item.removeAttribute(QStringLiteral("failed"));
        item.removeAttribute(QStringLiteral("failure"));
        item.removeAttribute(QStringLiteral("failedIn"));
    } else {
        item.setAttribute(QStringLiteral("failed"), task.failureNotice);
        item.setAttribute(QStringLiteral("failure"), task.failureReason);
        item.setAttribute(QStringLiteral("failedIn"), task.failedInAnalysis
                                                          ? QStringLiteral("analysis")
                                                          : QStringLiteral("download"));
    }
    for (const QString& a : task.addresses)
        appendText(doc, item, QStringLiteral("anylisis"), a);
    for (int i = 0; i < task.paths.size(); ++i) {
        appendText(doc, item, QStringLiteral("Path"), task.paths[i]);
        // Stamps may be fewer than paths; value(i) then gives an empty string and the path gets no
        // done attribute. The last child is the Path appended just above.
        if (!task.stamps.value(i).isEmpty())
            item.lastChildElement().setAttribute(QStringLiteral("done"), task.stamps[i]);
    }
    appendText(doc, item, QStringLiteral("FileName"), task.fileName);
    appendText(doc, item, QStringLiteral("ReciveSize"), QString::number(task.received));
    appendText(doc, item, QStringLiteral("TotalSize"), QString::number(task.total));
    // Names and values pass through Latin-1 in both directions, which maps each byte to one
    // character, so bytes above 0x7f survive the round trip.
    for (const auto& [name, value] : task.headers) {
        QDomElement header = doc.createElement(QStringLiteral("Header"));
        header.setAttribute(QStringLiteral("name"), QString::fromLatin1(name));
        header.appendChild(doc.createTextNode(QString::fromLatin1(value)));
        item.appendChild(header);
    }
    // Written without a savePath, so readTasks finds no folder here and keeps the one from the
    // item's attribute.
    item.appendChild(doc.createElement(QStringLiteral("UserSelectPath")));
    return saveList(doc, document);
}

bool removeTask(const QString& document, const QString& url)
{
    return removeListItem(document, QStringLiteral("url"), url);
}

StoredTasks readTasks(const QString& document)
{
    StoredTasks out;
    QDomDocument doc;
    if (!readList(document, doc))
        return out;
    // Set once the document has loaded, even if every item in it is then skipped.
    out.usable = true;
    const QDomElement root = doc.documentElement();
    for (QDomElement item = root.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        const QString url = item.attribute(QStringLiteral("url"));
        if (item.tagName() != QLatin1String("item") || url.size() <= 2)
            continue;
        DownloadTaskRecord task;
        task.url = url;
        task.saveFolder = item.attribute(QStringLiteral("savePath"));
        task.converterFormat = item.attribute(QStringLiteral("converterformat"));
        task.failureNotice = item.attribute(QStringLiteral("failed"));
        task.failureReason = item.attribute(QStringLiteral("failure"));
        task.failedInAnalysis =
            item.attribute(QStringLiteral("failedIn")) == QLatin1String("analysis");
        for (QDomElement c = item.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString name = c.tagName();
            if (name == QLatin1String("anylisis"))
                task.addresses << c.text();
            else if (name == QLatin1String("Path")) {
                task.paths << c.text();
                // Added for every Path, empty when there is no done attribute, so that stamps and
                // paths keep the same indexes.
                task.stamps << c.attribute(QStringLiteral("done"));
            } else if (name == QLatin1String("FileName"))
                task.fileName = c.text();
            else if (name == QLatin1String("ReciveSize"))
                task.received = number(c);
            else if (name == QLatin1String("TotalSize"))
                task.total = number(c);
            else if (name == QLatin1String("Header"))
                task.headers += parseHeaderLines(c.attribute(QStringLiteral("name")).toLatin1() +
                                                 ": " + c.text().toLatin1());
            else if (name == QLatin1String("UserSelectPath")) {
                QString folder = c.attribute(QStringLiteral("savePath"));
                // An element without the attribute may carry the folder as its text; when both are
                // empty the item's savePath stands.
                if (folder.isEmpty())
                    folder = c.text();
                if (!folder.isEmpty()) {
                    task.saveFolder = folder;
                    task.analysisPending = true;
                }
            }
        }
        // A task without a plan (never analysed, or its analysis failed) is analysed again.
        task.analysisPending = task.paths.isEmpty();
        out.tasks.append(task);
    }
    return out;
}

} // namespace ombrix::download
