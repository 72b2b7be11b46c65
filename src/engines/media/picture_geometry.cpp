/*
 * Works out, with numbers alone, which part of a source frame is kept and where it lands in the
 * output frame. The layout runs in a fixed order: crop in source pixels, quarter turn, display
 * aspect, output size, scaled size, offset, each step using the results of the one before. Padding
 * the result into a larger frame is a separate step that must follow the layout, because it shifts
 * the finished offsets. The functions share no state, so they can be called from several threads
 * at once.
 */
#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace strovex {

namespace {

// Clearing the lowest bit rounds down, 361 to 360. The floor of 2, or 1 when odd sizes are
// allowed, keeps a tiny or zero size from vanishing.
int even(int v, bool evenSides)
{
    return evenSides ? std::max(2, v & ~1) : std::max(1, v);
}

int roundEven(double v, bool evenSides)
{
    const int r = static_cast<int>(std::lround(v));
    if (!evenSides)
        return std::max(1, r);
    return std::max(2, static_cast<int>(std::lround(v / 2.0)) * 2);
}

// The double remainder brings negative angles into 0 to 359, so -90 becomes 270. Adding 45 before
// the division picks the nearest quarter turn, and the last remainder folds 360 back to 0, as for
// 315.
int normalTurn(int degrees)
{
    int t = ((degrees % 360) + 360) % 360;
    return (t + 45) / 90 * 90 % 360;
}

} // namespace

void padToFrame(PictureGeometry& g, int frameWidth, int frameHeight)
{
    if (!g.pad || frameWidth < g.outputWidth || frameHeight < g.outputHeight)
        return;
    // Half of the extra space goes before the picture, rounded down to even: 1080 lines in a frame
    // of 1088 move down by 4. The offset is added to, so bars already laid out stay.
    g.offsetX += (frameWidth - g.outputWidth) / 2 & ~1;
    g.offsetY += (frameHeight - g.outputHeight) / 2 & ~1;
    g.outputWidth = frameWidth;
    g.outputHeight = frameHeight;
}

Rational displayAspect(int width, int height, Rational pixelAspect)
{
    if (width <= 0 || height <= 0)
        return {0, 0};
    if (pixelAspect.num <= 0 || pixelAspect.den <= 0)
        pixelAspect = {1, 1};
    // The products are taken in 64 bits because a width times a pixel aspect term can pass the int
    // range. For 720x576 at 16:15 they are 11520 and 8640, whose divisor 2880 leaves 4:3.
    long long x = static_cast<long long>(width) * pixelAspect.num;
    long long y = static_cast<long long>(height) * pixelAspect.den;
    const long long g = std::gcd(x, y);
    return {static_cast<int>(x / g), static_cast<int>(y / g)};
}

PictureGeometry layoutPicture(int sourceWidth, int sourceHeight, Rational sourcePixelAspect,
                              const PictureEdits& edits, int outputWidth, int outputHeight,
                              bool evenSides, Rational outputPixelAspect)
{
    PictureGeometry g;
    if (sourcePixelAspect.num <= 0 || sourcePixelAspect.den <= 0)
        sourcePixelAspect = {1, 1};

    // Crop, clamped to the frame; even offsets keep 4:2:0 chroma aligned.
    const double x0 = std::clamp(edits.cropX, 0.0, 1.0);
    const double y0 = std::clamp(edits.cropY, 0.0, 1.0);
    // The far edge is measured from the unclamped start, so a crop from -0.1 with width 0.5 ends
    // at 0.4 and loses only what lay outside the frame. A negative width counts as 0.
    const double x1 = std::clamp(edits.cropX + std::max(0.0, edits.cropW), x0, 1.0);
    const double y1 = std::clamp(edits.cropY + std::max(0.0, edits.cropH), y0, 1.0);
    // The start stops two pixels short of the edge, so a crop at 1.0 of 1920 columns begins at
    // 1918 and still has something to show.
    g.cropX = std::min(static_cast<int>(x0 * sourceWidth) & ~1, std::max(0, sourceWidth - 2));
    g.cropY = std::min(static_cast<int>(y0 * sourceHeight) & ~1, std::max(0, sourceHeight - 2));
    g.cropWidth = std::min(even(static_cast<int>(std::lround((x1 - x0) * sourceWidth)), true),
                           sourceWidth - g.cropX);
    g.cropHeight = std::min(even(static_cast<int>(std::lround((y1 - y0) * sourceHeight)), true),
                            sourceHeight - g.cropY);
    // A height of at least 1 also keeps the aspect division below from dividing by zero.
    g.cropWidth = std::max(1, g.cropWidth);
    g.cropHeight = std::max(1, g.cropHeight);

    g.turn = normalTurn(edits.rotate);
    g.mirror = edits.mirror;
    const bool quarter = g.turn == 90 || g.turn == 270;
    const int turnedWidth = quarter ? g.cropHeight : g.cropWidth;
    const int turnedHeight = quarter ? g.cropWidth : g.cropHeight;
    // A quarter turn swaps the sides of each pixel too, so 16:15 becomes 15:16.
    const Rational turnedPixelAspect =
        quarter ? Rational{sourcePixelAspect.den, sourcePixelAspect.num} : sourcePixelAspect;

    double aspect = edits.aspectX > 0 && edits.aspectY > 0
                        ? double(edits.aspectX) / edits.aspectY
                        : double(turnedWidth) * turnedPixelAspect.value() / turnedHeight;

    // The output frame: the source's own size keeps its pixel aspect, any other size
    // has square pixels.
    const bool ownSize = outputWidth <= 0 || outputHeight <= 0 ||
                         (outputWidth == sourceWidth && outputHeight == sourceHeight);
    // The source size used here is the one before the turn, so a quarter turn does not swap the
    // sides of an output that keeps the source's size.
    g.outputWidth = even(outputWidth > 0 ? outputWidth : sourceWidth, evenSides);
    g.outputHeight = even(outputHeight > 0 ? outputHeight : sourceHeight, evenSides);
    g.outputPixelAspect = ownSize ? sourcePixelAspect : Rational{1, 1};
    if (outputPixelAspect.num > 0 && outputPixelAspect.den > 0)
        g.outputPixelAspect = outputPixelAspect;
    const double pixel = g.outputPixelAspect.value();

    g.pad = edits.pad;
    // Starts from the full output width and switches to the full height if that does not fit, or,
    // without padding, does not cover. A 4:3 picture in 1920x1080 square pixels would be 1440
    // high: padded it becomes 1440x1080, covering it stays 1920x1440.
    double w = g.outputWidth;
    double h = w * pixel / aspect;
    if (edits.pad ? h > g.outputHeight : h < g.outputHeight) {
        h = g.outputHeight;
        w = h * aspect / pixel;
    }
    g.scaledWidth = roundEven(w, evenSides);
    g.scaledHeight = roundEven(h, evenSides);
    // Rounding may have carried a side just past the frame or just short of it; the limits restore
    // the fit that padding or cropping relies on.
    if (edits.pad) {
        g.scaledWidth = std::min(g.scaledWidth, g.outputWidth);
        g.scaledHeight = std::min(g.scaledHeight, g.outputHeight);
    } else {
        g.scaledWidth = std::max(g.scaledWidth, g.outputWidth);
        g.scaledHeight = std::max(g.scaledHeight, g.outputHeight);
    }
    g.offsetX = (g.outputWidth - g.scaledWidth) / 2 & ~1;
    g.offsetY = (g.outputHeight - g.scaledHeight) / 2 & ~1;
    // Clearing the low bit of a negative number rounds away from zero, -3 to -4. Halving the
    // positive excess instead gives -2, so cut edges round toward zero as bars do.
    if (g.offsetX < 0)
        g.offsetX = -((g.scaledWidth - g.outputWidth) / 2 & ~1);
    if (g.offsetY < 0)
        g.offsetY = -((g.scaledHeight - g.outputHeight) / 2 & ~1);
    return g;
}

} // namespace strovex
