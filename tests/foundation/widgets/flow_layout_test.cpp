/*
 * Checks a layout that fills rows from the left and wraps, first as a plain function over item
 * sizes, then as a QLayout holding real widgets. Both parts use tiles of 100 x 80 with gaps of 10,
 * so the expected positions agree. The function returns the height it needs and, when asked, fills
 * in a rectangle for each item.
 */
#include "foundation/widgets/flow_geometry.h"
#include "foundation/widgets/flow_layout.h"

#include <QPointer>
#include <QWidget>
#include <QWidgetItem>

#include <gtest/gtest.h>

namespace {

QVector<FlowItem> tiles(int count, QSize size = {100, 80}, int gap = 10)
{
    return QVector<FlowItem>(count, FlowItem{size, gap, gap});
}

TEST(FlowGeometry, WrapsLikeWordsInAParagraph)
{
    QVector<QRect> placed;
    // Two tiles take 100 + 10 + 100 = 210 of the 215 px; the third wraps to y = 80 + 10 = 90, and
    // the height is 90 + 80.
    const int height = flowLayout(tiles(3), QRect(0, 0, 215, 0), {}, false, &placed);
    EXPECT_EQ(placed[0].topLeft(), QPoint(0, 0));
    EXPECT_EQ(placed[1].topLeft(), QPoint(110, 0));
    EXPECT_EQ(placed[2].topLeft(), QPoint(0, 90));
    EXPECT_EQ(height, 170);

    // Only the order of placing is reversed: placed is still indexed by item, so the last item
    // gets the first spot.
    flowLayout(tiles(3), QRect(0, 0, 215, 0), {}, true, &placed);
    EXPECT_EQ(placed[2].topLeft(), QPoint(0, 0)) << "the last added first";
    EXPECT_EQ(placed[0].topLeft(), QPoint(0, 90));

    // An item wider than the area stands alone, at the left, past the edge.
    const QVector<FlowItem> wide = {FlowItem{{100, 80}, 10, 10}, FlowItem{{400, 50}, 10, 10},
                                    FlowItem{{100, 80}, 10, 10}};
    flowLayout(wide, QRect(0, 0, 215, 0), {}, false, &placed);
    EXPECT_EQ(placed[1].topLeft(), QPoint(0, 90));
    // The row of the wide item is 50 high: 90 + 50 + 10 = 150.
    EXPECT_EQ(placed[2].topLeft(), QPoint(0, 150));

    EXPECT_EQ(flowLayout({}, QRect(0, 0, 100, 0), QMargins(3, 4, 5, 6), false), 10)
        << "an empty layout needs its top and bottom margins";
    flowLayout(tiles(2), QRect(10, 20, 300, 0), QMargins(3, 4, 5, 6), false, &placed);
    EXPECT_EQ(placed[0].topLeft(), QPoint(13, 24));
}

TEST(FlowLayout, PlacesItsWidgetsAndOwnsItsItems)
{
    QWidget page;
    auto* flow = new FlowLayout(&page, 0, 10, 10);
    QVector<QWidget*> children;
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QWidget(&page);
        tile->setFixedSize(100, 80);
        flow->addWidget(tile);
        children.append(tile);
    }
    EXPECT_EQ(flow->heightForWidth(215), 170);
    flow->setGeometry(QRect(0, 0, 215, 170));
    EXPECT_EQ(children[2]->pos(), QPoint(0, 90));
    EXPECT_EQ(flow->minimumSize(), QSize(100, 80));
    EXPECT_EQ(flow->sizeHint(), flow->minimumSize());

    EXPECT_EQ(flow->itemAt(3), nullptr);
    EXPECT_EQ(flow->itemAt(-1), nullptr);
    QLayoutItem* taken = flow->takeAt(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(flow->count(), 2);
    // takeAt gives the item away, so the caller deletes it. The tile itself stays alive, as page
    // is its parent.
    delete taken;
}

TEST(FlowLayout, EmptyAndSpacedByTheStyle)
{
    FlowLayout empty(4, 10, 10);
    EXPECT_EQ(empty.takeAt(0), nullptr);
    // An invalid QSize is (-1, -1), hence -1 + 2 * 4 = 7, while the height below counts from 0 and
    // gives 8.
    EXPECT_EQ(empty.minimumSize(), QSize(7, 7)) << "twice the margin, from the invalid size";
    EXPECT_EQ(empty.heightForWidth(100), 8);
    EXPECT_EQ(empty.horizontalSpacing(), 10);

    FlowLayout loose;
    EXPECT_EQ(loose.horizontalSpacing(), -1) << "no parent: no smart spacing";
    QWidget page;
    // A spacing of -1 is looked up in the style of the parent widget, which needs a parent to ask.
    auto* styled = new FlowLayout(&page, -1, -1, -1);
    EXPECT_EQ(styled->horizontalSpacing(),
              page.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &page));
    EXPECT_EQ(styled->verticalSpacing(),
              page.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &page));
}

} // namespace
