#include "timestamp_mender.h"

extern "C" {
#include <libavutil/avutil.h>
}

#include <algorithm>
#include <cstdlib>

namespace strovex {

TimestampMender::Times TimestampMender::mend(int stream, int64_t dts, int64_t pts, int64_t duration)
{
    Stream& s = m_streams[stream];
    const int64_t step = std::max<int64_t>(duration, 1);
    Times t;
    if (dts == AV_NOPTS_VALUE && pts == AV_NOPTS_VALUE) {
        // Nothing to go by: the packet follows on from the stream's last one.
        t.dts = t.pts = s.seen ? s.last : m_offset;
        s.seen = true;
        return t;
    }
    t.dts = (dts != AV_NOPTS_VALUE ? dts : pts) + s.shift + m_offset;
    t.pts = pts != AV_NOPTS_VALUE ? pts + s.shift + m_offset : AV_NOPTS_VALUE;
    // Damage garbles one of a packet's two times. Where they lie far apart, the one
    // that follows on from the stream's last time is believed.
    if (s.seen && t.pts != AV_NOPTS_VALUE && std::llabs(t.pts - t.dts) > kBackwardJump) {
        if (std::llabs(t.pts - s.last) < std::llabs(t.dts - s.last))
            t.dts = std::min(t.pts, s.last + step);
        else
            t.pts = t.dts;
    }
    if (m_clockJumps && s.seen)
        closeJump(s, t, step);
    s.seen = true;
    s.last = t.dts;
    if (t.pts == AV_NOPTS_VALUE || t.pts - t.dts > kForwardJump || t.pts < t.dts - kBackwardJump)
        t.pts = t.dts;
    return t;
}

void TimestampMender::closeJump(Stream& s, Times& t, int64_t duration)
{
    const int64_t step = t.dts - s.last;
    // The first and the last case both end a leap, for different reasons.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if (step < -kBackwardJump && s.spike && std::llabs(t.dts - s.beforeSpike) < kForwardJump) {
        // Back on the clock from before a lone leap: that leap was damage.
        s.spike = false;
    } else if (step > kForwardJump || step < -kBackwardJump) {
        const int64_t delta = s.last + duration - t.dts;
        s.shift += delta;
        t.dts += delta;
        if (t.pts != AV_NOPTS_VALUE)
            t.pts += delta;
        s.spike = false;
    } else if (step > kBackwardJump) {
        s.spike = true; // a leap, unless the next packet agrees
        s.beforeSpike = s.last;
    } else {
        s.spike = false;
    }
}

void TimestampMender::reset()
{
    m_streams.clear();
    m_offset = 0;
}

} // namespace strovex
