/*
 * Decides on plain numbers where a marker pair fits and which positions section play may show,
 * holding no state. The spans must be sorted, as nextKeptPart returns the first match.
 */
#include "editor/trim_marks.h"

#include <cstddef>

namespace editor {

AddPlan planAdd(const std::vector<MarkSpan>& spans, double p, double barWidth)
{
    // With spans 10-20 and 40-50, p 30 gives insertAt and nextIndex 1, prevIndex 0, and the limits
    // 20 and 40.
    AddPlan plan;
    plan.nextStart = barWidth;
    plan.prevEnd = 0;
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
        const MarkSpan& s = spans[static_cast<std::size_t>(i)];
        if (s.start <= p && p <= s.end)
            return plan;
        if (s.start > p && s.start < plan.nextStart) {
            plan.nextStart = s.start;
            plan.insertAt = i;
            plan.nextIndex = i;
        } else if (s.end < p && s.end > plan.prevEnd) {
            plan.prevEnd = s.end;
            plan.prevIndex = i;
        }
    }
    plan.add = true;
    return plan;
}

bool isEffective(const std::vector<MarkSpan>& spans, bool keep, bool playing, double x)
{
    if (!playing || spans.empty())
        return true;
    // The offsets absorb small pixel fractions: for a span ending at 20, x 20.3 still counts as
    // inside, 20.5 does not.
    const int xi = static_cast<int>(x + 0.6);
    for (const MarkSpan& s : spans) {
        const int a = static_cast<int>(s.start + 0.3);
        const int b = static_cast<int>(s.end + 0.3);
        if (a <= xi && xi <= b)
            return keep;
    }
    return !keep;
}

double nextKeptPart(const std::vector<MarkSpan>& spans, bool keep, double x)
{
    for (const MarkSpan& s : spans) {
        if (keep && s.start > x)
            return s.start;
        if (!keep && s.end >= x)
            return s.end;
    }
    return -1;
}

} // namespace editor
