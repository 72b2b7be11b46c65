/*
 * Changes a crop record in place: its rotation and mirror flag, and the aspect that goes with a
 * ratio type. The record behaves as turned first and mirrored afterwards, which is why the mirror
 * flag decides the direction of a turn.
 */
#include "editor/crop_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace editor {

void rotateLeft(CropSettings& c)
{
    // A mirrored picture turns the other way, hence the swap. Adding 270 instead of subtracting 90
    // keeps the angle from going negative.
    c.rotate = (c.rotate + (c.mirror ? 90 : 270)) % 360;
}
void rotateRight(CropSettings& c)
{
    c.rotate = (c.rotate + (c.mirror ? 270 : 90)) % 360;
}
void flipHorizontal(CropSettings& c)
{
    // Works as a toggle only while mirror is 0 or 1.
    c.mirror = 1 - c.mirror;
}
void flipVertical(CropSettings& c)
{
    c.rotate = (c.rotate + 180) % 360;
    c.mirror = 1 - c.mirror;
}

int cropSidePixels(int side, double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    const uint64_t factor = static_cast<uint64_t>(std::floor(fraction * 65536 + 0.5));
    if (factor == 65536)
        return side;
    // The added 65536 is a whole one, so clearing the lowest bit below takes an odd whole part up:
    // half of 102 gives 51, then 52, while half of 100 stays 50.
    const uint64_t r = (factor * static_cast<uint64_t>(std::max(side, 0)) + 65536) >> 16;
    if (r < static_cast<uint64_t>(side))
        return static_cast<int>(r & ~uint64_t(1));
    // Reached when the extra one meets the full side, which is returned even if odd.
    return side;
}

void storeRatioType(CropSettings& c, int type, int frameWidth, int frameHeight, int sourceWidth,
                    int sourceHeight)
{
    switch (type) {
    case Ratio_OriginalSize:
        // At least 2, since a tiny crop can come out as 0.
        c.aspect_x = std::max(cropSidePixels(frameWidth, c.crop_w), 2);
        c.aspect_y = std::max(cropSidePixels(frameHeight, c.crop_h), 2);
        break;
    case Ratio_FullScreen:
        c.aspect_x = sourceWidth;
        c.aspect_y = sourceHeight;
        break;
    case Ratio_16_9:
        c.aspect_x = 16;
        c.aspect_y = 9;
        break;
    case Ratio_4_3:
        c.aspect_x = 4;
        c.aspect_y = 3;
        break;
    default:
        type = Ratio_OriginalAspect;
        c.aspect_x = 0;
        c.aspect_y = 0;
        break;
    }
    c.ratio_type = type;
}

} // namespace editor
