// Makes the clock of an input continuous: a leap of the clock (the cells of a DVD title,
// joined transport streams) is closed up so that each stream goes on from where it was,
// a lone spike that the next packet disowns is left alone, and of a packet's two times
// the one that damage garbled gives way to the one that follows on.
#pragma once

#include "av_handles.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace strovex {

class TimestampMender
{
public:
    // A timestamp that moves more than this against the stream's previous one is a
    // jump in the input's clock, not a time in the media.
    static constexpr int64_t kForwardJump = 10000000;
    static constexpr int64_t kBackwardJump = 1000000;

    struct Times
    {
        int64_t dts = 0;
        int64_t pts = 0;
    };

    // `clockJumps`: the input may restart or jump its clock (DVD titles, transport
    // streams), so leaps are closed up; otherwise only garbled times are mended.
    explicit TimestampMender(bool clockJumps = true)
        : m_clockJumps(clockJumps)
    {}

    // The times (microseconds, AV_NOPTS_VALUE when unknown) of a packet of `stream`
    // lasting `duration`, mended: both known, on the stream's continuous clock.
    Times mend(int stream, int64_t dts, int64_t pts, int64_t duration);
    // Every stream's clock moves by `offset` from now on (an anchor after a seek).
    void setOffset(int64_t offset) { m_offset = offset; }
    int64_t offset() const { return m_offset; }
    void reset();

private:
    struct Stream
    {
        int64_t shift = 0;
        int64_t last = 0;
        bool seen = false;
        bool spike = false;      // the last step was a leap that is not yet believed
        int64_t beforeSpike = 0; // the time before that leap
    };
    void closeJump(Stream& s, Times& t, int64_t duration);

    std::map<int, Stream> m_streams;
    int64_t m_offset = 0;
    bool m_clockJumps = true;
};

// The packets of one reading, their times mended. A packet whose time leaps away from
// its stream's waits for the next packet of that stream: when that one goes on from
// before the leap, the leap was damage and the packet is closed up onto its stream's
// clock. A leap that the next packet agrees with stands, unless it goes back in time or
// past the end that the input states (in an input whose clock cannot jump: FLV, AVI,
// MP4, Matroska), or leaps more than TimestampMender::kForwardJump (in one whose clock
// may jump, where it is a join of two recordings); then the stream's clock is closed up
// from there on. A stream's first packets are judged alike by the packet after them: when
// it leaps away from them and lies nearer to where the reading is, their time was garbled
// (all of them at once, where they came from one packet of the container), and they go
// just before it. A stream's first time far beyond the input's end was garbled.
class PacketMender
{
public:
    // A step of a stream's clock larger than this is a leap to be judged.
    static constexpr int64_t kLeap = 1000000;

    struct Mended
    {
        Packet packet;
        TimestampMender::Times times; // microseconds, both known
        int64_t raw = 0; // the packet's own time before mending, AV_NOPTS_VALUE if none
    };

    // `statedEnd`: the last time of the media on the input's clock, as its container
    // states it (microseconds); 0 when it states none. `from`: where the reading starts
    // on the input's clock; `end`: the input's end there, stated or measured (0 when
    // unknown).
    PacketMender(bool clockJumps, int64_t statedEnd, int64_t from = 0, int64_t end = 0);

    // Every stream's clock moves by `offset` from now on (an anchor after a seek).
    void setOffset(int64_t offset);
    // Takes a packet with its times and duration in microseconds (AV_NOPTS_VALUE when
    // unknown); the packet comes out of pop() once its time is settled. `sparse`: its
    // stream's packets lie apart (subtitles), so that in an input whose clock may jump
    // only a leap of TimestampMender's closes up its clock.
    void push(Packet packet, int64_t dts, int64_t pts, int64_t duration, bool sparse = false);
    // The input has ended: packets still waiting are settled.
    void finish();
    bool pop(Mended* out);

private:
    struct Held
    {
        Packet packet;
        TimestampMender::Times times;
        int64_t raw = 0;
        int64_t duration = 0;
    };
    // A packet as it came, its times on the input's clock.
    struct Arrival
    {
        Packet packet;
        int64_t dts = 0, pts = 0, duration = 0;
    };
    struct Stream
    {
        int64_t last = 0; // decoding time of the packet passed on last
        int64_t lastDuration = 0;
        int64_t shift = 0;
        bool seen = false;
        std::unique_ptr<Held> held;
        // The stream's first packets, until the packet after them judges them.
        std::vector<Arrival> first;
        size_t firstLimit = 1;
        int64_t firstLast = 0; // the time of the last of them
        bool firstJudged = false;
    };
    // Packets made from one garbled time that are held at most: a page or a packet of
    // the container holds this many packets of sound at most.
    static constexpr size_t kFirstRun = 256;
    // Where the reading has got to on the mended clock.
    int64_t reading() const;
    // Holds a stream's first packets until one leaps away from them or follows on;
    // false when `a` is to be taken as any other packet.
    bool judgeFirst(Stream& s, Arrival& a);
    // Takes the first packets held, their times moved by `delta`.
    void releaseFirst(Stream& s, int64_t delta);
    void take(Stream& s, Arrival a);
    void pass(Stream& s, Held packet);
    // Passes the held packet on, at its own time when `stands`, else closed up onto the
    // stream's clock; `forGood` keeps the clock closed up for the packets after it.
    void settle(Stream& s, bool stands, bool forGood);
    bool pastStatedEnd(int64_t t) const;

    TimestampMender m_clock;
    bool m_clockJumps;
    int64_t m_statedEnd;
    int64_t m_from;
    int64_t m_end;
    int64_t m_offset = 0;
    int64_t m_reached = AV_NOPTS_VALUE; // the latest decoding time passed on
    std::map<int, Stream> m_streams;
    std::deque<Mended> m_ready;
};

} // namespace strovex
