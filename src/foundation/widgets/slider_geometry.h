// The arithmetic of the picture slider: values to pixels and back, where a press or a
// drag puts the handle, and the slices in which the track pictures are drawn.
#pragma once

#include <QRect>
#include <QVector>
#include <QtGlobal>

#include <optional>

namespace slider {

// Where setValue(x) puts the filled end. `kept` is the exact pixel length, kept for
// getValue(); out of range values give the ends of the track and a kept length of 0.
struct ValuePosition
{
    float kept = 0;
    int position = 0;
};
ValuePosition valueToPosition(float x, qint64 minimum, qint64 maximum, int width);
float keptToValue(float kept, qint64 minimum, qint64 maximum, int width);

// The fraction that a position reports: 0 at the start, 1 where the handle meets the end.
double fraction(int position, int width, int handleWidth);

// A press at global x `mouse` on a slider whose left edge is at global x `left`: the
// position with the handle's middle under the mouse, or nothing within half a handle
// of either end.
std::optional<int> pressPosition(int mouse, int left, int width, int handleWidth);
// A move after a press: the same, held to the track.
int movePosition(int mouse, int left, int width, int handleWidth);
// A drag of the handle itself, whose left edge is wanted at global x `wantedLeft`; a
// left edge within half a handle of the start snaps to it.
int dragPosition(int wantedLeft, int left, int width, int handleWidth);

// One piece of a picture (source) scaled into the widget (target).
struct Slice
{
    QRect target;
    QRect source;
};

struct TrackBox
{
    int width = 0;       // the widget
    int handleWidth = 0; // 0 without handle
    int top = 0;         // y of the pictures: (height - picture height) / 2
    int pictureHeight = 0;
};

// The track picture in three slices, whose end caps of `cap` px keep their shape; the
// middle slice reaches `overlap` px under the right cap.
QVector<Slice> trackSlices(const TrackBox& box, int trackPictureWidth, int cap, int overlap = 2);
// The filled picture over `position` px, with the same caps.
QVector<Slice> fillSlices(const TrackBox& box, int fillPictureWidth, int cap, int position);

} // namespace slider
