/*
 * Works out from a stream's header whether its pictures are too large for their place in the
 * output, and cuts decoded pictures down to the size chosen. The result of thinningFor is handed
 * to thinned for each picture; it has to be one whose any() is true, since an empty one has no
 * size to scale to.
 */
#include "picture_thinning.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace strovex {

Thinning thinningFor(const AVStream* stream, const PictureEdits& edits, int outputWidth,
                     int outputHeight)
{
    const AVCodecParameters* p = stream->codecpar;
    const int width = p->width, height = p->height;
    const auto format = static_cast<AVPixelFormat>(p->format);
    const AVRational sar =
        p->sample_aspect_ratio.num ? p->sample_aspect_ratio : stream->sample_aspect_ratio;
    const Rational pixelAspect{sar.num, sar.den};
    const bool whole = edits.cropX <= 0 && edits.cropY <= 0 && edits.cropW >= 1 && edits.cropH >= 1;
    // A turn may make either side the output's height: the larger side of the place.
    const int place = std::max(outputWidth, outputHeight);
    // The format must serve swscale both as input and as output, because thinned keeps it.
    if (!whole || place <= 0 || width <= 0 || height <= 0 || format == AV_PIX_FMT_NONE ||
        !sws_isSupportedInput(format) || !sws_isSupportedOutput(format))
        return {};
    const bool wide = width > kThinBeyond * place, tall = height > kThinBeyond * place;
    if (!wide && !tall)
        return {};
    Thinning t;
    // Each side is judged alone. For 640 x 50000 into 720 x 576, place is 720 and the limit 46080,
    // so the height becomes 11520, the width stays 640, and square pixels become 144:625.
    t.width = wide ? kThinTo * place : width;
    t.height = tall ? kThinTo * place : height;
    const Rational square{1, 1};
    const Rational own = pixelAspect.num > 0 && pixelAspect.den > 0 ? pixelAspect : square;
    int num = 1, den = 1;
    av_reduce(&num, &den, int64_t(own.num) * width * t.height, int64_t(own.den) * t.width * height,
              1 << 16);
    t.pixelAspect = {num, den};
    return t;
}

Frame thinned(const AVFrame* picture, const Thinning& thinning, ScaleContext& scaler)
{
    // The handle lets go of its context first, as sws_getCachedContext either reuses or frees the
    // one it is given.
    const auto format = static_cast<AVPixelFormat>(picture->format);
    // Nearest-point scaling reads only the lines and columns it keeps.
    scaler.reset(sws_getCachedContext(scaler.release(), picture->width, picture->height, format,
                                      thinning.width, thinning.height, format, SWS_POINT, nullptr,
                                      nullptr, nullptr));
    Frame out = makeFrame();
    if (!scaler || !out)
        return nullptr;
    out->width = thinning.width;
    out->height = thinning.height;
    out->format = format;
    if (av_frame_get_buffer(out.get(), 0) < 0 || av_frame_copy_props(out.get(), picture) < 0)
        return nullptr;
    if (sws_scale(scaler.get(), picture->data, picture->linesize, 0, picture->height, out->data,
                  out->linesize) != thinning.height)
        return nullptr;
    // Set last, because av_frame_copy_props has just put the source's own pixel aspect here.
    out->sample_aspect_ratio = {thinning.pixelAspect.num, thinning.pixelAspect.den};
    return out;
}

} // namespace strovex
