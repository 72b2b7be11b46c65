/*
 * Checks a dialog and a panel that paint a background picture, and the arithmetic of a fade. The
 * dialog takes its size from the file it is given but paints the file of the same name under
 * Resources, so the tests put different pictures in the two places. Both widgets can be dragged
 * once this is switched on, yet they follow the mouse differently: the dialog keeps its distance
 * to the cursor, the panel jumps to it.
 */
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/fade_step.h"
#include "foundation/widgets/image_dialog.h"
#include "foundation/widgets/image_widget.h"

#include "support/pictures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

TEST(ImageDialog, TakesTheSizeOfItsPictureAndPaintsTheOneUnderResources)
{
    const QString inResources =
        resourcePlain(QStringLiteral("/images/test/dialog_bg.png"), 450, 180, QColor(10, 20, 30));
    // The same name elsewhere, with another size and colour: it sizes the dialog, but
    // what shows is the picture under the Resources folder.
    const QString elsewhere =
        plainPicture(QStringLiteral("images/test/dialog_bg.png"), 200, 100, Qt::white);

    QImageDialog dialog;
    ASSERT_TRUE(dialog.SetImageBackgroud(inResources));
    EXPECT_EQ(dialog.size(), QSize(450, 180));
    // The stored path leaves out the Resources folder, which is how the file elsewhere can lead to
    // the same picture.
    EXPECT_EQ(dialog.backgroundPath(), QStringLiteral("/images/test/dialog_bg.png"));
    EXPECT_EQ(rendered(dialog).pixelColor(225, 90), QColor(10, 20, 30));

    dialog.SetImageBackgroud(elsewhere);
    EXPECT_EQ(dialog.size(), QSize(200, 100));
    EXPECT_EQ(rendered(dialog).pixelColor(100, 50), QColor(10, 20, 30));

    // The result does not tell whether the picture loaded: a missing file still gives true, stores
    // the path and shrinks the dialog to nothing.
    EXPECT_TRUE(dialog.SetImageBackgroud(QStringLiteral("/nowhere/bg.png")));
    EXPECT_EQ(dialog.size(), QSize(0, 0));
    EXPECT_EQ(dialog.backgroundPath(), QStringLiteral("/nowhere/bg.png"));
}

TEST(ImageDialog, DragsOnlyByTheBandBelowItsTopEdge)
{
    // Rows 1 to 36 belong to the band, so 0 and 37 are the first ones outside it.
    for (int y = 0; y <= 40; ++y)
        EXPECT_EQ(inDialogDragBand(y), y >= 1 && y <= 36) << y;

    QImageDialog dialog(nullptr, Qt::FramelessWindowHint);
    dialog.SetImageBackgroud(resourcePlain(QStringLiteral("/images/test/drag.png"), 300, 200));
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Moves the mouse by (30, 20) from row y and returns how far the dialog went. The global point
    // is worked out before the dialog moves, since mapToGlobal would give another one afterwards.
    const auto drag = [&](int y) {
        const QPoint start = dialog.pos();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(QPoint(80, y + 20)),
                         QPointF(dialog.mapToGlobal(QPoint(80, y + 20))), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(&dialog, &move);
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(80, y + 20));
        return dialog.pos() - start;
    };
    EXPECT_EQ(drag(10), QPoint(0, 0)) << "dragging is off by default";
    dialog.setCanGrad(true);
    EXPECT_EQ(drag(10), QPoint(30, 20));
    EXPECT_EQ(drag(37), QPoint(0, 0));
}

TEST(ImageDialog, FadeStepsTakeATenthEachAndEndBelowATenth)
{
    // The step from full opacity also sets the pace, 200 ms; the one from 0.5 gives 0 for it.
    const FadeStep first = fadeStep(1.0, false);
    EXPECT_EQ(first.restartIntervalMs, 200);
    EXPECT_DOUBLE_EQ(first.opacity, 0.9);
    EXPECT_FALSE(first.finished);

    const FadeStep middle = fadeStep(0.5, true);
    EXPECT_EQ(middle.restartIntervalMs, 0);
    EXPECT_TRUE(middle.setOpacity);

    const FadeStep lastOfDialog = fadeStep(0.05, false);
    EXPECT_TRUE(lastOfDialog.finished);
    EXPECT_TRUE(lastOfDialog.setOpacity);
    EXPECT_DOUBLE_EQ(lastOfDialog.opacity, 0.0);

    // The flag marks a box that closes at the end. Its last step must leave the opacity alone,
    // while a dialog without the flag goes to 0.
    const FadeStep lastOfBox = fadeStep(0.05, true);
    EXPECT_TRUE(lastOfBox.finished);
    EXPECT_FALSE(lastOfBox.setOpacity) << "a box that closes keeps its low opacity";
}

TEST(ImageDialog, TheSingleDialogIsMadeOnce)
{
    QWidget first;
    QWidget second;
    QImageDialog* single = QImageDialog::GetSingle(&first);
    EXPECT_EQ(QImageDialog::GetSingle(&second), single);
    // The parent of the first call stays the owner, and the second call's argument changes
    // nothing. The dialog is therefore destroyed together with first.
    EXPECT_EQ(single->parentWidget(), &first);
}

TEST(ImageWidget, ScalesItsPictureAndTakesItsSizeOnlyWhenAsked)
{
    const QString picture = plainPicture(QStringLiteral("panel.png"), 120, 60, QColor(1, 2, 3));
    QImageWidget panel;
    panel.resize(300, 100);
    panel.SetImageBackgroud(picture, false);
    EXPECT_EQ(panel.size(), QSize(300, 100));
    // This point lies outside the picture's own 120 x 60, so it has the colour only if the picture
    // was stretched.
    EXPECT_EQ(rendered(panel).pixelColor(290, 90), QColor(1, 2, 3));
    panel.SetImageBackgroud(picture, true);
    EXPECT_EQ(panel.size(), QSize(120, 60));
}

TEST(ImageWidget, GrabbedPanelPutsItsCornerUnderTheCursor)
{
    QWidget parent;
    parent.resize(400, 400);
    QImageWidget panel(&parent);
    panel.setGeometry(10, 10, 50, 50);
    parent.show();
    const auto moveTo = [&](QPoint global) {
        QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(panel.mapFromGlobal(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&panel, &move);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(5, 5));
    };
    moveTo(QPoint(200, 150));
    EXPECT_EQ(panel.pos(), QPoint(10, 10)) << "grab is off by default";
    panel.SetGrabEnable(true);
    moveTo(QPoint(200, 150));
    // The panel was pressed at (5, 5), but that offset is not kept: its top left corner lands on
    // the cursor's point.
    EXPECT_EQ(panel.pos(), QPoint(200, 150));
}

} // namespace
