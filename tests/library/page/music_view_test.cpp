// The music view: scan and import read on the worker, a scan while it runs, play in
// the music panel, and delete.
#include "library/cover_files.h"
#include "library/library_music_widget.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library_fixture.h"
#include "playback/music/song_player_widget.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <cstdlib>

using namespace ombrix::test;

namespace {

// Gives each test a music view over an empty Music folder and records the counts it sends. The
// sound settings are made before a test's body runs, hence before a song is played.
class MusicViewTest : public LibraryTest
{
protected:
    MusicViewTest()
    {
        // The panel plays into a file: no sound device is needed.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", qPrintable(scratchFolder() + QStringLiteral("/heard.raw")), 1);
    }

    // Waits for the worker to end. The second wait cannot succeed: it spends its 50 ms so that
    // what the worker sent last can still arrive. A failed ASSERT here leaves settle() and not the
    // test, which is why the tests check the number of records themselves.
    void settle()
    {
        ASSERT_TRUE(waitFor([&] { return view.isIdle(); }, 60000));
        waitFor([] { return false; }, 50);
    }

    QStringList recordNames() const
    {
        QStringList names;
        for (const MusicRecord& record : view.records())
            names.append(record->fileName);
        return names;
    }

    QLibraryMusicWidget view;
    // Declared after the view because it is connected to it while being built.
    QSignalSpy counts{&view, &QLibraryMusicWidget::emitMusicCount};
};

} // namespace

TEST_F(MusicViewTest, AScanListsMusicAtTheTopFirstAndSendsTheCountWithTheTiles)
{
    placeSong(musicFolder() + QStringLiteral("/sub/a.mp3"));
    placeSong(musicFolder() + QStringLiteral("/z.MP3"));
    placeFile(musicFolder() + QStringLiteral("/b.txt"));

    view.SlotBeginToRetrievalMusic();
    // Nothing is sent from within the slot itself; the count comes when the run has ended.
    EXPECT_TRUE(counts.isEmpty());
    settle();
    // By name alone a.mp3 would come first, but z.MP3 lies in the top folder and a.mp3 in a
    // subfolder. The capital suffix counts as music and b.txt does not.
    EXPECT_EQ(recordNames(), (QStringList{QStringLiteral("z.MP3"), QStringLiteral("a.mp3")}));
    // One scan sends one count, so a listener does not see a number that the tiles have yet to
    // reach.
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.last().at(0).toInt(), 2);
    ASSERT_EQ(view.grid()->count(), 2);
    // The generated tone lasts two seconds, and its title tag is "Tone".
    EXPECT_EQ(view.grid()->tileAt(0)->timeLabel()->text(), QStringLiteral("00:02"));
    EXPECT_EQ(view.records()[0]->tagText1, QStringLiteral("Tone"));
    EXPECT_TRUE(view.records()[0]->coverFile.isEmpty());
}

TEST_F(MusicViewTest, SoundWithNoTagsOfAKindTheReaderKnowsShowsItsLength)
{
    // Raw AAC (what a sound-only AAC conversion writes), AC-3 and AU carry no tags that
    // the reader knows: their tiles still show the length that the engine reads.
    const QStringList tone{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=f=440:d=3")};
    QDir().mkpath(musicFolder());
    for (const char* name : {"tone.aac", "tone.ac3", "tone.au"}) {
        const QString path = generatedClip(QString::fromLatin1(name), tone);
        // Copied directly, because placeSong puts the same MP3 at whatever name it is given.
        ASSERT_TRUE(
            QFile::copy(path, musicFolder() + QLatin1Char('/') + QFileInfo(path).fileName()));
    }
    view.SlotBeginToRetrievalMusic();
    settle();
    ASSERT_EQ(view.grid()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(view.records()[i]->fileName.toStdString());
        EXPECT_EQ(view.grid()->tileAt(i)->timeLabel()->text(), QStringLiteral("00:03"));
        // A sample rate above zero shows that the sound itself was read, besides its length.
        EXPECT_GT(view.records()[i]->sampleRate, 0);
    }
}

TEST_F(MusicViewTest, ListChangesDuringARunAreReadAfterItAndNothingIsLost)
{
    const QString folder = freshFolder(QStringLiteral("picked"));
    QStringList picked;
    // The number is padded to two digits, as in "song07.mp3", so that the order by name is also
    // the order by number.
    for (int i = 0; i < 40; ++i)
        picked.append(
            placeSong(folder + QStringLiteral("/song%1.mp3").arg(i, 2, 10, QLatin1Char('0'))));
    placeSong(musicFolder() + QStringLiteral("/scanned.mp3"));

    view.importFiles(picked.mid(0, 20));
    // This import and the scan are asked for without waiting for the first import. The result is 1
    // scanned file plus the 20 of this import, 21 in all; the first 20 are no longer in the list.
    view.importFiles(picked.mid(20));
    view.SlotBeginToRetrievalMusic();
    settle();
    // The scan keeps only the latest import behind the scanned file.
    ASSERT_EQ(view.records().size(), 21);
    EXPECT_EQ(view.records().first()->fileName, QStringLiteral("scanned.mp3"));
    ASSERT_EQ(view.grid()->count(), 21);
    for (int i = 0; i < 21; ++i) {
        // Compares pointers: each tile must hold the very record at its index, not another with
        // the same content.
        EXPECT_EQ(view.grid()->tileAt(i)->GetMusicInfo(), view.records()[i]);
        EXPECT_EQ(view.records()[i]->lengthText, QStringLiteral("00:02")) << i;
    }
    // Only the last count is checked, since earlier runs may have sent counts of their own.
    EXPECT_EQ(counts.last().at(0).toInt(), 21);
}

TEST_F(MusicViewTest, PlayHandsThePanelTheWholeListAndKeepsItsRecordsAlive)
{
    placeSong(musicFolder() + QStringLiteral("/one.mp3"));
    placeSong(musicFolder() + QStringLiteral("/two.mp3"));
    placeSong(musicFolder() + QStringLiteral("/three.mp3"));
    view.SlotBeginToRetrievalMusic();
    settle();
    ASSERT_EQ(view.records().size(), 3);
    // The right press makes the middle song current, which leaves a neighbour on both sides.
    press(view.grid()->tileAt(1), Qt::RightButton);
    view.contextMenu()->hide();
    view.SlotOnMenuPlayMusic();

    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    // A weak pointer watches the record without keeping it alive. A shared one would hold it by
    // itself, and the check after the rescan would prove nothing.
    const std::weak_ptr<QMusicInfo> playing = view.records()[1];
    // Copied now, because the rescan replaces the list it is read from.
    const QString name = view.records()[1]->fileName;
    EXPECT_EQ(panel->current(), view.records()[1].get());
    EXPECT_EQ(panel->currentIndex(), 1);
    // The very first Next and Previous walk on from the song played.
    QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("m_btnNextMusic")), Qt::LeftButton);
    EXPECT_EQ(panel->current(), view.records()[2].get());
    // Starts again from index 1. From index 2, where Next has led, Previous would give the song
    // just played and not the first one.
    view.SlotOnMenuPlayMusic();
    QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("m_btnPreMusic")), Qt::LeftButton);
    EXPECT_EQ(panel->current(), view.records()[0].get());
    // Makes the watched record the panel's current song again before the view lets go of it.
    view.SlotOnMenuPlayMusic();
    // A rescan drops the view's records; the panel's stay alive.
    view.SlotBeginToRetrievalMusic();
    settle();
    // The view has new records by now, so it is no longer the view that keeps this one alive.
    ASSERT_FALSE(playing.expired());
    EXPECT_EQ(playing.lock()->fileName, name);
    panel->SlotOnBtnClose();
}

// The panel's neighbours must follow the tiles as they stand on the screen, both when a song is
// started and when the order changes while it plays.
TEST_F(MusicViewTest, NextAndPreviousWalkTheTilesAsDrawnAfterASortOrASearch)
{
    for (const char* name : {"01.mp3", "02.mp3", "03.mp3", "04.mp3", "05.mp3"})
        placeSong(musicFolder() + QLatin1Char('/') + QLatin1String(name));
    view.SlotBeginToRetrievalMusic();
    settle();
    ASSERT_EQ(view.records().size(), 5);
    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    QWidget* next = panel->findChild<QWidget*>(QStringLiteral("m_btnNextMusic"));
    QWidget* previous = panel->findChild<QWidget*>(QStringLiteral("m_btnPreMusic"));
    // Finds the tile by its name among those drawn, so a song hidden by a search cannot be played
    // by mistake. A missing tile is recorded as a failure and the test goes on.
    const auto playDrawn = [&](const QString& name) {
        for (QVideoIconWidget* tile : drawnTiles(view.grid())) {
            if (tile->shownName() == name) {
                doubleClick(tile);
                return;
            }
        }
        ADD_FAILURE() << "no tile drawn for " << name.toStdString();
    };
    // Clicks the button and gives the name of the song then current, or an empty string if there
    // is none.
    const auto heard = [&](QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return panel->current() ? panel->current()->fileName : QString();
    };

    // Each case sorts by name descending, or searches (which stands the matches in list
    // order), then plays a drawn tile and steps from it.
    struct Case
    {
        // Null means that the case sorts instead of searching.
        const char* search;
        QStringList drawn;
        const char* played;
        const char* next;
        const char* previous;
    };
    const QStringList descending{"05.mp3", "04.mp3", "03.mp3", "02.mp3", "01.mp3"};
    // In descending order 04 has 03 after it and 05 before it. 01 is the last tile, so Next goes
    // round to 05. A single match is its own neighbour on both sides. The last case shows that a
    // sort after a search draws all five songs again.
    const Case cases[] = {
        {nullptr, descending, "04.mp3", "03.mp3", "05.mp3"},
        {nullptr, descending, "01.mp3", "05.mp3", "02.mp3"},
        {"03", {"03.mp3"}, "03.mp3", "03.mp3", "03.mp3"},
        {nullptr, descending, "03.mp3", "02.mp3", "04.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search ? c.search : "sorted") + " " + c.played);
        if (c.search) {
            view.SearchMusic(QLatin1String(c.search));
        } else {
            view.sortMenu()->directionAction(false)->trigger();
            view.sortMenu()->keyAction(SortKey::Name)->trigger();
        }
        ASSERT_EQ(drawnNames(view.grid()), c.drawn);
        playDrawn(QLatin1String(c.played));
        ASSERT_NE(panel->current(), nullptr);
        EXPECT_EQ(panel->current()->fileName, QLatin1String(c.played));
        EXPECT_EQ(heard(next), QLatin1String(c.next));
        // Next has moved on, so the song is played again and Previous is measured from the same
        // tile.
        playDrawn(QLatin1String(c.played));
        EXPECT_EQ(heard(previous), QLatin1String(c.previous));
    }
    // Stood the other way while a song plays, the tiles give its neighbours still; a
    // search leaves only the songs it shows.
    playDrawn(QStringLiteral("04.mp3"));
    view.sortMenu()->directionAction(true)->trigger();
    ASSERT_EQ(drawnNames(view.grid()).first(), QStringLiteral("01.mp3"));
    // The tiles now ascend, so 05 follows 04. An order remembered from the moment of playing would
    // give 03. Previous then leads from 05 back to 04.
    EXPECT_EQ(heard(next), QStringLiteral("05.mp3"));
    EXPECT_EQ(heard(previous), QStringLiteral("04.mp3"));
    view.SearchMusic(QStringLiteral("02"));
    // The current song 04 is not among the matches, so Next goes to the one song shown, and from
    // there round to itself.
    EXPECT_EQ(heard(next), QStringLiteral("02.mp3"));
    EXPECT_EQ(heard(next), QStringLiteral("02.mp3"));
    panel->SlotOnBtnClose();
}

TEST_F(MusicViewTest, AnAlbumsCoverIsWrittenOnceAndGoesWithItsLastSong)
{
    const auto coverFiles = [] { return QDir(coverFolder()).entryList(QDir::Files); };
    // Covers of other tests may still be in the folder, so the counts below are taken relative to
    // this list.
    const QStringList before = coverFiles();
    for (int i = 0; i < 6; ++i)
        placeSongWithCover(musicFolder() + QStringLiteral("/red/%1.mp3").arg(i),
                           QStringLiteral("red"));
    for (int i = 0; i < 3; ++i)
        placeSongWithCover(musicFolder() + QStringLiteral("/blue/%1.mp3").arg(i),
                           QStringLiteral("blue"));
    view.SlotBeginToRetrievalMusic();
    settle();
    ASSERT_EQ(view.records().size(), 9);
    // One file a picture; the songs of an album share it.
    EXPECT_EQ(coverFiles().size(), before.size() + 2);
    // Nine songs collapse to two entries if each album shares one file. Loading each cover as an
    // image also shows that the file is whole and not just named in the record.
    QSet<QString> files;
    for (const MusicRecord& record : view.records()) {
        EXPECT_FALSE(QImage(record->coverFile).isNull()) << record->filePath.toStdString();
        files.insert(record->coverFile);
    }
    EXPECT_EQ(files.size(), 2);
    // A scan again keeps the two; when the blue songs are gone, so is their cover.
    view.SlotBeginToRetrievalMusic();
    settle();
    EXPECT_EQ(coverFiles().size(), before.size() + 2);
    // The songs go from the disk without the view being told; the next scan finds them missing and
    // removes the cover that no song uses any more.
    QDir(musicFolder() + QStringLiteral("/blue")).removeRecursively();
    view.SlotBeginToRetrievalMusic();
    settle();
    ASSERT_EQ(view.records().size(), 6);
    EXPECT_EQ(coverFiles().size(), before.size() + 1);
    // With the total down by one, this makes sure that the cover left is the one the red songs
    // still use.
    EXPECT_TRUE(QFileInfo::exists(view.records().first()->coverFile));
}

TEST_F(MusicViewTest, DeleteRemovesTheCurrentFileOnlyAfterOk)
{
    placeSong(musicFolder() + QStringLiteral("/keep.mp3"));
    placeSong(musicFolder() + QStringLiteral("/drop.mp3"));
    view.SlotBeginToRetrievalMusic();
    settle();
    // In name order drop.mp3 comes before keep.mp3, so tile 0 is the one to be deleted.
    press(view.grid()->tileAt(0));
    // The answer is prepared before the slot is called, because the slot asks its question during
    // the call. Refused, it must leave both tiles and send no smaller count.
    answerConfirmation(false);
    view.SlotMusicWasDelete();
    EXPECT_EQ(view.grid()->count(), 2);
    EXPECT_EQ(counts.last().at(0).toInt(), 2);

    answerConfirmation(true);
    view.SlotMusicWasDelete();
    // Disk, records, tiles and count are checked one by one, since a delete has to change all four
    // together.
    EXPECT_EQ(fileNamesIn(musicFolder()), QStringList{QStringLiteral("keep.mp3")});
    EXPECT_EQ(recordNames(), QStringList{QStringLiteral("keep.mp3")});
    EXPECT_EQ(view.grid()->count(), 1);
    EXPECT_EQ(counts.last().at(0).toInt(), 1);
}
