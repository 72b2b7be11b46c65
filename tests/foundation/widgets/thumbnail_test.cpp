/*
 * Tests the thumbnail with its play icon, the file information panel and the scroll bar. As far as
 * layout can be computed without a widget, the geometry functions are checked with plain numbers,
 * and the widgets are then rendered and sampled at pixels chosen from those rectangles. Picture
 * strips hold one frame per state side by side, and their frames have different colours, so one
 * sampled pixel shows which frame was drawn.
 */
#include "foundation/widgets/downed_videoinfo_widget.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/mouse_image_widget.h"
#include "foundation/widgets/scroll_bar.h"
#include "foundation/widgets/thumbnail_geometry.h"

#include "support/pictures.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

TEST(Thumbnail, TheStillAndThePlayIconStandInsideTheFrame)
{
    const ThumbnailBoxes large = thumbnailBoxes({150, 90}, true);
    EXPECT_EQ(large.image, QRect(14, 7, 123, 75));
    // The icon is centred with halves rounded down: (150 - 55) / 2 gives 47 and (90 - 55) / 2
    // gives 17.
    EXPECT_EQ(large.icon, QRect(47, 17, 55, 55));
    const ThumbnailBoxes small = thumbnailBoxes({52, 36}, false);
    EXPECT_EQ(small.image, QRect(6, 3, 40, 30));
    EXPECT_EQ(small.icon, QRect(10, 2, 31, 31));
    EXPECT_EQ(stateSlice({220, 55}, 1), QRect(55, 0, 55, 55));
    // State 3 falls back to the first frame instead of the fourth.
    EXPECT_EQ(stateSlice({220, 55}, 3), QRect(0, 0, 55, 55));
}

TEST(Thumbnail, AStateSliceHoldsOneFrameAndNoColumnOfTheNext)
{
    // Frames of 55 and of 56 columns (a strip whose width is not a multiple of four).
    for (const QSize strip : {QSize(220, 55), QSize(227, 40)}) {
        // Whole division: 227 / 4 is 56, and the 3 columns left over belong to no frame.
        const int frame = strip.width() / 4;
        for (int state = 0; state < 2; ++state) {
            const QRect slice = stateSlice(strip, state);
            EXPECT_EQ(slice.width(), frame);
            // QRect::right() is the last column inside the rectangle, so one more is the next
            // frame's first.
            EXPECT_EQ(slice.right() + 1, stateSlice(strip, state + 1).left());
        }
        EXPECT_LE(stateSlice(strip, 2).right(), 3 * frame - 1);
    }
}

TEST(Thumbnail, AStillKeepsItsShapeAndIsCutEvenlyToTheBox)
{
    struct Case
    {
        QSize image, box;
        // Measured in pixels of the image, not of the box. For 120 by 67 in a 97 by 66 box the
        // full height stays, the width becomes 97 * 67 / 66, about 98, and (120 - 98) / 2 = 11 is
        // cut from the left. An empty image gives an empty part.
        QRect part;
    } cases[] = {
        {{120, 67}, {97, 66}, {11, 0, 98, 67}},    // a wide still loses its sides
        {{97, 66}, {97, 66}, {0, 0, 97, 66}},      // one of the box's own size is whole
        {{60, 100}, {97, 66}, {0, 29, 60, 41}},    // a tall one loses its top and bottom
        {{200, 100}, {100, 50}, {0, 0, 200, 100}}, // the same shape, larger
        {{0, 0}, {97, 66}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coveredPart(c.image, c.box), c.part)
            << c.image.width() << "x" << c.image.height();
}

TEST(Thumbnail, ALeftClickPlaysWhereverTheReleaseIs)
{
    const QImage still = QImage(plainPicture(QStringLiteral("still.png"), 64, 36, Qt::red));
    MouseImageWidget thumb;
    thumb.setAllImage(plainPicture(QStringLiteral("frame.png"), 150, 90, Qt::white), &still,
                      stripPicture(QStringLiteral("play.png"), 55, 55));
    EXPECT_EQ(thumb.size(), QSize(150, 90));
    thumb.show();
    // (20, 10) lies inside the still but left of the icon, which starts at x 47; (75, 45) lies
    // inside the icon.
    EXPECT_EQ(rendered(thumb).pixelColor(20, 10), QColor(Qt::red));
    EXPECT_EQ(rendered(thumb).pixelColor(75, 45), stripColours()[0]);

    QSignalSpy played(&thumb, &MouseImageWidget::emitMouseRelease);
    QTest::mouseClick(&thumb, Qt::RightButton);
    EXPECT_EQ(played.count(), 0);
    QTest::mousePress(&thumb, Qt::LeftButton);
    EXPECT_EQ(thumb.mouseState(), 2);
    QEvent leave(QEvent::Leave);
    // The pointer leaves between press and release, and the release lands far outside the 150 by
    // 90 widget. The click must still count, so neither may cancel it.
    QApplication::sendEvent(&thumb, &leave);
    QTest::mouseRelease(&thumb, Qt::LeftButton, {}, QPoint(400, 400));
    EXPECT_EQ(played.count(), 1);

    thumb.setMAX(false);
    EXPECT_EQ(thumb.size(), QSize(52, 36));
}

TEST(FileInfoPanel, ShowsFormatAndSizeUnderItsCaption)
{
    QDownedVideoinfoWidget panel;
    panel.show();
    auto* caption = panel.findChild<QLabel*>(QStringLiteral("m_labSource"));
    EXPECT_EQ(caption->text(), QStringLiteral("Source File:"));
    panel.setFormat(QStringLiteral("MP4"));
    panel.setSize(QStringLiteral("12.50MB"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("m_size"))->text(),
              QStringLiteral("12.50MB"));
    // The caption has to change even though the panel started with the source text and the flag
    // ends as false.
    panel.setDlgInfoFlag(true);
    panel.setDlgInfoFlag(false);
    EXPECT_EQ(caption->text(), QStringLiteral("Destination File:"));
    panel.setHiddenTop(true);
    // Every label is checked, so a new label that stays visible beside the caption makes this
    // fail. The panel was shown above, without which no label would be visible.
    const QList<QLabel*> labels = panel.findChildren<QLabel*>();
    for (QLabel* label : labels)
        EXPECT_EQ(label->isVisible(), label == caption) << label->objectName().toStdString();
}

TEST(ScrollBar, StepsByTwentyAndPaintsItsHandle)
{
    // Steps stop at the ends: 10 - 20 becomes 0 and 90 + 20 becomes 100.
    EXPECT_EQ(scrollStepUp(10), 0);
    EXPECT_EQ(scrollStepUp(30), 10);
    EXPECT_EQ(scrollStepDown(90, 100), 100);
    EXPECT_EQ(scrollStepDown(70, 100), 90);
    // A page of 100 over a range of 100 takes 100 / (100 + 100) of the 200 px, so the handle is
    // 100 long; at value 50 it starts halfway along the free 100 px.
    EXPECT_EQ(scrollHandle(12, 200, 50, 100, 100), QRect(0, 50, 12, 100));

    ScrollBar bar;
    bar.resize(12, 200);
    bar.setRange(0, 100);
    bar.setPageStep(100);
    bar.setValue(50);
    const QImage shown = rendered(bar);
    // y 40 is above the handle, which runs from 50 to 149, and y 100 is inside it.
    EXPECT_EQ(shown.pixelColor(6, 40), QColor(214, 214, 214));
    EXPECT_EQ(shown.pixelColor(6, 100), QColor(174, 176, 164));

    bar.setImageUpallow(stripPicture(QStringLiteral("up.png"), 12, 12));
    // Set twice on purpose: the second picture must reuse the button, not add another.
    bar.setImageUpallow(stripPicture(QStringLiteral("up.png"), 12, 12));
    EXPECT_EQ(bar.findChildren<QPushButton*>().size(), 1);
    bar.show();
    QTest::mouseClick(bar.upButton(), Qt::LeftButton);
    // One step from 50.
    EXPECT_EQ(bar.value(), 30);
}

} // namespace
