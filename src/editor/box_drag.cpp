/*
 * Turns pointer drags over a preview box into new box geometry. Boxes live as fractions 0..1 of
 * the frame; cropEdges and watermarkEdges turn them into pixels, and hitTest names the zone under
 * the pointer from those pixels. That zone number then steers everything after it: dragBox moves
 * the edges, lockProportion may correct its result, and watermarkPlacement converts a box into
 * whole-number positions and scales. Nothing is kept between calls, so the caller holds the box as
 * it was at the press and passes it in each time.
 */
#include "editor/box_drag.h"

#include <cmath>
#include <cstdlib>

namespace editor {

// QRect::right() is left + width - 1, hence the + 1: a picture from 0 to 639 is 640 wide.
int videoWidth(const QRect& video)
{
    return video.right() - video.left() + 1;
}
int videoHeight(const QRect& video)
{
    return video.bottom() - video.top() + 1;
}

PixelEdges cropEdges(const FrameBox& box, const QRect& video)
{
    const int W = videoWidth(video);
    const int H = videoHeight(video);
    PixelEdges e;
    e.left = static_cast<int>(box.x * W + video.left());
    e.top = static_cast<int>(box.y * H + video.top());
    // The far edges start from the already truncated near edges, so the pixel size does not change
    // with the position. With W = 100, x = 0.109 and w = 0.209, left is 10 and right is 30, where
    // truncating x + w would give 31.
    e.right = static_cast<int>(box.w * W + e.left);
    e.bottom = static_cast<int>(box.h * H + e.top);
    return e;
}

PixelEdges watermarkEdges(int posX, int posY, double width, double height, const QRect& video)
{
    const int W = videoWidth(video);
    const int H = videoHeight(video);
    PixelEdges e;
    // Multiplying before the integer division keeps the precision: 250 * 638 / 1000 is 159, while
    // 250 / 1000 would already be 0.
    e.left = video.left() + posX * W / 1000;
    e.top = video.top() + posY * H / 1000;
    e.right = static_cast<int>(W * width + e.left);
    e.bottom = static_cast<int>(H * height + e.top);
    return e;
}

// The left band is tried before the right one and the top before the bottom, so on a box so small
// that the bands overlap, left and top win. Corners come before sides because a point just inside
// a corner also lies between top and bottom.
int hitTest(const PixelEdges& e, int videoWidth, int mx, int my)
{
    const int tolerance = 2;
    const int across = (e.left == 0 || e.right == videoWidth) ? 4 : 2;
    const auto near = [](int a, int b, int t) { return std::abs(a - b) <= t; };
    const bool between = e.top < my && my < e.bottom;
    if (near(mx, e.left, across)) {
        if (near(my, e.top, tolerance))
            return Drag_TopLeft;
        if (near(my, e.bottom, tolerance))
            return Drag_BottomLeft;
        // Beside the box but above or below its corners there is nothing to grab, and the right
        // band is not tried any more.
        return between ? Drag_Left : Drag_None;
    }
    if (near(mx, e.right, across)) {
        if (near(my, e.top, tolerance))
            return Drag_TopRight;
        if (near(my, e.bottom, tolerance))
            return Drag_BottomRight;
        return between ? Drag_Right : Drag_None;
    }
    if (e.left < mx && mx < e.right) {
        if (near(my, e.top, tolerance))
            return Drag_Top;
        if (near(my, e.bottom, tolerance))
            return Drag_Bottom;
        return between ? Drag_Move : Drag_None;
    }
    return Drag_None;
}

Qt::CursorShape dragCursor(int mode)
{
    switch (mode) {
    case Drag_TopLeft:
    case Drag_BottomRight:
        return Qt::SizeFDiagCursor;
    case Drag_BottomLeft:
    case Drag_TopRight:
        return Qt::SizeBDiagCursor;
    case Drag_Left:
    case Drag_Right:
        return Qt::SizeHorCursor;
    case Drag_Top:
    case Drag_Bottom:
        return Qt::SizeVerCursor;
    case Drag_Move:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool movesLeft(int m)
{
    return m == Drag_TopLeft || m == Drag_BottomLeft || m == Drag_Left;
}
bool movesRight(int m)
{
    return m == Drag_TopRight || m == Drag_BottomRight || m == Drag_Right;
}
bool movesTop(int m)
{
    return m == Drag_TopLeft || m == Drag_TopRight || m == Drag_Top;
}
bool movesBottom(int m)
{
    return m == Drag_BottomLeft || m == Drag_BottomRight || m == Drag_Bottom;
}

namespace {

// One axis of a drag: the near edge at `start`, the far edge at `end`.
void dragNear(double start, double end, double delta, double* position, double* size)
{
    double v = start + delta;
    if (v < 0)
        v = 0;
    else if (v > end - kSmallestSide)
        v = end - kSmallestSide;
    *position = v;
    *size = end - v;
}

// The near edge stays put, so only the size is written. From 0.2..0.5 a delta of 0.7 stops at 1
// and gives 0.8.
void dragFar(double start, double end, double delta, double* size)
{
    double v = end + delta;
    if (v > 1)
        v = 1;
    else if (v < start + kSmallestSide)
        v = start + kSmallestSide;
    *size = v - start;
}

// Stops the whole box at the frame's side without changing its size: start 0.7, size 0.2 and delta
// 0.3 give 0.8.
double slide(double start, double size, double delta)
{
    const double v = start + delta;
    if (v < 0)
        return 0;
    if (v + size > 1)
        return 1 - size;
    return v;
}

} // namespace

// The deltas count from the press, not from the last mouse move, so a pointer that overshoots a
// limit and comes back finds the edge under it again. A corner moves one edge on each axis; an
// axis the mode does not touch keeps its pressed values.
FrameBox dragBox(int mode, const FrameBox& press, double dX, double dY)
{
    FrameBox b = press;
    if (mode == Drag_Move) {
        b.x = slide(press.x, press.w, dX);
        b.y = slide(press.y, press.h, dY);
        return b;
    }
    if (movesLeft(mode))
        dragNear(press.x, press.right(), dX, &b.x, &b.w);
    if (movesRight(mode))
        dragFar(press.x, press.right(), dX, &b.w);
    if (movesTop(mode))
        dragNear(press.y, press.bottom(), dY, &b.y, &b.h);
    if (movesBottom(mode))
        dragFar(press.y, press.bottom(), dY, &b.h);
    return b;
}

FrameBox lockProportion(int mode, const FrameBox& press, FrameBox b)
{
    const double x0 = press.x, y0 = press.y, w0 = press.w, h0 = press.h;
    const double r0 = x0 + w0, b0 = y0 + h0;
    if (w0 <= 0 || h0 <= 0)
        return b;
    // Cross-multiplied comparison of b.w / b.h with w0 / h0, which needs no division by b.h. At a
    // corner the side that grew more is kept and the other follows: 0.4 x 0.2 dragged to 0.5 x 0.2
    // is wider, so the height becomes 0.25.
    const bool wider = b.w * h0 > b.h * w0;
    // Height follows width, held above the frame's bottom by its left side.
    const auto heightDownFromLeft = [&] {
        b.h = b.w * h0 / w0;
        if (b.y + b.h > 1) {
            b.w = (1 - b.y) * w0 / h0;
            // The right edge r0 is the anchor, so a narrower box must move its left side. A square
            // 0.4 box at (0.2, 0.5) pulled left to x = 0 wants 0.6 x 0.6, passes the bottom, and
            // ends as 0.5 x 0.5 at x = 0.1.
            b.x = r0 - b.w;
            b.h = 1 - b.y;
        }
    };
    const auto heightDownFromRight = [&] {
        b.h = b.w * h0 / w0;
        if (b.y + b.h > 1) {
            b.h = 1 - b.y;
            b.w = (1 - b.y) * w0 / h0;
        }
    };
    const auto widthRightFromTop = [&] {
        b.w = b.h * w0 / h0;
        if (b.x + b.w > 1) {
            b.h = (1 - b.x) * h0 / w0;
            // The bottom edge b0 is the anchor here, so the top follows the reduced height.
            b.y = b0 - b.h;
            b.w = 1 - b.x;
        }
    };
    const auto widthRightFromBottom = [&] {
        b.w = b.h * w0 / h0;
        if (b.x + b.w > 1) {
            b.h = h0 * (1 - b.x) / w0;
            b.w = 1 - b.x;
        }
    };
    switch (mode) {
    // The bottom-right corner (r0, b0) stays fixed. When the derived side would cross the frame's
    // top or left, it takes all the room up to there and the other side is recomputed from it.
    case Drag_TopLeft:
        if (wider) {
            b.h = b.w * h0 / w0;
            b.y = b0 - b.h;
            if (b.y < 0) {
                b.w = w0 * b0 / h0;
                b.x = r0 - b.w;
                b.y = 0;
                b.h = b0;
            }
        } else {
            b.w = b.h * w0 / h0;
            b.x = r0 - b.w;
            if (b.x < 0) {
                b.h = h0 * r0 / w0;
                b.x = 0;
                b.y = b0 - b.h;
                b.w = r0;
            }
        }
        break;
    case Drag_BottomLeft:
        if (wider) {
            heightDownFromLeft();
        } else {
            const double w = b.h * w0 / h0;
            b.x = r0 - w;
            if (b.x < 0) {
                b.x = 0;
                b.h = h0 * r0 / w0;
                b.w = r0;
            } else {
                b.w = w;
            }
        }
        break;
    case Drag_Left:
        heightDownFromLeft();
        break;
    case Drag_TopRight:
        if (wider) {
            b.h = b.w * h0 / w0;
            b.y = b0 - b.h;
            if (b.y < 0) {
                b.y = 0;
                b.h = b0;
                b.w = w0 * b0 / h0;
            }
        } else {
            widthRightFromTop();
        }
        break;
    case Drag_BottomRight:
        if (wider)
            heightDownFromRight();
        else
            widthRightFromBottom();
        break;
    case Drag_Right:
        heightDownFromRight();
        break;
    case Drag_Top:
        widthRightFromTop();
        break;
    case Drag_Bottom:
        widthRightFromBottom();
        break;
    default:
        break;
    }
    return b;
}

WatermarkPlacement watermarkPlacement(int mode, const FrameBox& press, const FrameBox& box,
                                      double pressScaleX, double pressScaleY,
                                      const WatermarkPlacement& current)
{
    WatermarkPlacement p = current;
    p.positionChanged = false;
    p.scaleChanged = false;
    // Scales follow the change of the side relative to the press, so rounding does not build up
    // during a drag. With a pressed scale of 40, x going from 0.2 to 0.1 on a width of 0.4 gives
    // 40 * 1.25 = 50.
    if (movesLeft(mode) && press.w > 0)
        p.scaleX = int(std::lround(pressScaleX * (1 - (box.x - press.x) / press.w)));
    else if (movesRight(mode) && press.w > 0)
        p.scaleX = int(std::lround(pressScaleX * (1 + (box.right() - press.right()) / press.w)));
    if (movesTop(mode) && press.h > 0)
        p.scaleY = int(std::lround(pressScaleY * (1 - (box.y - press.y) / press.h)));
    else if (movesBottom(mode) && press.h > 0)
        p.scaleY = int(std::lround(pressScaleY * (1 + (box.bottom() - press.bottom()) / press.h)));
    // Only drags that move the top-left corner write a position; right and bottom drags leave it
    // as it was in the record.
    if (movesLeft(mode) || mode == Drag_Move)
        p.posX = int(std::lround(box.x * 1000));
    if (movesTop(mode) || mode == Drag_Move)
        p.posY = int(std::lround(box.y * 1000));
    p.positionChanged = movesLeft(mode) || movesTop(mode) || mode == Drag_Move;
    // Relies on the resizing modes being numbered without a gap from Drag_TopLeft to Drag_Bottom,
    // with Drag_None and Drag_Move outside.
    p.scaleChanged = mode >= Drag_TopLeft && mode <= Drag_Bottom;
    return p;
}

} // namespace editor
