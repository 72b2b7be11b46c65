/*
 * Checks a slider with two handles, through the widget itself and through the plain functions that
 * work out its positions. The widget tests share a fixture whose picture widths fix the
 * arithmetic: values run from 0 to 300 px, and the setters place the end handle 10 px to the right
 * of its value. Values go in as percentages, are held in pixels and come back as fractions.
 * Neither end may pass the other, whether a setter, a press or a drag moves it.
 */
#include "foundation/widgets/dual_slider.h"
#include "foundation/widgets/dual_slider_geometry.h"
#include "foundation/widgets/slider_ctrl_btn.h"

#include "support/pictures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

// A 300 px track with 10 px handles: the slider is 320 wide and U is 300.
struct DualSlider : testing::Test
{
    DualSlider()
    {
        range.resize(100, 20);
        range.setBottomImage(plainPicture(QStringLiteral("dual_track.png"), 300, 6));
        range.setTopImage(plainPicture(QStringLiteral("dual_range.png"), 300, 6, Qt::blue));
        range.setStartBtnImage(stripPicture(QStringLiteral("dual_start.png"), 10, 14));
        range.setEndBtnImage(stripPicture(QStringLiteral("dual_end.png"), 10, 14));
        range.setCircle(true);
        range.setCircleLenght(10);
    }
    QDualSlider range;
};

TEST_F(DualSlider, EndsAreSetInPercentAndNeverCross)
{
    // The width is 300 + 2 * 10, and the end handle at full value stands at 300 + 10.
    EXPECT_EQ(range.size(), QSize(320, 20));
    EXPECT_FLOAT_EQ(range.end(), 300);
    EXPECT_EQ(range.endHandle()->x(), 310);

    range.setStartValue(50);
    EXPECT_EQ(range.startHandle()->x(), 150);
    EXPECT_FLOAT_EQ(range.getStartValue(), 0.5f);

    range.setStartValue(0);
    range.setEndValue(60);
    EXPECT_FLOAT_EQ(range.end(), 180);
    EXPECT_EQ(range.endHandle()->x(), 190);
    // 80 percent would be 240, past the end at 60 percent, so the start stops at 180.
    range.setStartValue(80);
    EXPECT_FLOAT_EQ(range.start(), 180) << "held at the end";
    EXPECT_FLOAT_EQ(range.getStartValue(), range.getEndValue());

    range.setStartValue(40);
    // 20 percent would be 60, below the start at 40 percent, so the end stops at 120.
    range.setEndValue(20);
    EXPECT_FLOAT_EQ(range.end(), range.start()) << "held at the start";

    range.setStartValue(0);
    range.setEndValue(100);
    EXPECT_FLOAT_EQ(range.start(), 0);
    EXPECT_FLOAT_EQ(range.end(), 300);
    EXPECT_FLOAT_EQ(range.getValue(), 0);
}

TEST_F(DualSlider, APressBeyondTheEndPutsTheStartAgainstIt)
{
    range.show();
    range.setEndValue(50);
    QSignalSpy started(&range, &QDualSlider::sendProgressValue);
    QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(250, 10));
    ASSERT_EQ(started.count(), 1);
    EXPECT_FLOAT_EQ(range.start(), range.end());
    EXPECT_DOUBLE_EQ(started[0][0].toDouble(), 0.5);
    QTest::mouseRelease(&range, Qt::LeftButton, {}, QPoint(250, 10));

    // The handle's right edge goes to the mouse, so x = 60 - 10 = 50.
    QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_FLOAT_EQ(range.start(), 50) << "its right edge under the mouse";
    EXPECT_EQ(range.startHandle()->x(), 50);
}

TEST_F(DualSlider, DraggingTheEndLeftOfTheStartStopsOnIt)
{
    range.show();
    range.setStartValue(40); // start handle at 120, last column 129
    QSliderCtrlBtn* end = range.endHandle();
    QSignalSpy ended(&range, &QDualSlider::sendEndProgressValue);
    QTest::mousePress(end, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint target = range.mapToGlobal(QPoint(40, 10));
    // Built by hand so that the move carries the held left button and a global position; the local
    // one is in the handle's own coordinates.
    QMouseEvent move(QEvent::MouseMove, QPointF(end->mapFromGlobal(target)), QPointF(target),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(end, &move);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(end->x(), 129);
    EXPECT_FLOAT_EQ(range.end(), range.start());
    QTest::mouseRelease(end, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(DualSlider, WithoutDraggingNothingMoves)
{
    range.show();
    range.setEnabledPull(false);
    QSignalSpy started(&range, &QDualSlider::sendProgressValue);
    QTest::mousePress(&range, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(started.count(), 0);
    EXPECT_FLOAT_EQ(range.start(), 0);
    range.setEnabledPull(true);
    range.setStartValue(30);
    EXPECT_FLOAT_EQ(range.start(), 90);
}

TEST(DualSliderGeometry, EndPressesAndDragsStayRightOfTheStart)
{
    const dualslider::Track t{320, 10, 1000};
    const auto left = dualslider::endForPress(1050, 100, t);
    // 1050 - 1000 = 50 lies left of the start handle, so the end handle stops on its last column,
    // 100 + 10 - 1 = 109. The value is held at 100, where 109 - 10 would give 99.
    EXPECT_EQ(left.handleX, 109);
    EXPECT_FLOAT_EQ(left.end, 100);
    // Nothing limits this one: 1200 - 1000 = 200 for the handle, less its width for the value.
    const auto middle = dualslider::endForPress(1200, 100, t);
    EXPECT_EQ(middle.handleX, 200);
    EXPECT_FLOAT_EQ(middle.end, 190);
    const auto right = dualslider::endForPress(1311, 100, t);
    EXPECT_EQ(right.handleX, 310);
    EXPECT_FLOAT_EQ(right.end, 300);
    EXPECT_EQ(dualslider::endForPress(1310, 100, t, true).handleX, 310) << "a move reaches it";
    EXPECT_EQ(dualslider::endForPress(1309, 100, t, false).handleX, 309);

    EXPECT_FLOAT_EQ(dualslider::startForDrag(1004, 310, t), 0) << "snaps to the start";
    EXPECT_FLOAT_EQ(dualslider::startForDrag(1005, 310, t), 5);
    // An offset of 305 is held to 300, one handle width before the end handle at 310.
    EXPECT_FLOAT_EQ(dualslider::startForDrag(1305, 310, t), 300);
}

} // namespace
