#include "decoder.h"

namespace strovex {

CodecContext openDecoder(const AVStream* stream, int threads)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecContext ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0)
        return nullptr;
    ctx->pkt_timebase = stream->time_base;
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
