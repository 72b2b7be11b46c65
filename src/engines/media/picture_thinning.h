// Thinning of pictures far larger than any place they can take in the output: a
// damaged header may declare a frame of 50,000 lines, which would be decoded, queued and
// scaled at its whole size. Every so many lines and columns are kept instead, as soon as
// a picture is decoded, so that it waits and is scaled at a size the output can show.
#pragma once

#include "av_handles.h"
#include "conversion_settings.h"
#include "picture_geometry.h"

namespace strovex {

// Real sources stay far below this many times their place in the output; a thinned
// picture keeps this many times it, so that the smooth scaling after it still has lines
// and columns to weigh.
constexpr int kThinBeyond = 64;
constexpr int kThinTo = 16;

struct Thinning
{
    int width = 0, height = 0; // the kept size; 0: the picture stays whole
    Rational pixelAspect;      // of the kept pixels, so that the picture keeps its shape

    bool any() const { return width > 0; }
};

// For the pictures of a video stream that go whole (`edits` crop nothing) into an
// output frame of `outputWidth` x `outputHeight`.
Thinning thinningFor(const AVStream* stream, const PictureEdits& edits, int outputWidth,
                     int outputHeight);

// Keeps every so many lines and columns of `picture` to make it `thinning`'s size, in
// its own format; `scaler` is kept between calls. Null when it cannot.
Frame thinned(const AVFrame* picture, const Thinning& thinning, ScaleContext& scaler);

} // namespace strovex
