#include "edits/engine_edits.h"

#include <gtest/gtest.h>

namespace {

using namespace edits;

CropSettings crop(int ratio, int rotate, int aspectX = 0, int aspectY = 0, int fill = 0)
{
    CropSettings c;
    c.ratio_type = ratio;
    c.rotate = rotate;
    c.aspect_x = aspectX;
    c.aspect_y = aspectY;
    c.fill_type = fill;
    c.crop_x = 0.1;
    c.crop_w = 0.5;
    c.pan_y = 0.2;
    c.pan_h = 0.6;
    return c;
}

TEST(PictureValues, AspectPaddingAndRectangle)
{
    // A 1920 x 1080 source.
    const struct
    {
        const char* what;
        CropSettings crop;
        int pad, aspectX, aspectY;
        bool panRectangle;
    } cases[] = {
        {"original aspect", crop(Ratio_OriginalAspect, 90), 1, 0, 0, false},
        {"16:9 is the output's shape, kept on a turn", crop(Ratio_16_9, 90, 16, 9), 1, 16, 9,
         false},
        {"full screen", crop(Ratio_FullScreen, 0, 1920, 1080), 0, 1920, 1080, false},
        {"full screen, quarter turn", crop(Ratio_FullScreen, 270, 1920, 1080), 0, 1080, 1920,
         false},
        {"full screen, half turn", crop(Ratio_FullScreen, 180, 1920, 1080), 0, 1920, 1080, false},
        {"keep original", crop(Ratio_OriginalSize, 0, 960, 1080), 1, 960, 1080, false},
        {"keep original, quarter turn", crop(Ratio_OriginalSize, 90, 960, 1080), 1, 1080, 960,
         false},
        {"pan and scan", crop(Ratio_OriginalAspect, 0, 0, 0, 1), 0, 1920, 1080, true},
        {"pan and scan, quarter turn", crop(Ratio_OriginalAspect, 90, 0, 0, 1), 0, 1080, 1920,
         true},
    };
    for (const auto& c : cases) {
        const EnginePicture v = pictureValues(c.crop, 1920, 1080);
        EXPECT_EQ(v.pad, c.pad) << c.what;
        EXPECT_EQ(v.aspectX, c.aspectX) << c.what;
        EXPECT_EQ(v.aspectY, c.aspectY) << c.what;
        EXPECT_EQ(v.rotate, c.crop.rotate) << c.what;
        EXPECT_DOUBLE_EQ(v.cropX, c.panRectangle ? 0.0 : 0.1) << c.what;
        EXPECT_DOUBLE_EQ(v.cropY, c.panRectangle ? 0.2 : 0.0) << c.what;
        EXPECT_DOUBLE_EQ(v.cropW, c.panRectangle ? 1.0 : 0.5) << c.what;
        EXPECT_DOUBLE_EQ(v.cropH, c.panRectangle ? 0.6 : 1.0) << c.what;
    }
}

TEST(PictureValues, PixelCountsOfAnAnamorphicSourceBecomeTheShapeTheyShow)
{
    // A 16:9 DVD frame of 720 x 576 pixels.
    const struct
    {
        const char* what;
        CropSettings crop;
        int aspectX, aspectY;
    } cases[] = {
        {"full screen", crop(Ratio_FullScreen, 0, 720, 576), 16, 9},
        {"full screen, quarter turn", crop(Ratio_FullScreen, 90, 720, 576), 9, 16},
        {"keep original, the left half", crop(Ratio_OriginalSize, 0, 360, 576), 8, 9},
        {"pan and scan", crop(Ratio_OriginalAspect, 0, 0, 0, 1), 16, 9},
        {"16:9 names a shape already", crop(Ratio_16_9, 0, 16, 9), 16, 9},
        {"4:3 too, also turned", crop(Ratio_4_3, 90, 4, 3), 4, 3},
    };
    for (const auto& c : cases) {
        const EnginePicture v = pictureValues(c.crop, 720, 576, 16, 9);
        EXPECT_EQ(v.aspectX, c.aspectX) << c.what;
        EXPECT_EQ(v.aspectY, c.aspectY) << c.what;
    }
    const EnginePicture square =
        pictureValues(crop(Ratio_FullScreen, 0, 1920, 1080), 1920, 1080, 16, 9);
    EXPECT_EQ(square.aspectX, 1920) << "square pixels keep the record's values";
    EXPECT_EQ(square.aspectY, 1080);
}

TEST(PictureValues, UnpaddedRecordKeepsItsCropAndFlag)
{
    CropSettings c = crop(Ratio_OriginalAspect, 0, 0, 0, 1);
    c.pad = 0;
    const EnginePicture v = pictureValues(c, 640, 480);
    EXPECT_EQ(v.pad, 0);
    EXPECT_DOUBLE_EQ(v.cropX, 0.1) << "no pan and scan without padding";
    EXPECT_EQ(v.aspectX, 0);
}

TEST(SubtitleChoice, CountsFromNoneThroughTracksToCaptionsAndFile)
{
    SubtitleValueInfo info;
    info.subtitle_count = 2;
    info.subtitle_path = QStringLiteral("/tmp/ä.srt");
    const struct
    {
        int index, track;
        bool captions, external;
    } cases[] = {{0, -1, false, false},
                 {1, 0, false, false},
                 {2, 1, false, false},
                 {3, -1, true, false},
                 {4, -1, false, true}};
    for (const auto& c : cases) {
        info.subtitle_index = c.index;
        const EngineSubtitleChoice v = subtitleChoice(info);
        EXPECT_EQ(v.track, c.track) << c.index;
        EXPECT_EQ(v.closedCaptions, c.captions) << c.index;
        EXPECT_EQ(v.external, c.external) << c.index;
        if (c.external) {
            EXPECT_EQ(v.file, QByteArray("/tmp/\xc3\xa4.srt"));
        }
    }
}

TEST(TextValues, FontsThousandthsAndDelay)
{
    EXPECT_EQ(engineFont(QStringLiteral("@Noto Sans")), QByteArray("Noto Sans"));
    EXPECT_EQ(engineFont(QStringLiteral("@@Two")), QByteArray("@Two")) << "one sign only";
    EXPECT_TRUE(engineFont(QString()).isEmpty());
    EXPECT_NE(engineFont(QString()).constData(), nullptr) << "an empty text, not none";

    WatermarkTextSettings text;
    text.shadow_offset = 500;
    text.outline_size = 250;
    const EngineTextStyle v = watermarkTextStyle(text);
    EXPECT_DOUBLE_EQ(v.shadowOffset, 0.5);
    EXPECT_DOUBLE_EQ(v.outlineSize, 0.25);
    EXPECT_EQ(v.size, 36);

    SubtitleSettings style;
    style.delay = 3;
    EXPECT_EQ(subtitleDelay(style), 3000);
    style.delay = -2;
    EXPECT_EQ(subtitleDelay(style), -2000);
    EXPECT_EQ(subtitleStyle(style).size, 18);
}

} // namespace
