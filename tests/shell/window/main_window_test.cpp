// The main window: page switching, the badge, the DVD page's heights, the foot buttons,
// the quit question and a file handed from one page to another, driven by mouse clicks.
#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "conversion/output_panel.h"
#include "download/download_bar.h"
#include "download/download_list.h"
#include "download/download_widget.h"
#include "foundation/desktop/desktop_look.h"
#include "foundation/desktop/desktop_opener.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/retract_label.h"
#include "httpsim/http_simulator.h"
#include "playback/music/song_player_widget.h"
#include "playback/video/video_player_widget.h"
#include "shell/about_dialog.h"
#include "shell/main_window.h"
#include "support/label_fit.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/typing.h"
#include "support/wait.h"
#include "transfer/add_to_itunes_dialog.h"
#include "transfer/import_folder_copy.h"
#include "transfer/transfer_left_widget.h"
#include "transfer/transfer_video_bar.h"
#include "transfer/transfer_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

using namespace ombrix::test;

// GoogleTest finds this through the namespace of QString, so it has to stand in the global one and
// not in the unnamed namespace below. With it a failed comparison prints readable text, and the
// quotes show blanks at either end.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The look belongs to the application and not to a window, so it is applied once in the process.
// Every test calls this first and can therefore also run alone.
void lookOnce()
{
    static bool done = false;
    if (!done)
        desktop::applyDesktopLook(*qApp);
    done = true;
}

// The numbers are 0 library, 1 download, 2 convert, 3 transfer and 4 DVD, the same as in page();
// shownPage() relies on the two lists agreeing. It is not the order on screen, where the DVD
// button stands before Transfer.
QImageButton* pageButton(MainWindow& w, int i)
{
    QImageButton* buttons[] = {w.m_btnLibrary, w.m_btnDownload, w.m_btnConvert, w.m_btnTransfer,
                               w.m_btnDVDCreator};
    return buttons[i];
}

QWidget* page(MainWindow& w, int i)
{
    QWidget* pages[] = {w.m_libraryWidget, w.m_downloadWidget, w.m_convertWidget,
                        w.m_transferWidget, w.m_dvdCreatorWidget};
    return pages[i];
}

// A press and release at the centre, as a user would do it. Calling a slot directly would also
// work on a button that is off, and the tests need to see that such a click does nothing.
void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Which page is shown, checking that exactly one is and that its button alone is off.
int shownPage(MainWindow& w)
{
    // Stays -1 when no page is visible, which matches no page number, so the caller's comparison
    // fails.
    int shown = -1;
    for (int i = 0; i < 5; ++i) {
        if (page(w, i)->isVisible()) {
            EXPECT_EQ(shown, -1) << "two pages shown";
            shown = i;
        }
        EXPECT_EQ(pageButton(w, i)->isEnabled(), !page(w, i)->isVisible()) << "button " << i;
    }
    return shown;
}

// An opener that records the one argument it gets.
QString recordOpener()
{
    const QString record = scratchFolder() + QStringLiteral("/opened");
    const QString script = scratchFolder() + QStringLiteral("/opener.sh");
    QFile f(script);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The script writes to a .part file and then renames it, so the record appears only when it is
    // whole; opened() waits for nothing more than its existence. The %s is left alone, because
    // arg() replaces only a percent sign followed by digits.
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part'; mv '%1.part' '%1'\n")
                .arg(record)
                .toUtf8());
    // The script has to be closed before it is run: its text must be on disk, and Linux does not
    // execute a file that is open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    desktop::setOpenerProgram(script);
    // A record from an earlier test would be taken for the answer to the next click.
    QFile::remove(record);
    return record;
}

QString opened(const QString& record)
{
    // A text that no address can equal is returned after the time limit, so the comparison fails
    // and says what happened.
    if (!waitFor([&] { return QFileInfo::exists(record); }))
        return QStringLiteral("<nothing opened>");
    QFile f(record);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    // Removing the record lets the next call wait for a new one. The help test depends on it, as
    // Help and Home open the same page there.
    QFile::remove(record);
    return text;
}

void writeAddresses(const QString& brand)
{
    // An empty brand writes an empty element, which counts as having no site.
    QFile f(resourceFolder() + QStringLiteral("/WebAddresses.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("<WebAddresses><BrandSite>%1</BrandSite></WebAddresses>")
                .arg(brand)
                .toUtf8());
}

// A loopback server that sends a clip slowly, and the download page's task document
// listing a task paused in its download of it, as the page keeps it; with `neverAnalysed`
// a task before it that was never analysed (it comes back failed) and whose page, if it
// is analysed again, never comes whole. The document goes with it.
struct ListedDownloads
{
    // The tests declare this struct before the window, so the window is destroyed first, while the
    // server still runs. The task document is removed after that, when the window can no longer
    // write it.
    ombrix::httpsim::Server server;
    const QString tasks = resourceFolder() + QStringLiteral("/downloadtasklist.xml");

    ~ListedDownloads() { QFile::remove(tasks); }

    // Has to be called before the window is made, because the rows are expected as soon as it is
    // shown. It returns false if the server, the clip or the document could not be set up.
    bool write(bool neverAnalysed)
    {
        if (!server.start())
            return false;
        QFile clip(testClip(QStringLiteral("quit-question.mp4"), 320, 240, 4.0));
        if (!clip.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = clip.readAll();
        server.putFile("/media/clip.mp4", bytes.toStdString(), "video/mp4");
        ombrix::httpsim::Behaviour slow;
        // Slow enough for the download to be still running when the test closes the window.
        slow.bytesPerSecond = 20000;
        server.setBehaviour("/media/clip.mp4", slow);
        // The blanks put the markup beyond the first 100 bytes, after which the server stalls for
        // two minutes. The analysis therefore gets nothing it could use, and its state holds while
        // the test looks at it.
        server.putFile("/never.html", std::string(4000, ' ') + "<html><body></body></html>");
        ombrix::httpsim::Behaviour stall;
        stall.stallAfterBytes = 100;
        stall.stallMs = 120000;
        server.setBehaviour("/never.html", stall);
        const QString folder = scratchFolder() + QStringLiteral("/quit downloads");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString media = QString::fromStdString(server.url("/media/clip.mp4"));
        // This item lacks the <anylisis> address that the paused one has, which marks it as never
        // analysed.
        const QString never =
            neverAnalysed ? QStringLiteral("<item url=\"%1\" savePath=\"%2\" converterformat=\"\">"
                                           "<UserSelectPath savePath=\"%2\"/></item>\n")
                                .arg(QString::fromStdString(server.url("/never.html")), folder)
                          : QString();
        QFile document(tasks);
        if (!document.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // A received size of 0 with the clip's real size as the total describes a download paused
        // before its first byte. The first three places are filled in one pass and the size in a
        // second. The spelling of the element names is part of the format the page reads, so it
        // must stay as it is.
        document.write(
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<List>\n%1"
                "<item url=\"%3\" savePath=\"%2\" converterformat=\"\"><anylisis>%3</anylisis>"
                "<Path>%2/clip.mp4</Path><FileName>%2/clip.mp4</FileName><ReciveSize>0</ReciveSize>"
                "<TotalSize>%4</TotalSize><UserSelectPath/></item>\n</List>\n")
                .arg(never, folder, media)
                .arg(bytes.size())
                .toUtf8());
        // Written text may still wait in the buffer; flush() puts it on disk and reports a failure
        // to do so.
        return document.flush();
    }
};

} // namespace

TEST(MainWindow, StartsOnTheLibraryPageWithTheFormsGeometry)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.size(), QSize(1000, 650));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(shownPage(w), 0);
    // Listed as they stand on screen, from left to right, with the DVD button before Transfer.
    const QImageButton* row[] = {w.m_btnLibrary, w.m_btnDownload, w.m_btnConvert, w.m_btnDVDCreator,
                                 w.m_btnTransfer};
    for (int i = 0; i < 5; ++i) {
        // Each button is 140 wide with 1 between them, so they start at 0, 141, 282, 423 and 564.
        EXPECT_EQ(row[i]->geometry(), QRect(i * 141, 79, 140, 50)) << "button " << i;
        EXPECT_TRUE(row[i]->hasStrip());
    }
    EXPECT_EQ(w.m_libraryWidget->geometry(), QRect(0, 129, 1000, 476));
    EXPECT_EQ(w.m_btnHome->pos(), QPoint(15, 620));
    // The foot buttons start 15 from the left with gaps of 10, and 30 above the bottom edge: 650 -
    // 30 = 620.
    EXPECT_EQ(w.m_btnAbout->pos(), QPoint(15 + w.m_btnHome->width() + 10, 620));
    EXPECT_EQ(w.m_btnHelp->pos(),
              QPoint(15 + w.m_btnHome->width() + w.m_btnAbout->width() + 20, 620));
    EXPECT_TRUE(w.m_btnClose->isHidden());
    EXPECT_TRUE(w.m_btnMin->isHidden());
    EXPECT_TRUE(w.m_btnMax->isHidden());

    // What is painted: the night bands, the paper page, and the current page's button in
    // its fourth frame (plum).
    const QImage shot = w.grab().toImage();
    // The points lie in the top band, the page, the foot and, at (3, 82), inside the library
    // button, which starts at (0, 79).
    EXPECT_EQ(shot.pixelColor(500, 5), QColor(0x26, 0x21, 0x38));
    EXPECT_EQ(shot.pixelColor(500, 400), QColor(0xf6, 0xf6, 0xf9));
    EXPECT_EQ(shot.pixelColor(500, 640), QColor(0x26, 0x21, 0x38));
    EXPECT_EQ(shot.pixelColor(3, 82), QColor(0x3c, 0x35, 0x4c));
}

TEST(MainWindow, PageButtonsShowTheirPageAndTheCurrentOneIsOff)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The round visits every page, comes back to the first, which was already shown at the start,
    // and ends on a page seen before.
    for (int i : {1, 2, 3, 4, 0, 2}) {
        click(pageButton(w, i));
        EXPECT_EQ(shownPage(w), i);
        // Frames count from 0, so 3 is the fourth picture of the strip.
        EXPECT_EQ(pageButton(w, i)->frame(), 3) << "the current look";
    }
    click(pageButton(w, 2)); // the current page's button does nothing
    EXPECT_EQ(shownPage(w), 2);
}

TEST(MainWindow, BadgeShowsTheDownloadCount)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The point lies near the right end of the button, where the badge is painted. Its colour is
    // taken first without a badge, so the test does not have to know the badge's own colour.
    const QColor idle = w.m_btnDownload->grab().toImage().pixelColor(119, 10);
    w.SlotSetDownloadingCount(2);
    EXPECT_EQ(w.m_btnDownload->mainBadge(), QStringLiteral("2"));
    EXPECT_EQ(w.downloadingCount(), 2);
    EXPECT_NE(w.m_btnDownload->grab().toImage().pixelColor(119, 10), idle) << "badge painted";
    w.SlotSetDownloadingCount(0);
    // A count of 0 removes the badge; it does not show a "0".
    EXPECT_TRUE(w.m_btnDownload->mainBadge().isEmpty());
}

TEST(MainWindow, DvdPageTogglesTheHeightAndOtherPagesKeep650)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    click(w.m_btnDVDCreator);
    EXPECT_EQ(w.height(), 650);
    w.SlotChangeWindowSize();
    // The page asks for the other height through this slot, and each call switches between 650 and
    // 840.
    EXPECT_EQ(w.size(), QSize(1000, 840));
    EXPECT_EQ(w.m_btnHome->y(), 810) << "the foot follows the bottom edge";
    EXPECT_EQ(w.m_btnLibrary->y(), 79);
    w.SlotChangeWindowSize();
    EXPECT_EQ(w.height(), 650);
    w.SlotChangeWindowSize(); // 840 again, then leave and come back
    click(w.m_btnConvert);
    // Leaving the DVD page brings the window back to 650 but does not forget the choice:
    // isDvdWindowSmall() stays false, and coming back gives 840 again.
    EXPECT_EQ(w.height(), 650);
    EXPECT_EQ(w.m_btnHome->y(), 620);
    EXPECT_FALSE(w.isDvdWindowSmall());
    click(w.m_btnDVDCreator);
    EXPECT_EQ(w.height(), 840);
}

// Closing the window asks only while a download runs: a listed task that is paused or
// failed comes back as it is, and the question would say what is not so.
TEST(MainWindow, ClosingAsksOnlyWhileSomethingDownloads)
{
    lookOnce();
    {
        // This window is gone at the end of the block, before the task list is written, so the
        // second one starts from that list.
        MainWindow w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.close()) << "nothing listed: no question";
    }
    ListedDownloads listed;
    ASSERT_TRUE(listed.write(true));
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* downloads = static_cast<QDownloadWidget*>(w.m_downloadWidget);
    const QList<QDownloadBar*> rows = downloads->downloadingList()->rows();
    ASSERT_EQ(rows.size(), 2);
    // The badge counts the listed tasks, the failed and the paused one included, while the
    // question on closing looks at what is really going on. The two numbers are not the same
    // thing.
    EXPECT_EQ(w.m_btnDownload->mainBadge(), QStringLiteral("2"));
    QDownloadBar* failed = rows[0];
    QDownloadBar* paused = rows[1];
    EXPECT_EQ(failed->getProgressState(), QDownloadBar::Failed);
    EXPECT_EQ(paused->getProgressState(), QDownloadBar::DownloadPaused);

    // Closes the window; the question, if it comes while the window closes, is answered
    // with OK or Cancel.
    const auto close = [&w](bool ok, QString* asked) {
        // close() does not return while the question is open, so the answer has to come from the
        // question's own event loop. The timer looks for a box every 10 ms there. If none comes,
        // the timer ends with this lambda and the caller's text stays empty.
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click, so that the timer cannot answer a second time.
            answering.stop();
            *asked = box->backgroundPath();
            click(ok ? box->okButton() : box->cancelButton());
        });
        answering.start(10);
        return w.close();
    };
    QString asked;
    EXPECT_TRUE(close(false, &asked)) << "a failed and a paused task: no question";
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    // Closing only hid the window. The object and its rows live on, so the same tasks can be used
    // for the next cases.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // A task that analyses is asked about, and so is one paused in its analysis, which
    // goes on all the same.
    const QString question = QStringLiteral("/images/download/down_quit_message_bg.png");
    // Restarting sends the failed task back to its page, which never comes whole, so it stays in
    // analysis for the checks below.
    click(failed->restartButton());
    // The order counts: the paused state is reached from the running analysis by the click on
    // pause.
    for (const int state : {QDownloadBar::Analysing, QDownloadBar::AnalysisPaused}) {
        SCOPED_TRACE(state);
        if (state == QDownloadBar::AnalysisPaused)
            click(failed->pauseButton());
        ASSERT_EQ(failed->getProgressState(), state);
        // Cleared before each close, since a picture left from the round before would pass for a
        // new question.
        asked.clear();
        EXPECT_FALSE(close(false, &asked)) << "Cancel keeps the window";
        EXPECT_EQ(asked, question);
    }
    click(failed->playButton());
    ASSERT_EQ(failed->getProgressState(), QDownloadBar::Analysing);

    // The failed task is analysing again by now, and this one really downloads; either would be
    // enough for the question.
    click(paused->playButton());
    ASSERT_EQ(paused->getProgressState(), QDownloadBar::Downloading);
    asked.clear();
    EXPECT_FALSE(close(false, &asked)) << "Cancel keeps the window";
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(w.isVisible());
    asked.clear();
    EXPECT_TRUE(close(true, &asked)) << "OK quits";
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(w.isVisible());
    // The row can still be read after the close because the window is destroyed only at the end of
    // the test.
    EXPECT_EQ(paused->getProgressState(), QDownloadBar::DownloadPaused)
        << "the exit step paused it";
}

TEST(MainWindow, ClosingWhileADiscIsMadeAsksAndStopsTheWorkCleanly)
{
    lookOnce();
    // Much longer than the clip of the next test, so that the work is still going on when the
    // window is closed for the second time.
    const QString clip = ombrix::test::testClip(QStringLiteral("long walk.mp4"), 640, 360, 30.0);
    const QString folder = scratchFolder() + QStringLiteral("/quit disc");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    click(w.m_btnDVDCreator);
    // The page and its parts are looked up by object name and its method is called by name, so the
    // test needs no header of that page. Renaming any of them breaks the test and not the build.
    QWidget* view = w.findChild<QWidget*>(QStringLiteral("NebriskView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "addVideos", Q_ARG(QStringList, {clip})));
    view->findChild<QLineEdit*>(QStringLiteral("m_editPath"))
        ->setText(folder + QStringLiteral("/Walk.iso"));
    click(view->findChild<QWidget*>(QStringLiteral("m_btnCreate")));
    auto* progress = view->findChild<QProgressBar*>(QStringLiteral("m_progress"));
    // Waits until the work has really moved, so that the close meets a disc in the making and not
    // only a pressed button.
    ASSERT_TRUE(waitFor([&] { return progress->value() > 0; }, 60000));

    QString picture;
    // The answer is set up before close(), which does not return until the question is gone.
    answerNextModal([&] {
        auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        picture = box->backgroundPath();
        click(box->cancelButton());
    });
    EXPECT_FALSE(w.close()) << "Cancel keeps the window and the work";
    EXPECT_EQ(picture, QStringLiteral("/images/disc_quit_message_bg.png"));
    // The page shows its cancel button while it works, so a visible one means that the disc is
    // still being made.
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("m_btnCancel"))->isVisible());

    answerNextModal([] {
        auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        click(box->okButton());
    });
    EXPECT_TRUE(w.close()) << "OK quits";
    // The work has ended, and nothing of the disc is left: no image, no scratch.
    EXPECT_FALSE(view->findChild<QWidget*>(QStringLiteral("m_btnCancel"))->isVisible());
    // Hidden entries are listed too, as scratch files may have names that begin with a dot.
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The question left open while the disc gets finished does not stay to say that it is
// still being made: it goes, and the close that the user asked for goes on with the
// disc whole.
TEST(MainWindow, TheDiscQuestionGoesOnceTheDiscIsFinished)
{
    lookOnce();
    const QString clip = ombrix::test::testClip(QStringLiteral("short walk.mp4"), 640, 360, 6.0);
    const QString folder = scratchFolder() + QStringLiteral("/quit finished disc");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    click(w.m_btnDVDCreator);
    QWidget* view = w.findChild<QWidget*>(QStringLiteral("NebriskView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "addVideos", Q_ARG(QStringList, {clip})));
    const QString disc = folder + QStringLiteral("/Walk.iso");
    view->findChild<QLineEdit*>(QStringLiteral("m_editPath"))->setText(disc);
    click(view->findChild<QWidget*>(QStringLiteral("m_btnCreate")));
    // Without this the test could close the window before any work had begun and see no question
    // for the wrong reason.
    ASSERT_TRUE(view->findChild<QWidget*>(QStringLiteral("m_btnCancel"))->isVisible());

    QString picture;
    bool leftOpen = false;
    answerNextModal([&] {
        auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        picture = box->backgroundPath();
        // Unanswered; a box that outlives the disc by far is answered no.
        QTimer::singleShot(120000, box, [&leftOpen, box] {
            // The box is the timer's context: once it is destroyed the call is dropped. This line
            // therefore runs only if the question is still there after two minutes, and the click
            // then keeps the test from hanging.
            leftOpen = true;
            click(box->cancelButton());
        });
    });
    // This returns only when the question is gone, which here takes until the disc is finished.
    EXPECT_TRUE(w.close()) << "the close goes on once nothing is lost by it";
    EXPECT_EQ(picture, QStringLiteral("/images/disc_quit_message_bg.png"));
    EXPECT_FALSE(leftOpen) << "the question stayed after the disc was finished";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(QFileInfo(disc).isFile());
    // The size tells a written image from an empty or barely begun file.
    EXPECT_GT(QFileInfo(disc).size(), 1'000'000);
}

TEST(MainWindow, TheDownloadQuestionGoesOnceTheDownloadsHaveEnded)
{
    lookOnce();
    ListedDownloads listed;
    // With false only the paused task is listed, so there is one download and one reason to ask.
    ASSERT_TRUE(listed.write(false));
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* downloads = static_cast<QDownloadWidget*>(w.m_downloadWidget);
    ASSERT_EQ(downloads->downloadingList()->rows().size(), 1);
    QDownloadBar* row = downloads->downloadingList()->rows().first();
    click(row->playButton());
    ASSERT_EQ(row->getProgressState(), QDownloadBar::Downloading);
    bool asked = false;
    bool leftOpen = false;
    answerNextModal([&] {
        auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        // The download is paused behind the question: nothing downloads any more.
        click(row->pauseButton());
        // If the question does not go by itself, it is answered with Cancel after ten seconds;
        // close() then returns false and leftOpen says why.
        QTimer::singleShot(10000, box, [&leftOpen, box] {
            leftOpen = true;
            click(box->cancelButton());
        });
    });
    // Nobody answered the box, so true means that the close went on by itself after the pause.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(leftOpen) << "the question stayed after the downloads had ended";
    EXPECT_EQ(row->getProgressState(), QDownloadBar::DownloadPaused);
}

// A converted file is listed on two pages at once. Renaming it on either one has to reach the file
// on disk and the other page's row, or that row would point to a name that no longer exists.
TEST(MainWindow, AConvertedFileRenamedAfterItWasHandedOnIsTheOneItsTransferRowShowsAndCopies)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    click(pageButton(w, 2));
    auto* convert = static_cast<QMainDlg*>(w.m_convertWidget);
    const QString out = scratchFolder() + QStringLiteral("/renamed after hand-on");
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    convert->outputPanel()->SetOutPath(out);
    convert->outputPanel()->setChooseFormat(QStringLiteral("MP4---mp4"));
    convert->list()->addImportFile({testClip(QStringLiteral("quay.mov"), 320, 240, 1.0)});
    ASSERT_EQ(convert->list()->rows().size(), 1);
    VideoConvertBar* row = convert->list()->rows().first();
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(300, 5));
    click(convert->outputPanel()->convertButton());
    // The row can be handed on only when its file is finished; the long limit allows for a slow
    // machine.
    ASSERT_TRUE(waitFor([&] { return row->getConvertState() == ConvertFinished; }, 120000));
    click(row->transferButton());

    auto* transfer = static_cast<QTransferWidget*>(w.m_transferWidget);
    ASSERT_EQ(transfer->m_barWidget->rows().size(), 1);
    QTransferVideoBar* handed = transfer->m_barWidget->rows().first();
    EXPECT_EQ(handed->getVideoPath().toStdString(),
              QString(out + QStringLiteral("/quay.mp4")).toStdString());

    row->OnBtnEdit();
    // Only the base name is typed. The extension stays, so the file becomes dusk.mp4.
    typeName(row->nameLabel(), QStringLiteral("dusk"));
    const QString renamed = out + QStringLiteral("/dusk.mp4");
    ASSERT_TRUE(QFileInfo::exists(renamed));
    EXPECT_EQ(handed->nameLabel()->getName().toStdString(), "dusk.mp4");
    ASSERT_EQ(handed->getVideoPath().toStdString(), renamed.toStdString());

    // Copied from the Transfer page, it is the renamed file that arrives.
    QDir(importFolder()).removeRecursively();
    // The import folder is made anew and empty, so the listing below shows exactly what this copy
    // brought.
    ASSERT_TRUE(QDir().mkpath(importFolder()));
    // The row has to be on the visible page before it can be clicked and become the current one.
    click(pageButton(w, 3));
    QTest::mouseClick(handed, Qt::LeftButton, {}, QPoint(400, 50));
    ASSERT_EQ(transfer->m_barWidget->currentRow(), handed);
    click(transfer->m_btnToiTunes);
    ASSERT_TRUE(waitFor([&] { return handed->transferDialog()->isFinished(); }));
    EXPECT_EQ(QDir(importFolder()).entryList(QDir::Files), QStringList{"dusk.mp4"});
    EXPECT_EQ(QFileInfo(importFolder() + QStringLiteral("/dusk.mp4")).size(),
              QFileInfo(renamed).size());
    QDir(importFolder()).removeRecursively();

    // Renamed on the Transfer page, the Convert row follows and hands on the new name.
    handed->SlotOnBtnChangeName();
    typeName(handed->nameLabel(), QStringLiteral("night"));
    const QString again = out + QStringLiteral("/night.mp4");
    ASSERT_TRUE(QFileInfo::exists(again));
    ASSERT_EQ(row->nameLabel()->getName().toStdString(), "night.mp4");
    // Set up after the first hand-over, so the count of 1 is the second one alone.
    QSignalSpy sent(convert, &QMainDlg::SendMovieToTransferWidget);
    click(pageButton(w, 2));
    click(row->transferButton());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString().toStdString(), again.toStdString());
    // Handing on a file that is already listed under its present name adds no second row.
    EXPECT_EQ(transfer->m_barWidget->rows().size(), 1) << "the file is listed once";
}

TEST(MainWindow, QuittingClosesTheMusicPanelAndMakesNoPlayer)
{
    lookOnce();
    MainWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Fetched through a static call and not through the window, so the test has to show that
    // closing the window reaches it.
    QPlaySongWidget* songs = QPlaySongWidget::GetSongPlayer();
    songs->show();
    ASSERT_TRUE(songs->isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(songs->isVisible()) << "the panel goes with the window";
    // This call returns null when there is no player and does not make one, so asking does not
    // spoil the answer.
    EXPECT_EQ(QVideoPlayerWidget::ExistingPlayer(), nullptr) << "quitting made no player window";
}

TEST(MainWindow, HelpAndHomeOpenTheBundledHelpWithoutABrandSiteWhateverTheFolderIsCalled)
{
    lookOnce();
    const QString record = recordOpener();
    writeAddresses(QString());
    const QString shipped = QZeloUtil::getResourcePath();
    // Names that an address pasted together as text reads as a fragment, an escape or
    // a query.
    for (const QString& name : {QStringLiteral("Ombrix"), QStringLiteral("Ombrix #2"),
                                QStringLiteral("Ombrix%20Copy"), QStringLiteral("What? 100%")}) {
        const QString resources =
            scratchFolder() + QStringLiteral("/bundles/") + name + QStringLiteral("/Resources");
        // Each name gets a full copy of the resources, because the window made below takes
        // everything from that folder.
        copyTree(shipped, resources);
        // Set before the window is made, so that all it loads comes from the copy.
        QZeloUtil::setResourcePath(resources);
        const QString help = resources + QStringLiteral("/Lumbrisa Ombrix for Mac Help/index.html");
        ASSERT_TRUE(QFileInfo::exists(help)) << "the help page is shipped";
        MainWindow w;
        w.show();
        click(w.m_btnHelp);
        EXPECT_EQ(opened(record), help) << name.toStdString();
        click(w.m_btnHome);
        EXPECT_EQ(opened(record), help) << name.toStdString();
    }
    // The shipped folder is put back before the brand site is written and the last window is made.
    QZeloUtil::setResourcePath(shipped);
    writeAddresses(QStringLiteral("https://brand.example/"));
    MainWindow w;
    w.show();
    click(w.m_btnHome);
    EXPECT_EQ(opened(record), QStringLiteral("https://brand.example/"));
    // Leaves the document without a site again for the tests that follow.
    writeAddresses(QString());
}

TEST(AboutDialog, TakesItsPictureSizeAndShowsTheLinkOnlyWithASite)
{
    lookOnce();
    const QString record = recordOpener();
    {
        // The braces are needed: with round brackets this line would declare a function and make
        // no dialog.
        QAboutDialog about{QString()};
        about.show();
        EXPECT_EQ(about.size(), QSize(530, 420));
        // The button is centred in the width: (530 - 100) / 2 = 215.
        EXPECT_EQ(about.m_btnOK->geometry(), QRect(215, 335, 100, 30));
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Lumbrisa Ombrix for Mac"));
        EXPECT_EQ(about.linkLabel(), nullptr);
        EXPECT_TRUE(about.label_3->isHidden());
        // Texts that do not fit their labels would be cut off, so the list of such labels has to
        // be empty, here and with the link shown.
        EXPECT_EQ(clippedLabels(&about), QStringList());
        for (QLabel* label : about.findChildren<QLabel*>()) {
            EXPECT_EQ(label->font().pixelSize(), 13);
            EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        click(about.m_btnOK);
        EXPECT_FALSE(about.isVisible());
    }
    QAboutDialog about(QStringLiteral("https://brand.example"));
    about.show();
    ASSERT_NE(about.linkLabel(), nullptr);
    EXPECT_EQ(clippedLabels(&about), QStringList());
    EXPECT_EQ(about.linkLabel()->pos(), QPoint(134, 221));
    // The address behind the link is completed with a slash, while the text shows only the host.
    EXPECT_EQ(about.linkLabel()->text(),
              QStringLiteral("<a href=\"https://brand.example/\">brand.example</a>"));
    // Only the text of a label reacts as a link. The click goes near its left end, because the
    // centre of a wide label could lie beyond the text.
    QTest::mouseClick(about.linkLabel(), Qt::LeftButton, {},
                      QPoint(5, about.linkLabel()->height() / 2));
    EXPECT_EQ(opened(record), QStringLiteral("https://brand.example/"));
    EXPECT_TRUE(about.isVisible()) << "the box stays open";
}

TEST(MainWindow, AboutButtonRunsTheBoxModally)
{
    lookOnce();
    MainWindow w;
    w.show();
    bool seen = false;
    // Set up first, since the click on the About button comes back only after the box has closed.
    answerNextModal([&] {
        auto* about = qobject_cast<QAboutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        seen = about->parentWidget() == &w;
        click(about->m_btnOK);
    });
    click(w.m_btnAbout);
    EXPECT_TRUE(seen);
    // The box has the window as its parent, so one that was merely hidden would still be found
    // here, and each click would leave another behind.
    EXPECT_TRUE(w.findChildren<QAboutDialog*>().isEmpty()) << "destroyed after it closed";
}
