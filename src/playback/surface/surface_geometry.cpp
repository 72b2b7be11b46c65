/*
 * Works out texture sizes and picture rectangles as pure arithmetic, with no shared state.
 */
#include "playback/surface/surface_geometry.h"

#include <algorithm>

namespace playback {

int powerOfTwo(unsigned value)
{
    unsigned p = 1;
    // The cap stops the shift at 2^30, so the loop ends for huge values and the result fits an
    // int. 1080 gives 2048, 1024 stays 1024.
    while (p < value && p < (1u << 30))
        p <<= 1;
    return static_cast<int>(p);
}

TextureLayout textureLayout(unsigned width, unsigned height, unsigned stride)
{
    TextureLayout t;
    // The texture width comes from the stride, so row padding is stored too, while the scale below
    // uses the visible width and leaves the padding out of the drawing. Width 1900 with stride
    // 7680 gives 1920 texels, a 2048 texture and a scale of about 0.93.
    t.powerWidth = std::max(128, powerOfTwo(stride / 4));
    t.powerHeight = std::max(128, powerOfTwo(height));
    t.widthScale = static_cast<float>(width) / static_cast<float>(t.powerWidth);
    t.heightScale = static_cast<float>(height) / static_cast<float>(t.powerHeight);
    return t;
}

QRect fitPicture(int width, int height, int holderWidth, int holderHeight)
{
    if (width < 1 || height < 1)
        return {};
    const auto picture = static_cast<float>(double(width) / height);
    const auto holder = static_cast<float>(double(holderWidth) / std::max(1, holderHeight));
    int w, h;
    // The side that touches the holder is taken whole and the other is derived from it. 1920 x
    // 1080 in 800 x 600 is wider than the holder, so it becomes 800 x 450 with 75 pixels above and
    // below.
    if (picture > holder) {
        w = holderWidth;
        h = static_cast<int>(double(height) * holderWidth / width);
    } else {
        h = holderHeight;
        w = static_cast<int>(double(width) * holderHeight / height);
    }
    return QRect((holderWidth - w) / 2, (holderHeight - h) / 2, w, h);
}

} // namespace playback
