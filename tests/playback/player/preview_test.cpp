#include "player_fixture.h"

#include "edits/engine_edits.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace ombrix::test;

// The frame at `seconds` of a file, decoded by ffmpeg to `width` x `height` RGB.
QImage decodedFrame(const QString& file, double seconds, int width, int height)
{
    const QString raw = scratchFolder() + QStringLiteral("/frame.rgb");
    QFile::remove(raw);
    const int code = runProgram(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
         QStringLiteral("-ss"), QString::number(seconds), QStringLiteral("-frames:v"),
         QStringLiteral("1"), QStringLiteral("-s"), QStringLiteral("%1x%2").arg(width).arg(height),
         QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
         QStringLiteral("rgb24"), raw});
    QFile f(raw);
    if (code != 0 || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (bytes.size() != width * height * 3)
        return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, width * 3,
                  QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(Preview, AFrameOfTheEditedPreviewMatchesTheConvertedOutput)
{
    useSoundDriver("no-such-driver");
    const QString clip = testClip(QStringLiteral("preview.mp4"), 320, 240, 2.0);
    CropSettings crop;
    crop.crop_x = 0.25;
    crop.crop_y = 0.125;
    crop.crop_w = 0.5;
    crop.crop_h = 0.75;
    crop.rotate = 90;
    crop.mirror = 1;
    crop.ratio_type = Ratio_16_9;
    crop.aspect_x = 16;
    crop.aspect_y = 9;
    WatermarkTextSettings text;
    text.text = QStringLiteral("Harbour");
    text.pos_x = 100;
    text.pos_y = 600;
    WatermarkImageSettings image;

    RecordingPlayer player;
    ASSERT_TRUE(Player_OpenEx(player, clip.toUtf8().constData(), 320, 180, 0, 0));
    edits::applyPicture(player, crop);
    edits::applyWatermarks(player, text, image);
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(player.waitForFrame());
    ASSERT_TRUE(Player_Pause(player));
    // Counted before the seek: its one frame may come before a wait could begin.
    const int shown = player.sourceFrames();
    Player_Seek(player, 1000000);
    ASSERT_TRUE(waitFor([&] { return player.sourceFrames() > shown; }));
    EXPECT_EQ(player.lastFrame().size(), QSize(320, 180));
    const int before = player.frames();
    Player_ShowVideoFrame(player);
    ASSERT_TRUE(waitFor([&] { return player.frames() > before; }));
    const QImage preview = player.lastFrame();
    EXPECT_GT(Player_GetWatermarkTextWidth(player), 0.05) << "the text's box is measured";

    const QString output = scratchFolder() + QStringLiteral("/converted.mp4");
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 320, 180);
    edits::configurePicture(config, crop, 320, 240);
    edits::configureWatermarks(config, text, image);
    void* converter = Converter_Create(-1);
    ASSERT_TRUE(Converter_Open(converter, clip.toUtf8().constData(), output.toUtf8().constData(),
                               "mp4", config));
    Config_Release(config);
    ASSERT_TRUE(Converter_Start(converter));
    ASSERT_TRUE(waitFor([&] { return Converter_IsCompleted(converter) != 0; }, 60000));
    Converter_Close(converter);
    Converter_Release(converter);

    const QImage converted = decodedFrame(output, 1.0, 320, 180);
    ASSERT_FALSE(converted.isNull());
    EXPECT_LT(meanDifference(preview, converted), 6.0);

    // The unedited picture differs from both: the comparison can fail.
    const QImage plain = decodedFrame(clip, 1.0, 320, 180);
    EXPECT_GT(meanDifference(preview, plain), 20.0);
}

} // namespace
