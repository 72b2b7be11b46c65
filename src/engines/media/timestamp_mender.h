// Makes the clock of an input that jumps (the cells of a DVD title, joined transport
// streams) continuous: a leap of the clock is closed up so that each stream goes on
// from where it was, and a lone spike that the next packet disowns is left alone.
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

    // The decoding time `dts` (microseconds) of a packet of `stream` lasting `duration`,
    // mended; the packet's presentation time moves by shift(stream) with it.
    int64_t mend(int stream, int64_t dts, int64_t duration);
    int64_t shift(int stream) const;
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
    std::map<int, Stream> m_streams;
    int64_t m_offset = 0;
};

} // namespace strovex
