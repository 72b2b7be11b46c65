// The Library page: its start, the tabs with their search texts, the relay from the
// Transfer page, the page's Sort menu and the path label.
#include "foundation/widgets/image_button.h"
#include "library/library_computer_widget.h"
#include "library/library_music_widget.h"
#include "library/library_navigation_widget.h"
#include "library/library_video_widget.h"
#include "library/library_widget.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library_fixture.h"
#include "support/wait.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

using namespace ombrix::test;

namespace {

// Google Test builds a new fixture, and so a new page, for each test. The tests drive the page by
// its buttons, slots and signals and read the result from its views. Scans end later than the call
// that starts them, so a test has to wait before it looks at a grid.
class LibraryPageTest : public LibraryTest
{
protected:
    LibraryPageTest() { page.resize(1000, 476); }
    QLibraryWidget page;

    // The assertion leaves only this helper: a timeout marks the test as failed, but the caller
    // runs on.
    void settleVideos()
    {
        ASSERT_TRUE(waitFor([&] { return !page.videoView()->isProbing(); }));
    }
};

} // namespace

TEST_F(LibraryPageTest, StartsOnTheEmptyVideoTabWithNoCounts)
{
    // The fixture has already built the page when this file is placed. The grids must stay at zero
    // until the click at the end of the test starts a scan.
    placeVideo(videosFolder() + QStringLiteral("/waiting.mp4"));
    EXPECT_EQ(page.tabs()->currentWidget(), page.videoView());
    EXPECT_EQ(page.currentWidgetName(), QStringLiteral("m_videoWidget"));
    EXPECT_EQ(page.videoView()->grid()->count(), 0);
    EXPECT_EQ(page.musicView()->grid()->count(), 0);
    // No navigation button shows as current until one is pressed.
    for (const QImageButton* button :
         {page.navigation()->videoButton(), page.navigation()->musicButton(),
          page.navigation()->computerButton()})
        EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(page.pathLabel()->isHidden());

    page.retrievalButton()->click();
    settleVideos();
    EXPECT_EQ(page.videoView()->grid()->count(), 1);
}

TEST_F(LibraryPageTest, EachTabKeepsItsOwnSearchText)
{
    placeVideo(videosFolder() + QStringLiteral("/abc.mp4"));
    placeVideo(videosFolder() + QStringLiteral("/xyz.mp4"));
    page.videoView()->SlotBeginToRetrievalVideo();
    settleVideos();
    page.searchField()->setText(QStringLiteral("abc"));
    EXPECT_EQ(drawnNames(page.videoView()->grid()), QStringList{QStringLiteral("abc.mp4")});

    // The music tab has had no search yet, so the field must come up empty here, while "abc" is
    // kept for the video tab.
    page.navigation()->SlotOnBtnMusic();
    EXPECT_TRUE(page.searchField()->text().isEmpty());
    page.searchField()->setText(QStringLiteral("tune"));
    // A rescan shows every tile although the field keeps its text; coming back to
    // the tab filters again. The video tab is not on show meanwhile, so nothing of it
    // is drawn: its layout is what there is to look at.
    page.videoView()->SlotBeginToRetrievalVideo();
    settleVideos();
    EXPECT_EQ(page.videoView()->grid()->laidOut().size(), 2);
    page.navigation()->SlotOnBtnVideo();
    EXPECT_EQ(page.searchField()->text(), QStringLiteral("abc"));
    EXPECT_EQ(drawnNames(page.videoView()->grid()), QStringList{QStringLiteral("abc.mp4")});
    page.navigation()->SlotOnBtnMusic();
    EXPECT_EQ(page.searchField()->text(), QStringLiteral("tune"));
    page.navigation()->SlotOnBtnComputer();
    EXPECT_TRUE(page.searchField()->text().isEmpty());
    EXPECT_FALSE(page.pathLabel()->isHidden());
    // The button of the tab on show is the disabled one, and the others can be pressed.
    EXPECT_FALSE(page.navigation()->computerButton()->isEnabled());
    EXPECT_TRUE(page.navigation()->musicButton()->isEnabled());
}

TEST_F(LibraryPageTest, VideosFromTheTransferPageArriveWhateverTabIsShown)
{
    // The file lies outside the videos folder, so no scan could have brought it: a count of 1 can
    // only come from the relay.
    const QString copied =
        placeVideo(freshFolder(QStringLiteral("fromdevice")) + QStringLiteral("/phone.mp4"));
    page.navigation()->SlotOnBtnComputer();
    // Qt signals are public functions, so the test can emit the page's own signal in place of the
    // Transfer page.
    emit page.emitTransferVideoPathList({copied});
    settleVideos();
    ASSERT_EQ(page.videoView()->grid()->count(), 1);
    EXPECT_EQ(page.navigation()->videoButton()->badge(), QString());
    // The arrival must not pull the user away: the computer tab stays on show and the video button
    // gets no badge.
    EXPECT_EQ(page.tabs()->currentWidget(), page.computerView());
}

TEST_F(LibraryPageTest, ThePageSortMenuSortsTheViewOnShowAndTicksItsOwnMenu)
{
    placeSong(musicFolder() + QStringLiteral("/b.mp3"));
    placeSong(musicFolder() + QStringLiteral("/a.mp3"));
    page.navigation()->SlotOnBtnMusic();
    page.retrievalButton()->click();
    // Being idle alone would not prove that both songs have arrived, so the count is part of the
    // condition.
    ASSERT_TRUE(waitFor(
        [&] { return page.musicView()->isIdle() && page.musicView()->grid()->count() == 2; }));

    // The menu opens at its fixed place in the page, whichever button opened it.
    page.show();
    page.sortButton()->click();
    ASSERT_TRUE(waitFor([&] { return page.sortMenu()->isVisible(); }));
    // A popup's position is in screen coordinates, so the place in the page is mapped before the
    // two are compared.
    EXPECT_EQ(page.sortMenu()->pos(), page.mapToGlobal(QPoint(642, 27)));
    page.sortMenu()->hide();

    // The direction is set first, so the key that follows sorts descending at once. Descending and
    // ascending are both checked because the scan's own order could match one of them by chance.
    page.sortMenu()->directionAction(false)->trigger();
    page.sortMenu()->keyAction(SortKey::Name)->trigger();
    EXPECT_EQ(drawnNames(page.musicView()->grid()),
              (QStringList{QStringLiteral("b.mp3"), QStringLiteral("a.mp3")}));
    EXPECT_TRUE(page.musicView()->sortMenu()->keyAction(SortKey::Name)->isChecked());
    EXPECT_FALSE(page.musicView()->sortMenu()->ascending());
    // The video view's menu is its own.
    EXPECT_FALSE(page.videoView()->sortMenu()->tickedKey().has_value());
    // Name is still ticked, so the change of direction alone has to sort the tiles again.
    page.sortMenu()->directionAction(true)->trigger();
    EXPECT_EQ(drawnNames(page.musicView()->grid()),
              (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
}

TEST_F(LibraryPageTest, ThePathLabelDropsLeadingFoldersToFitOnOneLine)
{
    // The label is hidden on the start tab and shows on the computer tab, so that tab is opened
    // first.
    page.navigation()->SlotOnBtnComputer();
    page.SlotShowDir(QStringLiteral("/short/path"));
    EXPECT_EQ(page.pathLabel()->text(), QStringLiteral("/short/path"));
    QString longPath;
    // Builds "/folder0" to "/folder29": 10 names of 8 characters and 20 of 9, 260 in all, too long
    // for the label.
    for (int i = 0; i < 30; ++i)
        longPath += QStringLiteral("/folder%1").arg(i);
    page.SlotShowDir(longPath);
    const QString shown = page.pathLabel()->text();
    // Together the checks pin down the cut: the text is a shorter tail of the path and begins at a
    // slash, so whole folders are dropped from the front.
    EXPECT_TRUE(shown.startsWith(QLatin1Char('/')));
    EXPECT_TRUE(longPath.endsWith(shown));
    EXPECT_LT(shown.size(), longPath.size());
    EXPECT_LE(page.pathLabel()->fontMetrics().horizontalAdvance(shown), page.pathLabel()->width());
}
