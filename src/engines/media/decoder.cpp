#include "decoder.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace strovex {

namespace {

constexpr int64_t kThreadPictureBytes = int64_t(256) << 20;

} // namespace

int64_t pictureBytes(const AVStream* stream)
{
    const AVCodecParameters* p = stream->codecpar;
    if (p->width <= 0 || p->height <= 0)
        return 0;
    const int bytes = av_image_get_buffer_size(
        p->format == AV_PIX_FMT_NONE ? AV_PIX_FMT_RGBA : static_cast<AVPixelFormat>(p->format),
        p->width, p->height, 1);
    return bytes > 0 ? bytes : int64_t(p->width) * p->height * 4;
}

CodecContext openDecoder(const AVStream* stream, int threads)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecContext ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0)
        return nullptr;
    ctx->pkt_timebase = stream->time_base;
    if (threads == 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        // Each frame thread holds pictures of its own: a frame whose header declares
        // sixteen megapixels would take gigabytes on every core.
        const int64_t bytes = pictureBytes(stream);
        const int64_t fit = bytes > 0 ? kThreadPictureBytes / bytes : 0;
        if (fit < av_cpu_count() + 1)
            threads = static_cast<int>(std::max<int64_t>(1, fit));
    }
    ctx->thread_count = threads;
    ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    // Damaged packets are skipped, never fatal.
    ctx->err_recognition = 0;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return nullptr;
    return ctx;
}

bool pictureDecodedAtOpen(const AVStream* stream)
{
    const AVCodecParameters* p = stream->codecpar;
    if (p->codec_type != AVMEDIA_TYPE_VIDEO || p->format == AV_PIX_FMT_NONE)
        return false;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    CodecContext bare(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!bare || avcodec_parameters_to_context(bare.get(), p) < 0)
        return false;
    // Some decoders read the format from the description's own headers: for them the
    // format proves nothing of the pictures.
    bare->pix_fmt = AV_PIX_FMT_NONE;
    bare->thread_count = 1;
    return avcodec_open2(bare.get(), codec, nullptr) == 0 && bare->pix_fmt == AV_PIX_FMT_NONE;
}

} // namespace strovex
