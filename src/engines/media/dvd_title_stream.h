// The sectors of one DVD title, read in play order as one stream of bytes, with the
// title's facts from its IFO files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strovex {

class DvdDisc;

struct DvdTrackFacts
{
    std::string language; // two letters, or empty
    int streamId = 0;     // MPEG stream id as the demuxer sees it
};

class DvdTitleStream
{
public:
    virtual ~DvdTitleStream() = default;
    // Bytes read, 0 at the end, negative on a read error.
    virtual int read(uint8_t* buffer, int size) = 0;
    virtual int64_t seek(int64_t offset) = 0;
    virtual int64_t size() const = 0;
    // Byte offset of the sector that plays at `time` microseconds into the title.
    virtual int64_t offsetOf(int64_t time) const = 0;
    // The cell that plays at `time`: where it begins in the title (microseconds), and
    // the presentation clock of the stream at that moment (microseconds of its 90 kHz
    // clock), from the cell's first navigation pack. False when that pack is unreadable.
    virtual bool cellClock(int64_t time, int64_t* cellStart, int64_t* clock) = 0;
    virtual int64_t duration() const = 0;
    virtual const std::vector<DvdTrackFacts>& audioTracks() const = 0;
    virtual const std::vector<DvdTrackFacts>& subtitleTracks() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int aspectX() const = 0;
    virtual int aspectY() const = 0;
};

} // namespace strovex
