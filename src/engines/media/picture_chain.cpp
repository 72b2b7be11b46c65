#include "picture_chain.h"

#include "picture_thinning.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <cstdio>

namespace strovex {

namespace {

int clockwiseTurn(const AVStream* stream)
{
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    int cw = static_cast<int>(std::lround(-ccw));
    cw = ((cw % 360) + 360) % 360;
    return (cw + 45) / 90 * 90 % 360;
}

std::string turnSteps(int turn)
{
    switch (turn) {
    case 90:
        return "transpose=clock,";
    case 180:
        return "hflip,vflip,";
    case 270:
        return "transpose=cclock,";
    default:
        return {};
    }
}

const char* transferName(AVColorTransferCharacteristic t)
{
    return t == AVCOL_TRC_ARIB_STD_B67 ? "arib-std-b67" : "smpte2084";
}

} // namespace

SourceVideo describeVideo(const AVStream* stream)
{
    SourceVideo v;
    const AVCodecParameters* p = stream->codecpar;
    v.codedWidth = p->width;
    v.codedHeight = p->height;
    v.format = static_cast<AVPixelFormat>(p->format);
    AVRational sar =
        p->sample_aspect_ratio.num ? p->sample_aspect_ratio : stream->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0) {
        av_reduce(&sar.num, &sar.den, sar.num, sar.den, 1 << 20);
        v.pixelAspect = {sar.num, sar.den};
    }
    v.timeBase = stream->time_base;
    v.tagTurn = clockwiseTurn(stream);
    v.interlaced = p->field_order != AV_FIELD_PROGRESSIVE && p->field_order != AV_FIELD_UNKNOWN;
    v.primaries = p->color_primaries;
    v.transfer = p->color_trc;
    v.space = p->color_space;
    v.hdr = p->color_trc == AVCOL_TRC_SMPTE2084 || p->color_trc == AVCOL_TRC_ARIB_STD_B67;
    v.frameRate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    return v;
}

PictureChain::PictureChain(const SourceVideo& source, const PictureTarget& target)
    : m_source(source)
    , m_target(target)
{
    m_geometry = layout(source, target.width, target.height, target.pixelAspect);
    // Tags of the output: HDR becomes BT.709; otherwise the source's, or what its size
    // implies when it has none.
    const bool hd = m_geometry.outputHeight >= 720 || m_geometry.outputWidth >= 1280;
    if (!source.hdr && source.space != AVCOL_SPC_UNSPECIFIED &&
        source.space != AVCOL_SPC_BT2020_NCL && source.space != AVCOL_SPC_BT2020_CL &&
        source.space != AVCOL_SPC_RGB) {
        m_space = source.space;
        m_primaries = source.primaries;
        m_transfer = source.transfer;
    } else if (source.hdr || hd) {
        m_space = AVCOL_SPC_BT709;
        m_primaries = AVCOL_PRI_BT709;
        m_transfer = AVCOL_TRC_BT709;
    } else {
        m_space = AVCOL_SPC_SMPTE170M;
        m_primaries = AVCOL_PRI_SMPTE170M;
        m_transfer = AVCOL_TRC_SMPTE170M;
    }
}

PictureGeometry PictureChain::layout(const SourceVideo& source, int width, int height,
                                     Rational pixelAspect) const
{
    const PictureTarget& t = m_target;
    const bool evenSides =
        av_pix_fmt_desc_get(t.format) && (av_pix_fmt_desc_get(t.format)->log2_chroma_w ||
                                          av_pix_fmt_desc_get(t.format)->log2_chroma_h);
    const bool asked = t.askedWidth > 0 && t.askedHeight > 0 && t.edits.pad;
    PictureGeometry g = layoutPicture(
        source.frameWidth(), source.frameHeight(), source.framePixelAspect(), t.edits,
        asked ? t.askedWidth : width, asked ? t.askedHeight : height, evenSides, pixelAspect);
    if (asked)
        padToFrame(g, width, height);
    return g;
}

// A picture far larger than its place in the output is thinned first, by nearest-point
// scaling that reads only the lines and columns it keeps: the smooth scaling after it
// weighs each line it reads, which for a frame whose header declares 50,000 lines is
// nearly all of the work. (A conversion's decoding stage has thinned it already; a
// thumbnail's has not.)
std::string PictureChain::thinningStep(const PictureGeometry& g)
{
    const bool turned = g.turn % 180 != 0;
    const int width = turned ? g.cropHeight : g.cropWidth;
    const int height = turned ? g.cropWidth : g.cropHeight;
    const bool wide = width > kThinBeyond * g.scaledWidth;
    const bool tall = height > kThinBeyond * g.scaledHeight;
    if (!wide && !tall)
        return {};
    char buf[96];
    std::snprintf(buf, sizeof buf, "scale=%d:%d:flags=neighbor,",
                  wide ? kThinTo * g.scaledWidth : width, tall ? kThinTo * g.scaledHeight : height);
    return buf;
}

std::string PictureChain::describe(int width, int height) const
{
    const PictureGeometry& g = m_geometry;
    std::string steps;
    char buf[512];
    if (m_target.deinterlace && m_source.interlaced)
        steps += "yadif=mode=send_frame:parity=auto:deint=interlaced,";
    if (m_source.hdr) {
        std::snprintf(buf, sizeof buf,
                      "zscale=tin=%s:min=bt2020nc:pin=bt2020:rin=tv:t=linear:npl=100,"
                      "format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,"
                      "zscale=t=bt709:m=bt709:r=tv,format=yuv420p,",
                      transferName(m_source.transfer));
        steps += buf;
    }
    steps += turnSteps(m_source.tagTurn);
    const int frameWidth = m_source.tagTurn % 180 ? height : width;
    const int frameHeight = m_source.tagTurn % 180 ? width : height;
    if (g.cropX > 0 || g.cropY > 0 || g.cropWidth < frameWidth || g.cropHeight < frameHeight) {
        std::snprintf(buf, sizeof buf, "crop=%d:%d:%d:%d:exact=1,", g.cropWidth, g.cropHeight,
                      g.cropX, g.cropY);
        steps += buf;
    }
    steps += turnSteps(g.turn);
    if (g.mirror)
        steps += "hflip,";
    steps += thinningStep(g);
    const char* matrix = m_space == AVCOL_SPC_BT709 ? "bt709" : "bt601";
    // A source that names no matrix is taken to be in the one its output is tagged
    // with, so its colours pass unchanged.
    const bool untagged = m_source.space == AVCOL_SPC_UNSPECIFIED && !m_source.hdr;
    std::snprintf(buf, sizeof buf,
                  "scale=%d:%d:flags=bicubic:out_range=%s:out_color_matrix=%s%s%s,", g.scaledWidth,
                  g.scaledHeight, m_target.fullRange ? "pc" : "tv", matrix,
                  untagged ? ":in_color_matrix=" : "", untagged ? matrix : "");
    steps += buf;
    if (g.scaledWidth != g.outputWidth || g.scaledHeight != g.outputHeight) {
        if (g.pad) {
            const uint32_t c = m_target.edits.padColor;
            std::snprintf(buf, sizeof buf, "pad=%d:%d:%d:%d:color=0x%06X,", g.outputWidth,
                          g.outputHeight, g.offsetX, g.offsetY, c & 0xFFFFFF);
        } else {
            std::snprintf(buf, sizeof buf, "crop=%d:%d:%d:%d:exact=1,", g.outputWidth,
                          g.outputHeight, -g.offsetX, -g.offsetY);
        }
        steps += buf;
    }
    std::snprintf(buf, sizeof buf, "setsar=%d/%d,format=%s", g.outputPixelAspect.num,
                  g.outputPixelAspect.den, av_get_pix_fmt_name(m_target.format));
    steps += buf;
    return steps;
}

bool PictureChain::build(int width, int height, AVPixelFormat format, Rational pixelAspect)
{
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return false;
#if defined(__SANITIZE_THREAD__)
    // The slice threads of the filters and the scaler hand their work back through
    // atomics of uninstrumented code, which ThreadSanitizer cannot see: every frame that
    // they wrote would look raced when the encoder reads it. Under it the steps run on
    // the calling thread, so that each hand-over between our own threads stays checked.
    m_graph->nb_threads = 1;
#else
    m_graph->nb_threads = m_target.threads;
#endif
    char args[256];
    std::snprintf(args, sizeof args,
                  "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", width, height,
                  static_cast<int>(format), m_source.timeBase.num, m_source.timeBase.den,
                  pixelAspect.num, pixelAspect.den);
    if (avfilter_graph_create_filter(&m_in, avfilter_get_by_name("buffer"), "in", args, nullptr,
                                     m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_out, avfilter_get_by_name("buffersink"), "out", nullptr,
                                     nullptr, m_graph.get()) < 0)
        return false;
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return false;
    }
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_in;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_out;
    const std::string steps = describe(width, height);
    int r = avfilter_graph_parse_ptr(m_graph.get(), steps.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    if (r < 0 || avfilter_graph_config(m_graph.get(), nullptr) < 0)
        return false;
    m_inWidth = width;
    m_inHeight = height;
    m_inFormat = format;
    return true;
}

bool PictureChain::push(const AVFrame* frame)
{
    if (!frame) {
        if (m_graph && !m_flushed) {
            m_flushed = true;
            return av_buffersrc_add_frame_flags(m_in, nullptr, 0) >= 0;
        }
        return true;
    }
    const auto format = static_cast<AVPixelFormat>(frame->format);
    if (!m_graph || frame->width != m_inWidth || frame->height != m_inHeight ||
        format != m_inFormat) {
        // A new layout in mid-stream: the same output from the new frames. The source
        // frame's size changes, so the crop fractions are laid out anew.
        if (m_graph) {
            SourceVideo changed = m_source;
            changed.codedWidth = frame->width;
            changed.codedHeight = frame->height;
            const PictureGeometry old = m_geometry;
            m_geometry = layout(changed, old.outputWidth, old.outputHeight, old.outputPixelAspect);
        }
        Rational sar = m_source.pixelAspect;
        if (frame->sample_aspect_ratio.num > 0)
            sar = {frame->sample_aspect_ratio.num, frame->sample_aspect_ratio.den};
        m_flushed = false;
        if (!build(frame->width, frame->height, format, sar))
            return false;
    }
    return av_buffersrc_write_frame(m_in, frame) >= 0;
}

Frame PictureChain::pull()
{
    if (!m_graph)
        return nullptr;
    Frame out = makeFrame();
    if (!out || av_buffersink_get_frame(m_out, out.get()) < 0)
        return nullptr;
    // Deinterlacing counts in fields; frames go out in the time base they came in.
    if (out->pts != AV_NOPTS_VALUE)
        out->pts = av_rescale_q(out->pts, av_buffersink_get_time_base(m_out), m_source.timeBase);
    out->colorspace = m_space;
    out->color_primaries = m_primaries;
    out->color_trc = m_transfer;
    out->color_range = m_target.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return out;
}

} // namespace strovex
