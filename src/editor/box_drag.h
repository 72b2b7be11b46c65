// The arithmetic of the three boxes dragged on the preview (the crop rectangle and the
// two watermark boxes): their pixel edges, the hit test with its zones and cursors, how
// a drag moves the edges inside the frame, the proportion lock of pan and scan, and the
// scales and positions that a watermark drag writes back.
#pragma once

#include <QRect>
#include <Qt>

namespace editor {

// A box as fractions 0..1 of the frame: top-left corner, width and height.
struct FrameBox
{
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

enum DragMode {
    Drag_None = 0,
    Drag_TopLeft = 1,
    Drag_BottomLeft = 2,
    Drag_Left = 3,
    Drag_TopRight = 4,
    Drag_BottomRight = 5,
    Drag_Right = 6,
    Drag_Top = 7,
    Drag_Bottom = 8,
    Drag_Move = 9,
};

struct PixelEdges
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The smallest side a drag leaves, as a fraction of the frame.
constexpr double kSmallestSide = 0.02;
// A box this thin or thinner is never grabbed.
constexpr double kNothingToGrab = 0.0001;

// The video rectangle's own width and height, counted as its pixels.
int videoWidth(const QRect& video);
int videoHeight(const QRect& video);

PixelEdges cropEdges(const FrameBox& box, const QRect& video);
// A watermark placed by thousandths of the frame, sized by the engine's measure.
PixelEdges watermarkEdges(int posX, int posY, double width, double height, const QRect& video);

// The zone of `edges` under the pointer, Drag_None for none. The horizontal tolerance
// widens where the box touches the frame's left or right side.
int hitTest(const PixelEdges& edges, int videoWidth, int mx, int my);
Qt::CursorShape dragCursor(int mode);

bool movesLeft(int mode);
bool movesRight(int mode);
bool movesTop(int mode);
bool movesBottom(int mode);

// The box that dragging zone `mode` of `press` by (dX, dY) fractions leaves, held in
// the frame and never thinner than kSmallestSide.
FrameBox dragBox(int mode, const FrameBox& press, double dX, double dY);

// `box`, the result of a drag of zone `mode`, brought back to the proportions of
// `press` without leaving the frame.
FrameBox lockProportion(int mode, const FrameBox& press, FrameBox box);

struct WatermarkPlacement
{
    int posX = 0, posY = 0;     // thousandths
    int scaleX = 0, scaleY = 0; // percent
    bool positionChanged = false;
    bool scaleChanged = false;
};

// What a drag of zone `mode` from `press` (scaled `pressScaleX` x `pressScaleY`) to
// `box` writes into a watermark record that held `current`.
WatermarkPlacement watermarkPlacement(int mode, const FrameBox& press, const FrameBox& box,
                                      double pressScaleX, double pressScaleY,
                                      const WatermarkPlacement& current);

} // namespace editor
