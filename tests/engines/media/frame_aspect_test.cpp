// Frames whose pixels are not square: DVD and DV frames carry their standard pixel
// shape, the picture is laid out for that shape, and a DVD stream stays within what a
// disc may hold.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

// A white picture of the given size; bars around it show as black.
QString whiteClip(int width, int height, int rate)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    return generatedClip(
        QStringLiteral("white_%1_%2.mp4").arg(size).arg(rate),
        {"-f", "lavfi", "-i", QStringLiteral("color=white:s=%1:r=%2:d=1").arg(size).arg(rate), "-f",
         "lavfi", "-i", "sine=d=1", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"});
}

// The mean grey of a band of rows of the first frame, at the frame's stored size.
double bandGrey(const QString& path, int width, int height, int top, int rows)
{
    const QByteArray frame = greyFrames(path, width, height, 1);
    return meanGrey(frame, width, height, 0, 0, top, width, rows);
}

} // namespace

TEST(FrameAspect, DvdAndDvFramesCarryTheirPixelShapeAndThePictureIsDrawnForIt)
{
    struct Case
    {
        const char* name;
        int sourceWidth, sourceHeight, sourceRate;
        const char* container;
        int codec;
        int width, height, rateNum, rateDen; // 0: not asked
        int frameX, frameY;                  // frame aspect asked, 0: none
        const char* sampleAspect;
        const char* displayAspect;
        int outHeight;
        int barRows; // black rows above the picture
    };
    const Case cases[] = {
        {"wide picture on a wide PAL disc", 1280, 720, 25, "dvd", STROVEX_CODEC_MPEG2VIDEO, 720,
         576, 25, 1, 16, 9, "64:45", "16:9", 576, 0},
        {"wide picture letterboxed on a 4:3 PAL disc", 1280, 720, 25, "dvd",
         STROVEX_CODEC_MPEG2VIDEO, 720, 576, 25, 1, 4, 3, "16:15", "4:3", 576, 72},
        {"NTSC disc, its shape taken from the picture", 1280, 720, 30, "dvd",
         STROVEX_CODEC_MPEG2VIDEO, 720, 480, 30000, 1001, 0, 0, "32:27", "16:9", 480, 0},
        {"4:3 picture to PAL DV", 640, 480, 25, "dv", STROVEX_CODEC_DVVIDEO, 0, 0, 0, 0, 0, 0,
         "16:15", "4:3", 576, 0},
        {"4:3 picture to NTSC DV", 640, 480, 30, "dv", STROVEX_CODEC_DVVIDEO, 0, 0, 0, 0, 0, 0,
         "8:9", "4:3", 480, 0},
        {"wide picture to PAL DV", 1280, 720, 25, "dv", STROVEX_CODEC_DVVIDEO, 0, 0, 0, 0, 0, 0,
         "64:45", "16:9", 576, 0},
        {"any frame may be given a shape", 1280, 720, 25, "mp4", STROVEX_CODEC_H264, 640, 480, 0, 0,
         16, 9, "4:3", "16:9", 480, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = whiteClip(c.sourceWidth, c.sourceHeight, c.sourceRate);
        const QString output =
            freshPath(QStringLiteral("aspect.") +
                      QLatin1String(c.container == QLatin1String("dvd") ? "mpg" : c.container));
        const ConversionResult r = convert(input, output, c.container, [&](void* config) {
            Config_SetVideoFormat(config, c.codec);
            Config_SetAudioFormat(config, c.codec == STROVEX_CODEC_DVVIDEO ? STROVEX_CODEC_PCM_S16LE
                                          : c.codec == STROVEX_CODEC_H264  ? STROVEX_CODEC_AAC
                                                                           : STROVEX_CODEC_AC3);
            if (c.width > 0)
                Config_SetVideoSize(config, c.width, c.height);
            Config_SetAudioSampleRate(config, 48000);
            Config_SetAudioChannels(config, 2);
            if (c.rateNum > 0)
                Config_SetVideoFrameRate(config, c.rateNum, c.rateDen);
            if (c.codec != STROVEX_CODEC_DVVIDEO)
                Config_SetVideoBitRate(config, 4000);
            Config_SetVideoFrameAspectRatio(config, c.frameX, c.frameY);
        });
        ASSERT_TRUE(r.completed);
        EXPECT_EQ(probeValue(output, "v", "sample_aspect_ratio"), QLatin1String(c.sampleAspect));
        EXPECT_EQ(probeValue(output, "v", "display_aspect_ratio"), QLatin1String(c.displayAspect));
        const int width = probedInt(output, "v", "width");
        ASSERT_EQ(probedInt(output, "v", "height"), c.outHeight);
        if (c.barRows > 0) {
            EXPECT_LT(bandGrey(output, width, c.outHeight, 4, c.barRows - 12), 40);
            EXPECT_LT(
                bandGrey(output, width, c.outHeight, c.outHeight - c.barRows + 8, c.barRows - 12),
                40);
        }
        // The picture begins where the bars end, and reaches the sides.
        EXPECT_GT(bandGrey(output, width, c.outHeight, c.barRows + 4, 8), 200);
        EXPECT_GT(bandGrey(output, width, c.outHeight, c.outHeight / 2, 8), 200);
        EXPECT_GT(meanGrey(greyFrames(output, width, c.outHeight, 1), width, c.outHeight, 0, 0,
                           c.outHeight / 2, 8, 8),
                  200);
    }
}

TEST(FrameAspect, DvdStreamFitsWhatADiscHolds)
{
    // A rate beyond what a disc takes is brought within it, and dvdauthor accepts the
    // stream without a word of warning.
    const QString input = whiteClip(1280, 720, 25);
    const QString output = freshPath(QStringLiteral("disc_title.mpg"));
    const ConversionResult r = convert(input, output, "dvd", [](void* config) {
        Config_SetVideoFormat(config, STROVEX_CODEC_MPEG2VIDEO);
        Config_SetAudioFormat(config, STROVEX_CODEC_AC3);
        Config_SetVideoSize(config, 720, 576);
        Config_SetVideoFrameRate(config, 25, 1);
        Config_SetVideoBitRate(config, 15000);
        Config_SetVideoFrameAspectRatio(config, 16, 9);
        Config_SetAudioSampleRate(config, 48000);
        Config_SetAudioChannels(config, 2);
    });
    ASSERT_TRUE(r.completed);
    // The peak rate and the buffer a player must have, as the sequence header declares
    // them: 18 bits of 400 bit/s, and 10 bits of 16 kbit.
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int at = bytes.indexOf(QByteArray("\x00\x00\x01\xB3", 4));
    ASSERT_GE(at, 0);
    const auto byte = [&](int i) { return static_cast<uint32_t>(uint8_t(bytes.at(at + 4 + i))); };
    const uint32_t rateValue = byte(4) << 10 | byte(5) << 2 | byte(6) >> 6;
    const uint32_t bufferValue = (byte(6) & 0x1F) << 5 | byte(7) >> 3;
    EXPECT_GT(rateValue * 400, 4000000u);
    EXPECT_LE(rateValue * 400, 9800000u);
    EXPECT_GT(bufferValue * 16384, 0u);
    EXPECT_LE(bufferValue * 16384, 1835008u);

    const QString folder = freshPath(QStringLiteral("authored"));
    QString log;
    ASSERT_EQ(runProgram(QStringLiteral("sh"),
                         {"-c", QStringLiteral("VIDEO_FORMAT=PAL dvdauthor -o '%1' -t -v pal+16:9 "
                                               "-f '%2' 2>&1")
                                    .arg(folder, output)},
                         &log),
              0)
        << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("WARN"))) << log.toStdString();
    const QString vob = folder + QStringLiteral("/VIDEO_TS/VTS_01_1.VOB");
    EXPECT_EQ(probeValue(vob, "v", "display_aspect_ratio"), QStringLiteral("16:9"));
}
