/*
 * Passes decoded sound through an FFmpeg filter graph that trims it, evens out its timing, mixes
 * it down, sets the volume and converts it to the target form. Frames go in by push() and come out
 * by pull(); finish() ends the input so that the filters give up what they hold. When the input's
 * form changes midway, push() sets frames aside until enough agree, then drains the old graph into
 * m_finished and builds a new one that starts at m_end.
 */
#include "sound_chain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <cstdio>

namespace strovex {

namespace {

std::string layoutName(const AVChannelLayout& layout)
{
    char name[128] = {0};
    av_channel_layout_describe(&layout, name, sizeof name);
    return name;
}

bool has(const AVChannelLayout& l, AVChannel c)
{
    return av_channel_layout_index_from_channel(&l, c) >= 0;
}

} // namespace

std::string downmixDescription(const AVChannelLayout& from, const AVChannelLayout& to)
{
    // An empty result means no special mix: build() then leaves the change of layout to the
    // conversion at the end of its chain.
    if (from.nb_channels <= 2 || to.nb_channels != 2 || !has(from, AV_CHAN_FRONT_CENTER))
        return {};
    // Centre at -3 dB against the fronts, surrounds at -3 dB, the LFE left out; the
    // limiter behind keeps loud passages from clipping.
    std::string left = "FL=FL+0.707*FC";
    std::string right = "FR=FR+0.707*FC";
    if (has(from, AV_CHAN_SIDE_LEFT))
        left += "+0.707*SL";
    if (has(from, AV_CHAN_SIDE_RIGHT))
        right += "+0.707*SR";
    if (has(from, AV_CHAN_BACK_LEFT))
        left += "+0.707*BL";
    if (has(from, AV_CHAN_BACK_RIGHT))
        right += "+0.707*BR";
    if (has(from, AV_CHAN_BACK_CENTER)) {
        left += "+0.5*BC";
        right += "+0.5*BC";
    }
    // With "=" pan keeps the gains as written instead of scaling them down. For 5.1 with side
    // channels the left sum can reach 1 + 0.707 + 0.707 = 2.414 times full scale, which is why the
    // limiter follows. Its level=0 switches off automatic gain, and latency=1 makes up for its
    // look-ahead delay.
    return "pan=stereo|" + left + "|" + right + ",alimiter=limit=0.98:level=0:attack=5:latency=1";
}

SoundChain::SoundChain(const AVCodecContext* decoder, const SoundTarget& target)
    : m_target(target)
{
    // build() can fail with a half-made graph in place. It is dropped, since push(), finish() and
    // pull() take a set m_graph for a working one.
    if (!build(decoder->sample_rate, decoder->sample_fmt, decoder->ch_layout))
        m_graph.reset();
}

SoundChain::~SoundChain()
{
    av_channel_layout_uninit(&m_inLayout);
}

namespace {

// Frames of a new form in a row that make it believed: about a tenth of a second.
constexpr size_t kFramesOfANewForm = 4;

bool sameForm(const AVFrame* a, const AVFrame* b)
{
    return a->sample_rate == b->sample_rate && a->format == b->format &&
           av_channel_layout_compare(&a->ch_layout, &b->ch_layout) == 0;
}

} // namespace

bool SoundChain::build(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout,
                       int64_t from)
{
    if (sampleRate <= 0 || format == AV_SAMPLE_FMT_NONE || layout.nb_channels <= 0)
        return false;
    // Frees the earlier graph together with its filters, so m_in and m_out are invalid until they
    // are created again below.
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return false;
    m_graph->nb_threads = 1;
    m_inRate = sampleRate;
    m_inFormat = format;
    av_channel_layout_uninit(&m_inLayout);
    if (av_channel_layout_copy(&m_inLayout, &layout) < 0)
        return false;
    const std::string inLayout = layoutName(layout);
    char args[512];
    // The time base is one sample of the input, so the timestamps of pushed frames must count
    // samples at their own rate.
    std::snprintf(args, sizeof args,
                  "time_base=1/%d:sample_rate=%d:sample_fmt=%d:channel_layout=%s", sampleRate,
                  sampleRate, static_cast<int>(format), inLayout.c_str());
    if (avfilter_graph_create_filter(&m_in, avfilter_get_by_name("abuffer"), "in", args, nullptr,
                                     m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_out, avfilter_get_by_name("abuffersink"), "out", nullptr,
                                     nullptr, m_graph.get()) < 0)
        return false;

    std::string steps;
    char buf[256];
    // The length is in microseconds and becomes a count of input samples: 2000000 at 44100 Hz
    // gives 88200. It is counted before any resampling, hence the input's rate.
    if (m_target.length > 0) {
        std::snprintf(buf, sizeof buf, "atrim=start=0:end_sample=%lld,",
                      static_cast<long long>(m_target.length * sampleRate / AV_TIME_BASE));
        steps += buf;
    } else {
        steps += "atrim=start=0,";
    }
    // Gaps in the input's timestamps become silence, overlaps are cut, and the sound
    // starts at the cut even when the input's sound starts later.
    std::snprintf(buf, sizeof buf, "aresample=async=1:min_hard_comp=0.05:first_pts=%lld,",
                  static_cast<long long>(av_rescale(from, sampleRate, AV_TIME_BASE)));
    // `from` is where this graph's sound begins: 1500000 microseconds at 48000 Hz gives
    // first_pts=72000.
    steps += buf;
    const std::string mix = downmixDescription(layout, m_target.layout);
    if (!mix.empty())
        steps += mix + ",";
    if (m_target.volume != 100) {
        std::snprintf(buf, sizeof buf, "volume=%.4f,", m_target.volume / 100.0);
        steps += buf;
    }
    std::snprintf(buf, sizeof buf,
                  "aresample=%d,aformat=sample_fmts=%s:sample_rates=%d:channel_layouts=%s",
                  m_target.sampleRate, av_get_sample_fmt_name(m_target.format), m_target.sampleRate,
                  layoutName(m_target.layout).c_str());
    steps += buf;

    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    if (!outputs || !inputs) {
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return false;
    }
    // Named from the graph's side: the source's output feeds the chain's open input, which the
    // parser calls "in" by default, and the sink takes the open "out". The names are duplicated
    // because avfilter_inout_free() frees them.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_in;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_out;
    const int r =
        avfilter_graph_parse_ptr(m_graph.get(), steps.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    if (r < 0 || avfilter_graph_config(m_graph.get(), nullptr) < 0)
        return false;
    // For a target that needs frames of a fixed size: the sink regroups the samples, and only the
    // last frame may be shorter.
    if (m_target.frameSize > 0)
        av_buffersink_set_frame_size(m_out, static_cast<unsigned>(m_target.frameSize));
    return true;
}

bool SoundChain::sameForm(const AVFrame* frame) const
{
    return frame->sample_rate == m_inRate && frame->format == m_inFormat &&
           av_channel_layout_compare(&frame->ch_layout, &m_inLayout) == 0;
}

bool SoundChain::push(AVFrame* frame)
{
    if (!m_graph)
        return false;
    if (!sameForm(frame)) {
        // Once sound has gone in, one odd frame is not believed. Before that nothing can be lost,
        // so the graph is simply rebuilt to suit the first frame.
        if (m_fed) {
            // The frames set aside must agree with one another; a third form starts the count
            // again.
            if (!m_changed.empty() && !strovex::sameForm(m_changed.front().get(), frame))
                m_changed.clear();
            Frame copy = makeFrame();
            if (!copy || av_frame_ref(copy.get(), frame) < 0)
                return false;
            m_changed.push_back(std::move(copy));
            // The first three are only held, and the fourth brings the change.
            return m_changed.size() < kFramesOfANewForm || takeNewForm();
        }
        const AVChannelLayout layout = frame->ch_layout;
        if (!build(frame->sample_rate, static_cast<AVSampleFormat>(frame->format), layout)) {
            m_graph.reset();
            return false;
        }
    }
    // A frame in the old form shows that those set aside were strays, and they are dropped.
    m_changed.clear();
    m_fed = true;
    return av_buffersrc_add_frame_flags(m_in, frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
}

bool SoundChain::takeNewForm()
{
    // The null frame marks the end of input, so that the old filters release their last samples to
    // the loop below.
    if (av_buffersrc_add_frame_flags(m_in, nullptr, 0) < 0)
        return false;
    for (;;) {
        Frame out = makeFrame();
        if (!out || av_buffersink_get_frame(m_out, out.get()) < 0)
            break;
        // Must come before the rebuild, as it reads the time base of the old sink.
        noteEnd(out.get());
        m_finished.push_back(std::move(out));
    }
    const AVFrame* first = m_changed.front().get();
    if (!build(first->sample_rate, static_cast<AVSampleFormat>(first->format), first->ch_layout,
               m_end)) {
        m_graph.reset();
        return false;
    }
    // Without KEEP_REF the graph takes over each frame's reference. m_changed is emptied only now
    // because `first` pointed into it during the build.
    for (Frame& f : m_changed)
        if (av_buffersrc_add_frame_flags(m_in, f.get(), 0) < 0)
            return false;
    m_changed.clear();
    return true;
}

void SoundChain::noteEnd(const AVFrame* frame)
{
    // With a sink time base of 1/48000, a frame of 1024 samples at 48000 ends at 49024, or 1021333
    // microseconds. A frame without a timestamp leaves m_end as it was.
    if (frame->pts != AV_NOPTS_VALUE)
        m_end = av_rescale_q(frame->pts + frame->nb_samples, av_buffersink_get_time_base(m_out),
                             AV_TIME_BASE_Q);
}

bool SoundChain::finish()
{
    return m_graph && av_buffersrc_add_frame_flags(m_in, nullptr, 0) >= 0;
}

Frame SoundChain::pull()
{
    // Sound from before a change of form goes out ahead of anything from the new graph.
    if (!m_finished.empty()) {
        Frame out = std::move(m_finished.front());
        m_finished.pop_front();
        return out;
    }
    if (!m_graph)
        return nullptr;
    Frame out = makeFrame();
    // Null can mean that more input is needed as well as that the sound has ended, so after
    // finish() pull until null comes.
    if (!out || av_buffersink_get_frame(m_out, out.get()) < 0)
        return nullptr;
    noteEnd(out.get());
    return out;
}

} // namespace strovex
