#include "foundation/widgets/slider_geometry.h"

#include <algorithm>

namespace slider {

ValuePosition valueToPosition(float x, qint64 minimum, qint64 maximum, int width)
{
    const float low = static_cast<float>(minimum);
    const float high = static_cast<float>(maximum);
    if (x > high)
        return {0, width};
    if (x < low || maximum == minimum)
        return {0, 0};
    const double share = static_cast<double>(x - low) / static_cast<double>(maximum - minimum);
    const float kept = static_cast<float>(width * share);
    return {kept, static_cast<int>(kept)};
}

float keptToValue(float kept, qint64 minimum, qint64 maximum, int width)
{
    if (width == 0)
        return 0;
    const double span = static_cast<float>(maximum - minimum);
    return static_cast<float>(static_cast<double>(kept * static_cast<float>(span)) / width);
}

double fraction(int position, int width, int handleWidth)
{
    const int run = width - handleWidth;
    return run > 0 ? static_cast<double>(position) / run : 0.0;
}

std::optional<int> pressPosition(int mouse, int left, int width, int handleWidth)
{
    const int half = handleWidth / 2;
    if (mouse < left + half || mouse > left + width - half)
        return std::nullopt;
    return mouse - left - half;
}

int movePosition(int mouse, int left, int width, int handleWidth)
{
    const int half = handleWidth / 2;
    if (mouse < left + half)
        return 0;
    if (mouse > left + width - half)
        return width - handleWidth;
    return mouse - left - half;
}

int dragPosition(int wantedLeft, int left, int width, int handleWidth)
{
    if (wantedLeft < left + handleWidth / 2)
        return 0;
    if (wantedLeft > left + width - handleWidth)
        return width - handleWidth;
    return wantedLeft - left;
}

QVector<Slice> trackSlices(const TrackBox& b, int wt, int cap, int overlap)
{
    const int h2 = b.handleWidth / 2;
    const int th = b.pictureHeight;
    return {
        {{h2, b.top, cap, th}, {0, 0, cap + 1, th + 1}},
        {{b.width - cap - h2, b.top, cap, th}, {wt - cap, 0, cap + 1, th + 1}},
        {{h2 + cap, b.top, b.width - 2 * cap - b.handleWidth + overlap, th},
         {cap, 0, wt - 2 * cap + 1, th + 1}},
    };
}

QVector<Slice> fillSlices(const TrackBox& b, int wf, int cap, int p)
{
    const int h2 = b.handleWidth / 2;
    const int th = b.pictureHeight;
    if (p <= cap)
        return {{{h2, b.top, p, th}, {0, 0, p + 1, th + 1}}};
    const Slice leftCap{{h2, b.top, cap, th}, {0, 0, cap + 1, th + 1}};
    if (p <= 2 * cap)
        return {leftCap, {{h2 + cap, b.top, p - cap, th}, {wf - p + cap, 0, p - cap + 1, th + 1}}};
    const int end = p < wf ? p - 2 * cap : wf - cap;
    return {
        leftCap,
        {{h2 + cap, b.top, p - 2 * cap, th}, {cap, 0, end - cap + 1, th + 1}},
        {{h2 + p - cap, b.top, cap, th}, {wf - cap, 0, cap + 1, th + 1}},
    };
}

} // namespace slider
