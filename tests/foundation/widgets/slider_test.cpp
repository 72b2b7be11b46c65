/*
 * Tests the slider from its arithmetic up to its mouse handling. The geometry functions are
 * checked first with plain numbers; the widget tests then expect the same results after real
 * presses and drags, for example 95 and 0.5 for a press at 100. Widget tests share a fixture that
 * gives the slider 200 px wide pictures, so positions can be compared with those of the geometry
 * tests. Signals are counted with spies, which must be connected before the action they watch.
 */
#include "foundation/widgets/slider_ctrl.h"
#include "foundation/widgets/slider_ctrl_btn.h"
#include "foundation/widgets/slider_geometry.h"

#include "support/messages.h"
#include "support/pictures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

// The kept number is measured in pixels, and keptToValue turns it back into a value: 100 kept of
// 200 px over 0 to 100 gives 50.
TEST(SliderGeometry, ValuesMapOntoTheWholeWidth)
{
    const struct
    {
        float x;
        qint64 min, max;
        int width;
        int position;
        // Differs from position in one situation: a value above the maximum puts the handle at the
        // far end but keeps 0, as with 150 in a range ending at 100.
        float kept;
    } cases[] = {
        {50, 0, 100, 200, 100, 100}, {150, 0, 100, 200, 200, 0},
        {-1, 0, 100, 200, 0, 0},     {100, 0, 100, 200, 200, 200},
        {0, 0, 100, 200, 0, 0},      {0, 0, 0, 200, 0, 0},
        {5, 0, 0, 200, 200, 0},      {3e9f, 0, 6000000000LL, 300, 150, 150},
    };
    // An empty range from 0 to 0 must not divide by zero: 0 stays at the start, while 5 counts as
    // above the maximum and goes to 200. The 6000000000 case needs more than 32 bits.
    for (const auto& c : cases) {
        const auto at = slider::valueToPosition(c.x, c.min, c.max, c.width);
        EXPECT_EQ(at.position, c.position) << c.x;
        EXPECT_FLOAT_EQ(at.kept, c.kept) << c.x;
    }
    EXPECT_FLOAT_EQ(slider::keptToValue(100, 0, 100, 200), 50);
    EXPECT_FLOAT_EQ(slider::keptToValue(150, 0, 6000000000LL, 300), 3e9f);
}

// Three rules for three gestures. A press is centred and refused within half a handle of either
// end; a move is centred and clamped; a drag is taken as the left edge itself and clamped.
TEST(SliderGeometry, PressesAndDragsStayOnTheTrack)
{
    // A 200 px slider at global x 1000 with a 10 px handle.
    const int left = 1000, width = 200, handle = 10;
    EXPECT_FALSE(slider::pressPosition(left + 4, left, width, handle));
    EXPECT_EQ(slider::pressPosition(left + 5, left, width, handle), 0);
    // 100 less half of the 10 px handle is 95. The last possible position is 200 - 10 = 190,
    // reached by a press at 195.
    EXPECT_EQ(slider::pressPosition(left + 100, left, width, handle), 95);
    EXPECT_EQ(slider::pressPosition(left + 195, left, width, handle), 190);
    EXPECT_FALSE(slider::pressPosition(left + 196, left, width, handle));

    EXPECT_EQ(slider::movePosition(left - 50, left, width, handle), 0);
    EXPECT_EQ(slider::movePosition(left + 300, left, width, handle), 190);
    EXPECT_EQ(slider::movePosition(left + 50, left, width, handle), 45);

    EXPECT_EQ(slider::dragPosition(left + 4, left, width, handle), 0) << "snaps to the start";
    // No half handle is subtracted here, unlike in movePosition, where 50 became 45.
    EXPECT_EQ(slider::dragPosition(left + 5, left, width, handle), 5);
    EXPECT_EQ(slider::dragPosition(left + 191, left, width, handle), 190);

    // The run is the width less the handle, so 95 / (200 - 10) is one half.
    EXPECT_DOUBLE_EQ(slider::fraction(95, width, handle), 0.5);
    EXPECT_DOUBLE_EQ(slider::fraction(0, 10, 10), 0.0) << "no run: no division by zero";
}

TEST(SliderGeometry, CapsKeepTheirShapeWhileTheMiddleStretches)
{
    // The track is inset by half a handle at both ends, so it covers x 5 to 195 of the 200. With 7
    // px caps the left one starts at 5 and the right one at 195 - 7 = 188.
    const slider::TrackBox box{200, 10, 1, 4};
    const auto track = slider::trackSlices(box, 50, 7);
    ASSERT_EQ(track.size(), 3);
    EXPECT_EQ(track[0].target, QRect(5, 1, 7, 4));
    EXPECT_EQ(track[1].target, QRect(188, 1, 7, 4));
    // The right cap comes from the end of the 50 px picture: 50 - 7 = 43.
    EXPECT_EQ(track[1].source, QRect(43, 0, 8, 5));
    EXPECT_EQ(track[2].target, QRect(12, 1, 178, 4));
    EXPECT_EQ(track[2].source, QRect(7, 0, 37, 5));

    // The number of slices grows with the filled length: one at 5, two at 10, three at 30. Callers
    // cannot count on a fixed number.
    EXPECT_EQ(slider::fillSlices(box, 50, 7, 5).size(), 1);
    const auto short2 = slider::fillSlices(box, 50, 7, 10);
    ASSERT_EQ(short2.size(), 2);
    // The fill ends at 5 + 10 = 15, which leaves 3 px after the left cap's end at 12; they are
    // taken from the last 3 columns of the picture, from 47 on.
    EXPECT_EQ(short2[1].target, QRect(12, 1, 3, 4));
    EXPECT_EQ(short2[1].source, QRect(47, 0, 4, 5));
    const auto within = slider::fillSlices(box, 50, 7, 30);
    ASSERT_EQ(within.size(), 3);
    EXPECT_EQ(within[1].source, QRect(7, 0, 10, 5));
    // The fill ends at 5 + 30 = 35, so its 7 px right cap starts at 28.
    EXPECT_EQ(within[2].target, QRect(28, 1, 7, 4));
    const auto past = slider::fillSlices(box, 50, 7, 120);
    EXPECT_EQ(past[1].source, QRect(7, 0, 37, 5)) << "the whole middle of the picture";
}

// Gives each test a slider with both pictures but no handle; tests that need a handle set one
// themselves.
struct Slider : testing::Test
{
    void SetUp() override
    {
        slider.setBottomImage(plainPicture(QStringLiteral("track200.png"), 200, 4));
        slider.setTopImage(plainPicture(QStringLiteral("fill200.png"), 200, 4, Qt::blue));
    }
    qSliderCtrl slider;
};

// Setting a value in code moves the slider silently; sendProgressValue is left to the mouse.
// Otherwise a listener that sets the value in reply could trigger itself.
TEST_F(Slider, SetValueMovesWithoutSignalling)
{
    EXPECT_EQ(slider.size(), QSize(200, 7)) << "at least 7 high";
    QSignalSpy moved(&slider, &qSliderCtrl::sendProgressValue);
    slider.setValue(50);
    EXPECT_EQ(slider.position(), 100);
    EXPECT_FLOAT_EQ(slider.getValue(), 50);
    slider.setValue(150);
    EXPECT_EQ(slider.position(), 200);
    EXPECT_FLOAT_EQ(slider.getValue(), 0);
    slider.setValue(-1);
    EXPECT_EQ(slider.position(), 0);
    slider.setValueRange(1000, 2000);
    slider.setValue(1250);
    // (1250 - 1000) / 1000 of 200 px is 50, and getValue then gives the distance from the minimum,
    // 250, not 1250.
    EXPECT_EQ(slider.position(), 50);
    EXPECT_FLOAT_EQ(slider.getValue(), 250);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(Slider, PressCentresTheHandleUnderTheMouseAndReports)
{
    slider.setBtnImage(stripPicture(QStringLiteral("handle.png"), 10, 12));
    ASSERT_NE(slider.handle(), nullptr);
    EXPECT_EQ(slider.handle()->size(), QSize(10, 12));
    // A handle higher than the track is shown whole, also after a change of width.
    EXPECT_TRUE(slider.rect().contains(slider.handle()->geometry()));
    slider.setWidth(200);
    EXPECT_EQ(slider.height(), 12);
    slider.show();
    QSignalSpy moved(&slider, &qSliderCtrl::sendProgressValue);

    // x 3 is less than half of the 10 px handle, so the press is refused and nothing is reported.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(moved.count(), 0) << "within half a handle of the start";
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(3, 3));

    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 3));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved[0][0].toDouble(), 0.5);
    EXPECT_EQ(slider.handle()->x(), 95);
    EXPECT_TRUE(slider.handle()->getMove());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(100, 3));
    EXPECT_FALSE(slider.handle()->getMove());

    slider.setEnabledPull(false);
    // With pulling switched off the press neither reports nor moves, so both the count and the
    // position stay as the earlier press left them.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(150, 3));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(slider.position(), 95);
}

TEST_F(Slider, DraggingTheHandleReportsItsLeftEdge)
{
    slider.setBtnImage(stripPicture(QStringLiteral("handle.png"), 10, 12));
    slider.show();
    QSignalSpy moved(&slider, &qSliderCtrl::sendProgressValue);
    QSliderCtrlBtn* handle = slider.handle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 4));
    // The offset of the press inside the handle is remembered, so that the handle does not jump
    // when the drag begins: 61 - 4 = 57.
    EXPECT_EQ(handle->grabOffset(), 4);
    const QPoint target = slider.mapToGlobal(QPoint(61, 3)); // left edge wanted at 57
    // Built by hand to carry both the held left button and the matching global position.
    QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFromGlobal(target)), QPointF(target),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(slider.position(), 57);
    EXPECT_EQ(handle->x(), 57);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(4, 4));
}

TEST_F(Slider, ADisabledHandleShowsItsFourthFrameAndIgnoresPresses)
{
    slider.setBtnImage(stripPicture(QStringLiteral("handle.png"), 10, 12));
    slider.show();
    QSliderCtrlBtn* handle = slider.handle();
    QSignalSpy pressed(handle, &QSliderCtrlBtn::mousePress);
    handle->setEnabled(false);
    // The middle of the 10 by 12 handle, away from any frame edge.
    EXPECT_EQ(rendered(*handle).pixelColor(5, 6), stripColours()[3]);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(pressed.count(), 0);
}

TEST(SliderWithoutPictures, PaintsNothingAndSaysWhy)
{
    // Must exist before the slider is painted, or the message would not be caught.
    CapturedMessages messages(QStringLiteral("ombrix.widgets"));
    qSliderCtrl bar;
    // Only the track picture is set; without the fill picture nothing at all may be drawn, not
    // even the track.
    bar.setBottomImage(plainPicture(QStringLiteral("only_track.png"), 100, 4));
    const QImage shown = rendered(bar);
    EXPECT_EQ(shown.pixelColor(50, 3).alpha(), 0);
    EXPECT_EQ(messages.count(QStringLiteral("image error!")), 1);
}

TEST(SliderHandle, KeepsItsOwnersValues)
{
    QSliderCtrlBtn marker;
    marker.setAllLenght(400);
    marker.setCurrValue(100);
    // The scale is current over whole length, 100 / 400.
    EXPECT_DOUBLE_EQ(marker.getScaleValue(), 0.25);
    QSliderCtrlBtn partner;
    marker.setPartnerBtn(&partner);
    EXPECT_EQ(marker.getPartnerBtn(), &partner);
    QSignalSpy reset(&marker, &QSliderCtrlBtn::emitResetGeometry);
    marker.ResetGeometry();
    EXPECT_EQ(reset.count(), 1);
}

} // namespace
