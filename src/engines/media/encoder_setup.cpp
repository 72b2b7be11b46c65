#include "encoder_setup.h"

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace strovex {

namespace {

bool isCodec(const AVCodec* codec, AVCodecID id)
{
    return codec && codec->id == id;
}

int nearestOf(const int* values, int count, int wanted)
{
    int best = values[0];
    for (int i = 1; i < count; ++i)
        if (std::abs(values[i] - wanted) < std::abs(best - wanted))
            best = values[i];
    return best;
}

bool isWide(Rational aspect)
{
    return aspect.value() > (4.0 / 3.0 + 16.0 / 9.0) / 2;
}

// 4:3 or 16:9, as asked or else nearest to the picture.
Rational standardAspect(const VideoPlan& plan)
{
    const bool asked = plan.frameAspect.num > 0 && plan.frameAspect.den > 0;
    const double aspect = asked ? plan.frameAspect.value() : plan.pictureAspect;
    return aspect > (4.0 / 3.0 + 16.0 / 9.0) / 2 ? Rational{16, 9} : Rational{4, 3};
}

} // namespace

Rational pixelAspectFor(Rational frameAspect, int width, int height)
{
    int num = 1, den = 1;
    av_reduce(&num, &den, int64_t(frameAspect.num) * height, int64_t(frameAspect.den) * width,
              1 << 16);
    return {num, den};
}

void fitVideo(VideoPlan& plan)
{
    const AVCodec* codec = plan.codec;
    if (plan.frameRate.num <= 0 || plan.frameRate.den <= 0 || av_q2d(plan.frameRate) > 240)
        plan.frameRate = {25, 1};
    if (isCodec(codec, AV_CODEC_ID_H263)) {
        // Five frame sizes only: the smallest that holds the frame asked, which the
        // picture then keeps inside it; a larger one is fitted into the largest.
        static const int sizes[][2] = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
        int best = 4;
        for (int i = 4; i >= 0; --i)
            if (sizes[i][0] >= plan.width && sizes[i][1] >= plan.height)
                best = i;
        plan.width = sizes[best][0];
        plan.height = sizes[best][1];
        plan.pixelAspect = {1, 1};
    } else if (isCodec(codec, AV_CODEC_ID_DVVIDEO)) {
        // DV knows two frames: PAL at 25 and NTSC at 29.97 frames a second, with their
        // own pixel aspects.
        const bool pal =
            std::fabs(av_q2d(plan.frameRate) - 25.0) < std::fabs(av_q2d(plan.frameRate) - 29.97);
        plan.width = 720;
        plan.height = pal ? 576 : 480;
        plan.frameRate = pal ? AVRational{25, 1} : AVRational{30000, 1001};
        plan.frameAspect = standardAspect(plan);
        plan.pixelAspect = pal ? (isWide(plan.frameAspect) ? Rational{64, 45} : Rational{16, 15})
                               : (isWide(plan.frameAspect) ? Rational{32, 27} : Rational{8, 9});
        return;
    } else if (codec && codec->supported_framerates) {
        const int i = av_find_nearest_q_idx(plan.frameRate, codec->supported_framerates);
        plan.frameRate = codec->supported_framerates[i];
    }
    if (isCodec(codec, AV_CODEC_ID_MPEG1VIDEO) || isCodec(codec, AV_CODEC_ID_MPEG2VIDEO) ||
        isCodec(codec, AV_CODEC_ID_MPEG4) || isCodec(codec, AV_CODEC_ID_H264)) {
        plan.width = std::max(2, plan.width & ~1);
        plan.height = std::max(2, plan.height & ~1);
    }
    if (isCodec(codec, AV_CODEC_ID_FLV1) || isCodec(codec, AV_CODEC_ID_MSMPEG4V3) ||
        isCodec(codec, AV_CODEC_ID_WMV1) || isCodec(codec, AV_CODEC_ID_WMV2)) {
        plan.width = std::max(16, plan.width & ~15);
        plan.height = std::max(16, plan.height & ~1);
    }
    // The encoder's time base is one over the rate. MPEG-4 Part 2 counts at most 65535
    // ticks a second, so a rate whose numerator is larger (a phone's mean rate over its
    // 90 kHz clock) becomes the nearest fraction of smaller terms.
    if (isCodec(codec, AV_CODEC_ID_MPEG4) && plan.frameRate.num > 65535)
        plan.frameRate = av_d2q(av_q2d(plan.frameRate), 65535);
    // H.263 counts its pictures on a clock of 30000/1001 a second: no rate beyond it.
    if (isCodec(codec, AV_CODEC_ID_H263) && av_cmp_q(plan.frameRate, {30000, 1001}) > 0)
        plan.frameRate = {30000, 1001};
    if (plan.dvd && isCodec(codec, AV_CODEC_ID_MPEG2VIDEO))
        plan.frameAspect = standardAspect(plan);
    if (plan.frameAspect.num > 0 && plan.frameAspect.den > 0 && !isCodec(codec, AV_CODEC_ID_H263))
        plan.pixelAspect = pixelAspectFor(plan.frameAspect, plan.width, plan.height);
}

AVPixelFormat encoderPixelFormat(const AVCodec* codec, bool* fullRange)
{
    *fullRange = false;
    if (!codec->pix_fmts)
        return AV_PIX_FMT_YUV420P;
    if (codec->id == AV_CODEC_ID_MJPEG) {
        *fullRange = true; // JPEG is full range by its standard
        return AV_PIX_FMT_YUVJ420P;
    }
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        if (*f == AV_PIX_FMT_YUV420P)
            return *f;
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
        if (*f == AV_PIX_FMT_YUVJ420P) {
            *fullRange = true;
            return *f;
        }
    return codec->pix_fmts[0];
}

void fitAudio(AudioPlan& plan, const AVOutputFormat* container)
{
    const AVCodec* codec = plan.codec;
    if (plan.sampleRate <= 0)
        plan.sampleRate = 44100;
    if (plan.channels <= 0)
        plan.channels = 2;
    // A rate taken from the source moves to the nearest that encoder and container take;
    // one asked outright moves only where the encoder's rates are few and well known,
    // and is otherwise left for the encoder to refuse.
    bool moveRate = plan.sampleRateFromSource;
    int maxChannels = 8;
    switch (codec->id) {
    case AV_CODEC_ID_AMR_NB:
        plan.sampleRate = 8000;
        maxChannels = 1;
        break;
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_ADPCM_SWF:
        moveRate = true;
        maxChannels = 2;
        break;
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2:
        maxChannels = 2;
        break;
    case AV_CODEC_ID_AC3:
        maxChannels = 6;
        break;
    default:
        break;
    }
    if (container &&
        (std::strcmp(container->name, "flv") == 0 || std::strcmp(container->name, "swf") == 0)) {
        static const int rates[] = {11025, 22050, 44100};
        plan.sampleRate =
            codec->id == AV_CODEC_ID_AAC ? plan.sampleRate : nearestOf(rates, 3, plan.sampleRate);
        maxChannels = std::min(maxChannels, 2);
    }
    if (container && std::strcmp(container->name, "dv") == 0) {
        // DV carries exactly two channels of 16-bit sound.
        static const int rates[] = {32000, 44100, 48000};
        plan.sampleRate = nearestOf(rates, 3, plan.sampleRate);
        plan.channels = 2;
        maxChannels = 2;
    }
    if (codec->id == AV_CODEC_ID_ADPCM_SWF) {
        static const int rates[] = {11025, 22050, 44100};
        plan.sampleRate = nearestOf(rates, 3, plan.sampleRate);
    }
    if (moveRate && (codec->id == AV_CODEC_ID_WMAV1 || codec->id == AV_CODEC_ID_WMAV2)) {
        // The encoder names no rates but takes none above 48 kHz.
        static const int rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};
        plan.sampleRate = nearestOf(rates, 7, plan.sampleRate);
    }
    if (moveRate && codec->supported_samplerates) {
        int best = codec->supported_samplerates[0];
        for (const int* r = codec->supported_samplerates; *r; ++r)
            if (std::abs(*r - plan.sampleRate) < std::abs(best - plan.sampleRate))
                best = *r;
        plan.sampleRate = best;
    }
    plan.channels = std::clamp(plan.channels, 1, maxChannels);
    if (codec->ch_layouts) {
        int best = codec->ch_layouts[0].nb_channels;
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l)
            if (std::abs(l->nb_channels - plan.channels) < std::abs(best - plan.channels))
                best = l->nb_channels;
        plan.channels = best;
    }
}

CodecContext openVideoEncoder(const VideoPlan& plan, bool globalHeader, std::string* error)
{
    CodecContext ctx(avcodec_alloc_context3(plan.codec));
    if (!ctx) {
        *error = "Out of memory.";
        return nullptr;
    }
    bool fullRange = false;
    ctx->pix_fmt = encoderPixelFormat(plan.codec, &fullRange);
    if (plan.codec->id == AV_CODEC_ID_DVVIDEO && plan.height == 480)
        ctx->pix_fmt = AV_PIX_FMT_YUV411P; // NTSC DV has no 4:2:0 form
    ctx->width = plan.width;
    ctx->height = plan.height;
    ctx->sample_aspect_ratio = {plan.pixelAspect.num, plan.pixelAspect.den};
    ctx->time_base = av_inv_q(plan.frameRate);
    ctx->framerate = plan.frameRate;
    ctx->color_range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    ctx->colorspace = plan.space;
    ctx->color_primaries = plan.primaries;
    ctx->color_trc = plan.transfer;
    ctx->thread_count = 0;
    if (plan.tag)
        ctx->codec_tag = plan.tag;
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    const AVCodecID id = plan.codec->id;
    if (id == AV_CODEC_ID_H264) {
        av_dict_set(&options, "preset", "veryfast", 0);
        if (plan.kbps <= 0)
            av_dict_set(&options, "crf", "20", 0);
    } else if (id == AV_CODEC_ID_VP8) {
        // Token partitions let VP8 spread a frame over the cores.
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set(&options, "cpu-used", "5", 0);
        ctx->slices = 8;
        if (plan.kbps <= 0) {
            av_dict_set(&options, "crf", "10", 0);
            ctx->bit_rate = static_cast<int64_t>(plan.width) * plan.height * 4;
        }
    } else if (id == AV_CODEC_ID_DVVIDEO) {
        // A fixed rate by definition.
    } else if (plan.kbps <= 0) {
        ctx->flags |= AV_CODEC_FLAG_QSCALE;
        ctx->global_quality = FF_QP2LAMBDA * 3;
    }
    if (plan.kbps > 0 && id != AV_CODEC_ID_DVVIDEO)
        ctx->bit_rate = static_cast<int64_t>(plan.kbps) * 1000;
    if (id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_MPEG2VIDEO)
        ctx->max_b_frames = 2;
    if (plan.storedOrder)
        ctx->max_b_frames = 0;
    if (id == AV_CODEC_ID_MPEG2VIDEO && plan.kbps > 0) {
        // Peaks of up to twice the mean, within what the profile and level allow: main
        // level for standard definition (a DVD player takes 9.8 Mbit/s of video at
        // most), high level above it.
        const bool standard = plan.width <= 720 && plan.height <= 576;
        const int64_t maxRate = plan.dvd ? 9800000 : standard ? 15000000 : 80000000;
        const int64_t maxBuffer = standard ? 1835008 : 9781248;
        ctx->bit_rate = std::min(ctx->bit_rate, maxRate);
        ctx->rc_max_rate = std::min(ctx->bit_rate * 2, maxRate);
        ctx->rc_buffer_size = static_cast<int>(std::min(ctx->bit_rate * 2, maxBuffer));
    }
    if (id == AV_CODEC_ID_H263 && plan.kbps > 0) {
        // Left to itself the encoder spends up to twice the rate asked on the fixed
        // frames it has to fill; a buffer of one second holds it to the rate.
        ctx->rc_max_rate = ctx->bit_rate;
        ctx->rc_buffer_size = static_cast<int>(std::min<int64_t>(ctx->bit_rate, INT_MAX));
    }
    const int r = avcodec_open2(ctx.get(), plan.codec, &options);
    av_dict_free(&options);
    if (r < 0) {
        *error = "The video encoder does not take these settings.";
        return nullptr;
    }
    return ctx;
}

namespace {

// The encoder at the plan's rate, or null when it cannot have it.
CodecContext tryAudioEncoder(const AudioPlan& plan, bool globalHeader)
{
    CodecContext ctx(avcodec_alloc_context3(plan.codec));
    if (!ctx)
        return nullptr;
    ctx->sample_rate = plan.sampleRate;
    av_channel_layout_default(&ctx->ch_layout, plan.channels);
    ctx->sample_fmt = plan.codec->sample_fmts ? plan.codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    if (plan.codec->sample_fmts)
        for (const AVSampleFormat* f = plan.codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == AV_SAMPLE_FMT_FLTP) {
                ctx->sample_fmt = *f;
                break;
            }
    ctx->time_base = {1, plan.sampleRate};
    ctx->thread_count = 0;
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const AVCodecID id = plan.codec->id;
    int64_t bitRate = static_cast<int64_t>(plan.kbps) * 1000;
    if (id == AV_CODEC_ID_AMR_NB) {
        static const int rates[] = {4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200};
        bitRate = nearestOf(rates, 8, plan.kbps > 0 ? plan.kbps * 1000 : 12200);
    } else if (bitRate <= 0) {
        switch (id) {
        case AV_CODEC_ID_AC3:
            bitRate = plan.channels > 2 ? 448000 : 192000;
            break;
        case AV_CODEC_ID_MP2:
            bitRate = plan.channels > 1 ? 192000 : 96000;
            break;
        case AV_CODEC_ID_VORBIS:
            ctx->flags |= AV_CODEC_FLAG_QSCALE;
            ctx->global_quality = 5 * FF_QP2LAMBDA;
            break;
        default:
            bitRate = 64000LL * std::min(plan.channels, 2);
            if (plan.channels > 2)
                bitRate = 64000LL * plan.channels;
            break;
        }
    }
    if (id == AV_CODEC_ID_MP2) {
        // MPEG-2's half rates have a table of their own, which ends at 160 kbit/s.
        static const int full[] = {32000,  48000,  56000,  64000,  80000,  96000,  112000,
                                   128000, 160000, 192000, 224000, 256000, 320000, 384000};
        static const int half[] = {8000,  16000, 24000, 32000,  40000,  48000,  56000,
                                   64000, 80000, 96000, 112000, 128000, 144000, 160000};
        bitRate = nearestOf(plan.sampleRate < 32000 ? half : full, 14, static_cast<int>(bitRate));
    }
    if (bitRate > 0 && !(plan.codec->capabilities & AV_CODEC_CAP_LOSSLESS))
        ctx->bit_rate = bitRate;
    if (avcodec_open2(ctx.get(), plan.codec, nullptr) < 0)
        return nullptr;
    return ctx;
}

} // namespace

CodecContext openAudioEncoder(const AudioPlan& plan, bool globalHeader, std::string* error)
{
    CodecContext ctx = tryAudioEncoder(plan, globalHeader);
    // The source's rate may lie outside what this encoder takes (a speech codec's few
    // kbit/s are too few for WMA, a CD's 1411 too many for Vorbis): then it has its own.
    if (!ctx && plan.kbpsFromSource) {
        AudioPlan own = plan;
        own.kbps = 0;
        ctx = tryAudioEncoder(own, globalHeader);
    }
    if (!ctx)
        *error = "The audio encoder does not take these settings.";
    return ctx;
}

} // namespace strovex
