/*
 * Lists one folder under a fixed set of filters and walks a tree with a queue instead of
 * recursion, using that same listing at each level.
 */
#include "library/media_scan.h"

#include <QDir>
#include <QFile>
#include <QQueue>
#include <QSet>

#include <scratch.h>

QFileInfoList listFolder(const QString& folder)
{
    // QDir takes an empty path as the current directory, which would be listed instead.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Readable | QDir::Writable |
                                          QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

QFileInfoList scanFolder(const QString& root, const std::function<bool(const QFileInfo&)>& accept)
{
    QFileInfoList found;
    const QFileInfo rootInfo(root);
    if (root.isEmpty() || !rootInfo.isDir())
        return found;
    // Canonical paths resolve links, so one folder under two names compares equal; the root goes
    // in first, so a link back to it is passed over.
    QSet<QString> entered{rootInfo.canonicalFilePath()};
    QQueue<QFileInfo> queue;
    for (const QFileInfo& entry : listFolder(root))
        queue.enqueue(entry);
    while (!queue.isEmpty()) {
        const QFileInfo entry = queue.dequeue();
        if (entry.isDir()) {
            const QString canonical = entry.canonicalFilePath();
            if (canonical.isEmpty() || entered.contains(canonical))
                continue;
            // A program's scratch (a disc's titles while it is made) holds no videos yet.
            if (entry.isHidden() &&
                scratch::isHeld(QFile::encodeName(entry.absoluteFilePath()).toStdString()))
                continue;
            entered.insert(canonical);
            // Joining the end of the queue keeps the walk breadth first: with a/ and c.mp4 in the
            // root, c.mp4 is found before a/x.mp4.
            for (const QFileInfo& inner : listFolder(entry.filePath()))
                queue.enqueue(inner);
        } else if (entry.isFile() && accept(entry)) {
            found.append(entry);
        }
    }
    return found;
}
