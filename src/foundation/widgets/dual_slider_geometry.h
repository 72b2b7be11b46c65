// The arithmetic of the two-handle range slider. Both ends run from 0 to the usable
// width U = width - 2 x handle width: the start handle's left edge stands at the start,
// the end handle's left edge at end + handle width, and the start never passes the end.
#pragma once

namespace dualslider {

struct Track
{
    int width = 0;       // the widget
    int handleWidth = 0; // both handles are taken to be as wide as the start handle
    int left = 0;        // the widget's left edge, in global x

    int usable() const { return width - 2 * handleWidth; }
};

// Where the end handle goes and the end it stands for.
struct EndPlace
{
    int handleX = 0;
    float end = 0;
};

// A start or end given in percent, held so that the two never cross. `endHandleX` and
// `startHandleX` are the other handle's place now.
float startForPercent(float percent, float minimum, float end, int endHandleX, const Track& t);
float endForPercent(float percent, float maximum, float start, int startHandleX, const Track& t);

// A press on the track at global x `mouse`, acting on the start or on the end.
float startForPress(int mouse, int endHandleX, const Track& t);
EndPlace endForPress(int mouse, int startHandleX, const Track& t, bool moving = false);

// A drag of a handle whose left edge is wanted at global x `wantedLeft`.
float startForDrag(int wantedLeft, int endHandleX, const Track& t);
EndPlace endForDrag(int wantedLeft, int startHandleX, const Track& t);

// An end as the fraction 0..1 that the slider reports.
double share(float end, const Track& t);

} // namespace dualslider
