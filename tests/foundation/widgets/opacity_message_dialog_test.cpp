/*
 * Checks a box that shows a short text, stays opaque for a second, then fades in steps and closes
 * itself. StartOpacity() starts the countdown, the mouse entering stops it at full opacity, and
 * leaving starts it anew. Two tests follow this on real timers or with events sent by hand, and
 * the last one covers the function that reuses a single box for its messages.
 */
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/opacity_message_dialog.h"

#include "support/pictures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

struct FadingBox : testing::Test
{
    // Runs once before the first test of the suite; the boxes take their sizes from these two
    // pictures.
    static void SetUpTestSuite()
    {
        resourcePlain(QStringLiteral("/image/mess_opacity.png"), 434, 200);
        resourcePlain(QStringLiteral("/image/msg_small_opacity.png"), 300, 60);
    }
};

TEST_F(FadingBox, PlacesItsTextAndCloseButton)
{
    QMessOpacityDlg box;
    EXPECT_EQ(box.size(), QSize(434, 200));
    EXPECT_EQ(box.closeButton()->pos(), QPoint(368, 3));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    box.SetBgImage(resourceFolder() + QStringLiteral("/image/msg_small_opacity.png"));
    EXPECT_EQ(box.size(), QSize(300, 60));
    EXPECT_EQ(box.closeButton()->pos(), QPoint(320, 3));
    box.SetMessText(QStringLiteral("The snapshot was saved."));
    EXPECT_EQ(box.textLabel()->pos(), QPoint(50, 25));
    // The width leaves 50 px free on both sides: 300 - 50 - 50 = 200.
    EXPECT_EQ(box.textLabel()->size(), QSize(200, 40)) << "the text keeps inside the box";
    EXPECT_TRUE(box.textLabel()->wordWrap());
    EXPECT_TRUE(box.okButton()->isHidden());
    box.SetMessText(QStringLiteral("Saved."), 20, 10);
    // The right margin stays at 50 when the text is moved, so the width is 300 - 20 - 50 = 230.
    // Giving a position also brings up the OK button.
    EXPECT_EQ(box.textLabel()->geometry(), QRect(20, 10, 230, 40));
    EXPECT_FALSE(box.okButton()->isHidden());
}

TEST_F(FadingBox, StaysOpaqueASecondThenFadesAndCloses)
{
    QMessOpacityDlg box;
    box.SetMessText(QStringLiteral("The snapshot was saved."));
    box.StartOpacity();
    box.show();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return box.windowOpacity() < 1.0; }, 3000));
    // A little under a second, as timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 950);
    double last = box.windowOpacity();
    // Counts from 1, since the wait above has already seen the first drop.
    int steps = 1;
    ASSERT_TRUE(waitFor(
        [&] {
            // A step takes a tenth, so half of that tells a real step from a rounding difference.
            if (box.windowOpacity() < last - 0.05) {
                last = box.windowOpacity();
                ++steps;
            }
            return !box.isVisible();
        },
        6000));
    // One fewer than the nine drops from 1.0 to 0.1, in case a poll misses one.
    EXPECT_GE(steps, 8);
    EXPECT_LT(box.windowOpacity(), 0.15) << "closed by the last step, still faded";
    EXPECT_GE(clock.elapsed(), 2500);
}

TEST_F(FadingBox, TheMouseHoldsTheFadeAndLeavingStartsItAgain)
{
    QMessOpacityDlg box;
    box.StartOpacity();
    box.show();
    // Lowered by hand, so that the return to 1.0 can be seen without waiting for a fade.
    box.setWindowOpacity(0.5);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&box, &enter);
    EXPECT_DOUBLE_EQ(box.windowOpacity(), 1.0);
    EXPECT_FALSE(box.isFading());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_TRUE(box.isFading());
    EXPECT_DOUBLE_EQ(box.windowOpacity(), 1.0);

    QTest::mouseClick(box.closeButton(), Qt::LeftButton, {}, box.closeButton()->rect().center());
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.isFading());
}

TEST_F(FadingBox, TheSharedBoxRestartsWithTheNewText)
{
    QWidget owner;
    ShowOpacityMessDlg(&owner, QStringLiteral("first"));
    auto* box = owner.findChild<QMessOpacityDlg*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isFading());
    box->setWindowOpacity(0.4);
    // No parent is given here, yet the box made for owner is found and used again. The low opacity
    // set before shows that the second message starts at full strength.
    ShowOpacityMessDlg(nullptr, QStringLiteral("second"));
    EXPECT_EQ(owner.findChildren<QMessOpacityDlg*>().size(), 1);
    EXPECT_EQ(box->textLabel()->text(), QStringLiteral("second"));
    EXPECT_DOUBLE_EQ(box->windowOpacity(), 1.0);
}

} // namespace
