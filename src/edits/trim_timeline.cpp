/*
 * Works out which parts of a media file a trim keeps and follows a run through them. The segments
 * come once from the sections and the duration; pieces are the same parts rounded to whole
 * microseconds. The timeline holds one current part with its bounds and the kept time before it,
 * and poll, seekFraction and rewind move that state through makeCurrent, while elapsedMs only
 * reads it.
 */
#include "edits/trim_timeline.h"

#include <algorithm>

std::vector<TrimSegment> trimSegments(const TrimSettings& trim, double duration)
{
    std::vector<TrimSegment> segments;
    const std::vector<TrimValue>& sections = trim.sections;
    if (sections.empty())
        return segments;
    const double d = duration;
    if (trim.keep) {
        for (const TrimValue& s : sections) {
            double end = s.end * d;
            // An end of 0 would read as "trimming off" further on.
            if (end == 0)
                end = 1.0;
            segments.push_back({s.start * d, end});
        }
        return segments;
    }
    if (sections.front().start * d >= 1000)
        segments.push_back({0, sections.front().start * d});
    // The gaps run from one section's end to the next one's start, so the sections must be in
    // ascending order; nothing sorts them here. Sections that touch give a gap of zero length,
    // which trimPieces leaves out.
    for (size_t i = 1; i < sections.size(); ++i)
        segments.push_back({sections[i - 1].end * d, sections[i].start * d});
    if (sections.back().end * d != d)
        segments.push_back({sections.back().end * d, d});
    return segments;
}

std::vector<TrimPiece> trimPieces(const TrimSettings& trim, double duration)
{
    std::vector<TrimPiece> pieces;
    for (const TrimSegment& s : trimSegments(trim, duration)) {
        const auto start = static_cast<int64_t>(s.start);
        // Both ends are cut to whole microseconds before subtracting: 10.6 to 20.4 gives start 10
        // and length 10.
        const auto length = static_cast<int64_t>(s.end) - start;
        if (length > 0)
            pieces.push_back({start, length});
    }
    return pieces;
}

TrimTimeline::TrimTimeline(const TrimSettings& trim, double duration)
    : m_on(!trim.sections.empty())
    , m_segments(trimSegments(trim, duration))
{
    // The sum is truncated after each part exactly as seekFraction does it, so a fraction of 1
    // still falls within the last part.
    for (const TrimSegment& s : m_segments)
        m_keptTotal = static_cast<int64_t>(static_cast<double>(m_keptTotal) + s.end - s.start);
    rewind();
}

void TrimTimeline::makeCurrent(int index, int64_t before)
{
    m_index = index;
    m_before = before;
    // An empty list leads here with index 0 and gets the bounds 0 and 0.
    if (index >= 0 && static_cast<size_t>(index) < m_segments.size()) {
        m_start = static_cast<int64_t>(m_segments[index].start);
        m_end = static_cast<int64_t>(m_segments[index].end);
    } else {
        m_start = m_end = 0;
    }
}

void TrimTimeline::rewind()
{
    makeCurrent(0, 0);
}

TrimTimeline::Step TrimTimeline::poll(int64_t position)
{
    if (!m_on)
        return {};
    if (m_segments.empty()) {
        return {Step::Finished, 0};
    }
    if (position <= m_end)
        return {};
    if (static_cast<size_t>(m_index) + 1 < m_segments.size()) {
        // The arguments are computed from the old part before its bounds are replaced; m_start
        // below is already the new one. With parts 1000000-3000000 and 5000000-6000000, a poll at
        // 3000001 sets the time before to 2000000 and jumps to 5000000.
        makeCurrent(m_index + 1, m_before + m_end - m_start);
        return {Step::Jump, m_start};
    }
    rewind();
    return {Step::Finished, 0};
}

int64_t TrimTimeline::seekFraction(double fraction)
{
    const auto target = static_cast<int64_t>(static_cast<double>(m_keptTotal) * fraction);
    int64_t before = 0;
    for (int i = 0; i < static_cast<int>(m_segments.size()); ++i) {
        const TrimSegment& s = m_segments[i];
        const auto after = static_cast<int64_t>(static_cast<double>(before) + s.end - s.start);
        // A target on a boundary belongs to the earlier part. With the parts 1000000-3000000 and
        // 5000000-6000000, a fraction of 0.75 is 2250000, past the first part's 2000000, and gives
        // 2250000 + 5000000 - 2000000 = 5250000.
        if (after >= target) {
            makeCurrent(i, before);
            return static_cast<int64_t>(static_cast<double>(target) + s.start -
                                        static_cast<double>(before));
        }
        before = after;
    }
    return 0;
}

int64_t TrimTimeline::elapsedMs(int64_t position) const
{
    // A position before the current part can make the sum negative, hence the floor at 0. With
    // trimming off, start and kept time are 0 and this is the plain position.
    return std::max<int64_t>(0, position / 1000 - m_start / 1000 + m_before / 1000);
}
