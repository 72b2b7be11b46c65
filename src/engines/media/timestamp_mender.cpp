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

PacketMender::PacketMender(bool clockJumps, int64_t statedEnd, int64_t from, int64_t end)
    : m_clock(clockJumps)
    , m_clockJumps(clockJumps)
    , m_statedEnd(statedEnd)
    , m_from(from)
    , m_end(end)
{}

void PacketMender::setOffset(int64_t offset)
{
    m_clock.setOffset(offset);
    m_offset = offset;
}

bool PacketMender::pastStatedEnd(int64_t t) const
{
    // A second or a twentieth of the length beyond it, as for an input cut short.
    return m_statedEnd > 0 &&
           t - m_offset > m_statedEnd + std::max<int64_t>(AV_TIME_BASE, m_statedEnd / 20);
}

void PacketMender::push(Packet packet, int64_t dts, int64_t pts, int64_t duration, bool sparse)
{
    const int64_t raw = pts != AV_NOPTS_VALUE ? pts : dts;
    const int index = packet->stream_index;
    if (m_clockJumps && sparse) {
        // Packets that lie seconds apart say nothing of each other's times.
        const TimestampMender::Times t = m_clock.mend(index, dts, pts, duration);
        m_ready.push_back(Mended{std::move(packet), t, raw});
        return;
    }
    Stream& s = m_streams[index];
    Arrival a{std::move(packet), dts, pts, duration};
    if (!sparse && judgeFirst(s, a))
        return;
    take(s, std::move(a));
}

int64_t PacketMender::reading() const
{
    return m_reached != AV_NOPTS_VALUE ? m_reached : m_from + m_offset;
}

bool PacketMender::judgeFirst(Stream& s, Arrival& a)
{
    if (s.seen || s.firstJudged)
        return false;
    const int64_t t = a.dts != AV_NOPTS_VALUE ? a.dts : a.pts;
    if (s.first.empty()) {
        if (t == AV_NOPTS_VALUE)
            return false;
        // A stream that starts far from where the reading is may have a garbled first
        // time, and the packets made from the same garbled time follow on from it.
        s.firstLimit =
            std::llabs(t + m_offset - reading()) > TimestampMender::kForwardJump ? kFirstRun : 1;
        s.firstLast = t;
        s.first.push_back(std::move(a));
        return true;
    }
    const Arrival& last = s.first.back();
    const int64_t expected = s.firstLast + std::max<int64_t>(last.duration, 0);
    if (t == AV_NOPTS_VALUE || std::llabs(t - s.firstLast) <= kLeap) {
        if (s.first.size() >= s.firstLimit) {
            releaseFirst(s, 0);
            return false;
        }
        s.firstLast = t == AV_NOPTS_VALUE ? expected : t;
        s.first.push_back(std::move(a));
        return true;
    }
    // The stream leaps away from its first packets: of the two, the one that lies
    // nearer to where the reading is stands, and garbled first packets go just before
    // the packet that leaps.
    const Arrival& front = s.first.front();
    const int64_t frontTime = front.dts != AV_NOPTS_VALUE ? front.dts : front.pts;
    const bool garbled =
        std::llabs(t + m_offset - reading()) < std::llabs(frontTime + m_offset - reading());
    releaseFirst(s, garbled ? t - expected : 0);
    return false;
}

void PacketMender::releaseFirst(Stream& s, int64_t delta)
{
    s.firstJudged = true;
    std::vector<Arrival> first = std::move(s.first);
    s.first.clear();
    for (Arrival& a : first) {
        if (a.dts != AV_NOPTS_VALUE)
            a.dts += delta;
        if (a.pts != AV_NOPTS_VALUE)
            a.pts += delta;
        take(s, std::move(a));
    }
}

void PacketMender::take(Stream& s, Arrival a)
{
    const int64_t dts = a.dts, pts = a.pts;
    const int64_t raw = pts != AV_NOPTS_VALUE ? pts : dts;
    const int64_t step = std::max<int64_t>(a.duration, 1);
    Held p{std::move(a.packet), {}, raw, step};
    if (dts == AV_NOPTS_VALUE && pts == AV_NOPTS_VALUE) {
        // Nothing to go by: the packet follows on from the stream's last one.
        if (s.held)
            settle(s, true, false);
        p.times.dts = p.times.pts = s.seen ? s.last + s.lastDuration : m_offset;
        pass(s, std::move(p));
        return;
    }
    TimestampMender::Times& t = p.times;
    t.dts = (dts != AV_NOPTS_VALUE ? dts : pts) + s.shift + m_offset;
    t.pts = pts != AV_NOPTS_VALUE ? pts + s.shift + m_offset : t.dts;
    // Damage garbles one of a packet's two times. Where they lie far apart, the one that
    // follows on from the stream's last time is believed.
    if (std::llabs(t.pts - t.dts) > TimestampMender::kBackwardJump) {
        const int64_t from = s.seen ? s.last : t.dts;
        if (s.seen && std::llabs(t.pts - from) < std::llabs(t.dts - from))
            t.dts = std::min(t.pts, s.last + step);
        else
            t.pts = t.dts;
    }
    if (!s.seen && m_end > 0 &&
        t.dts - m_offset > m_end + std::max(TimestampMender::kForwardJump, m_end / 20)) {
        // A stream's first time far beyond the input's end was garbled: the packet goes
        // where the reading has got to, and the stream's next packets judge their own.
        const int64_t delta = (m_reached != AV_NOPTS_VALUE ? m_reached : m_from + m_offset) - t.dts;
        t.dts += delta;
        t.pts = std::max(t.pts + delta, t.dts);
    }
    if (s.held) {
        // The packet after a leap says whether the leap was damage: it either goes on
        // from the leap or from before it.
        const Held& h = *s.held;
        const bool agrees = std::llabs(t.dts - h.times.dts) < std::llabs(t.dts - s.last);
        const int64_t leap = h.times.dts - s.last;
        // Where the clock may jump, a leap that the stream goes on from is a join of two
        // recordings, closed up, unless it is a mere gap of a few seconds.
        const bool stands =
            agrees && leap > 0 &&
            (m_clockJumps ? leap <= TimestampMender::kForwardJump : !pastStatedEnd(h.times.dts));
        const int64_t before = s.shift;
        // When the whole stream went on from the leap, its clock is closed up for good.
        settle(s, stands, agrees);
        t.dts += s.shift - before;
        t.pts += s.shift - before;
    }
    if (s.seen && std::llabs(t.dts - s.last) > kLeap) {
        s.held = std::make_unique<Held>(std::move(p));
        return;
    }
    pass(s, std::move(p));
}

void PacketMender::settle(Stream& s, bool stands, bool forGood)
{
    Held h = std::move(*s.held);
    s.held.reset();
    if (!stands) {
        const int64_t delta = s.last + s.lastDuration - h.times.dts;
        h.times.dts += delta;
        h.times.pts = std::max(h.times.pts + delta, h.times.dts);
        if (forGood)
            s.shift += delta;
    }
    pass(s, std::move(h));
}

void PacketMender::pass(Stream& s, Held packet)
{
    s.seen = true;
    s.last = packet.times.dts;
    s.lastDuration = packet.duration;
    m_reached =
        m_reached == AV_NOPTS_VALUE ? packet.times.dts : std::max(m_reached, packet.times.dts);
    m_ready.push_back(Mended{std::move(packet.packet), packet.times, packet.raw});
}

void PacketMender::finish()
{
    // First packets still waiting to be judged stand as they are.
    for (auto& [index, s] : m_streams)
        if (!s.first.empty())
            releaseFirst(s, 0);
    // The last packet of a stream has no neighbour after it: only the stated end and
    // the direction of its leap judge it.
    for (auto& [index, s] : m_streams) {
        if (s.held) {
            const bool stands =
                s.held->times.dts > s.last && m_statedEnd > 0 && !pastStatedEnd(s.held->times.dts);
            settle(s, stands, false);
        }
    }
}

bool PacketMender::pop(Mended* out)
{
    if (m_ready.empty())
        return false;
    *out = std::move(m_ready.front());
    m_ready.pop_front();
    return true;
}

} // namespace strovex
