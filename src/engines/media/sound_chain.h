// The sound steps: timestamps made continuous (gaps become silence, overlaps are cut),
// the cut of a piece, surround mixed down so that the centre keeps its level and
// nothing clips, the volume, and the rate, layout and sample format of the output.
#pragma once

#include "av_handles.h"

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
    bool valid() const { return m_graph != nullptr; }
    // Frames carry their time in samples of the input rate, counted from the cut.
    bool push(AVFrame* frame);
    bool finish();
    Frame pull();

private:
    bool build(const AVCodecContext* decoder);

    SoundTarget m_target;
    FilterGraph m_graph;
    AVFilterContext* m_in = nullptr;
    AVFilterContext* m_out = nullptr;
};

// The mix-down of one layout into another, as a pan description; empty when plain
// resampling does right (same layout, or mono).
std::string downmixDescription(const AVChannelLayout& from, const AVChannelLayout& to);

} // namespace strovex
