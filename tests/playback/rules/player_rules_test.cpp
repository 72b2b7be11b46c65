/*
 * Feeds fixed numbers to the playback rules for texture size, letterboxing, step targets, time
 * text and window placement, and compares the results with values worked out by hand.
 */
#include "playback/surface/surface_geometry.h"
#include "playback/video/player_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace playback;

TEST(TextureLayout, PowersOfTwoOfAtLeast128)
{
    // Input size and stride, then the rounded size and the share of it the picture fills: 1080
    // rises to 2048, and 1080 / 2048 is 0.52734375.
    const struct
    {
        unsigned w, h, stride;
        int pw, ph;
        float ws, hs;
    } cases[] = {{100, 50, 400, 128, 128, 0.78125f, 0.390625f},
                 {1920, 1080, 7680, 2048, 2048, 0.9375f, 0.52734375f},
                 {1000, 500, 4096, 1024, 512, 1000 / 1024.0f, 500 / 512.0f},
                 {128, 128, 512, 128, 128, 1, 1}};
    for (const auto& c : cases) {
        const TextureLayout t = textureLayout(c.w, c.h, c.stride);
        EXPECT_EQ(t.powerWidth, c.pw) << c.w;
        EXPECT_EQ(t.powerHeight, c.ph) << c.w;
        EXPECT_FLOAT_EQ(t.widthScale, c.ws) << c.w;
        EXPECT_FLOAT_EQ(t.heightScale, c.hs) << c.w;
    }
    // Zero gives 1, so the minimum of 128 belongs to textureLayout and not to powerOfTwo.
    EXPECT_EQ(powerOfTwo(0), 1);
    EXPECT_EQ(powerOfTwo(1024), 1024);
}

TEST(FitPicture, LetterboxesAtThePicturesShape)
{
    // The height limits: 281 * 1920 / 1080 is 499.6, cut to 499, and half of the remaining 52 is
    // the 26 on the left.
    EXPECT_EQ(fitPicture(1920, 1080, 551, 281), QRect(26, 0, 499, 281));
    EXPECT_EQ(fitPicture(640, 480, 604, 349), QRect(69, 0, 465, 349));
    EXPECT_EQ(fitPicture(1280, 720, 550, 330), QRect(0, 10, 550, 309));
    EXPECT_EQ(fitPicture(1100, 660, 550, 330), QRect(0, 0, 550, 330));
    EXPECT_TRUE(fitPicture(0, 480, 550, 330).isNull());
}

TEST(PlayerRules, StepsStayInsideTheMedia)
{
    EXPECT_EQ(backStepTarget(3000000), 0);
    EXPECT_EQ(backStepTarget(12000000), 7000000);
    // A step is five seconds, but forward stops one second before the end: 57 + 5 passes 59, so 59
    // it is.
    EXPECT_EQ(forwardStepTarget(57000000, 60000000), 59000000);
    EXPECT_EQ(forwardStepTarget(50000000, 60000000), 55000000);
    // Media shorter than a second: the step stays at the start, it does not wrap.
    EXPECT_EQ(forwardStepTarget(200000, 600000), 0);
    EXPECT_EQ(forwardStepTarget(0, 0), 0);
}

TEST(PlayerRules, TimeTextAndWindowSize)
{
    EXPECT_EQ(timeText(65000, 2530000), QStringLiteral("01:05 / 42:10"));
    EXPECT_EQ(timeText(12000, 20000), QStringLiteral("00:12 / 00:20"));
    EXPECT_EQ(timeText(1000, 3599000), QStringLiteral("00:01 / 59:59"));
    // The total picks the format, so one second is written with hours once the media lasts an
    // hour.
    EXPECT_EQ(timeText(1000, 3600000), QStringLiteral("00:00:01 / 01:00:00"));
    EXPECT_TRUE(timeText(1000, 0).isEmpty());

    const QRect desk(0, 0, 1440, 877);
    EXPECT_EQ(videoWindowRect(1280, 720, desk), QRect(152, 100, 1136, 677));
    EXPECT_EQ(videoWindowRect(320, 240, desk).size(), QSize(322, 240));
    EXPECT_EQ(videoWindowRect(8, 10, desk).size(), QSize(600, 400));
    // A second screen to the right: the window stays on the one it is on.
    EXPECT_EQ(videoWindowRect(320, 240, QRect(1440, 0, 1920, 1080)).x(), 1440 + 799);
}

} // namespace
