// Blends coloured masks and pictures with alpha onto frames of the picture chain:
// 8-bit planar YUV of any subsampling, or packed BGRA.
#pragma once

extern "C" {
#include <libavutil/frame.h>
}

#include <cstdint>
#include <vector>

namespace strovex {

// A picture ready to blend: straight RGBA rows, 4 bytes a pixel.
struct RgbaImage
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// `mask` is one byte of coverage a pixel; `argb` its colour, whose alpha the coverage
// scales.
void blendMask(AVFrame* frame, const uint8_t* mask, int stride, int width, int height, int x, int y,
               uint32_t argb);

// `alpha` 0..255 scales the picture's own alpha.
void blendImage(AVFrame* frame, const RgbaImage& image, int x, int y, int alpha);

// A one-pixel outline of a rectangle, for showing where a box lies.
void drawOutline(AVFrame* frame, int x, int y, int width, int height, uint32_t argb);

} // namespace strovex
