// The sound steps: timestamps made continuous (gaps become silence, overlaps are cut),
// the cut of a piece, surround mixed down so that the centre keeps its level and
// nothing clips, the volume, and the rate, layout and sample format of the output.
#pragma once

#include "av_handles.h"

#include <deque>
#include <string>

namespace strovex {

struct SoundTarget
{
    int sampleRate = 44100;
    AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
    AVSampleFormat format = AV_SAMPLE_FMT_FLTP;
    int volume = 100;   // percent
    int frameSize = 0;  // samples a frame, 0 for any
    int64_t length = 0; // microseconds of the piece, 0 to the end
};

class SoundChain
{
public:
    SoundChain(const AVCodecContext* decoder, const SoundTarget& target);
    ~SoundChain();
    SoundChain(const SoundChain&) = delete;
    SoundChain& operator=(const SoundChain&) = delete;
    bool valid() const { return m_graph != nullptr; }
    // Frames carry their time in samples of the input rate, counted from the cut. The
    // steps take the first frame's form. A frame unlike those before it is a damaged
    // packet decoded as another layout or rate, and is left out, unless the frames
    // after it keep the new form (inputs joined end to end): then the steps take it
    // from there, and the sound goes on where it was.
    bool push(AVFrame* frame);
    bool finish();
    Frame pull();

private:
    // `from`: the time of the first sample, in microseconds from the cut.
    bool build(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout,
               int64_t from = 0);
    bool sameForm(const AVFrame* frame) const;
    // Ends the steps of the old form, keeping what they still give, and builds them for
    // the form of the frames that wait in m_changed.
    bool takeNewForm();
    void noteEnd(const AVFrame* pulled);

    SoundTarget m_target;
    int m_inRate = 0;
    AVSampleFormat m_inFormat = AV_SAMPLE_FMT_NONE;
    AVChannelLayout m_inLayout{};
    bool m_fed = false;
    std::deque<Frame> m_changed;  // frames of a new form, until it is believed
    std::deque<Frame> m_finished; // given by steps that were replaced, not yet pulled
    int64_t m_end = 0;            // microseconds from the cut where the sound given ends
    FilterGraph m_graph;
    AVFilterContext* m_in = nullptr;
    AVFilterContext* m_out = nullptr;
};

// The mix-down of one layout into another, as a pan description; empty when plain
// resampling does right (same layout, or mono).
std::string downmixDescription(const AVChannelLayout& from, const AVChannelLayout& to);

} // namespace strovex
