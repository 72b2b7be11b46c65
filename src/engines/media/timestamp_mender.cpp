#include "timestamp_mender.h"

#include <algorithm>
#include <cstdlib>

namespace strovex {

int64_t TimestampMender::mend(int stream, int64_t dts, int64_t duration)
{
    Stream& s = m_streams[stream];
    dts += s.shift + m_offset;
    if (s.seen) {
        const int64_t step = dts - s.last;
        if (step < -kBackwardJump && s.spike && std::llabs(dts - s.beforeSpike) < kForwardJump) {
            // Back on the clock from before a lone leap: that leap was damage.
            s.spike = false;
        } else if (step > kForwardJump || step < -kBackwardJump) {
            const int64_t delta = s.last + std::max<int64_t>(duration, 1) - dts;
            s.shift += delta;
            dts += delta;
            s.spike = false;
        } else if (step > kBackwardJump) {
            s.spike = true; // a leap, unless the next packet agrees
            s.beforeSpike = s.last;
        } else {
            s.spike = false;
        }
    }
    s.seen = true;
    s.last = dts;
    return dts;
}

int64_t TimestampMender::shift(int stream) const
{
    const auto found = m_streams.find(stream);
    return (found == m_streams.end() ? 0 : found->second.shift) + m_offset;
}

void TimestampMender::reset()
{
    m_streams.clear();
    m_offset = 0;
}

} // namespace strovex
