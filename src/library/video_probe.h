// What a probe learns of a video: its length, and a thumbnail at the size its tile
// draws it, never at the video's own size.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct QVideoInfo;

// The picture area of a library tile, into which thumbnails and covers are fitted.
inline constexpr QSize kTilePictureSize{107, 134};

struct VideoFacts
{
    int64_t duration = 0; // microseconds, as the engine reports them
    QString lengthText;
    QImage thumbnail; // null when the engine gave no picture
};

// The size of a picture of `width` x `height` (display aspect `aspectX`:`aspectY`, 0
// when the file gives none) fitted into `box` with its aspect kept; empty for an
// empty picture.
QSize fittedSize(int width, int height, int aspectX, int aspectY, const QSize& box);

// The length text of a duration in microseconds: "mm:ss", "hh:mm:ss" from an hour on.
QString lengthTextOf(int64_t duration);

// Probes `path` with the open-able information handle `info`: the length, and the
// picture at a third of it (at 10 s when the file cannot seek) fitted into `box`.
VideoFacts probeVideo(void* info, const QString& path, const QSize& box);

// probeVideo() for every path, on all cores; the facts in the order of `paths`.
QVector<VideoFacts> probeVideos(const QStringList& paths, const QSize& box);

// Takes the facts into the record; a missing picture keeps the record's earlier one.
void applyVideoFacts(QVideoInfo& record, const VideoFacts& facts);
