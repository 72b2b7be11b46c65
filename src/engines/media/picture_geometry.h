// Where the picture goes: from the source frame through crop, turn, mirror and aspect
// into the output frame, padded or covering it. Plain arithmetic, shared by the
// converter, the thumbnails and the player.
#pragma once

#include "conversion_settings.h"

namespace strovex {

struct Rational
{
    int num = 1;
    int den = 1;
    double value() const { return den ? double(num) / den : 0.0; }
};

struct PictureGeometry
{
    // In source-frame pixels.
    int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;
    int turn = 0; // 0, 90, 180 or 270 clockwise
    bool mirror = false;
    // The turned picture scaled to this size in output pixels...
    int scaledWidth = 0, scaledHeight = 0;
    // ...then placed at this offset in the output frame (negative: cut off).
    int offsetX = 0, offsetY = 0;
    int outputWidth = 0, outputHeight = 0;
    Rational outputPixelAspect;
    bool pad = true;
};

// `sourcePixelAspect` of 0/x counts as square. An output size of 0 keeps the source's.
// `evenSides` rounds sizes down to even numbers for 4:2:0 output. A given
// `outputPixelAspect` replaces the one the output's size implies.
PictureGeometry layoutPicture(int sourceWidth, int sourceHeight, Rational sourcePixelAspect,
                              const PictureEdits& edits, int outputWidth, int outputHeight,
                              bool evenSides, Rational outputPixelAspect = {0, 0});

// Widens the output frame of a padded layout to `frameWidth` x `frameHeight` (no
// smaller than it), the picture staying centred at its size between wider bars: a frame
// that an encoder's fixed sizes impose holds the frame that was asked.
void padToFrame(PictureGeometry& g, int frameWidth, int frameHeight);

// The display aspect of a frame in lowest terms.
Rational displayAspect(int width, int height, Rational pixelAspect);

} // namespace strovex
