#include "page_fixture.h"

#include "download/download_list.h"
#include "download/download_message_dialog.h"
#include "download/finished_list.h"
#include "download/range_downloader.h"
#include "download/task_document.h"
#include "foundation/widgets/image_button.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/wait.h"

#include <quavix.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace ombrix::test {
namespace {

httpsim::Behaviour slow(int64_t bytesPerSecond)
{
    httpsim::Behaviour b;
    b.bytesPerSecond = bytesPerSecond;
    return b;
}

TEST_F(PageTest, AFileAPageAndAnHlsStreamArriveWhole)
{
    const QString clip = testClip(QStringLiteral("page-direct.mp4"), 320, 240, 3.0);
    put("/media/direct.mp4", fileBytes(clip));
    server.putFile("/watch.html", "<html><head><title>By the river</title></head><body>"
                                  "<video src=\"/media/direct.mp4\"></video></body></html>");
    server.serveFolder(hlsRendition().toStdString());
    // A segment whose connections are cut twice on the way.
    server.setBehaviour("/seg003.ts", [] {
        httpsim::Behaviour b;
        b.cutAfterBytes = 7000;
        b.cutAnswers = 2;
        return b;
    }());

    addThroughDialog(address("/media/direct.mp4"));
    addThroughDialog(address("/watch.html"));
    addThroughDialog(address("/index.m3u8"));
    EXPECT_EQ(rowCount(), 3);
    ASSERT_TRUE(waitForFinished(3, 120000)) << "rows left: " << rowCount();
    EXPECT_EQ(rowCount(), 0);

    QStringList outputs;
    for (int i = 0; i < 3; ++i)
        outputs << finishedPath(i);
    const auto byOrigin = [&](const char* stem) {
        for (const QString& path : outputs)
            if (QFileInfo(path).fileName().startsWith(QLatin1String(stem)))
                return path;
        return QString();
    };
    // A lone task keeps its title as it is.
    EXPECT_TRUE(outputs.contains(folder() + QStringLiteral("/direct.mp4")));
    EXPECT_TRUE(outputs.contains(folder() + QStringLiteral("/By the river.mp4")))
        << outputs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fileBytes(byOrigin("direct")) == fileBytes(clip));
    EXPECT_TRUE(fileBytes(byOrigin("By the river")) == fileBytes(clip));
    const QString joined = byOrigin("index");
    ASSERT_FALSE(joined.isEmpty()) << outputs.join(QLatin1Char(' ')).toStdString();
    EXPECT_NEAR(probeValue(joined, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
                8.0, 0.1);
    // Only the three outputs are left in the folder: no segment, part or list file.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 3)
        << QDir(folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    // The task document lost its items, the finished document has them.
    EXPECT_TRUE(download::readTasks(download::taskDocumentPath()).tasks.isEmpty());
}

TEST_F(PageTest, MisbehavingServersStillGiveTheExactFileThroughThePage)
{
    const QByteArray first = fileBytes(testClip(QStringLiteral("page-serve-a.mp4"), 320, 240, 2.0));
    const QByteArray second =
        fileBytes(testClip(QStringLiteral("page-serve-b.mp4"), 160, 120, 3.0));
    const QByteArray large = fileBytes(largeClip());
    const auto with = [](auto set) {
        httpsim::Behaviour b;
        set(b);
        return b;
    };
    struct Case
    {
        std::string path;
        httpsim::Behaviour how;
        const QByteArray& bytes;
    };
    const std::vector<Case> cases{
        {"/no-range.mp4", with([](auto& b) { b.ignoreRange = true; }), first},
        {"/no-length.mp4", with([](auto& b) { b.noLength = true; }), first},
        {"/no-head.mp4", with([](auto& b) { b.refuseHead = true; }), first},
        {"/passing-error.mp4", with([](auto& b) {
             b.errorStatus = 503;
             b.errorAnswers = 2;
         }),
         first},
        // Cut past what the analysis reads of it, in every range, six times.
        {"/cut.mp4", with([](auto& b) {
             b.cutAfterBytes = 100000;
             b.cutAnswers = 7;
         }),
         large},
    };
    for (const Case& c : cases) {
        put(c.path, c.bytes);
        server.setBehaviour(c.path, c.how);
        addThroughDialog(address(c.path));
    }
    // A redirect, with a body of its own, to the file.
    put("/moved/target.mp4", first);
    server.putRedirect("/redirected.mp4", "/moved/target.mp4");
    addThroughDialog(address("/redirected.mp4"));
    // A file that changes on the server while its ranges come in.
    put("/changing.mp4", first);
    server.putFileAfter("/changing.mp4", second.toStdString(), 3);
    addThroughDialog(address("/changing.mp4"));

    const int count = int(cases.size()) + 2;
    ASSERT_TRUE(waitForFinished(count, 120000))
        << row(0)->getURL().toStdString() << " " << row(0)->getProgressState() << " "
        << row(0)->failureReason().toStdString();
    for (int i = 0; i < count; ++i) {
        const QString path = finishedPath(i);
        const QString name = QFileInfo(path).fileName();
        const QByteArray& expected = name.startsWith(QLatin1String("changing")) ? second
                                     : name.startsWith(QLatin1String("cut"))    ? large
                                                                                : first;
        EXPECT_TRUE(fileBytes(path) == expected) << path.toStdString();
    }
}

// The bytes that a row's size text shows as received ("1.25MB - 20.00KB/s").
qint64 shownBytes(const QString& text)
{
    const QString done = text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('/'), 0, 0);
    double scale = 1;
    if (done.endsWith(QLatin1String("GB")))
        scale = 1024.0 * 1024 * 1024;
    else if (done.endsWith(QLatin1String("MB")))
        scale = 1024.0 * 1024;
    else if (done.endsWith(QLatin1String("KB")))
        scale = 1024.0;
    QString number = done;
    while (!number.isEmpty() && !number.back().isDigit())
        number.chop(1);
    return qint64(number.toDouble() * scale);
}

// The hash of every decoded picture of path, in order, as ffmpeg reads it.
QStringList pictureHashes(const QString& path)
{
    QString out;
    EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                          QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-f"),
                          QStringLiteral("framemd5"), QStringLiteral("-")},
                         &out),
              0)
        << path.toStdString();
    QStringList hashes;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('#')) && line.contains(QLatin1Char(',')))
            hashes << line.section(QLatin1Char(','), -1).trimmed();
    }
    return hashes;
}

// Servers that send media otherwise than as a plain file: gzip-encoded, as fragmented-MP4
// HLS pieces, and behind a master playlist whose best variant is gone. Each finishes as
// the media that was served.
TEST_F(PageTest, MediaServedEncodedInPiecesOrBehindAGoneVariantArrivesWhole)
{
    const QString clip = testClip(QStringLiteral("page-gzip.mp4"), 320, 240, 3.0);
    put("/media/packed.mp4", encodedBytes(fileBytes(clip)));
    httpsim::Behaviour gzip;
    gzip.contentEncoding = "gzip";
    server.setBehaviour("/media/packed.mp4", gzip);
    const QString pieces = hlsRendition(QStringLiteral("fmp4"));
    server.serveFolder(pieces.toStdString());
    server.putFile("/master.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=4000000,CODECS=\"avc1.640028,mp4a.40.2\"\n"
                   "hd/index.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=400000,CODECS=\"avc1.64000c,mp4a.40.2\"\n"
                   "index.m3u8\n");

    addThroughDialog(address("/media/packed.mp4"));
    addThroughDialog(address("/index.m3u8"));
    addThroughDialog(address("/master.m3u8"));
    ASSERT_TRUE(waitForFinished(3, 120000))
        << "rows left: " << rowCount() << " "
        << (row(0) ? row(0)->failureReason().toStdString() : std::string());
    QStringList outputs;
    for (int i = 0; i < 3; ++i)
        outputs << finishedPath(i);
    outputs.sort();
    ASSERT_EQ(outputs, (QStringList{folder() + QStringLiteral("/index.mp4"),
                                    folder() + QStringLiteral("/master.mp4"),
                                    folder() + QStringLiteral("/packed.mp4")}));
    EXPECT_TRUE(fileBytes(outputs[2]) == fileBytes(clip));
    const QStringList served = pictureHashes(pieces + QStringLiteral("/index.m3u8"));
    ASSERT_EQ(served.size(), 200);
    for (const QString& joined : outputs.mid(0, 2)) {
        EXPECT_NEAR(
            probeValue(joined, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
            8.0, 0.1);
        EXPECT_EQ(probeValue(joined, QStringLiteral("a"), QStringLiteral("codec_name")),
                  QStringLiteral("aac"));
        EXPECT_EQ(pictureHashes(joined), served) << joined.toStdString();
    }
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 3)
        << QDir(folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

// HLS whose playlist and every piece (the fragmented stream's initialisation piece too)
// the server sends gzip-encoded, as it does for text and for pieces alike: what is
// finished is the stream served. A fragmented stream whose initialisation piece is gone
// (404) fails, with no file finished or left behind.
TEST_F(PageTest, HlsPiecesServedEncodedArriveWholeAndAGoneInitPieceFails)
{
    httpsim::Behaviour gzip;
    gzip.contentEncoding = "gzip";
    QStringList renditions;
    for (const QString& type : {QStringLiteral("ts"), QStringLiteral("fmp4")}) {
        const QString pieces = hlsRendition(type);
        renditions << pieces;
        const QString root = QLatin1Char('/') + type + QLatin1Char('/');
        // The playlist under the type's name, which the finished file takes.
        for (const QString& name : QDir(pieces).entryList(QDir::Files)) {
            const QString served = name == QLatin1String("index.m3u8") ? type + ".m3u8" : name;
            const std::string path = QString(root + served).toStdString();
            put(path, encodedBytes(fileBytes(pieces + QLatin1Char('/') + name)));
            server.setBehaviour(path, gzip);
        }
        addThroughDialog(address(QString(root + type + ".m3u8").toStdString()));
    }
    ASSERT_TRUE(waitForFinished(2, 120000))
        << "rows left: " << rowCount() << " "
        << (row(0) ? row(0)->failureReason().toStdString() : std::string());
    for (int i = 0; i < 2; ++i) {
        const QString joined = finishedPath(i);
        const QString served =
            renditions[joined.endsWith(QLatin1String("/fmp4.mp4")) ? 1 : 0] + "/index.m3u8";
        SCOPED_TRACE(joined.toStdString());
        EXPECT_TRUE(joined.endsWith(QLatin1String("/ts.mp4")) ||
                    joined.endsWith(QLatin1String("/fmp4.mp4")));
        EXPECT_NEAR(
            probeValue(joined, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
            8.0, 0.1);
        EXPECT_EQ(probeValue(joined, QStringLiteral("a"), QStringLiteral("codec_name")),
                  QStringLiteral("aac"));
        EXPECT_EQ(pictureHashes(joined), pictureHashes(served));
    }

    const QString fmp4 = renditions[1];
    for (const QString& name : QDir(fmp4).entryList(QDir::Files))
        put(QString("/noinit/" + name).toStdString(), fileBytes(fmp4 + QLatin1Char('/') + name));
    httpsim::Behaviour gone;
    gone.errorStatus = 404;
    server.setBehaviour("/noinit/init.mp4", gone);
    addThroughDialog(address("/noinit/index.m3u8"));
    ASSERT_TRUE(waitFor(
        [&] { return row(0) && row(0)->getProgressState() == QDownloadBar::Failed; }, 60000))
        << "finished: " << finishedCount();
    EXPECT_EQ(finishedCount(), 2);
    EXPECT_TRUE(row(0)->failureReason().contains(QLatin1String("404")))
        << row(0)->failureReason().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/index.mp4")));
}

// A file of no stated length whose every answer is cut before its last chunk: the tries
// end in the question, and after No the task fails with nothing finished.
TEST_F(PageTest, AStreamThatIsAlwaysCutAsksAndFails)
{
    const QByteArray clip = fileBytes(testClip(QStringLiteral("page-cut.mp4"), 320, 240, 3.0));
    put("/media/cut.mp4", clip);
    httpsim::Behaviour cut;
    cut.chunked = true;
    cut.cutAfterBytes = clip.size() / 2;
    server.setBehaviour("/media/cut.mp4", cut);
    QString told;
    qint64 largest = 0;
    answerNextModal(
        [&told] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->button(QMessageBox::No)->click();
            }
        },
        120000);
    addThroughDialog(address("/media/cut.mp4"));
    ASSERT_TRUE(waitFor(
        [&] {
            if (QDownloadBar* r = row(0))
                largest = std::max(largest, shownBytes(r->sizeText()));
            return finishedCount() > 0 ||
                   (row(0) && row(0)->getProgressState() == QDownloadBar::Failed);
        },
        120000));
    EXPECT_EQ(finishedCount(), 0);
    EXPECT_TRUE(told.startsWith(QLatin1String("Download failed:"))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/cut.mp4")));
    // The first try and ten more before the question. A try may reach the server twice
    // (sent again by the network classes on a connection closed after the last cut), and
    // a try that looked whole is followed by a question for the bytes past it.
    EXPECT_LE(server.count("GET", "/media/cut.mp4"), 2 * 12);
    EXPECT_LE(largest, clip.size()) << "the row showed more than the file holds";
}

TEST_F(PageTest, QuitRestartAndResumeGoOnWhereTheyStopped)
{
    const QString clip = largeClip();
    const QByteArray bytes = fileBytes(clip);
    put("/media/large.mp4", bytes);
    server.setBehaviour("/media/large.mp4", slow(60000));
    addThroughDialog(address("/media/large.mp4"));
    ASSERT_TRUE(
        waitFor([&] { return row(0) && row(0)->getReviceFileSize() > bytes.size() / 4; }, 60000));
    ASSERT_EQ(row(0)->getProgressState(), QDownloadBar::Downloading);
    const QString output = row(0)->getFileName();

    // Quitting stops and saves; the next start brings the task back paused.
    page->MainWindowExit();
    const size_t before = server.requests().size();
    restartPage();
    ASSERT_EQ(rowCount(), 1);
    QDownloadBar* restored = row(0);
    EXPECT_EQ(restored->getProgressState(), QDownloadBar::DownloadPaused);
    EXPECT_EQ(restored->getFileName(), output);
    EXPECT_EQ(restored->getTotalSize(), bytes.size());
    const qint64 held = restored->getReviceFileSize();
    EXPECT_GT(held, bytes.size() / 4);
    EXPECT_EQ(held, DownloadingDownThread::heldBytes(output));
    EXPECT_TRUE(restored->sizeText().endsWith(QLatin1String(" - 0kb/s")))
        << restored->sizeText().toStdString();

    server.clearBehaviour("/media/large.mp4");
    clickChild(restored, QStringLiteral("m_btnPlay"));
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_EQ(finishedPath(0), output);
    EXPECT_TRUE(fileBytes(output) == bytes);
    // After the restart no range was asked from its first byte again: only the rest came.
    qint64 asked = 0;
    const auto requests = server.requests();
    for (size_t i = before; i < requests.size(); ++i) {
        if (requests[i].method != "GET")
            continue;
        EXPECT_NE(requests[i].range.rfind("bytes=0-", 0), 0u) << requests[i].range;
        ++asked;
    }
    EXPECT_GT(asked, 0);
}

TEST_F(PageTest, PauseAndPlayGoOnAndAFailureIsRestarted)
{
    const QString clip = largeClip();
    const QByteArray bytes = fileBytes(clip);
    put("/media/large.mp4", bytes);
    server.setBehaviour("/media/large.mp4", slow(80000));
    addThroughDialog(address("/media/large.mp4"));
    ASSERT_TRUE(waitFor([&] { return row(0)->getReviceFileSize() > 100000; }, 60000));

    QDownloadBar* bar = row(0);
    clickChild(bar, QStringLiteral("m_btnPause"));
    EXPECT_EQ(bar->getProgressState(), QDownloadBar::DownloadPaused);
    EXPECT_TRUE(bar->playButton()->isVisible());
    EXPECT_TRUE(bar->sizeText().endsWith(QLatin1String(" - 0kb/s")))
        << bar->sizeText().toStdString();
    const qint64 held = bar->getReviceFileSize();
    EXPECT_EQ(held, DownloadingDownThread::heldBytes(bar->getFileName()));

    // Play, into a server that now refuses: the row fails and says why.
    httpsim::Behaviour refuse;
    refuse.errorStatus = 404;
    server.setBehaviour("/media/large.mp4", refuse);
    clickChild(bar, QStringLiteral("m_btnPlay"));
    ASSERT_TRUE(waitFor([&] { return bar->getProgressState() == QDownloadBar::Failed; }, 30000));
    EXPECT_TRUE(bar->failureReason().contains(QLatin1String("404")))
        << bar->failureReason().toStdString();
    EXPECT_TRUE(bar->restartButton()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(bar->getFileName())); // no error page became the file
    EXPECT_EQ(DownloadingDownThread::heldBytes(bar->getFileName()), held);

    server.clearBehaviour("/media/large.mp4");
    clickChild(bar, QStringLiteral("m_btnReStart"));
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_TRUE(fileBytes(finishedPath(0)) == bytes);
}

// A task that failed is failed after the next start too, whether the program ended with
// its exit save or without it: it shows what it showed, with Restart and no Play, and
// Restart does what it did before.
TEST_F(PageTest, AFailedTaskComesBackFailed)
{
    const QByteArray bytes = fileBytes(largeClip());
    put("/media/large.mp4", bytes);
    server.putFile("/empty.html",
                   "<html><head><title>Nothing</title></head><body>text</body></html>");
    server.serveFolder(hlsRendition().toStdString());
    httpsim::Behaviour notMedia;
    notMedia.errorStatus = 200;
    notMedia.errorBody = "<html><body><h1>Access denied</h1></body></html>";
    server.setBehaviour("/seg004.ts", notMedia);
    httpsim::Behaviour refuse;
    refuse.errorStatus = 404;

    struct Case
    {
        const char* name;
        const char* path;
        std::function<void()> mend; // the server as it should be, for the Restart
    };
    const std::vector<Case> cases{
        {"the download was refused part way", "/media/large.mp4",
         [&] { server.clearBehaviour("/media/large.mp4"); }},
        {"the page holds no video", "/empty.html", [&] { put("/empty.html", bytes); }},
        {"an HLS segment was no media", "/index.m3u8",
         [&] { server.clearBehaviour("/seg004.ts"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == cases[0].path) {
            server.setBehaviour(c.path, slow(80000));
            addThroughDialog(address(c.path));
            ASSERT_TRUE(waitFor([&] { return row(0)->getReviceFileSize() > 100000; }, 60000));
            clickChild(row(0), QStringLiteral("m_btnPause"));
            server.setBehaviour(c.path, refuse);
            clickChild(row(0), QStringLiteral("m_btnPlay"));
        } else {
            // The box that ends the tries: the retry question (No), or the page's own.
            answerNextModal(
                [] {
                    QWidget* box = QApplication::activeModalWidget();
                    if (auto* question = qobject_cast<QMessageBox*>(box))
                        question->button(QMessageBox::No)->click();
                    else if (box)
                        clickChild(box, QStringLiteral("m_btnOK"));
                },
                120000);
            addThroughDialog(address(c.path));
        }
        ASSERT_TRUE(
            waitFor([&] { return row(0)->getProgressState() == QDownloadBar::Failed; }, 120000));
        const auto notice = [](QDownloadBar* bar) {
            return bar->findChild<QLabel*>(QStringLiteral("m_labFailText"))->text();
        };
        const QString shown = notice(row(0));
        const QString reason = row(0)->failureReason();
        ASSERT_FALSE(reason.isEmpty());

        for (const bool exitSave : {false, true}) {
            SCOPED_TRACE(exitSave ? "after the exit save" : "after an end without it");
            if (exitSave)
                page->MainWindowExit();
            restartPage();
            ASSERT_EQ(rowCount(), 1);
            QDownloadBar* bar = row(0);
            EXPECT_EQ(bar->getProgressState(), QDownloadBar::Failed);
            EXPECT_EQ(notice(bar), shown);
            EXPECT_EQ(bar->failureReason(), reason);
            EXPECT_TRUE(bar->findChild<QLabel*>(QStringLiteral("m_labFailText"))->isVisibleTo(bar));
            EXPECT_TRUE(bar->restartButton()->isVisibleTo(bar));
            EXPECT_FALSE(bar->playButton()->isVisibleTo(bar));
            EXPECT_FALSE(bar->pauseButton()->isVisibleTo(bar));
        }

        c.mend();
        QStringList before;
        for (int i = 0; i < finishedCount(); ++i)
            before << finishedPath(i);
        // The Restart outlives the program too: an end right after it brings the task
        // back as the Restart made it, not with the failure it mended.
        clickChild(row(0), QStringLiteral("m_btnReStart"));
        restartPage();
        ASSERT_EQ(rowCount(), 1);
        const bool failedAgain = row(0)->getProgressState() == QDownloadBar::Failed;
        EXPECT_FALSE(failedAgain && notice(row(0)) == shown) << notice(row(0)).toStdString();
        clickChild(row(0),
                   failedAgain ? QStringLiteral("m_btnReStart") : QStringLiteral("m_btnPlay"));
        ASSERT_TRUE(waitForFinished(before.size() + 1, 120000));
        QString made;
        for (int i = 0; i < finishedCount(); ++i)
            if (!before.contains(finishedPath(i)))
                made = finishedPath(i);
        if (c.path == cases[2].path)
            EXPECT_GT(
                probeValue(made, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
                4.0)
                << made.toStdString();
        else
            EXPECT_TRUE(fileBytes(made) == bytes) << made.toStdString();
        restartPage();
        EXPECT_EQ(rowCount(), 0);
    }
}

TEST_F(PageTest, TasksOfOneTitleGetTheirOwnFilesAndAnAddressIsListedOnce)
{
    const QString a = testClip(QStringLiteral("page-same-a.mp4"), 320, 240, 2.0);
    const QString b = testClip(QStringLiteral("page-same-b.mp4"), 160, 120, 2.0);
    put("/a/clip.mp4", fileBytes(a));
    put("/b/clip.mp4", fileBytes(b));
    server.setBehaviour("/a/clip.mp4", slow(40000));
    server.setBehaviour("/b/clip.mp4", slow(40000));
    addThroughDialog(address("/a/clip.mp4"));
    addThroughDialog(address("/b/clip.mp4"));

    answerNextModalWith(QStringLiteral("m_btnOK"));
    addThroughDialog(address("/a/clip.mp4"));
    EXPECT_EQ(rowCount(), 2);

    ASSERT_TRUE(waitForFinished(2));
    const QString first = finishedPath(0);
    const QString second = finishedPath(1);
    EXPECT_NE(first, second);
    QStringList names{QFileInfo(first).fileName(), QFileInfo(second).fileName()};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("clip(1).mp4"), QStringLiteral("clip.mp4")}));
    const auto origin = [&](const QString& path) { return fileBytes(path); };
    EXPECT_TRUE((origin(first) == fileBytes(a) && origin(second) == fileBytes(b)) ||
                (origin(first) == fileBytes(b) && origin(second) == fileBytes(a)));
}

TEST_F(PageTest, APageWithoutVideoFailsAndRemovingATaskTakesItsFiles)
{
    server.putFile("/empty.html",
                   "<html><head><title>Nothing</title></head><body>text</body></html>");
    answerNextModalWith(QStringLiteral("m_btnOK"));
    addThroughDialog(address("/empty.html"));
    ASSERT_TRUE(waitFor([&] { return row(0)->getProgressState() == QDownloadBar::Failed; }, 60000));
    EXPECT_EQ(row(0)->failureReason(), QStringLiteral("Analysis failed!"));

    server.serveFolder(hlsRendition().toStdString());
    server.setBehaviour("/seg004.ts", slow(2000));
    addThroughDialog(address("/index.m3u8"));
    QDownloadBar* hls = row(1);
    ASSERT_TRUE(waitFor(
        [&] {
            return hls->getPathList().size() > 4 && QFileInfo(hls->getPathList()[3]).size() > 0;
        },
        60000));
    answerConfirmation(true);
    clickChild(hls, QStringLiteral("m_btnClose"));
    EXPECT_EQ(rowCount(), 1);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty())
        << QDir(folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

// The question whether to delete a task, left open while the task comes to its end,
// goes with it: nothing is deleted and the file is in the finished list, whole.
TEST_F(PageTest, TheDeleteQuestionGoesWhenItsTaskFinishes)
{
    const QByteArray bytes = fileBytes(largeClip());
    put("/media/ending.mp4", bytes);
    server.setBehaviour("/media/ending.mp4", slow(std::max<int64_t>(bytes.size() / 4, 1)));
    addThroughDialog(address("/media/ending.mp4"));
    ASSERT_TRUE(waitFor(
        [&] { return row(0) && row(0)->getProgressState() == QDownloadBar::Downloading; }, 60000));
    bool asked = false;
    bool leftOpen = false;
    answerNextModal([&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        asked = true;
        // Unanswered; a box that outlives the task by far is answered no.
        QTimer::singleShot(30000, box, [&leftOpen, box] {
            leftOpen = true;
            clickChild(box, QStringLiteral("m_btnCancel"));
        });
    });
    clickChild(row(0), QStringLiteral("m_btnClose"));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(leftOpen) << "the question stayed after the task had finished";
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(fileBytes(finishedPath(0)), bytes);
}

TEST_F(PageTest, HeadersThatThePageNamesGoWithEveryRequestButNoCredentials)
{
    const QString clip = testClip(QStringLiteral("page-guarded.mp4"), 320, 240, 2.0);
    put("/media/guarded.mp4", fileBytes(clip));
    server.putFile("/guarded.html", "<html><body>a player that needs a script</body></html>");
    // The page analysis names the stream and the headers it wants.
    putAnalyser("cat <<'JSON'\n{\"title\": \"Guarded\", \"formats\": [{\"url\": \"" +
                address("/media/guarded.mp4").toUtf8() +
                "\", \"protocol\": \"http\", \"ext\": \"mp4\", \"vcodec\": \"avc1\", "
                "\"acodec\": \"mp4a\", \"http_headers\": {\"X-Pass\": \"open sesame\", "
                "\"Referer\": \"http://127.0.0.1/guarded.html\", \"Cookie\": \"secret=1\", "
                "\"X-Bad\": \"two\\r\\nlines\"}}]}\nJSON\n");

    addThroughDialog(address("/guarded.html"));
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_TRUE(fileBytes(finishedPath(0)) == fileBytes(clip));
    int asked = 0;
    for (const auto& r : server.requests()) {
        if (r.path != "/media/guarded.mp4" || (r.method == "GET" && r.range.empty()))
            continue; // the analysis's own look at the stream
        ++asked;
        EXPECT_EQ(r.headers.count("x-pass") ? r.headers.at("x-pass") : "", "open sesame");
        EXPECT_EQ(r.headers.count("referer"), 1u);
        EXPECT_EQ(r.headers.count("cookie"), 0u);
        EXPECT_EQ(r.headers.count("x-bad"), 0u);
    }
    EXPECT_GE(asked, 6); // the length and the five ranges
}

TEST_F(PageTest, AnAnalysisPastItsTimeLimitFailsAndLeavesNoProcessBehind)
{
    server.putFile("/slow.html",
                   "<html><body>a page that the analyser never finishes</body></html>");
    // The analyser hangs, and so does a process that it started.
    const QString pids = folder() + QStringLiteral("/pids");
    putAnalyser("echo $$ >> '" + QFile::encodeName(pids) + "'\nsleep 600 &\necho $! >> '" +
                QFile::encodeName(pids) + "'\nwait\n");
    QuavixSetPageTimeLimit(1);
    addThroughDialog(address("/slow.html"));
    const bool failed =
        waitFor([&] { return row(0)->getProgressState() == QDownloadBar::Failed; }, 60000);
    QuavixSetPageTimeLimit(0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(row(0)->failureReason(), QStringLiteral("Analysis failed!"));
    EXPECT_TRUE(row(0)->restartButton()->isVisible());

    QFile list(pids);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> started = list.readAll().split('\n');
    EXPECT_GE(started.size(), 2);
    for (const QByteArray& pid : started) {
        if (pid.trimmed().isEmpty())
            continue;
        // Ended and reaped, or at most a zombie on its way out.
        const bool gone = waitFor(
            [&] {
                QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
                if (!stat.open(QIODevice::ReadOnly))
                    return true;
                const QByteArray line = stat.readAll();
                return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
            },
            5000);
        EXPECT_TRUE(gone) << pid.toStdString();
    }
}

TEST_F(PageTest, ARightClickOnARowsProgressBarOpensItsMenu)
{
    put("/media/slow.mp4", fileBytes(largeClip()));
    server.setBehaviour("/media/slow.mp4", slow(20000));
    addThroughDialog(address("/media/slow.mp4"));
    ASSERT_TRUE(waitFor([&] { return row(0)->getReviceFileSize() > 0; }, 30000));
    auto* bar = row(0)->findChild<QWidget*>(QStringLiteral("m_downloadSlider"));
    ASSERT_NE(bar, nullptr);
    auto* menu = page->downloadingList()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

// The box names the file and the folder that the user chose, never a scratch file.
TEST_F(PageTest, APartFileThatCannotBeMadeIsToldInABox)
{
    put("/media/blocked.mp4", fileBytes(testClip(QStringLiteral("page-blocked.mp4"))));
    for (const char* scratch : {"_0", "_ranges"}) {
        SCOPED_TRACE(scratch);
        // Where a scratch file of the download goes there is a folder.
        const QString output = folder() + QStringLiteral("/blocked.mp4");
        const QString part = output + QLatin1String(scratch);
        ASSERT_TRUE(QDir().mkpath(part));
        QString told;
        answerNextModal([&told] {
            QWidget* box = QApplication::activeModalWidget();
            if (auto* message = qobject_cast<QDownMessageDialog*>(box))
                told = message->message();
            clickChild(box, QStringLiteral("m_btnOK"));
        });
        addThroughDialog(address("/media/blocked.mp4"));
        ASSERT_TRUE(waitFor([&] { return row(0)->getProgressState() == QDownloadBar::Failed; }));
        EXPECT_EQ(told, QStringLiteral("Open %1 failed!").arg(output));
        EXPECT_TRUE(row(0)->restartButton()->isVisible());
        page->downloadingList()->SlotOnMenuClear();
        QDir(part).removeRecursively();
    }
}

// A list restored with thousands of tasks builds its rows but shows only those near the
// view, and the rows hold one copy of each picture between them and no analysing
// picture, where every row was shown at once and held its own: a window that answered
// only ten seconds after it showed, with 1.3 GB.
TEST_F(PageTest, ThousandsOfRestoredTasksShowOnlyTheRowsInView)
{
    constexpr int kTasks = 2000;
    QByteArray document = "<?xml version='1.0'?>\n<List>\n";
    for (int i = 0; i < kTasks; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray file = folder().toUtf8() + "/v" + n + ".mp4";
        document += "<item url=\"" + address("/v" + n.toStdString() + ".html").toUtf8() +
                    "\"><anylisis>" + address("/clip.mp4").toUtf8() + "</anylisis><Path>" + file +
                    "</Path><FileName>" + file +
                    "</FileName><ReciveSize>0</ReciveSize><TotalSize>180638</TotalSize>"
                    "<UserSelectPath/></item>\n";
    }
    document += "</List>\n";
    QFile stored(download::taskDocumentPath());
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(document);
    stored.close();
    restartPage();
    ASSERT_EQ(rowCount(), kTasks);
    QDownloadDownloadWidget* list = page->downloadingList();
    auto* area = list->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(area, nullptr);
    const auto shown = [&] {
        int count = 0;
        for (const QDownloadBar* r : list->rows())
            count += r->isVisible() ? 1 : 0;
        return count;
    };
    // The view and a view's height on either side of it.
    const int fit = 3 * area->viewport()->height() / row(0)->height() + 2;
    ASSERT_TRUE(waitFor([&] { return shown() > 0; }));
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_LE(shown(), fit);
    EXPECT_TRUE(list->findChildren<QMovie*>().isEmpty());
    EXPECT_EQ(row(0)->playButton()->strip().cacheKey(),
              row(kTasks - 1)->playButton()->strip().cacheKey());

    // Rows come as the list scrolls to them, and those seen stay.
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(waitFor([&] { return bar->maximum() >= (kTasks - 5) * row(0)->height(); }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return row(kTasks - 1)->isVisible(); }));
    EXPECT_LE(shown(), 2 * fit);
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_FALSE(row(kTasks / 2)->isVisible());
    EXPECT_TRUE(row(kTasks - 1)->playButton()->isVisible());
}

} // namespace
} // namespace ombrix::test
