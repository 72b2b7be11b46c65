/*
 * Renders the same edited frame along two routes and compares the pixels. previewFrame plays the
 * clip in a RecordingPlayer with the edits applied, seeks to one second and takes the redrawn
 * picture; converted writes a whole file with the same edits, from which decodedFrame extracts the
 * frame at one second. The test runs both for each case at the same output size, then measures the
 * distance with meanDifference. The helpers report failure as a null image or an empty string,
 * which the test checks before comparing.
 */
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
    // Every call writes to this one path, so the previous frame is removed first: ffmpeg is not
    // given -y and would not simply overwrite it.
    const QString raw = scratchFolder() + QStringLiteral("/frame.rgb");
    QFile::remove(raw);
    // With -ss after -i, ffmpeg decodes from the start and drops frames up to the time, so the
    // frame is exact and not the nearest key frame.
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
    // Raw RGB has no header, so the byte count is the one check on its shape: 320 x 180 must give
    // 172800 bytes.
    if (bytes.size() != width * height * 3)
        return {};
    // This QImage only borrows the memory of bytes, which is gone on return; the conversion to
    // another format makes the copy that is handed out.
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, width * 3,
                  QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel, from 0 for equal pictures to 255 for black against white;
// one channel off by 30 everywhere gives 10. The loops take their size from a, so b must be at
// least as large and a must not be empty.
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

// What the editor's preview shows of a frame, opened at the output's size.
QImage previewFrame(const QString& clip, const CropSettings& crop,
                    const WatermarkTextSettings& text, int width, int height)
{
    RecordingPlayer player;
    if (!Player_OpenEx(player, clip.toUtf8().constData(), width, height, 0, 0))
        return {};
    edits::applyPicture(player, crop);
    edits::applyWatermarks(player, text, WatermarkImageSettings());
    if (!Player_Play(player) || !player.waitForFrame() || !Player_Pause(player))
        return {};
    // Counted before the seek: its one frame may come before a wait could begin.
    const int shown = player.sourceFrames();
    // Microseconds: the same instant as the 1.0 second the test asks of decodedFrame.
    Player_Seek(player, 1000000);
    if (!waitFor([&] { return player.sourceFrames() > shown; }))
        return {};
    // The seek was followed through sourceFrames; the redraw is followed through frames, again
    // counted before the call so that a quick answer is not missed.
    const int before = player.frames();
    Player_ShowVideoFrame(player);
    if (!waitFor([&] { return player.frames() > before; }))
        return {};
    if (!text.text.isEmpty()) {
        EXPECT_GT(Player_GetWatermarkTextWidth(player), 0.05) << "the text's box is measured";
    }
    return player.lastFrame();
}

// The same edits converted, as the Convert row sets them up.
QString converted(const QString& clip, const CropSettings& crop, const WatermarkTextSettings& text,
                  int width, int height)
{
    const QString output = scratchFolder() + QStringLiteral("/converted.mp4");
    // All cases share this path, so a file left by an earlier case must not pass for this one's
    // result.
    QFile::remove(output);
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, width, height);
    // 320, 240, 4 and 3 describe the source, so this helper only suits clips of the size the test
    // generates.
    edits::configurePicture(config, crop, 320, 240, 4, 3);
    edits::configureWatermarks(config, text, WatermarkImageSettings());
    void* converter = Converter_Create(-1);
    const bool opened = Converter_Open(converter, clip.toUtf8().constData(),
                                       output.toUtf8().constData(), "mp4", config);
    Config_Release(config);
    // Each step runs only if the one before succeeded, while the close and release below run in
    // every case.
    const bool done = opened && Converter_Start(converter) &&
                      waitFor([&] { return Converter_IsCompleted(converter) != 0; }, 60000);
    Converter_Close(converter);
    Converter_Release(converter);
    return done ? output : QString();
}

CropSettings cropOf(int ratio, int rotate, int aspectX, int aspectY)
{
    CropSettings c;
    c.ratio_type = ratio;
    c.rotate = rotate;
    c.aspect_x = aspectX;
    c.aspect_y = aspectY;
    return c;
}

TEST(Preview, AFrameOfTheEditedPreviewMatchesTheConvertedOutput)
{
    useSoundDriver("no-such-driver");
    const QString clip = testClip(QStringLiteral("preview.mp4"), 320, 240, 2.0);
    CropSettings cropped = cropOf(Ratio_16_9, 90, 16, 9);
    // A centred crop: 0.25 + 0.5 + 0.25 across and 0.125 + 0.75 + 0.125 down.
    cropped.crop_x = 0.25;
    cropped.crop_y = 0.125;
    cropped.crop_w = 0.5;
    cropped.crop_h = 0.75;
    cropped.mirror = 1;
    WatermarkTextSettings text;
    text.text = QStringLiteral("Harbour");
    text.pos_x = 100;
    text.pos_y = 600;
    CropSettings panScan = cropOf(Ratio_OriginalAspect, 90, 0, 0);
    panScan.fill_type = 1;
    panScan.pan_x = 0.25;
    panScan.pan_w = 0.5;
    panScan.pan_h = 0.5;
    // A half turn moves (x, y) to the opposite corner and the mirror brings x back, which leaves
    // the picture upside down only.
    CropSettings flipped = cropOf(Ratio_OriginalAspect, 180, 0, 0);
    flipped.mirror = 1;
    // Each aspect choice under a quarter turn, at the source's own size as the row keeps
    // it: the turned picture covers the frame, or stands whole between bars.
    const struct
    {
        const char* what;
        CropSettings crop;
        WatermarkTextSettings text;
        int width, height;
    } cases[] = {
        {"crop, turn, mirror, 16:9 and a text", cropped, text, 320, 180},
        {"full screen, quarter turn", cropOf(Ratio_FullScreen, 90, 320, 240), {}, 320, 240},
        {"keep original, quarter turn", cropOf(Ratio_OriginalSize, 270, 320, 240), {}, 320, 240},
        {"original aspect, quarter turn", cropOf(Ratio_OriginalAspect, 90, 0, 0), {}, 320, 240},
        {"4:3, quarter turn", cropOf(Ratio_4_3, 270, 4, 3), {}, 320, 240},
        {"pan and scan, quarter turn", panScan, {}, 320, 240},
        {"vertical flip", flipped, {}, 320, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage preview = previewFrame(clip, c.crop, c.text, c.width, c.height);
        // A failed preview is a null image of size 0 x 0, so it stops here.
        ASSERT_EQ(preview.size(), QSize(c.width, c.height));
        const QString output = converted(clip, c.crop, c.text, c.width, c.height);
        ASSERT_FALSE(output.isEmpty());
        const QImage file = decodedFrame(output, 1.0, c.width, c.height);
        ASSERT_FALSE(file.isNull());
        // H.264 is lossy, so the pictures are close but not equal; 6 of 255 leaves room for that.
        EXPECT_LT(meanDifference(preview, file), 6.0);
        // The unedited picture differs from both: the comparison can fail.
        const QImage plain = decodedFrame(clip, 1.0, c.width, c.height);
        EXPECT_GT(meanDifference(preview, plain), 20.0);
    }
}

} // namespace
