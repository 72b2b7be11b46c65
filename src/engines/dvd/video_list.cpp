/*
 * Keeps the title order and edits it by row numbers. Each edit first passes its rows through
 * sortedUnique, and the loops rely on the ascending, valid rows it returns. The moves hand back
 * the new rows, so that the caller can select the same videos again.
 */
#include "video_list.h"

#include <QFileInfo>

#include <algorithm>

namespace nebrisk {
namespace {

QList<int> sortedUnique(QList<int> rows, int size)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [size](int r) { return r < 0 || r >= size; }),
        rows.end());
    return rows;
}

} // namespace

bool VideoList::contains(const QString& path) const
{
    // Makes relative and absolute spellings of a path compare equal; links are not resolved.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    return std::any_of(m_videos.begin(), m_videos.end(), [&](const DiscVideo& v) {
        return QFileInfo(v.path).absoluteFilePath() == canonical;
    });
}

int64_t VideoList::totalDuration() const
{
    int64_t total = 0;
    for (const DiscVideo& v : m_videos)
        total += v.duration;
    return total;
}

bool VideoList::add(const DiscVideo& video)
{
    if (contains(video.path))
        return false;
    m_videos.append(video);
    return true;
}

void VideoList::remove(QList<int> rows)
{
    rows = sortedUnique(rows, m_videos.size());
    // From the end, since each removal shifts the rows after it.
    for (int i = rows.size() - 1; i >= 0; --i)
        m_videos.removeAt(rows.at(i));
}

QList<int> VideoList::moveUp(QList<int> rows)
{
    rows = sortedUnique(rows, m_videos.size());
    if (rows.isEmpty() || rows.first() == 0)
        return rows;
    // Top first: with A B C and rows 1, 2 the swaps give B A C, then B C A.
    for (int& r : rows) {
        m_videos.swapItemsAt(r, r - 1);
        --r;
    }
    return rows;
}

QList<int> VideoList::moveDown(QList<int> rows)
{
    rows = sortedUnique(rows, m_videos.size());
    if (rows.isEmpty() || rows.last() == m_videos.size() - 1)
        return rows;
    // Bottom first, or a video just moved down would be swapped again by the next row.
    for (int i = rows.size() - 1; i >= 0; --i) {
        m_videos.swapItemsAt(rows[i], rows[i] + 1);
        ++rows[i];
    }
    return rows;
}

} // namespace nebrisk
