/*
 * Reads a video's length and one fitted thumbnail through an information handle. probeVideo()
 * opens the file, works out the thumbnail size before asking for the picture, and copies that
 * picture out of the engine's block. probeVideos() runs it for a whole list in parallel, and
 * applyVideoFacts() carries the result into a record.
 */
#include "library/video_probe.h"

#include "foundation/util/zelo_util.h"
#include "library/info_handle.h"
#include "library/parallel_probe.h"
#include "library/video_info.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace {

constexpr int64_t kUnseekablePosition = 10000000; // 10 s

QImage copyPicture(const unsigned char* block, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    // The pixels follow a header in the block, four bytes each with no gap between rows. They are
    // copied row by row through scanLine(), so the image owns its data.
    const unsigned char* pixels = block + STROVEX_IMAGE_HEADER_SIZE;
    const size_t rowBytes = static_cast<size_t>(size.width()) * 4;
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(picture.scanLine(y), pixels + rowBytes * static_cast<size_t>(y), rowBytes);
    return picture;
}

} // namespace

QSize fittedSize(int width, int height, int aspectX, int aspectY, const QSize& box)
{
    if (width <= 0 || height <= 0 || box.isEmpty())
        return QSize();
    double aspect = static_cast<double>(width) / height;
    // The display aspect corrects the pixels' shape; one that turns a tall picture wide
    // (a rotation tag) describes the stored frame, not the one shown.
    if (aspectX > 0 && aspectY > 0 && (aspectX >= aspectY) == (width >= height))
        aspect = static_cast<double>(aspectX) / aspectY;
    // Width is tried first, then height if that is too tall. In a 107 x 134 box, 1920 x 1080 gives
    // 107 x 60; 1080 x 1920 would be 190 high, so it becomes 75 x 134.
    double w = box.width();
    double h = w / aspect;
    if (h > box.height()) {
        h = box.height();
        w = h * aspect;
    }
    // At least one pixel each way, as an extremely long or tall picture could round to 0.
    return QSize(std::max(1, static_cast<int>(std::lround(w))),
                 std::max(1, static_cast<int>(std::lround(h))));
}

QString lengthTextOf(int64_t duration)
{
    return QZeloUtil::convertTime(static_cast<quint64>(duration) / 1000);
}

VideoFacts probeVideo(void* info, const QString& path, const QSize& box)
{
    VideoFacts facts;
    Info_Open(info, QFile::encodeName(path).constData());
    facts.duration = Info_GetDuration(info);
    facts.lengthText = lengthTextOf(facts.duration);
    const QSize size =
        fittedSize(Info_GetVideoWidth(info), Info_GetVideoHeight(info),
                   Info_GetVideoAspectRatioX(info), Info_GetVideoAspectRatioY(info), box);
    // Without a usable picture size the length is still returned, with a null thumbnail.
    if (size.isEmpty())
        return facts;
    const int64_t position = Info_CanSeek(info) ? facts.duration / 3 : kUnseekablePosition;
    if (const unsigned char* block =
            Info_GetVideoImage(info, position, 1, size.width(), size.height()))
        facts.thumbnail = copyPicture(block, size);
    return facts;
}

QVector<VideoFacts> probeVideos(const QStringList& paths, const QSize& box)
{
    QVector<VideoFacts> facts(paths.size());
    // The list has its full size beforehand, so each call writes only its own entry. Each worker
    // made here holds its own handle, kept alive by the captured pointer.
    forEachInParallel(static_cast<int>(paths.size()), [&] {
        auto info = std::make_shared<InfoHandle>(makeInfoHandle());
        return [&, info](int i) { facts[i] = probeVideo(info->get(), paths[i], box); };
    });
    return facts;
}

void applyVideoFacts(QVideoInfo& record, const VideoFacts& facts)
{
    record.duration = facts.duration;
    record.lengthText = facts.lengthText;
    if (!facts.thumbnail.isNull())
        record.thumbnail = facts.thumbnail;
}
