/*
 * Checks two small dialogs, an about box and a waiting box, against pictures the test puts in the
 * resource folder itself. Each test writes its background first and builds the dialog afterwards,
 * so the expected size can be compared with the known picture size. Child widgets are reached by
 * object name, which ties these tests to those names.
 */
#include "foundation/widgets/about_dialog.h"
#include "foundation/widgets/waiting_dialog.h"

#include "support/boxes.h"
#include "support/pictures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QFile>
#include <QLabel>
#include <QMovie>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

TEST(AboutBox, TakesItsPictureSizeAndClosesFromEitherArea)
{
    resourcePlain(QStringLiteral("/image/bg_about.png"), 400, 340);
    // A fresh box for each button, since the click hides the one it was made on.
    for (const char* button : {"m_btnOk", "m_btnClose"}) {
        QAboutDlg about;
        EXPECT_EQ(about.size(), QSize(400, 340));
        EXPECT_EQ(about.findChild<QWidget*>(QStringLiteral("m_btnClose"))->pos(), QPoint(515, 2));
        EXPECT_EQ(about.findChild<QWidget*>(QStringLiteral("m_btnOk"))->pos(), QPoint(220, 295));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("m_productsName"))->text(),
                  QStringLiteral("Calvenor"));
        about.show();
        clickChild(&about, QLatin1String(button));
        EXPECT_FALSE(about.isVisible()) << button;
    }
}

TEST(AboutBox, LinksTheBrandSiteOnlyWhenOneIsSet)
{
    QAboutDlg plain;
    // A child of a window that is not shown is never visible, so without this call the next check
    // would pass whatever the label does.
    plain.show();
    EXPECT_FALSE(plain.findChild<QLabel*>(QStringLiteral("m_homeAddress"))->isVisible());
    QAboutDlg linked(nullptr, QStringLiteral("https://brand.example/?a=1&b=2"));
    linked.show();
    auto* address = linked.findChild<QLabel*>(QStringLiteral("m_homeAddress"));
    EXPECT_TRUE(address->isVisible());
    EXPECT_TRUE(address->openExternalLinks());
    // The ampersand of the address has to appear as &amp; inside the href, because the label's
    // text is markup.
    EXPECT_TRUE(
        address->text().contains(QLatin1String("href=\"https://brand.example/?a=1&amp;b=2\"")));
}

TEST(WaitingBox, PlaysItsAnimationOrShowsAnEmptyLabel)
{
    resourcePlain(QStringLiteral("/image/bg_onoff_waiting.png"), 128, 128);
    {
        QWaitingDlg waiting;
        EXPECT_EQ(waiting.size(), QSize(128, 128));
        EXPECT_EQ(waiting.imageLabel()->movie(), waiting.movie());
        EXPECT_EQ(waiting.movie()->state(), QMovie::Running);
    }
    // Removed only after the first box has left its scope, and before the second is built, which
    // then finds no animation. Its movie object must still exist, and the label keeps the 128 by
    // 128 size.
    QFile::remove(resourceFolder() + QStringLiteral("/image/button_onoff_waiting.gif"));
    QWaitingDlg missing;
    EXPECT_EQ(missing.imageLabel()->size(), QSize(128, 128));
    EXPECT_NE(missing.movie()->state(), QMovie::Running);
}

} // namespace
