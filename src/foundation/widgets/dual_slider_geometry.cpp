/*
 * Turns a percent, a press or a drag into the pixel position of one end. Each placing function has
 * three outcomes: the outer limit, the limit set by the other handle, or the position asked for.
 * Mouse values come in global x, and the results are relative to the widget.
 */
#include "foundation/widgets/dual_slider_geometry.h"

namespace dualslider {

float startForPercent(float percent, float minimum, float end, int endHandleX, const Track& t)
{
    if (percent <= minimum)
        return 0;
    // With a usable width of 300 and the end at 150, the end stands at 50 percent: a start of 60
    // percent is held at 150, and one of 20 percent lands at 60.
    const float endPercent = static_cast<float>(static_cast<double>(end) / t.usable()) * 100;
    if (percent >= endPercent)
        return static_cast<float>(endHandleX - t.handleWidth);
    return t.usable() * percent / 100;
}

float endForPercent(float percent, float maximum, float start, int startHandleX, const Track& t)
{
    if (percent >= maximum)
        return static_cast<float>(t.usable());
    const float startPercent = static_cast<float>(static_cast<double>(start) / t.usable()) * 100;
    if (startPercent >= percent)
        return static_cast<float>(startHandleX);
    return t.usable() * percent / 100;
}

float startForPress(int mouse, int endHandleX, const Track& t)
{
    if (mouse < t.left + t.handleWidth)
        return 0;
    // The start handle goes to the left of the mouse, and a press less than a handle's width
    // before the end handle snaps to it. With left 0, handle 12 and the end handle at 162, mouse
    // 150 gives 138 and mouse 151 gives 150.
    if (mouse + t.handleWidth <= t.left + endHandleX)
        return static_cast<float>(mouse - t.left - t.handleWidth);
    return static_cast<float>(endHandleX - t.handleWidth);
}

EndPlace endForPress(int mouse, int startHandleX, const Track& t, bool moving)
{
    // The start handle's last pixel column.
    const int s = startHandleX + t.handleWidth - 1;
    if (mouse < t.left + s)
        return {s, static_cast<float>(s + 1 - t.handleWidth)};
    const bool inside = moving ? mouse + t.handleWidth <= t.left + t.width
                               : mouse + t.handleWidth < t.left + t.width;
    if (inside)
        return {mouse - t.left, static_cast<float>(mouse - t.left - t.handleWidth)};
    return {t.width - t.handleWidth, static_cast<float>(t.usable())};
}

float startForDrag(int wantedLeft, int endHandleX, const Track& t)
{
    if (wantedLeft < t.left + t.handleWidth / 2)
        return 0;
    if (wantedLeft + t.handleWidth <= t.left + endHandleX)
        return static_cast<float>(wantedLeft - t.left);
    return static_cast<float>(endHandleX - t.handleWidth);
}

EndPlace endForDrag(int wantedLeft, int startHandleX, const Track& t)
{
    const int s = startHandleX + t.handleWidth - 1;
    // Equality counts as touching: with the start handle at 0 and handles 12 wide, a wanted edge
    // of 11 gives end 0, where the next branch would give -1.
    if (wantedLeft <= t.left + s)
        return {s, static_cast<float>(s + 1 - t.handleWidth)};
    if (wantedLeft + t.handleWidth < t.left + t.width)
        return {wantedLeft - t.left, static_cast<float>(wantedLeft - t.left - t.handleWidth)};
    return {t.width - t.handleWidth, static_cast<float>(t.usable())};
}

double share(float end, const Track& t)
{
    return t.usable() > 0 ? end / t.usable() : 0.0;
}

} // namespace dualslider
