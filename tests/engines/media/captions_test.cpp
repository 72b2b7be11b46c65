// Closed captions carried in the video stream's user data (EIA-608 in MPEG-2 picture
// user data and in H.264 SEI) drawn onto the output when they are chosen.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace ombrix::test;

namespace {

constexpr int kWidth = 320, kHeight = 240, kRate = 30;

uint8_t oddParity(uint8_t b)
{
    int ones = 0;
    for (int i = 0; i < 7; ++i)
        ones += (b >> i) & 1;
    return ones % 2 ? b : uint8_t(b | 0x80);
}

// One byte pair of the first caption channel for each frame: a pop-on caption
// "HELLO WORLD" on the bottom row, shown from frame 12, erased at frame 60.
std::vector<std::pair<uint8_t, uint8_t>> captionPairs(int frames)
{
    std::vector<std::pair<uint8_t, uint8_t>> pairs(frames, {0x80, 0x80});
    const std::vector<std::pair<uint8_t, uint8_t>> script = {
        {0x14, 0x20}, // resume caption loading
        {0x14, 0x2E}, // erase the hidden memory
        {0x14, 0x70}, // row 15, column 0
        {'H', 'E'},   {'L', 'L'},  {'O', ' '},   {'W', 'O'},
        {'R', 'L'},   {'D', 0x00}, {0x14, 0x2F}, // end of caption: show it
    };
    for (size_t i = 0; i < script.size(); ++i)
        pairs[2 + i] = {oddParity(script[i].first), oddParity(script[i].second)};
    pairs[60] = {oddParity(0x14), oddParity(0x2C)}; // erase the shown caption
    return pairs;
}

// Three seconds of black MPEG-2 whose pictures carry the captions as user data, the
// way broadcast streams do: after each picture's header, before its first slice.
QString mpeg2WithCaptions()
{
    const QString plain = generatedClip(
        QStringLiteral("captions_plain.m2v"),
        {"-f", "lavfi", "-i",
         QStringLiteral("color=black:s=%1x%2:r=%3:d=3").arg(kWidth).arg(kHeight).arg(kRate), "-c:v",
         "mpeg2video", "-bf", "0", "-g", "15", "-q:v", "4", "-f", "mpeg2video"});
    const QString path = scratchFolder() + QStringLiteral("/captions.m2v");
    if (QFile::exists(path))
        return path;
    QFile in(plain);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QByteArray pictureStart("\x00\x00\x01\x00", 4), sliceStart("\x00\x00\x01\x01", 4);
    const auto pairs = captionPairs(3 * kRate + 10);
    QByteArray out;
    int from = 0, frame = 0;
    for (int at = bytes.indexOf(pictureStart); at >= 0; at = bytes.indexOf(pictureStart, at + 4)) {
        const int slice = bytes.indexOf(sliceStart, at + 4);
        if (slice < 0)
            break;
        out += bytes.mid(from, slice - from);
        const auto [first, second] = pairs.at(size_t(frame++));
        // "GA94", cc_data: one pair of field 1, then the end marker.
        const char userData[] = {0x00,       0x00,       0x01,        char(0xB2),   'G',
                                 'A',        '9',        '4',         0x03,         char(0x40 | 1),
                                 char(0xFF), char(0xFC), char(first), char(second), char(0xFF)};
        out += QByteArray(userData, sizeof userData);
        from = slice;
    }
    out += bytes.mid(from);
    EXPECT_GT(frame, 80);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(out);
    return path;
}

// The same captions in H.264, where the encoder carries them on as SEI.
QString h264WithCaptions()
{
    return generatedClip(QStringLiteral("captions_h264.mp4"),
                         {"-i", mpeg2WithCaptions(), "-c:v", "libx264", "-a53cc", "1"});
}

// Mean grey of the lower third of the frame at `seconds`.
double lowerThird(const QString& path, double seconds)
{
    const int frame = int(seconds * kRate);
    const QByteArray frames = greyFrames(path, kWidth, kHeight, frame + 1);
    return meanGrey(frames, kWidth, kHeight, frame, 0, kHeight * 2 / 3, kWidth, kHeight / 3);
}

} // namespace

TEST(ClosedCaptions, ChosenCaptionsAreDrawnWhileTheyAreOn)
{
    struct Case
    {
        const char* name;
        QString input;
    };
    const Case cases[] = {{"MPEG-2 picture user data", mpeg2WithCaptions()},
                          {"H.264 SEI", h264WithCaptions()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool on : {true, false}) {
            const QString output = freshPath(QStringLiteral("captions.mp4"));
            const ConversionResult r = convert(c.input, output, "mp4", [&](void* config) {
                Config_SetVideoFormat(config, STROVEX_CODEC_H264);
                Config_SetVideoSize(config, kWidth, kHeight);
                Config_EnableClosedCaption(config, on ? 1 : 0);
            });
            ASSERT_TRUE(r.completed);
            // Before the caption, while it is shown, and after it is erased.
            EXPECT_LT(lowerThird(output, 0.2), 0.3);
            if (on)
                EXPECT_GT(lowerThird(output, 1.0), 1.0);
            else
                EXPECT_LT(lowerThird(output, 1.0), 0.3);
            EXPECT_LT(lowerThird(output, 2.5), 0.3);
        }
    }
}
