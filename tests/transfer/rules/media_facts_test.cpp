// The facts of a local file as the list and the information window show them.

#include "foundation/widgets/retract_label.h"
#include "support/media_fixtures.h"
#include "transfer/media_facts.h"
#include "transfer/video_info_widget.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace ombrix::test;

// The stored size is stretched to the display aspect without shrinking either side. 720x480 at
// 16:9 keeps its height and becomes 480 * 16 / 9 = 853 wide; at 4:3 it keeps its width and becomes
// 720 * 3 / 4 = 540 high. An aspect with a zero in it leaves the size alone, and an empty size
// stays empty.
TEST(MediaFacts, DisplaySizeKeepsTheLongerSide)
{
    struct
    {
        unsigned w, h;
        int ax, ay;
        QSize shown;
    } cases[] = {
        {720, 480, 16, 9, {853, 480}}, {720, 480, 4, 3, {720, 540}}, {640, 360, 0, 0, {640, 360}},
        {320, 240, 1, 0, {320, 240}},  {0, 0, 16, 9, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displaySize(c.w, c.h, c.ax, c.ay), c.shown)
            << c.w << "x" << c.h << " " << c.ax << ":" << c.ay;
}

// Durations come in microseconds. The hours appear from 3600 seconds on, and a full day gives an
// empty text. Rates are divided by 1000 and keep at most two decimals without trailing zeros, so
// 1234567 becomes 1234.57 and 48000 becomes 48.
TEST(MediaFacts, TextsOfTheInformationWindow)
{
    EXPECT_EQ(durationText(3599'000'000ULL), QStringLiteral("59:59"));
    EXPECT_EQ(durationText(3600'000'000ULL), QStringLiteral("01:00:00"));
    EXPECT_EQ(durationText(24ULL * 3600 * 1000000), QString());
    EXPECT_EQ(sampleRateText(44100), QStringLiteral("44.1 KHz"));
    EXPECT_EQ(sampleRateText(48000), QStringLiteral("48 KHz"));
    EXPECT_EQ(bitRateText(128000), QStringLiteral("128 Kbps"));
    EXPECT_EQ(bitRateText(1234567), QStringLiteral("1234.57 Kbps"));
}

TEST(MediaFacts, InformationWindowShowsTheFileAndIsRefilled)
{
    // Synthetic sources fix each value checked below: 320x240 at 25 frames for 3 seconds, with a
    // 44100 Hz tone spread over two channels.
    const QString clip =
        generatedClip(QStringLiteral("facts.mp4"),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc=size=320x240:rate=25:duration=3"),
                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("sine=sample_rate=44100:duration=3"), QStringLiteral("-ac"),
                       QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                       QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")});
    QVideoInfoWidget window;
    window.SetVideoInfo(clip);
    EXPECT_EQ(window.nameLabel()->getName(), QStringLiteral("facts.mp4"));
    EXPECT_EQ(window.durationLabel()->text(), QStringLiteral("00:03"));
    EXPECT_EQ(window.resolutionLabel()->text(), QStringLiteral("320*240"));
    EXPECT_EQ(window.frameRateLabel()->text(), QStringLiteral("25 fps"));
    EXPECT_EQ(window.sampleRateLabel()->text(), QStringLiteral("44.1 KHz"));
    EXPECT_EQ(window.channelLabel()->text(), QStringLiteral("2"));
    // The number depends on the encoder, so only the unit is checked.
    EXPECT_TRUE(window.bitRateLabel()->text().endsWith(QLatin1String(" Kbps")));

    // The second file differs in name, picture size and length, so a label left over from the
    // first one would show.
    const QString other = testClip(QStringLiteral("facts-other.mkv"), 640, 360, 1.0);
    window.SetVideoInfo(other);
    EXPECT_EQ(window.nameLabel()->getName(), QStringLiteral("facts-other.mkv"));
    EXPECT_EQ(window.resolutionLabel()->text(), QStringLiteral("640*360"));
    EXPECT_EQ(window.durationLabel()->text(), QStringLiteral("00:01"));

    // The still has to come in the full picture size, not as a thumbnail.
    QImage still;
    const MediaFacts facts = readMediaFactsWithStill(other, &still);
    EXPECT_EQ(facts.formatName, QStringLiteral("mkv"));
    EXPECT_EQ(still.size(), QSize(640, 360));
}
