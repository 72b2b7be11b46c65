// Thumbnails of files made as phones and cameras make them, judged against every frame
// that ffmpeg decodes from the same file: which frame the picture shows, and how well.
#include "engine_test_support.h"

#include "support/media_fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace ombrix::test;

namespace {

constexpr double kFrameRate = 30;

struct Match
{
    double seconds = -1;   // time of the frame that the picture shows best
    double difference = 0; // its mean difference a colour value
    double brightness = 0; // mean of the picture's colour values
};

// The frame of `frames` (B, G, R, unused each, as bgraFrames() gives) that `bitmap`
// shows best.
Match nearestFrame(const QByteArray& frames, const unsigned char* bitmap, int width, int height)
{
    const qsizetype frameBytes = static_cast<qsizetype>(width) * height * 4;
    const unsigned char* pixels = bitmap + STROVEX_IMAGE_HEADER_SIZE;
    Match best;
    best.difference = std::numeric_limits<double>::max();
    long long sum = 0;
    for (qsizetype i = 0; i < frameBytes; ++i)
        if (i % 4 != 3)
            sum += pixels[i];
    best.brightness = sum / (frameBytes * 0.75);
    for (qsizetype f = 0; (f + 1) * frameBytes <= frames.size(); ++f) {
        const auto* frame =
            reinterpret_cast<const unsigned char*>(frames.constData()) + f * frameBytes;
        long long total = 0;
        for (qsizetype i = 0; i < frameBytes; ++i)
            if (i % 4 != 3)
                total += std::abs(int(frame[i]) - int(pixels[i]));
        const double difference = total / (frameBytes * 0.75);
        if (difference < best.difference) {
            best.difference = difference;
            best.seconds = f / kFrameRate;
        }
    }
    return best;
}

// A copy of `path` with only its first 1/`part` of bytes.
QString cutCopy(const QString& path, int part)
{
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = freshPath(QFileInfo(path).completeBaseName() + QStringLiteral("-cut.mp4"));
    QFile out(cut);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / part));
    return cut;
}

struct ThumbnailCase
{
    const char* what;
    QString path;
    int64_t position;
    double earliest, latest; // seconds: where the frame shown may lie
};

} // namespace

TEST(Thumbnail, ShowsTheKeyFrameAtOrBeforeThePosition)
{
    RealLikeClip everySecond;
    everySecond.width = 320;
    everySecond.height = 180;
    everySecond.seconds = 4.5;
    RealLikeClip transport = everySecond, avi = everySecond, matroska = everySecond;
    transport.container = QStringLiteral("ts");
    avi.container = QStringLiteral("avi");
    matroska.container = QStringLiteral("mkv");
    RealLikeClip indexFirst = everySecond;
    indexFirst.seconds = 6;
    indexFirst.indexFirst = true;
    RealLikeClip longGop = everySecond;
    longGop.keyEvery = 10;
    longGop.seconds = 36;
    RealLikeClip longGopShort = longGop;
    longGopShort.seconds = 15;
    RealLikeClip fading = longGopShort;
    fading.fadeIn = 1.5;
    const double frame = 1 / kFrameRate;
    const ThumbnailCase cases[] = {
        {"key frames a second apart, a third in", realLikeClip("keys-1s", everySecond), 1500000,
         1 - frame, 1 + frame},
        {"key frames ten seconds apart, a third in", realLikeClip("keys-10s", longGop), 12000000,
         10 - frame, 10 + frame},
        // The file's first frame is a picture of it too, however far the position.
        {"ten seconds apart, the first key frame far before",
         realLikeClip("keys-10s-short", longGopShort), 5000000, 0, frame},
        // One that shows nothing is decoded on from towards the position, for two
        // seconds of media at most; a frame that no other refers to may be skipped.
        {"ten seconds apart, fading in from black", realLikeClip("keys-10s-fade", fading), 5000000,
         2 - 5 * frame, 2 + frame},
        // Close enough: the phone's key frame stands for its 1.6 s.
        {"a phone's one key frame, turned, late sound", phoneLikeClip(320, 180), 533333, 0, frame},
        // A transport stream's search lands past the key frame it asks for.
        {"a camcorder's transport stream", realLikeClip("keys-1s-ts", transport), 1500000,
         1 - frame, 1 + frame},
        {"AVI, without times of display", realLikeClip("keys-1s-avi", avi), 1500000, 1 - frame,
         1 + frame},
        {"Matroska", realLikeClip("keys-1s-mkv", matroska), 1500000, 1 - frame, 1 + frame},
        // Cut short: the position lies past the end of what is there.
        {"an MP4 cut at a quarter of its bytes",
         cutCopy(realLikeClip("keys-1s-front", indexFirst), 4), 2000000, 0.9, 1.7},
        {"no index and no key frame marked, at a third", unindexedMatroska(), 4000000, 0,
         2 + frame},
        {"no index and no key frame marked, at the start", unindexedMatroska(), 0, 0, frame},
    };
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(c.what);
        InfoHandle info;
        ASSERT_TRUE(Info_Open(info, utf8(c.path).constData()));
        const int width = Info_GetVideoWidth(info) / 2, height = Info_GetVideoHeight(info) / 2;
        const unsigned char* image = Info_GetVideoImage(info, c.position, 1, width, height);
        if (!image) {
            ADD_FAILURE() << "no picture";
            continue;
        }
        const Match match = nearestFrame(bgraFrames(c.path, width, height), image, width, height);
        EXPECT_GE(match.seconds, c.earliest);
        EXPECT_LE(match.seconds, c.latest);
        // The picture is that frame, the right way up, and not a dark one.
        EXPECT_LT(match.difference, 8);
        EXPECT_GT(match.brightness, 40);
    }
}
