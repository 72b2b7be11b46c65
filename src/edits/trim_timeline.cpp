#include "edits/trim_timeline.h"

#include <algorithm>

QVector<TrimSegment> trimSegments(const TrimSettings& trim, double duration)
{
    QVector<TrimSegment> segments;
    const QVector<TrimValue>& sections = trim.sections;
    if (sections.isEmpty())
        return segments;
    const double d = duration;
    if (trim.keep) {
        for (const TrimValue& s : sections) {
            double end = s.end * d;
            // An end of 0 would read as "trimming off" further on.
            if (end == 0)
                end = 1.0;
            segments.append({s.start * d, end});
        }
        return segments;
    }
    if (sections.first().start * d >= 1000)
        segments.append({0, sections.first().start * d});
    for (int i = 1; i < sections.size(); ++i)
        segments.append({sections[i - 1].end * d, sections[i].start * d});
    if (sections.last().end * d != d)
        segments.append({sections.last().end * d, d});
    return segments;
}

QVector<TrimPiece> trimPieces(const TrimSettings& trim, double duration)
{
    QVector<TrimPiece> pieces;
    for (const TrimSegment& s : trimSegments(trim, duration)) {
        const auto start = static_cast<int64_t>(s.start);
        const auto length = static_cast<int64_t>(s.end) - start;
        if (length > 0)
            pieces.append({start, length});
    }
    return pieces;
}

TrimTimeline::TrimTimeline(const TrimSettings& trim, double duration)
    : m_on(!trim.sections.isEmpty())
    , m_segments(trimSegments(trim, duration))
{
    for (const TrimSegment& s : m_segments)
        m_keptTotal = static_cast<int64_t>(static_cast<double>(m_keptTotal) + s.end - s.start);
    rewind();
}

void TrimTimeline::makeCurrent(int index, int64_t before)
{
    m_index = index;
    m_before = before;
    if (index < m_segments.size()) {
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
    if (m_segments.isEmpty()) {
        return {Step::Finished, 0};
    }
    if (position <= m_end)
        return {};
    if (m_index + 1 < m_segments.size()) {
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
    for (int i = 0; i < m_segments.size(); ++i) {
        const TrimSegment& s = m_segments[i];
        const auto after = static_cast<int64_t>(static_cast<double>(before) + s.end - s.start);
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
    return std::max<int64_t>(0, position / 1000 - m_start / 1000 + m_before / 1000);
}
