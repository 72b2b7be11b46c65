// The computer view: the start view, listing, history, the menu and sorting.
#include "library/library_computer_widget.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library_fixture.h"
#include "playback/music/song_player_widget.h"
#include "support/test_environment.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <cstdlib>

using namespace ombrix::test;

// Follows the history as a list with a position in it. Back and forward move the position and send
// emitShowDir for the folder reached; opening a folder cuts off what lies ahead and appends the
// new one.
TEST_F(LibraryTest, TheComputerViewStartsAtTheHomeFolderAndWalksItsHistory)
{
    QLibraryComputerWidget view;
    ASSERT_EQ(view.grid()->count(), 1);
    EXPECT_EQ(view.grid()->tileAt(0)->GetIconName(), QFileInfo(homeFolder()).fileName());
    // With no folder opened yet, both steps must do nothing and add no entry.
    view.SlotBackToThePreDir();
    view.SlotGoToTheNextDir();
    EXPECT_TRUE(view.history().isEmpty());
    // Sorting the start view keeps its tile.
    view.sortTiles(SortKey::Size);
    EXPECT_EQ(drawnNames(view.grid()).size(), 1);

    const QString home = freshFolder(QStringLiteral("walk"));
    const QString a = home + QStringLiteral("/A"), b = a + QStringLiteral("/B"),
                  k = a + QStringLiteral("/K");
    QDir().mkpath(b);
    QDir().mkpath(k);
    // Attached after the start view is checked, so its count covers just the folders shown from
    // here on.
    QSignalSpy shown(&view, &QLibraryComputerWidget::emitShowDir);
    view.SlotOpenFolder(home);
    view.SlotOpenFolder(a);
    view.SlotOpenFolder(b);
    view.SlotGoToTheNextDir(); // nothing ahead
    // Three folders opened give three signals; the step forward from the last one adds none.
    EXPECT_EQ(shown.size(), 3);
    view.SlotBackToThePreDir();
    EXPECT_EQ(shown.last().at(0).toString(), a);
    view.SlotBackToThePreDir();
    EXPECT_EQ(shown.last().at(0).toString(), home);
    view.SlotBackToThePreDir();
    // Three opened plus two steps back make five. The third step back was made at the first entry
    // and sent nothing.
    EXPECT_EQ(shown.size(), 5);
    view.SlotGoToTheNextDir();
    view.SlotGoToTheNextDir();
    // From the first folder, two steps forward pass A and end at B, so going back had not dropped
    // them.
    EXPECT_EQ(shown.last().at(0).toString(), b);
    view.SlotBackToThePreDir();
    // Opening K from A drops B from the history.
    view.SlotOpenFolder(k);
    EXPECT_EQ(view.history(), (QStringList{home, a, k}));
    // K is now the end of the list, so this step leaves K's signal as the last one.
    view.SlotGoToTheNextDir();
    EXPECT_EQ(shown.last().at(0).toString(), k);
    view.SlotBackToThePreDir();
    EXPECT_EQ(shown.last().at(0).toString(), a);

    // A folder that cannot be listed is an empty view, still in the history.
    view.SlotOpenFolder(home + QStringLiteral("/gone"));
    EXPECT_EQ(view.grid()->count(), 0);
    EXPECT_EQ(view.history().last(), home + QStringLiteral("/gone"));
}

// One folder holds each kind of entry: a plain folder, a folder with a suffix, a video, a song
// with a capital suffix, a name that counts as both kinds, and a text file, which gets no tile.
TEST_F(LibraryTest, AFolderListsFoldersAndPlayableFilesInNameOrderAndSortsByType)
{
    QLibraryComputerWidget view;
    const QString folder = freshFolder(QStringLiteral("listing"));
    QDir().mkpath(folder + QStringLiteral("/Sub"));
    QDir().mkpath(folder + QStringLiteral("/Photos.library"));
    placeVideo(folder + QStringLiteral("/clip.mov"));
    placeSong(folder + QStringLiteral("/song.MP3"));
    placeSong(folder + QStringLiteral("/both.wma"));
    placeFile(folder + QStringLiteral("/readme.txt"));
    view.SlotOpenFolder(folder);

    EXPECT_EQ(drawnNames(view.grid()),
              (QStringList{QStringLiteral("Photos.library"), QStringLiteral("Sub"),
                           QStringLiteral("both.wma"), QStringLiteral("clip.mov"),
                           QStringLiteral("song.MP3")}));
    // The type keys stand in listing order, one for each tile. A folder whose name has a suffix is
    // keyed by that suffix and a plain one by "folder", while the letters of "MP3" keep their
    // case.
    EXPECT_EQ(view.sortKeys().types,
              (QStringList{QStringLiteral("library"), QStringLiteral("folder"),
                           QStringLiteral("wma"), QStringLiteral("mov"), QStringLiteral("MP3")}));
    // A name that both tests take is music; the video has its picture.
    EXPECT_TRUE(view.grid()->tileAt(2)->GetIsMusicIcon());
    // The two are both.wma and song.MP3.
    EXPECT_EQ(view.musicRecords().size(), 2);
    // Read straight after the folder was opened, with no wait, so the picture has to be there when
    // SlotOpenFolder returns.
    EXPECT_FALSE(view.grid()->tileAt(3)->picture().isNull());

    // Types are compared without regard to case: folder, library, mov, MP3, wma. With case, "MP3"
    // would come ahead of "folder". Folders get no place of their own here, their type decides.
    view.sortTiles(SortKey::Type);
    EXPECT_EQ(drawnNames(view.grid()),
              (QStringList{QStringLiteral("Sub"), QStringLiteral("Photos.library"),
                           QStringLiteral("clip.mov"), QStringLiteral("song.MP3"),
                           QStringLiteral("both.wma")}));
    // Folders come first in a Length sort, in listing order.
    view.sortTiles(SortKey::Length);
    // Just the folders' places are checked, because the video and the songs are all about two
    // seconds long.
    EXPECT_EQ(drawnNames(view.grid()).mid(0, 2),
              (QStringList{QStringLiteral("Photos.library"), QStringLiteral("Sub")}));
    EXPECT_TRUE(view.sortMenu()->keyAction(SortKey::Length)->isChecked());

    // Capital letters in the search text still find the lower-case suffix, and the folders that do
    // not match go too.
    view.Searchfile(QStringLiteral("MOV"));
    EXPECT_EQ(drawnNames(view.grid()), QStringList{QStringLiteral("clip.mov")});
}

TEST_F(LibraryTest, ComputerTilesOfferPlayOnlyForMediaAndFoldersOpenOnADoubleClick)
{
    QLibraryComputerWidget view;
    const QString folder = freshFolder(QStringLiteral("clicks"));
    QDir().mkpath(folder + QStringLiteral("/Inner"));
    placeVideo(folder + QStringLiteral("/clip.mp4"));
    view.SlotOpenFolder(folder);
    QVideoIconWidget* inner = view.grid()->tileAt(0);
    QVideoIconWidget* clip = view.grid()->tileAt(1);

    press(clip);
    EXPECT_FALSE(clip->deleteButtonShown());
    EXPECT_EQ(view.currentIcon(), clip);
    // A right press also makes the tile current, and Play is set for the tile pressed: enabled for
    // the clip, disabled for the folder.
    press(clip, Qt::RightButton);
    EXPECT_TRUE(view.playAction()->isEnabled());
    press(inner, Qt::RightButton);
    EXPECT_FALSE(view.playAction()->isEnabled());
    view.contextMenu()->hide();
    for (QAction* action : view.contextMenu()->actions()) {
        if (action->text() == QLatin1String("Delete") ||
            action->text() == QLatin1String("Location")) {
            EXPECT_FALSE(action->isEnabled());
        }
    }

    // A folder tile sends the same signal as a media tile; it is the view that answers by opening
    // the folder instead of playing it.
    QSignalSpy played(inner, &QVideoIconWidget::emitIconWasPlayed);
    QTest::mouseDClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_EQ(played.size(), 1);
    EXPECT_EQ(view.history().last(), folder + QStringLiteral("/Inner"));
    // Inner holds nothing, so the grid is empty. The tile pointers taken above belong to the
    // former listing and are not used from here on.
    EXPECT_EQ(view.grid()->count(), 0);
}

TEST_F(LibraryTest, ASongPlayedFromAFolderHasItsNeighboursForNextAndPrevious)
{
    // SDL is told to use a driver that does not exist, so no sound is opened. The test asks which
    // song is current, which must not depend on hearing it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    QLibraryComputerWidget view;
    const QString folder = freshFolder(QStringLiteral("songs"));
    QDir().mkpath(folder + QStringLiteral("/Albums"));
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        placeSong(folder + QLatin1Char('/') + QLatin1String(name));
    view.SlotOpenFolder(folder);
    // The folder Albums and three songs: index 2 is therefore b.mp3.
    ASSERT_EQ(view.grid()->count(), 4);
    QVideoIconWidget* second = view.grid()->tileAt(2);
    ASSERT_TRUE(second->GetIsMusicIcon());
    ASSERT_EQ(second->GetMusicInfo()->fileName, QStringLiteral("b.mp3"));
    // SlotOnMenuPlay plays the current tile, so the tile is pressed first.
    press(second);
    view.SlotOnMenuPlay();

    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    ASSERT_NE(panel->current(), nullptr);
    EXPECT_EQ(panel->current()->fileName, QStringLiteral("b.mp3"));
    QWidget* next = panel->findChild<QWidget*>(QStringLiteral("m_btnNextMusic"));
    QWidget* previous = panel->findChild<QWidget*>(QStringLiteral("m_btnPreMusic"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(panel->current()->fileName, QStringLiteral("c.mp3"));
    // Next has moved the panel to c.mp3; b.mp3 is played again so that Previous starts from it.
    press(second);
    view.SlotOnMenuPlay();
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(panel->current()->fileName, QStringLiteral("a.mp3"));
    // Sorted the other way, the neighbours are those drawn beside it.
    view.sortMenu()->directionAction(false)->trigger();
    view.sortMenu()->keyAction(SortKey::Name)->trigger();
    // This sort mixes folders with files and ignores case. Ascending it is a.mp3, Albums, b.mp3,
    // c.mp3, since the dot comes before the "l"; here it is reversed.
    ASSERT_EQ(drawnNames(view.grid()).join(QLatin1Char(' ')).toStdString(),
              "c.mp3 b.mp3 Albums a.mp3");
    doubleClick(second);
    EXPECT_EQ(panel->current()->fileName, QStringLiteral("b.mp3"));
    QTest::mouseClick(next, Qt::LeftButton);
    // The tile drawn after b.mp3 is the folder Albums. Next passes over it and reaches a.mp3.
    EXPECT_EQ(panel->current()->fileName, QStringLiteral("a.mp3"));
    panel->SlotOnBtnClose();
}
