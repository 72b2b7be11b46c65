// Makes the clock of an input continuous: a leap of the clock (the cells of a DVD title,
// joined transport streams) is closed up so that each stream goes on from where it was,
// a lone spike that the next packet disowns is left alone, and of a packet's two times
// the one that damage garbled gives way to the one that follows on.
#pragma once

#include <cstdint>
#include <map>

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

} // namespace strovex
