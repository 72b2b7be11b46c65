// The video view: scan, import, hand-off, probe, delete, search and sort.
#include "library/library_video_widget.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library_fixture.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"

using namespace ombrix::test;

namespace {

// Each test has its own view and two signal spies that count from the start, so a total covers
// everything since the view was built. The spies take the view's address and are declared after
// it, because members are built in the order of declaration. Tests start a scan, an import or a
// hand-off, wait for the probe pass to end and then compare the records with the tiles.
class VideoViewTest : public LibraryTest
{
protected:
    QLibraryVideoWidget view;
    QSignalSpy counts{&view, &QLibraryVideoWidget::emitSendVideoCount};
    QSignalSpy ends{&view, &QLibraryVideoWidget::emitGetVideoInfoHadEnd};

    // Waits for the probe pass in progress and the tiles it brings.
    void settleView(int timeoutMs = 60000)
    {
        // A timeout leaves only this helper and the test runs on, which is why several tests
        // assert the grid's count before they take a tile by its index.
        ASSERT_TRUE(waitFor([&] { return !view.isProbing(); }, timeoutMs));
    }

    // Gives the names in the order of the record list. The grid can be sorted or filtered apart
    // from it, so tests compare this with the names drawn.
    QStringList recordNames() const
    {
        QStringList names;
        for (const VideoRecord& record : view.records())
            names.append(record->fileName);
        return names;
    }
};

} // namespace

TEST_F(VideoViewTest, AScanShowsEveryVideoOfTheFolderProbedBreadthFirstAndAnEmptyScanClearsIt)
{
    placeVideo(videosFolder() + QStringLiteral("/deeper/b.mp4"), 3.0);
    placeVideo(videosFolder() + QStringLiteral("/z.MP4"));
    placeFile(videosFolder() + QStringLiteral("/notes.txt"));
    placeFile(videosFolder() + QStringLiteral("/empty.mkv"));

    view.SlotBeginToRetrievalVideo();
    settleView();
    // The text file is left out and the capital suffix counts as a video. "b.mp4" comes after
    // "z.MP4" because files of the top folder go before those of deeper ones.
    EXPECT_EQ(recordNames(), (QStringList{QStringLiteral("empty.mkv"), QStringLiteral("z.MP4"),
                                          QStringLiteral("b.mp4")}));
    // A scan reports its count once, with the total, and not once per file.
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.last().at(0).toInt(), 3);
    EXPECT_EQ(ends.size(), 1);
    ASSERT_EQ(view.grid()->count(), 3);
    // The empty file keeps the default picture and no length; the others are probed.
    const QVideoIconWidget* empty = view.grid()->tileAt(0);
    EXPECT_TRUE(empty->picture().isNull());
    EXPECT_FALSE(empty->defaultPicture().isNull());
    EXPECT_EQ(empty->timeLabel()->text(), QStringLiteral("00:00"));
    const QVideoIconWidget* b = view.grid()->tileAt(2);
    EXPECT_EQ(b->timeLabel()->text(), QStringLiteral("00:03"));
    EXPECT_EQ(b->picture().size(), QSize(107, 60));
    EXPECT_EQ(view.records()[2]->dateText, QFileInfo(view.records()[2]->filePath)
                                               .lastModified()
                                               .toString(QStringLiteral("yyyy-MM-dd")));

    // The folder itself goes, not just its files, so the scan also has to treat a missing folder
    // as an empty result and still send a count of 0.
    QDir(videosFolder()).removeRecursively();
    view.SlotBeginToRetrievalVideo();
    settleView();
    EXPECT_EQ(view.grid()->count(), 0);
    EXPECT_EQ(counts.last().at(0).toInt(), 0);
}

TEST_F(VideoViewTest, ARecordingWrittenThroughAPipeShowsItsLength)
{
    // Written through a pipe, a recording states no length (Matroska, ASF) or a false one
    // (AVI's 2^30 frames): its tile shows the length measured, and it sorts by it.
    RealLikeClip recording;
    // Seven seconds sets the piped recordings apart from the three-second clip placed beside them,
    // so each tile's text shows which length it took.
    recording.seconds = 7;
    const QString source = realLikeClip(QStringLiteral("library-recording"), recording);
    const QStringList piped{
        pipedCopy(source, QStringLiteral("piped.mkv"), QStringLiteral("matroska")),
        pipedCopy(source, QStringLiteral("piped.asf"), QStringLiteral("asf"),
                  {QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-c:a"),
                   QStringLiteral("wmav2")}),
        pipedCopy(source, QStringLiteral("piped.avi"), QStringLiteral("avi"),
                  {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                   QStringLiteral("libmp3lame")}),
    };
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir().mkpath(videosFolder());
    for (const QString& path : piped)
        ASSERT_TRUE(
            QFile::copy(path, videosFolder() + QLatin1Char('/') + QFileInfo(path).fileName()));
    placeVideo(videosFolder() + QStringLiteral("/short.mp4"), 3.0);
    view.SlotBeginToRetrievalVideo();
    settleView();
    ASSERT_EQ(view.grid()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Names the file in any failure message of this round of the loop.
        SCOPED_TRACE(view.records()[i]->fileName.toStdString());
        const QVideoIconWidget* tile = view.grid()->tileAt(i);
        const bool isPiped = view.records()[i]->fileName.startsWith(QLatin1String("piped."));
        EXPECT_EQ(tile->timeLabel()->text(),
                  isPiped ? QStringLiteral("00:07") : QStringLiteral("00:03"));
    }
}

TEST_F(VideoViewTest, OnlyTheLastImportAndTheLastHandOffStayBehindTheScannedFiles)
{
    placeVideo(videosFolder() + QStringLiteral("/scanned.mp4"));
    const QString first =
        placeVideo(freshFolder(QStringLiteral("one")) + QStringLiteral("/first.mp4"));
    const QString second =
        placeVideo(freshFolder(QStringLiteral("two")) + QStringLiteral("/second.mp4"));
    // This file lies in the videos folder and is handed over as well, so after the scan it must
    // appear twice: once as found, once as handed over.
    const QString copied = placeVideo(videosFolder() + QStringLiteral("/copied.mp4"));

    view.importFiles({first});
    settleView();
    // The same path twice in one import gives two records: duplicates are not merged.
    view.importFiles({second, second});
    settleView();
    EXPECT_EQ(view.lastVideoPath(), QFileInfo(second).path());
    view.SlotTransferVideoPathList({copied});
    settleView();
    // Without a scan, imports and hand-offs simply add up: 1 + 2 + 1 records. "scanned.mp4" is on
    // the disk but not yet listed.
    EXPECT_EQ(recordNames(),
              (QStringList{QStringLiteral("first.mp4"), QStringLiteral("second.mp4"),
                           QStringLiteral("second.mp4"), QStringLiteral("copied.mp4")}));
    view.SlotBeginToRetrievalVideo();
    settleView();
    // The scan puts its 2 files first, then the 2 records of the last import and the 1 of the
    // hand-off, 5 in all. "first.mp4" is gone because a later import took its place.
    EXPECT_EQ(recordNames(),
              (QStringList{QStringLiteral("copied.mp4"), QStringLiteral("scanned.mp4"),
                           QStringLiteral("second.mp4"), QStringLiteral("second.mp4"),
                           QStringLiteral("copied.mp4")}));
    EXPECT_EQ(view.grid()->count(), 5);
    // The folder of the last import is remembered for the next run.
    EXPECT_EQ(QLibraryVideoWidget().lastVideoPath(), QFileInfo(second).path());
}

TEST_F(VideoViewTest, TheDeletedFileIsTheOneCurrentWhenAskedWhateverHappensMeanwhile)
{
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
        placeVideo(videosFolder() + QLatin1Char('/') + QLatin1String(name));
    const QString arriving =
        placeVideo(freshFolder(QStringLiteral("device")) + QStringLiteral("/d.mp4"));
    view.SlotBeginToRetrievalVideo();
    settleView();
    // Pressing a second tile makes it the current one and takes the delete button from the first,
    // so "b.mp4" is the file the question will be about.
    press(view.grid()->tileAt(0));
    press(view.grid()->tileAt(1));
    EXPECT_FALSE(view.grid()->tileAt(0)->deleteButtonShown());
    ASSERT_TRUE(view.grid()->tileAt(1)->deleteButtonShown());

    // The answer is set up before the click, because the click opens a modal question and does not
    // return until it is closed.
    answerNextModal([&] {
        // A sort and a hand-off while the question is open.
        view.setSortDirection(false);
        // The sort turns the tiles round and the hand-off adds "d.mp4" before OK is pressed. The
        // delete must therefore hold on to the file it asked about, not to a position or to
        // whatever is current later.
        view.sortTiles(SortKey::Name);
        view.SlotTransferVideoPathList({arriving});
        clickChild(QApplication::activeModalWidget(), QStringLiteral("m_btnOK"));
    });
    view.grid()->tileAt(1)->deleteButton()->click();
    settleView();

    EXPECT_EQ(fileNamesIn(videosFolder()),
              (QStringList{QStringLiteral("a.mp4"), QStringLiteral("c.mp4")}));
    EXPECT_EQ(recordNames(), (QStringList{QStringLiteral("a.mp4"), QStringLiteral("c.mp4"),
                                          QStringLiteral("d.mp4")}));
    // The tiles stand in record order again, a, c, d, although a descending sort was made while
    // the question was open.
    EXPECT_EQ(drawnNames(view.grid()), recordNames());
    // Three files, plus the one handed over, less the one deleted.
    EXPECT_EQ(counts.last().at(0).toInt(), 3);
    // The current tile was the deleted one, so nothing may be current now; a pointer left behind
    // would refer to a tile that is gone.
    EXPECT_EQ(view.currentIcon(), nullptr);
}

TEST_F(VideoViewTest, CancelKeepsTheFileAndAFailedDeleteKeepsTheTileAndSaysSo)
{
    placeVideo(videosFolder() + QStringLiteral("/keep.mp4"));
    // A folder posing as a video: the disk refuses to remove it as a file.
    const QString stubborn = freshFolder(QStringLiteral("stubborn.mp4"));
    // The file inside keeps the folder from being empty, so it cannot be removed as an empty
    // folder either.
    placeFile(stubborn + QStringLiteral("/inside"));
    view.SlotBeginToRetrievalVideo();
    settleView();
    // Scanned files come before imported ones, so tile 0 is "keep.mp4" and tile 1 is the folder.
    view.importFiles({stubborn});
    settleView();
    ASSERT_EQ(view.grid()->count(), 2);

    press(view.grid()->tileAt(0));
    // Cancel still sends the count once more, with its value unchanged, so the test compares with
    // the number of signals before it.
    const int before = counts.size();
    answerConfirmation(false);
    view.SlotOnMenuDeleteVideo();
    EXPECT_TRUE(QFileInfo::exists(videosFolder() + QStringLiteral("/keep.mp4")));
    EXPECT_EQ(view.grid()->count(), 2);
    EXPECT_EQ(counts.size(), before + 1);
    EXPECT_EQ(counts.last().at(0).toInt(), 2);

    press(view.grid()->tileAt(1));
    QString warning;
    // Two dialogs follow each other: the question, then the warning about the failed delete. The
    // answer to the second is set up inside the first, before its OK is clicked, as that click
    // lets the warning open.
    answerNextModal([&] {
        answerNextModal([&] {
            // The cast gives null for any other kind of dialog. The text then stays empty and the
            // check below fails with a message instead of a crash.
            auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
            warning = box ? box->messageLabel()->text() : QString();
            clickChild(QApplication::activeModalWidget(), QStringLiteral("m_btnOK"));
        });
        clickChild(QApplication::activeModalWidget(), QStringLiteral("m_btnOK"));
    });
    view.SlotOnMenuDeleteVideo();
    EXPECT_TRUE(warning.contains(QStringLiteral("stubborn.mp4"))) << qPrintable(warning);
    EXPECT_EQ(view.grid()->count(), 2);
    EXPECT_EQ(view.records().size(), 2);
}

TEST_F(VideoViewTest, SearchIgnoresCaseAndASortMakesEveryTileVisibleAgain)
{
    // The lengths are 3 seconds, the helper's default of 2 and 1 second, so the order by length
    // differs from both the scan order and the order by name.
    placeVideo(videosFolder() + QStringLiteral("/clip.mp4"), 3.0);
    placeVideo(videosFolder() + QStringLiteral("/Beach.mov"));
    placeVideo(videosFolder() + QStringLiteral("/alps.mkv"), 1.0);
    view.SlotBeginToRetrievalVideo();
    settleView();

    // The search covers the whole file name with its suffix: "MP4" finds "clip.mp4" by the suffix
    // alone.
    view.searchVideo(QStringLiteral("MP4"));
    EXPECT_EQ(drawnNames(view.grid()), QStringList{QStringLiteral("clip.mp4")});
    // Tile 0 is "Beach.mov". A tile that does not match stays in the grid and is only hidden, so
    // indexes do not shift during a search.
    EXPECT_FALSE(view.grid()->tileAt(0)->isVisibleTo(view.grid()));
    view.searchVideo(QString());
    EXPECT_EQ(drawnNames(view.grid()).size(), 3);

    // "a" matches "Beach.mov" and "alps.mkv" but not "clip.mp4", so the third name after the sort
    // shows that the filter was lifted.
    view.searchVideo(QStringLiteral("a"));
    view.sortTiles(SortKey::Length);
    EXPECT_EQ(drawnNames(view.grid()),
              (QStringList{QStringLiteral("alps.mkv"), QStringLiteral("Beach.mov"),
                           QStringLiteral("clip.mp4")}));
    // Descending with a key ticked sorts again; the lists keep their scan order.
    view.setSortDirection(false);
    EXPECT_EQ(drawnNames(view.grid()),
              (QStringList{QStringLiteral("clip.mp4"), QStringLiteral("Beach.mov"),
                           QStringLiteral("alps.mkv")}));
    // "Beach.mov" stands before "alps.mkv" because the scan order puts capitals ahead of small
    // letters.
    EXPECT_EQ(recordNames(), (QStringList{QStringLiteral("Beach.mov"), QStringLiteral("alps.mkv"),
                                          QStringLiteral("clip.mp4")}));
}

TEST_F(VideoViewTest, PressesMoveTheDeleteButtonAndAPressOnTheEmptyAreaHidesIt)
{
    placeVideo(videosFolder() + QStringLiteral("/a.mp4"));
    placeVideo(videosFolder() + QStringLiteral("/b.mp4"));
    view.resize(800, 400);
    view.show();
    view.SlotBeginToRetrievalVideo();
    settleView();
    QVideoIconWidget* a = view.grid()->tileAt(0);
    QVideoIconWidget* b = view.grid()->tileAt(1);
    press(a);
    press(b);
    EXPECT_FALSE(a->deleteButtonShown());
    EXPECT_TRUE(b->deleteButtonShown());
    // Neither tile may stay in a pressed or hovered state; after the presses only the delete
    // button marks the current tile.
    EXPECT_EQ(a->mouseState(), QVideoIconWidget::Normal);
    EXPECT_EQ(b->mouseState(), QVideoIconWidget::Normal);
    // A right press keeps the tile current but takes its delete button away.
    press(b, Qt::RightButton);
    EXPECT_FALSE(b->deleteButtonShown());
    EXPECT_EQ(view.currentIcon(), b);
    // Brings the delete button back, so that the press on the empty area has something to hide.
    press(b);
    press(view.grid()->content());
    EXPECT_FALSE(b->deleteButtonShown());
    // Hiding the button does not clear the choice: the tile stays current.
    EXPECT_EQ(view.currentIcon(), b);
    view.contextMenu()->hide();
}

TEST_F(VideoViewTest, TheWindowKeepsAnsweringDuringAPassAndALaterScanReplacesIt)
{
    // The number is padded to three digits, 7 becoming "007", so order by name is also order by
    // number. Eighty files make the pass long enough for the timer to tick during it.
    for (int i = 0; i < 80; ++i)
        placeVideo(videosFolder() +
                   QStringLiteral("/many/clip %1.mp4").arg(i, 3, 10, QLatin1Char('0')));
    // Ticks of a timer that only the event loop can run, counted until the pass ends.
    int ticks = 0;
    // Starts below any real count, so a pass that never ends fails the check on the ticks too.
    int ticksAtEnd = -1;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The function refers to local variables while the view lives on in the fixture, so the pass
    // has to be over before the test body returns.
    QObject::connect(&view, &QLibraryVideoWidget::emitGetVideoInfoHadEnd,
                     [&] { ticksAtEnd = ticks; });
    timer.start();

    view.SlotBeginToRetrievalVideo();
    // Right after the call the pass is under way, but no tile and no end signal has come: the slot
    // only starts the work and returns.
    EXPECT_TRUE(view.isProbing());
    EXPECT_EQ(ends.size(), 0);
    EXPECT_EQ(view.grid()->count(), 0);
    // A second scan while the first runs: only its pass ends, with every file probed.
    ASSERT_TRUE(waitFor([&] { return ticks >= 2; }));
    view.SlotBeginToRetrievalVideo();
    settleView(180000);
    // The second scan started after at least 2 ticks, so 4 means that the event loop also ran
    // during the second pass.
    EXPECT_GE(ticksAtEnd, 4);
    // The pass that was replaced must end silently; a second signal would tell listeners of
    // results that no longer count.
    EXPECT_EQ(ends.size(), 1);
    ASSERT_EQ(view.grid()->count(), 80);
    for (const VideoRecord& record : view.records()) {
        EXPECT_EQ(record->lengthText, QStringLiteral("00:02")) << qPrintable(record->fileName);
        EXPECT_FALSE(record->thumbnail.isNull());
    }
    // The tile and the list must refer to the same record. The last index is used because a shift
    // between the two lists would show there.
    EXPECT_EQ(view.grid()->tileAt(79)->GetVideoInfo(), view.records()[79]);
}
