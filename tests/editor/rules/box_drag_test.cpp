#include "editor/box_drag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace editor;

const QRect kVideo(0, 0, 400, 300);

TEST(BoxHitTest, ZonesAndTolerances)
{
    // A crop rectangle (0.25, 0.25, 0.5, 0.5): left 100, top 75, right 300, bottom 225.
    const PixelEdges e = cropEdges({0.25, 0.25, 0.5, 0.5}, kVideo);
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.right, 300);
    struct Case
    {
        int x, y, mode;
    } cases[] = {
        {102, 150, Drag_Left},        {103, 150, Drag_Move},       {98, 150, Drag_Left},
        {100, 75, Drag_TopLeft},      {100, 225, Drag_BottomLeft}, {300, 77, Drag_TopRight},
        {301, 224, Drag_BottomRight}, {299, 150, Drag_Right},      {200, 73, Drag_Top},
        {200, 227, Drag_Bottom},      {200, 228, Drag_None},       {97, 150, Drag_None},
        {100, 70, Drag_None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTest(e, 400, c.x, c.y), c.mode) << c.x << "," << c.y;
    EXPECT_EQ(dragCursor(Drag_Left), Qt::SizeHorCursor);
    EXPECT_EQ(dragCursor(Drag_TopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(dragCursor(Drag_BottomLeft), Qt::SizeBDiagCursor);
    EXPECT_EQ(dragCursor(Drag_Move), Qt::SizeAllCursor);

    // Touching the frame's left side, the left edge is grabbed 4 px inside.
    const PixelEdges atEdge = cropEdges({0, 0.25, 0.5, 0.5}, kVideo);
    EXPECT_EQ(hitTest(atEdge, 400, 4, 150), Drag_Left);
    EXPECT_EQ(hitTest(atEdge, 400, 5, 150), Drag_Move);
}

TEST(BoxDrag, EdgesStayInTheFrameAndApart)
{
    const FrameBox press{0.25, 0.25, 0.5, 0.5};
    // The left edge dragged past the frame stops at 0; past the right edge it stays
    // the smallest side away.
    FrameBox b = dragBox(Drag_Left, press, -0.5, 0);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.w, 0.75);
    b = dragBox(Drag_Left, press, 0.9, 0);
    EXPECT_NEAR(b.w, kSmallestSide, 1e-12);
    EXPECT_NEAR(b.right(), 0.75, 1e-12);
    b = dragBox(Drag_BottomRight, press, 0.6, 0.1);
    EXPECT_DOUBLE_EQ(b.right(), 1);
    EXPECT_DOUBLE_EQ(b.bottom(), 0.85);
    EXPECT_DOUBLE_EQ(b.x, 0.25);
    // The whole box slides, held inside; the whole frame cannot move.
    b = dragBox(Drag_Move, press, 0.4, -0.4);
    EXPECT_DOUBLE_EQ(b.x, 0.5);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.w, 0.5);
    b = dragBox(Drag_Move, {0, 0, 1, 1}, 0.2, 0.3);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, 0);
}

TEST(BoxDrag, ProportionLockKeepsTheShapeInsideTheFrame)
{
    // The whole frame's right edge dragged to the middle: the height follows.
    const FrameBox whole{0, 0, 1, 1};
    FrameBox b = lockProportion(Drag_Right, whole, dragBox(Drag_Right, whole, -0.5, 0));
    EXPECT_DOUBLE_EQ(b.w, 0.5);
    EXPECT_DOUBLE_EQ(b.h, 0.5);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, 0);

    const FrameBox press{0.2, 0.2, 0.4, 0.2}; // 2:1
    struct Case
    {
        int mode;
        double dX, dY;
    } cases[] = {{Drag_TopLeft, -0.1, 0.05}, {Drag_BottomLeft, -0.3, 0.0},
                 {Drag_TopRight, 0.3, 0.0},  {Drag_BottomRight, 0.05, 0.5},
                 {Drag_Top, 0, -0.15},       {Drag_Bottom, 0, 0.7},
                 {Drag_Left, -0.15, 0},      {Drag_Right, 0.35, 0}};
    for (const Case& c : cases) {
        const FrameBox locked = lockProportion(c.mode, press, dragBox(c.mode, press, c.dX, c.dY));
        EXPECT_NEAR(locked.w / locked.h, 2.0, 1e-9) << c.mode;
        EXPECT_GE(locked.x, -1e-12) << c.mode;
        EXPECT_GE(locked.y, -1e-12) << c.mode;
        EXPECT_LE(locked.right(), 1 + 1e-12) << c.mode;
        EXPECT_LE(locked.bottom(), 1 + 1e-12) << c.mode;
    }
    EXPECT_DOUBLE_EQ(lockProportion(Drag_Move, press, {0.5, 0.5, 0.1, 0.3}).h, 0.3);
}

TEST(WatermarkDrag, ScalesAndPositions)
{
    const FrameBox press{0.1, 0.1, 0.2, 0.1};
    const WatermarkPlacement start{100, 100, 100, 100, false, false};
    // The right edge by 0.1 of the frame: 150 %, the position stays, only the scale moves.
    WatermarkPlacement p =
        watermarkPlacement(Drag_Right, press, dragBox(Drag_Right, press, 0.1, 0), 100, 100, start);
    EXPECT_EQ(p.scaleX, 150);
    EXPECT_EQ(p.scaleY, 100);
    EXPECT_EQ(p.posX, 100);
    EXPECT_FALSE(p.positionChanged);
    EXPECT_TRUE(p.scaleChanged);
    // The left edge past the right: the smallest side, its scale rounded.
    p = watermarkPlacement(Drag_Left, press, dragBox(Drag_Left, press, 0.5, 0), 100, 100, start);
    EXPECT_EQ(p.scaleX, int(std::lround(100 * kSmallestSide / 0.2)));
    EXPECT_EQ(p.posX, 280);
    EXPECT_TRUE(p.positionChanged);
    // Moved by its inside: the position only.
    p = watermarkPlacement(Drag_Move, press, dragBox(Drag_Move, press, 0.25, 0.5), 80, 90, start);
    EXPECT_EQ(p.posX, 350);
    EXPECT_EQ(p.posY, 600);
    EXPECT_EQ(p.scaleX, 100);
    EXPECT_FALSE(p.scaleChanged);
}

TEST(WatermarkEdges, ThousandthsOfTheVideoRectangle)
{
    const PixelEdges e = watermarkEdges(500, 250, 0.25, 0.1, QRect(10, 20, 400, 300));
    EXPECT_EQ(e.left, 210);
    EXPECT_EQ(e.top, 95);
    EXPECT_EQ(e.right, 310);
    EXPECT_EQ(e.bottom, 125);
}

} // namespace
