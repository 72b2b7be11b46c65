#include "transfer/media_facts.h"

#include "foundation/util/zelo_util.h"

#include <strovex.h>

#include <QFile>

#include <algorithm>
#include <memory>

namespace {

struct InfoRelease
{
    void operator()(void* info) const
    {
        Info_Close(info);
        Info_Release(info);
    }
};
using InfoHandle = std::unique_ptr<void, InfoRelease>;

MediaFacts readOpen(void* info)
{
    MediaFacts facts;
    if (const char* format = Info_GetFormatName(info))
        facts.formatName = QString::fromUtf8(format);
    facts.durationUs = std::uint64_t(Info_GetDuration(info));
    facts.width = unsigned(std::max(0, Info_GetVideoWidth(info)));
    facts.height = unsigned(std::max(0, Info_GetVideoHeight(info)));
    facts.aspectX = Info_GetVideoAspectRatioX(info);
    facts.aspectY = Info_GetVideoAspectRatioY(info);
    facts.canSeek = Info_CanSeek(info) != 0;
    facts.sampleRate = Info_GetAudioSampleRate(info);
    facts.channels = Info_GetAudioChannels(info);
    facts.videoBitRate = Info_GetVideoBitRate(info);
    facts.frameRate = Info_GetVideoFrameRate(info);
    return facts;
}

} // namespace

MediaFacts readMediaFacts(const QString& path)
{
    return readMediaFactsWithStill(path, nullptr);
}

MediaFacts readMediaFactsWithStill(const QString& path, QImage* still, QSize room)
{
    InfoHandle info(Info_Create(-1));
    if (!info)
        return {};
    if (Info_Open(info.get(), QFile::encodeName(path).constData()) == 0)
        return {};
    const MediaFacts facts = readOpen(info.get());
    if (!still)
        return facts;
    *still = QImage();
    const QSize shown = displaySize(facts.width, facts.height, facts.aspectX, facts.aspectY);
    if (shown.isEmpty())
        return facts;
    const QSize size = room.isEmpty() ? shown
                                      : shown.scaled(room, Qt::KeepAspectRatioByExpanding)
                                            .boundedTo(shown)
                                            .expandedTo({1, 1});
    const std::int64_t at = facts.canSeek ? std::int64_t(facts.durationUs / 3) : 0;
    const unsigned char* picture =
        Info_GetVideoImage(info.get(), at, 1, size.width(), size.height());
    if (picture) {
        // The engine's block lasts only until its next call: the image takes a copy.
        *still = QImage(picture + STROVEX_IMAGE_HEADER_SIZE, size.width(), size.height(),
                        size.width() * 4, QImage::Format_RGB32)
                     .copy();
    }
    return facts;
}

QSize displaySize(unsigned w, unsigned h, int ax, int ay)
{
    std::uint64_t g = w, k = h;
    if (ax > 0 && ay > 0) {
        g = std::uint64_t(ax);
        k = std::uint64_t(ay);
    }
    if (g == 0 || k == 0)
        return QSize(int(w), int(h));
    if (k * w < g * h)
        return QSize(int(g * h / k), int(h));
    return QSize(int(w), int(k * w / g));
}

QString durationText(std::uint64_t durationUs)
{
    return QZeloUtil::convertTime(durationUs / 1000);
}

QString sampleRateText(unsigned hertz)
{
    return QStringLiteral("%1 KHz").arg(QString::number(hertz / 1000.0, 'g', 6));
}

QString bitRateText(std::uint32_t bitsPerSecond)
{
    return QStringLiteral("%1 Kbps").arg(QString::number(bitsPerSecond / 1000.0, 'g', 6));
}
