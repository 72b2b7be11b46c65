// The DVD page hosts the authoring view and turns its resize requests into the main
// window's height toggles.
#include "shell/creator_widget.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One click on the view's button must reach three places: one signal from the page, the page's
// toggle state and its minimum size. The first click asks for 999 by 666, the second brings back
// 999 by 476.
TEST(CreatorWidget, TheViewsResizeRequestsToggleThePageAndReachTheWindow)
{
    QCreatorWidget page;
    page.resize(1000, 476);
    page.show();
    QWidget* view = page.creatorView()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), page.creatorView());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 476));

    // The spy counts only what is emitted after it is made, so it comes before the first click.
    QSignalSpy changes(&page, &QCreatorWidget::emitSendChangeWindow);
    auto* expand = view->findChild<QAbstractButton*>(QStringLiteral("m_btnExpand"));
    ASSERT_NE(expand, nullptr);
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(page.GetIsChangeWidgetSize());
    EXPECT_EQ(page.minimumSize(), QSize(999, 666));

    page.resize(1000, 666); // as the window grows
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 666));

    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(page.GetIsChangeWidgetSize());
    EXPECT_EQ(page.minimumSize(), QSize(999, 476));
}

TEST(CreatorWidget, ARequestedSizeIsTruncatedAndItsPlaceIgnored)
{
    QCreatorWidget page;
    // Only the rectangle's size counts: 999 by 700 becomes the page's minimum, while the offset
    // 40, 30 must not move the view from the page's corner.
    page.creatorView()->DoResizeView(QRect(40, 30, 999, 700));
    EXPECT_EQ(page.minimumSize(), QSize(999, 700));
    page.resize(999, 700);
    EXPECT_EQ(page.creatorView()->pos(), QPoint(0, 0));
}

} // namespace
