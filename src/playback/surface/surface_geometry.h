// The arithmetic of the frame surfaces: the power-of-two texture that holds a frame,
// and a picture fitted, centred, into a holder.
#pragma once

#include <QRect>

namespace playback {

struct TextureLayout
{
    int powerWidth = 0, powerHeight = 0;   // allocated texels, powers of two, at least 128
    float widthScale = 1, heightScale = 1; // the share of the texture the picture covers
};

// The smallest power of two not below `value`; 1 for 0.
int powerOfTwo(unsigned value);

// The texture for a `width` x `height` frame whose rows are `stride` bytes of 4-byte
// pixels.
TextureLayout textureLayout(unsigned width, unsigned height, unsigned stride);

// A `width` x `height` picture fitted into a `holderWidth` x `holderHeight` holder at
// its own shape, centred; an empty rectangle for a picture without size.
QRect fitPicture(int width, int height, int holderWidth, int holderHeight);

} // namespace playback
