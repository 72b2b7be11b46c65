// The parts of an item's media that a trimmed run plays, in play order, and where such
// a run stands: which part is current, how much kept time lies behind it, when to jump
// to the next part and where a fraction of the kept time falls in the media.
#pragma once

#include "edits/trim_settings.h"

#include <vector>

#include <cstdint>

struct TrimSegment
{
    double start = 0; // microseconds of the media
    double end = 0;
};

// A piece of the media as the converter cuts it: start and length in microseconds.
struct TrimPiece
{
    int64_t start = 0;
    int64_t length = 0;
};

// The parts that `trim` keeps of a media `duration` microseconds long. Sections are
// fractions of the duration; in delete mode the parts are the gaps between them, and a
// leading gap shorter than a millisecond is dropped.
std::vector<TrimSegment> trimSegments(const TrimSettings& trim, double duration);

// The same parts as the converter's pieces, in whole microseconds.
std::vector<TrimPiece> trimPieces(const TrimSettings& trim, double duration);

class TrimTimeline
{
public:
    // Trimming off: the whole media plays.
    TrimTimeline() = default;
    // Trimming is on when `trim` lists any section, even one that leaves nothing.
    TrimTimeline(const TrimSettings& trim, double duration);

    bool isOn() const { return m_on; }
    // On, yet nothing is kept: there is nothing to play.
    bool keepsNothing() const { return m_on && m_segments.empty(); }
    const std::vector<TrimSegment>& segments() const { return m_segments; }
    int64_t keptTotal() const { return m_keptTotal; }
    // The kept total in milliseconds, to the nearest: sections that are fractions of the
    // duration add up to a hair less or more than the time they mean.
    int64_t keptTotalMs() const { return (m_keptTotal + 500) / 1000; }

    int index() const { return m_index; }
    int64_t segmentStart() const { return m_start; }
    int64_t segmentEnd() const { return m_end; }
    int64_t elapsedBefore() const { return m_before; }

    // What a poll at media `position` asks for.
    struct Step
    {
        enum Kind { Continue, Jump, Finished } kind = Continue;
        int64_t seekTo = 0; // for Jump
    };
    // Past the current part's end the next part becomes current (Jump to its start),
    // or after the last one the run is Finished and the first part is current again.
    Step poll(int64_t position);

    // The media position of `fraction` of the kept time; that part becomes current. A
    // fraction beyond the kept total gives 0 and leaves the current part.
    int64_t seekFraction(double fraction);

    // Kept time played at media `position`, in whole milliseconds; never negative.
    int64_t elapsedMs(int64_t position) const;

    // The first part becomes current again.
    void rewind();

private:
    void makeCurrent(int index, int64_t before);

    bool m_on = false;
    std::vector<TrimSegment> m_segments;
    int64_t m_keptTotal = 0;
    int m_index = 0;
    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_before = 0;
};
