// The output's streams, fixed by the first piece: each one copied from the input, or
// made by an encoder set up for what the input holds and what was asked.
#include "job_state.h"

#include "codec_table.h"
#include "encoder_setup.h"
#include "media_source.h"
#include "picture_chain.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>

namespace strovex {

namespace {

// A sound this much later than the picture is heard late; below it, a copy may start it
// at once.
constexpr int64_t kLateSoundCopied = 30000;

bool sameSize(const AVCodecParameters* p, int w, int h)
{
    return p->width == w && p->height == h;
}

} // namespace

bool ConversionJob::State::setUpOutput(Piece& first, std::string* error)
{
    MediaSource& source = *first.source;
    AVFormatContext* ofc = output.context();
    const AVOutputFormat* container = output.container();
    const int inputVideo = first.video;
    const int inputAudio = first.audio;

    const EncoderChoice videoChoice =
        settings.videoCodec == kCodecUnset
            ? EncoderChoice{avcodec_find_encoder(container->video_codec), 0, true}
            : encoderFor(settings.videoCodec);
    const EncoderChoice audioChoice =
        settings.audioCodec == kCodecUnset
            ? EncoderChoice{avcodec_find_encoder(container->audio_codec), 0, true}
            : encoderFor(settings.audioCodec);
    hasVideo = inputVideo >= 0 && settings.videoCodec != kCodecNone && videoChoice.codec &&
               container->video_codec != AV_CODEC_ID_NONE;
    hasAudio = (inputAudio >= 0 || (mode == Mode::Merge && hasVideo)) &&
               settings.audioCodec != kCodecNone && audioChoice.codec &&
               container->audio_codec != AV_CODEC_ID_NONE;
    if (!hasVideo && !hasAudio) {
        *error = "The output would hold no stream.";
        return false;
    }
    // An input whose clock may jump may be several joined: the size of its picture or
    // the form of its sound may change in mid-stream, which a copy would carry into a
    // stream that declares the first part's. Such streams go through the chains.
    const bool mayCopy = first.start == 0 && first.length == 0 && !source.isDvd() &&
                         !(source.format()->iformat->flags & AVFMT_TS_DISCONT);
    const ConversionSettings& ps = first.settings;
    const bool noEdits = ps.picture.isIdentity() && !ps.subtitles.any() && !ps.watermarks.any();

    if (hasVideo) {
        const AVStream* in = source.stream(inputVideo);
        const SourceVideo video = describeVideo(in);
        const AVCodecParameters* p = in->codecpar;
        const AVRational guessed =
            av_guess_frame_rate(source.format(), const_cast<AVStream*>(in), nullptr);
        VideoPlan plan;
        plan.codec = videoChoice.codec;
        plan.tag = videoChoice.tag;
        plan.width = settings.width > 0 ? settings.width : video.frameWidth();
        plan.height = settings.height > 0 ? settings.height : video.frameHeight();
        plan.frameRate = settings.frameRateNum > 0
                             ? AVRational{settings.frameRateNum, settings.frameRateDen}
                             : guessed;
        if (plan.frameRate.num <= 0 || av_q2d(plan.frameRate) > 120)
            plan.frameRate = in->avg_frame_rate.num > 0 && av_q2d(in->avg_frame_rate) <= 120
                                 ? in->avg_frame_rate
                                 : AVRational{25, 1};
        plan.kbps = settings.videoKbps;
        bool fr = false;
        const AVPixelFormat format = encoderPixelFormat(plan.codec, &fr);
        const bool evenSides = av_pix_fmt_desc_get(format)->log2_chroma_w ||
                               av_pix_fmt_desc_get(format)->log2_chroma_h;
        // The frame is fitted to the encoder first, then the picture laid out in it, so
        // that the pixel shape of a DVD or DV frame is the one the picture is drawn for.
        const PictureGeometry natural =
            layoutPicture(video.frameWidth(), video.frameHeight(), video.framePixelAspect(),
                          ps.picture, plan.width, plan.height, evenSides);
        plan.width = natural.outputWidth;
        plan.height = natural.outputHeight;
        plan.pixelAspect = natural.outputPixelAspect;
        plan.frameAspect = {settings.frameAspectX, settings.frameAspectY};
        plan.pictureAspect =
            double(natural.scaledWidth) * natural.outputPixelAspect.value() / natural.scaledHeight;
        plan.dvd =
            std::strcmp(container->name, "dvd") == 0 || std::strcmp(container->name, "vob") == 0;
        plan.storedOrder = std::strcmp(container->name, "avi") == 0;
        const int askedWidth = plan.width, askedHeight = plan.height;
        fitVideo(plan);
        if (plan.codec->id == AV_CODEC_ID_H263 && ps.picture.pad && plan.width >= askedWidth &&
            plan.height >= askedHeight) {
            // The encoder's frame holds the one asked, padded round it.
            pictureWidth = askedWidth;
            pictureHeight = askedHeight;
        }
        const PictureGeometry g =
            layoutPicture(video.frameWidth(), video.frameHeight(), video.framePixelAspect(),
                          ps.picture, plan.width, plan.height, evenSides, plan.pixelAspect);
        plan.width = g.outputWidth;
        plan.height = g.outputHeight;
        PictureTarget probe;
        probe.width = plan.width;
        probe.height = plan.height;
        probe.format = format;
        PictureChain tags(video, probe);
        plan.space = tags.outputSpace();
        plan.primaries = tags.outputPrimaries();
        plan.transfer = tags.outputTransfer();

        const AVPixelFormat sourceFormat = static_cast<AVPixelFormat>(p->format);
        // ASF gives each picture one time, its decoding one: pictures shown in another
        // order than they are stored (B-frames) have no time to be shown at, and a copy
        // would hide those before the first that can be placed.
        const bool timesUnknown =
            p->video_delay > 0 && std::strcmp(source.format()->iformat->name, "asf") == 0;
        copyVideo =
            mode == Mode::Single && mayCopy && noEdits && video.tagTurn == 0 && !timesUnknown &&
            (settings.videoCodec == kCodecUnset ||
             avCodecFor(settings.videoCodec) == p->codec_id) &&
            videoChoice.tag == 0 &&
            (settings.videoCodec != kCodecUnset || p->codec_id == container->video_codec) &&
            (settings.width == 0 || sameSize(p, settings.width, settings.height)) &&
            settings.videoKbps == 0 &&
            (settings.frameRateNum == 0 ||
             av_cmp_q(AVRational{settings.frameRateNum, settings.frameRateDen}, guessed) == 0) &&
            sourceFormat == AV_PIX_FMT_YUV420P && p->color_range != AVCOL_RANGE_JPEG &&
            !video.interlaced && !video.hdr &&
            avformat_query_codec(container, p->codec_id, FF_COMPLIANCE_NORMAL) == 1 &&
            output.takesCopied(p);
        if (copyVideo) {
            AVStream* out = output.addCopiedStream(in);
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            copiedVideoInput = inputVideo;
            videoStream = out->index;
        } else {
            soundCoversPictures = std::strcmp(container->name, "dv") == 0;
            if (avformat_query_codec(container, plan.codec->id, FF_COMPLIANCE_NORMAL) == 0) {
                *error = "The container cannot hold the chosen video codec.";
                return false;
            }
            videoEncoder = openVideoEncoder(plan, output.wantsGlobalHeader(), error);
            if (!videoEncoder)
                return false;
            AVStream* out = output.addStream(videoEncoder.get());
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            av_dict_copy(&out->metadata, in->metadata, 0);
            av_dict_set(&out->metadata, "rotate", nullptr, 0);
            av_dict_set(&out->metadata, "handler_name", nullptr, 0);
            av_dict_set(&out->metadata, "encoder", nullptr, 0);
            videoStream = out->index;
            videoFormat = videoEncoder->pix_fmt;
            fullRange = videoEncoder->color_range == AVCOL_RANGE_JPEG;
            pixelAspect = plan.pixelAspect;
            frameRate = plan.frameRate;
        }
    }
    if (hasAudio) {
        const AVCodecParameters* p =
            inputAudio >= 0 ? source.stream(inputAudio)->codecpar : nullptr;
        AudioPlan plan;
        plan.codec = audioChoice.codec;
        plan.sampleRate =
            settings.sampleRate > 0 ? settings.sampleRate : (p ? p->sample_rate : 44100);
        // Callers that keep the source's rate may name it; it moves like an unset one.
        plan.sampleRateFromSource =
            settings.sampleRate <= 0 || (p && settings.sampleRate == p->sample_rate);
        plan.channels = settings.channels > 0 ? settings.channels
                                              : (p ? std::min(p->ch_layout.nb_channels, 2) : 2);
        if (settings.channels == 0 && p && p->ch_layout.nb_channels > 2 &&
            (plan.codec->id == AV_CODEC_ID_AAC || plan.codec->id == AV_CODEC_ID_AC3 ||
             plan.codec->id == AV_CODEC_ID_FLAC || plan.codec->id == AV_CODEC_ID_VORBIS))
            plan.channels = p->ch_layout.nb_channels; // surround kept where the codec can
        // An unset rate keeps the source's, as a rate the pages name for the source does.
        const int sourceKbps =
            inputAudio >= 0 ? static_cast<int>(source.audioBitRate(inputAudio) / 1000) : 0;
        plan.kbps = settings.audioKbps > 0 ? settings.audioKbps : sourceKbps;
        plan.kbpsFromSource = plan.kbps > 0 && plan.kbps == sourceKbps;
        fitAudio(plan, container);
        // Sound that starts after the picture needs silence in front wherever the
        // container keeps no times for it (ADTS, AVI) or holds no picture to start from;
        // a copy would start it at once, early by its gap.
        const bool soundLate = p && source.stream(inputAudio)->start_time != AV_NOPTS_VALUE &&
                               toMicroseconds(source.stream(inputAudio)->start_time,
                                              source.stream(inputAudio)->time_base) -
                                       source.startTime() >
                                   kLateSoundCopied;
        copyAudio =
            mode == Mode::Single && mayCopy && p && !soundLate && settings.volume == 100 &&
            (settings.audioCodec == kCodecUnset ? p->codec_id == container->audio_codec
                                                : avCodecFor(settings.audioCodec) == p->codec_id) &&
            (settings.sampleRate == 0 || settings.sampleRate == p->sample_rate) &&
            (settings.channels == 0 || settings.channels == p->ch_layout.nb_channels) &&
            settings.audioKbps == 0 && plan.sampleRate == p->sample_rate &&
            plan.channels == p->ch_layout.nb_channels &&
            avformat_query_codec(container, p->codec_id, FF_COMPLIANCE_NORMAL) == 1;
        if (copyAudio) {
            AVStream* out = output.addCopiedStream(source.stream(inputAudio));
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            copiedAudioInput = inputAudio;
            audioStream = out->index;
        } else {
            if (avformat_query_codec(container, plan.codec->id, FF_COMPLIANCE_NORMAL) == 0) {
                *error = "The container cannot hold the chosen audio codec.";
                return false;
            }
            audioEncoder = openAudioEncoder(plan, output.wantsGlobalHeader(), error);
            if (!audioEncoder)
                return false;
            AVStream* out = output.addStream(audioEncoder.get());
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            if (inputAudio >= 0) {
                av_dict_copy(&out->metadata, source.stream(inputAudio)->metadata, 0);
                av_dict_set(&out->metadata, "handler_name", nullptr, 0);
                av_dict_set(&out->metadata, "encoder", nullptr, 0);
            }
            audioStream = out->index;
        }
    }
    output.copyTags(source.format()->metadata);
    (void)ofc;
    if ((copyVideo || copyAudio) && source.duration() > 0 && source.format()->pb) {
        // A copy is quick to make and as large as its input: moving its index in front
        // of the media at the end would read and write all of it once more. Room for the
        // index is kept at the front instead, unless it would take much of the file.
        const double seconds = source.duration() / double(AV_TIME_BASE);
        double packets = 0;
        if (hasVideo) {
            const AVRational rate =
                copyVideo ? source.stream(inputVideo)->avg_frame_rate : videoEncoder->framerate;
            packets += seconds * (rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 60.0);
        }
        if (hasAudio) {
            const AVCodecParameters* p = copyAudio ? source.stream(inputAudio)->codecpar : nullptr;
            const int rate = p ? p->sample_rate : audioEncoder->sample_rate;
            const int frame = p ? p->frame_size : audioEncoder->frame_size;
            packets += seconds * rate / (frame > 0 ? frame : 1024);
        }
        output.keepIndexRoom(static_cast<int64_t>(packets * 1.1) + 64,
                             avio_size(source.format()->pb) / 20);
    }
    if (!output.writeHeader(error))
        return false;
    setUp = true;
    return true;
}

} // namespace strovex
