/*
 * Lays a colour or picture over a frame in place, each pixel weighted by its own alpha. Both
 * public blends hand a small callback to one shared routine, which clips the box to the frame,
 * asks the callback for alpha and colour at box coordinates, and writes either packed BGRA or
 * separate luma and chroma planes. In the planar case the luma pass comes first and the chroma
 * pass asks the callback again, so a callback must give the same answer each time. Frames of other
 * layouts are left as they are.
 */
#include "frame_blender.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace strovex {

namespace {

struct Yuv
{
    int y, u, v;
};

// Picks the matrix from the frame's colour space; an unspecified one counts as BT.709 from 720
// lines up and as BT.601 below. Pure red on a limited-range BT.709 frame gives y 63, u 102, v 240.
Yuv toYuv(int r, int g, int b, const AVFrame* frame)
{
    const bool bt709 = frame->colorspace == AVCOL_SPC_BT709 ||
                       (frame->colorspace == AVCOL_SPC_UNSPECIFIED && frame->height >= 720);
    const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114;
    const double kg = 1.0 - kr - kb;
    const double y = kr * r + kg * g + kb * b;
    const double pb = (b - y) / (2 * (1 - kb)), pr = (r - y) / (2 * (1 - kr));
    if (frame->color_range == AVCOL_RANGE_JPEG)
        return {int(std::lround(y)), int(std::lround(128 + pb)), int(std::lround(128 + pr))};
    return {int(std::lround(16 + y * 219 / 255)), int(std::lround(128 + pb * 224 / 255)),
            int(std::lround(128 + pr * 224 / 255))};
}

inline uint8_t mix(uint8_t under, int over, int alpha)
{
    // Adding 127 before the division rounds to nearest: 100 under 200 at alpha 128 gives 38427 /
    // 255 = 150. Alpha 0 keeps the old value and 255 replaces it.
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

bool isBgra(const AVFrame* f)
{
    return f->format == AV_PIX_FMT_BGRA;
}

// Calls `pixel(px, py, cx, cy, a, r, g, b)` is the shape of both blends: for each
// covered pixel, the colour and alpha to lay over it.
template <typename Source>
void blend(AVFrame* frame, int x, int y, int width, int height, Source&& source)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(frame->width, x + width), y1 = std::min(frame->height, y + height);
    // A box wholly outside the frame, or one of no size, ends here, before any row address is
    // worked out.
    if (x0 >= x1 || y0 >= y1)
        return;
    if (isBgra(frame)) {
        for (int py = y0; py < y1; ++py) {
            uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(py) * frame->linesize[0];
            for (int px = x0; px < x1; ++px) {
                int a, r, g, b;
                source(px - x, py - y, a, r, g, b);
                if (a <= 0)
                    continue;
                // Bytes lie as B, G, R, A; the frame's own alpha in p[3] is not changed.
                uint8_t* p = row + px * 4;
                p[0] = mix(p[0], b, a);
                p[1] = mix(p[1], g, a);
                p[2] = mix(p[2], r, a);
            }
        }
        return;
    }
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    // Only 8-bit planar YUV goes on: the code below steps one byte a sample and writes planes 1
    // and 2.
    if (!d || (d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_BE)) || d->comp[0].depth != 8 ||
        d->nb_components < 3 || !(d->flags & AV_PIX_FMT_FLAG_PLANAR))
        return;
    const int sw = d->log2_chroma_w, sh = d->log2_chroma_h;
    for (int py = y0; py < y1; ++py) {
        uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(py) * frame->linesize[0];
        for (int px = x0; px < x1; ++px) {
            int a, r, g, b;
            source(px - x, py - y, a, r, g, b);
            if (a > 0)
                row[px] = mix(row[px], toYuv(r, g, b, frame).y, a);
        }
    }
    const int cx0 = x0 >> sw, cy0 = y0 >> sh;
    // Rounds up so that a partly covered block counts: at 4:2:0, x0 = 3 and x1 = 5 give blocks 1
    // and 2, which span pixels 2 to 5.
    const int cx1 = (x1 + (1 << sw) - 1) >> sw, cy1 = (y1 + (1 << sh) - 1) >> sh;
    for (int cy = cy0; cy < cy1; ++cy) {
        uint8_t* u = frame->data[1] + static_cast<ptrdiff_t>(cy) * frame->linesize[1];
        uint8_t* v = frame->data[2] + static_cast<ptrdiff_t>(cy) * frame->linesize[2];
        for (int cx = cx0; cx < cx1; ++cx) {
            // The block's mean colour, weighted by coverage.
            int sa = 0, sr = 0, sg = 0, sb = 0, n = 0;
            for (int j = 0; j < (1 << sh); ++j)
                for (int i = 0; i < (1 << sw); ++i) {
                    const int px = (cx << sw) + i, py = (cy << sh) + j;
                    // Counted before the clip test, so pixels outside the box dilute the alpha but
                    // not the colour. One opaque pixel in a 2x2 block gives its full colour at
                    // alpha 255 / 4 = 63.
                    ++n;
                    if (px < x0 || px >= x1 || py < y0 || py >= y1)
                        continue;
                    int a, r, g, b;
                    source(px - x, py - y, a, r, g, b);
                    sa += a;
                    sr += r * a;
                    sg += g * a;
                    sb += b * a;
                }
            if (sa <= 0)
                continue;
            const Yuv c = toYuv(sr / sa, sg / sa, sb / sa, frame);
            const int a = sa / n;
            u[cx] = mix(u[cx], c.u, a);
            v[cx] = mix(v[cx], c.v, a);
        }
    }
}

} // namespace

void blendMask(AVFrame* frame, const uint8_t* mask, int stride, int width, int height, int x, int y,
               uint32_t argb)
{
    const int alpha = static_cast<int>(argb >> 24);
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    blend(frame, x, y, width, height, [&](int i, int j, int& a, int& cr, int& cg, int& cb) {
        // Rows are stride bytes apart, which may be more than width. Coverage 128 with a colour
        // alpha of 128 gives 64.
        a = mask[static_cast<ptrdiff_t>(j) * stride + i] * alpha / 255;
        cr = r;
        cg = g;
        cb = b;
    });
}

void blendImage(AVFrame* frame, const RgbaImage& image, int x, int y, int alpha)
{
    blend(
        frame, x, y, image.width, image.height, [&](int i, int j, int& a, int& r, int& g, int& b) {
            // The rows are packed without padding, so pixels must hold width * height * 4 bytes.
            const uint8_t* p = image.pixels.data() + (static_cast<size_t>(j) * image.width + i) * 4;
            r = p[0];
            g = p[1];
            b = p[2];
            a = p[3] * alpha / 255;
        });
}

void drawOutline(AVFrame* frame, int x, int y, int width, int height, uint32_t argb)
{
    const uint8_t on = 255;
    for (int i = 0; i < width; ++i) {
        // Each point is a mask of one fully covered byte, so parts of the outline beyond the frame
        // are clipped point by point.
        blendMask(frame, &on, 1, 1, 1, x + i, y, argb);
        blendMask(frame, &on, 1, 1, 1, x + i, y + height - 1, argb);
    }
    for (int j = 0; j < height; ++j) {
        blendMask(frame, &on, 1, 1, 1, x, y + j, argb);
        blendMask(frame, &on, 1, 1, 1, x + width - 1, y + j, argb);
    }
}

} // namespace strovex
