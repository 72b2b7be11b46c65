// The rules of the trim bar's marker pairs, on plain spans in bar pixels: where a new
// pair goes, which positions section play keeps, and where it jumps to next.
#pragma once

#include <vector>

namespace editor {

struct MarkSpan
{
    double start = 0, end = 0; // bar pixels
};

// Where a pair added at bar position `p` goes among `spans` (sorted): `add` is false
// when `p` lies inside a span. `insertAt` is -1 to append; `nextIndex` and `prevIndex`
// name the spans whose limits the new pair takes (-1 for none).
struct AddPlan
{
    bool add = false;
    int insertAt = -1;
    int nextIndex = -1;
    int prevIndex = -1;
    double nextStart = 0; // the new end marker's maximum
    double prevEnd = 0;   // the new start marker's minimum
};
AddPlan planAdd(const std::vector<MarkSpan>& spans, double p, double barWidth);

// Whether section play plays bar position `x`.
bool isEffective(const std::vector<MarkSpan>& spans, bool keep, bool playing, double x);

// The bar position section play jumps to from `x`: the start of the next kept part,
// or a negative value for the end of the timeline.
double nextKeptPart(const std::vector<MarkSpan>& spans, bool keep, double x);

} // namespace editor
