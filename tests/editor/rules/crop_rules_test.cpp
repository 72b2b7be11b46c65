/*
 * Fixes how crop settings respond to turns, flips and aspect types, using plain values and no
 * dialog. The first test carries one object through successive calls, so their order matters; the
 * second starts each case with fresh settings.
 */
#include "editor/crop_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(CropRules, TurnsAndMirrors)
{
    CropSettings c;
    rotateLeft(c);
    EXPECT_EQ(c.rotate, 270);
    c.mirror = 1;
    c.rotate = 0;
    rotateLeft(c);
    EXPECT_EQ(c.rotate, 90) << "a mirrored picture turns the other way";
    rotateRight(c);
    EXPECT_EQ(c.rotate, 0);
    c = CropSettings();
    c.rotate = 90;
    flipVertical(c);
    EXPECT_EQ(c.rotate, 270);
    EXPECT_EQ(c.mirror, 1);
    flipHorizontal(c);
    EXPECT_EQ(c.mirror, 0);
}

TEST(CropRules, RatioTypesStoreTheirAspect)
{
    struct Case
    {
        int type;
        double cropW, cropH;
        int x, y, storedType;
    } cases[] = {
        {Ratio_OriginalSize, 0.5, 0.25, 960, 270, Ratio_OriginalSize},
        {Ratio_OriginalSize, 1, 1, 1920, 1080, Ratio_OriginalSize},
        {Ratio_OriginalSize, 0, 1, 2, 1080, Ratio_OriginalSize},
        {Ratio_FullScreen, 0.5, 0.5, 1280, 720, Ratio_FullScreen},
        {Ratio_16_9, 1, 1, 16, 9, Ratio_16_9},
        {Ratio_4_3, 1, 1, 4, 3, Ratio_4_3},
        {Ratio_OriginalAspect, 1, 1, 0, 0, Ratio_OriginalAspect},
        {7, 1, 1, 0, 0, Ratio_OriginalAspect},
    };
    for (const Case& k : cases) {
        CropSettings c;
        c.crop_w = k.cropW;
        c.crop_h = k.cropH;
        c.rotate = 90; // stored unswapped
        // The original size scales the first pair by the crop: 1920 x 0.5 = 960 and 1080 x 0.25 =
        // 270. Full screen takes 1280 x 720 whole despite the half crop. A zero crop width still
        // gives 2, and the unknown type 7 is stored as the original aspect.
        storeRatioType(c, k.type, 1920, 1080, 1280, 720);
        EXPECT_EQ(c.aspect_x, k.x) << k.type;
        EXPECT_EQ(c.aspect_y, k.y) << k.type;
        EXPECT_EQ(c.ratio_type, k.storedType);
    }
    EXPECT_EQ(cropSidePixels(1921, 0.5), 960) << "made even";
    EXPECT_EQ(cropSidePixels(100, 1.5), 100) << "clamped";
}

} // namespace
