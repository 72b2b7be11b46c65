/*
 * Works out what a download row shows and where a task of several files goes on. A file counts as
 * finished only while its stamp on disk equals the recorded one, so a replaced or changed file is
 * fetched again.
 */
#include "download/task_progress.h"

#include "download/range_downloader.h"
#include "foundation/util/exclusive_files.h"
#include "foundation/util/zelo_util.h"

#include <QFileInfo>

namespace ombrix::download {

int progressPercent(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    // Computed in double because done * 100 could overflow 64 bits. The cast truncates: 999 of
    // 1000 gives 99, while 1010 of 1000 gives 101 and shows as 99.
    const int percent = static_cast<int>(double(done) * 100.0 / double(total));
    return percent > 100 ? 99 : percent;
}

QString progressSizeText(qint64 done, qint64 total, qint64 speed)
{
    const auto size = [](qint64 bytes) {
        // A negative count would wrap to a huge number when made unsigned.
        return QZeloUtil::size2String(quint64(qMax<qint64>(bytes, 0)));
    };
    if (total <= 0)
        return QStringLiteral("%1 - %2/s").arg(size(done), size(speed));
    if (done > total)
        return QStringLiteral("%1/%2 - %3/s")
            .arg(size(qint64(double(total) * 0.99)), size(total), size(0));
    return QStringLiteral("%1/%2 - %3/s").arg(size(done), size(total), size(speed));
}

QString pausedSizeText(const QString& sizeText)
{
    // The speed is what follows the last blank: "1MB/2MB - 30KB/s" becomes "1MB/2MB - 0kb/s".
    const int blank = sizeText.lastIndexOf(QLatin1Char(' '));
    return (blank < 0 ? sizeText : sizeText.left(blank)) + QStringLiteral(" 0kb/s");
}

bool finishedHere(const QString& path, const QString& stamp)
{
    const files::FileStamp kept = files::FileStamp::fromText(stamp);
    return !kept.isNull() && files::ownStamp(path) == kept;
}

int firstUnfinished(const QStringList& paths, const QStringList& stamps)
{
    for (int i = 0; i < paths.size(); ++i) {
        if (!finishedHere(paths[i], stamps.value(i)))
            return i;
    }
    return -1;
}

qint64 heldOnDisk(const QStringList& paths, const QStringList& stamps, int current)
{
    qint64 sum = 0;
    // Files before current add their recorded size, current adds its parts, and a negative current
    // gives 0.
    for (int i = 0; i < current && i < paths.size(); ++i) {
        if (finishedHere(paths[i], stamps.value(i)))
            sum += files::FileStamp::fromText(stamps.value(i)).size;
    }
    if (current >= 0 && current < paths.size())
        sum += DownloadingDownThread::heldBytes(paths[current]);
    return sum;
}

} // namespace ombrix::download
