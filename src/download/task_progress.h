// The arithmetic of a task row's progress: how much of the task is on the disk, the
// percent and the size text shown, and where a task goes on.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ombrix::download {

// The whole part of done * 100 / total; 0 without a total; 99 for an estimate that was
// passed, so that only the end shows 100.
int progressPercent(qint64 done, qint64 total);

// "done/total - speed/s"; past an estimated total, 99 % of it and no speed; without a
// total "done - speed/s".
QString progressSizeText(qint64 done, qint64 total, qint64 speed);
// The size text of a task that waits: what sizeText shows up to its last blank, then
// "0kb/s" for the speed.
QString pausedSizeText(const QString& sizeText);

// Whether the file at path is the one that the task finished there: stamp is what
// ombrix::files::FileStamp::text() gave for it then. A file that took the name since, or
// was written, replaced or linked there, is not.
bool finishedHere(const QString& path, const QString& stamp);

// The first file of paths that the task has not finished (stamps[i] tells of paths[i]),
// the one it goes on with; -1 when every file is finished.
int firstUnfinished(const QStringList& paths, const QStringList& stamps);

// Bytes on the disk of a task that goes on with paths[current]: the files it finished
// before it and what the current one's ranges hold.
qint64 heldOnDisk(const QStringList& paths, const QStringList& stamps, int current);

} // namespace ombrix::download
