// The disc's videos in title order, with the rules of the list: a file is listed once,
// the selection moves up and down as a block, removal keeps the order of the rest.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace nebrisk {

struct DiscVideo
{
    QString path;
    QString name;     // the file name shown
    int64_t duration; // microseconds
};

class VideoList
{
public:
    const QList<DiscVideo>& videos() const { return m_videos; }
    int size() const { return m_videos.size(); }
    bool contains(const QString& path) const;
    int64_t totalDuration() const;

    // Appends `video` unless its file is listed already; false then.
    bool add(const DiscVideo& video);
    // Removes the rows in `rows` (any order, duplicates ignored).
    void remove(QList<int> rows);
    // Moves the rows in `rows` one place up (or down) as a block; a block already at
    // the edge stays. Returns the rows where the moved videos now are.
    QList<int> moveUp(QList<int> rows);
    QList<int> moveDown(QList<int> rows);

private:
    QList<DiscVideo> m_videos;
};

} // namespace nebrisk
