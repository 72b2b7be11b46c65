/*
 * Pure arithmetic of the picture slider, without widget or state. One group turns values into
 * pixels and back, one turns global mouse places into a handle position from 0 to the width less
 * the handle, and one cuts the pictures into slices with unstretched end caps.
 */
#include "foundation/widgets/slider_geometry.h"

#include <algorithm>

namespace slider {

// `kept` holds the exact pixel place and `position` the truncated one. In 0..100 at width 50,
// value 25 gives 12.5 and 12; keptToValue gets 25 back from 12.5 but would get 24 from 12. The
// test for equal limits prevents a division by zero.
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

// Relative to the minimum: in 100..300 at width 200, value 150 is kept as 50 and comes back as 50.
float keptToValue(float kept, qint64 minimum, qint64 maximum, int width)
{
    if (width == 0)
        return 0;
    const double span = static_cast<float>(maximum - minimum);
    return static_cast<float>(static_cast<double>(kept * static_cast<float>(span)) / width);
}

// Measured over the run the handle's left edge can cover: 90 at width 200 with a 20 px handle is
// 90 / 180 = 0.5.
double fraction(int position, int width, int handleWidth)
{
    const int run = width - handleWidth;
    return run > 0 ? static_cast<double>(position) / run : 0.0;
}

// Centres the handle on the mouse and refuses presses within half a handle of either end. With
// left 0, width 200 and handle 20, mouse 10..190 gives 0..180.
std::optional<int> pressPosition(int mouse, int left, int width, int handleWidth)
{
    const int half = handleWidth / 2;
    if (mouse < left + half || mouse > left + width - half)
        return std::nullopt;
    return mouse - left - half;
}

// Like pressPosition, but clamps, so a drag past an end stays there: with the same numbers, 5
// gives 0 and 195 gives 180.
int movePosition(int mouse, int left, int width, int handleWidth)
{
    const int half = handleWidth / 2;
    if (mouse < left + half)
        return 0;
    if (mouse > left + width - half)
        return width - handleWidth;
    return mouse - left - half;
}

// Takes the wanted left edge, not the mouse. Less than half a handle from the start it snaps to 0:
// with a 20 px handle, 9 gives 0 and 10 stays 10.
int dragPosition(int wantedLeft, int left, int width, int handleWidth)
{
    if (wantedLeft < left + handleWidth / 2)
        return 0;
    if (wantedLeft > left + width - handleWidth)
        return width - handleWidth;
    return wantedLeft - left;
}

// Left cap, right cap, then the stretched middle, which is drawn last and reaches `overlap` px
// into the right cap. Width 200, handle 20 and cap 5 put the caps at 10 and 185 and the middle at
// 15, 170 px wide plus the overlap.
QVector<Slice> trackSlices(const TrackBox& box, int trackPictureWidth, int cap, int overlap)
{
    const int h2 = box.handleWidth / 2;
    const int th = box.pictureHeight;
    return {
        {{h2, box.top, cap, th}, {0, 0, cap + 1, th + 1}},
        {{box.width - cap - h2, box.top, cap, th}, {trackPictureWidth - cap, 0, cap + 1, th + 1}},
        {{h2 + cap, box.top, box.width - 2 * cap - box.handleWidth + overlap, th},
         {cap, 0, trackPictureWidth - 2 * cap + 1, th + 1}},
    };
}

QVector<Slice> fillSlices(const TrackBox& box, int fillPictureWidth, int cap, int position)
{
    const int h2 = box.handleWidth / 2;
    const int th = box.pictureHeight;
    // Too short for a whole cap: only the left cap's first columns.
    if (position <= cap)
        return {{{h2, box.top, position, th}, {0, 0, position + 1, th + 1}}};
    const Slice leftCap{{h2, box.top, cap, th}, {0, 0, cap + 1, th + 1}};
    // Whole left cap and part of the right one: position 8 with cap 5 and a 100 px picture takes
    // the last 3 px from column 97.
    if (position <= 2 * cap)
        return {leftCap,
                {{h2 + cap, box.top, position - cap, th},
                 {fillPictureWidth - position + cap, 0, position - cap + 1, th + 1}}};
    // A fill shorter than its picture crops the middle instead of squeezing all of it in: position
    // 60 of a 100 px picture ends at 50. From the picture's width on, the whole middle is
    // stretched.
    const int end = position < fillPictureWidth ? position - 2 * cap : fillPictureWidth - cap;
    return {
        leftCap,
        {{h2 + cap, box.top, position - 2 * cap, th}, {cap, 0, end - cap + 1, th + 1}},
        {{h2 + position - cap, box.top, cap, th}, {fillPictureWidth - cap, 0, cap + 1, th + 1}},
    };
}

} // namespace slider
