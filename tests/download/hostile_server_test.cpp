// The Download page against servers and folders that work against the user: what they
// send can reach no local file and no other address, replace nothing and lose no task.
#include "page_fixture.h"

#include "download/add_url_dialog.h"
#include "download/download_list.h"
#include "download/download_message_dialog.h"
#include "download/finished_bar.h"
#include "download/finished_list.h"
#include "download/task_document.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace ombrix::test {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text of the open download box, which is then closed with OK.
QString currentMessageAndOk()
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box)
        return QStringLiteral("(no box)");
    QString text;
    if (auto* message = qobject_cast<QDownMessageDialog*>(box))
        text = message->message();
    clickChild(box, QStringLiteral("m_btnOK"));
    return text;
}

httpsim::Behaviour slow(int64_t bytesPerSecond)
{
    httpsim::Behaviour b;
    b.bytesPerSecond = bytesPerSecond;
    return b;
}

// An HLS playlist whose segments are tiny playlists of their own, naming a private
// clip of the user's and another address; and one whose only segment is such a playlist,
// which is not joined with anything but must not pass as a video either.
TEST_F(PageTest, APlaylistWhoseSegmentsNameTheUsersFilesFailsWithNothingOfThem)
{
    const QString videos = homeFolder() + QStringLiteral("/Videos");
    QDir().mkpath(videos);
    const QString secret = videos + QStringLiteral("/private.mp4");
    QFile::remove(secret);
    ASSERT_TRUE(QFile::copy(
        generatedClip(QStringLiteral("hostile-private.mp4"),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc2=size=320x240:rate=25:duration=2"),
                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                       QStringLiteral("-movflags"), QStringLiteral("+faststart")}),
        secret));
    const QByteArray inner("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n");
    const QByteArray end("\n#EXT-X-ENDLIST\n");
    QByteArray local = inner;
    local.append("file://").append(QFile::encodeName(secret)).append(end);
    QByteArray remote = inner;
    remote.append(address("/inner.ts").toUtf8()).append(end);
    server.putFile("/s1.ts", local.toStdString());
    server.putFile("/s2.ts", local.toStdString());
    server.putFile("/s3.ts", remote.toStdString());
    server.putFile("/s4.ts", remote.toStdString());
    server.putFile("/inner.ts", fileBytes(secret).toStdString());
    const QByteArray head("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n");
    server.putFile("/local.m3u8",
                   QByteArray(head + "#EXTINF:10,\n/s1.ts\n#EXTINF:10,\n/s2.ts\n#EXT-X-ENDLIST\n")
                       .toStdString());
    server.putFile("/remote.m3u8",
                   QByteArray(head + "#EXTINF:10,\n/s3.ts\n#EXTINF:10,\n/s4.ts\n#EXT-X-ENDLIST\n")
                       .toStdString());
    server.putFile("/one.m3u8",
                   QByteArray(head + "#EXTINF:10,\n/s1.ts\n#EXT-X-ENDLIST\n").toStdString());

    for (const char* playlist : {"/local.m3u8", "/remote.m3u8", "/one.m3u8"}) {
        SCOPED_TRACE(playlist);
        QString told;
        answerNextModal([&told] { told = currentMessageAndOk(); });
        addThroughDialog(address(playlist));
        ASSERT_TRUE(waitFor(
            [&] {
                return finishedCount() > 0 ||
                       (row(0) && row(0)->getProgressState() == QDownloadBar::Failed);
            },
            60000));
        ASSERT_EQ(finishedCount(), 0) << finishedPath(0).toStdString();
        EXPECT_EQ(told, QStringLiteral("Combin files failed, Please retry!"));
        EXPECT_EQ(finishedCount(), 0);
        EXPECT_EQ(server.count("GET", "/inner.ts"), 0);
        // Nothing in the folder holds more than the playlists that were sent.
        for (QDirIterator it(folder(), QDir::Files | QDir::Hidden); it.hasNext();) {
            const QString path = it.next();
            EXPECT_LT(QFileInfo(path).size(), 200) << path.toStdString();
        }
        page->downloadingList()->SlotOnMenuClear();
    }
}

// Video frames in a file, as ffprobe counts its packets; -1 when it cannot tell.
int videoFrames(const QString& path)
{
    QString out;
    if (runProgram(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"), QStringLiteral("error"),
                    QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                    QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
                    QStringLiteral("stream=nb_read_packets"), QStringLiteral("-of"),
                    QStringLiteral("csv=p=0"), path},
                   &out) != 0)
        return -1;
    bool ok = false;
    const int frames = out.trimmed().toInt(&ok);
    return ok ? frames : -1;
}

// A file that the user saves under the download's name stays as it is, and only what the
// server sent is joined: the download takes the next free name, for a single stream and
// for joined segments, while it runs or while it is paused (also across a restart of the
// program), and a file put at a planned segment's name is never taken for that segment.
TEST_F(PageTest, AFileSavedUnderTheNameDuringADownloadIsKept)
{
    const QString clip = largeClip();
    put("/media/large.mp4", fileBytes(clip));
    server.setBehaviour("/media/large.mp4", slow(400000));
    server.serveFolder(hlsRendition().toStdString());
    server.setBehaviour("/seg003.ts", slow(20000));
    const QString planted = hlsRendition() + QStringLiteral("/seg000.ts");
    const int hlsFrames = 8 * 25; // the rendition's 8 seconds at 25 frames a second
    enum class When { Running, Paused, PausedAndRestarted, AtASegment };
    struct Case
    {
        std::string address;
        When when;
        QString name;
        QString taken;
    };
    const std::vector<Case> cases{
        {"/media/large.mp4", When::Running, QStringLiteral("large.mp4"),
         QStringLiteral("large(1).mp4")},
        {"/index.m3u8", When::Running, QStringLiteral("index.mp4"), QStringLiteral("index(1).mp4")},
        {"/media/large.mp4", When::Paused, QStringLiteral("large.mp4"),
         QStringLiteral("large(1).mp4")},
        {"/media/large.mp4", When::PausedAndRestarted, QStringLiteral("large.mp4"),
         QStringLiteral("large(1).mp4")},
        {"/index.m3u8", When::AtASegment, QStringLiteral("index.mp4"), QStringLiteral("index.mp4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + " case " + std::to_string(int(c.when)));
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            QFile::remove(folder() + QLatin1Char('/') + name);
        int done = finishedCount();
        const int segmentGets = server.count("GET", "/seg005.ts");
        addThroughDialog(address(c.address));
        QDownloadBar* bar = row(0);
        ASSERT_TRUE(waitFor([&] { return bar->getReviceFileSize() > 50000; }, 60000));
        const QString named = folder() + QLatin1Char('/') + c.name;
        ASSERT_EQ(bar->getFileName(), named);
        QString userFile = named;
        QByteArray userBytes("the user's own notes");
        if (c.when == When::AtASegment) {
            // The fourth segment is slow: the sixth is put there before it is fetched.
            const QStringList paths = bar->getPathList();
            ASSERT_GT(paths.size(), 6);
            userFile = paths[5];
            userBytes = fileBytes(planted);
        }
        if (c.when == When::Paused || c.when == When::PausedAndRestarted)
            clickChild(bar, QStringLiteral("m_btnPause"));
        writeBytes(userFile, userBytes);
        if (c.when == When::PausedAndRestarted) {
            restartPage(); // as after the program was killed
            done = finishedCount();
            bar = row(0);
            ASSERT_NE(bar, nullptr);
            EXPECT_GT(bar->getReviceFileSize(), 50000);
        }
        if (c.when == When::Paused || c.when == When::PausedAndRestarted)
            clickChild(bar, QStringLiteral("m_btnPlay"));
        ASSERT_TRUE(waitForFinished(done + 1, 120000)) << bar->failureReason().toStdString();
        EXPECT_EQ(fileBytes(userFile), userBytes);
        EXPECT_EQ(finishedPath(done), folder() + QLatin1Char('/') + c.taken);
        if (c.address == "/media/large.mp4") {
            EXPECT_TRUE(fileBytes(finishedPath(done)) == fileBytes(clip));
        } else {
            EXPECT_EQ(videoFrames(finishedPath(done)), hlsFrames);
            EXPECT_GT(server.count("GET", "/seg005.ts"), segmentGets);
        }
        // Nothing of the task is left beside the two files.
        QStringList left = QDir(folder()).entryList(QDir::Files);
        left.sort();
        QStringList expected{QFileInfo(userFile).fileName(), c.taken};
        expected.sort();
        EXPECT_EQ(left, expected);
    }
}

// Two programs downloading the same playlist into one folder at once keep to their own
// segment files: each video is whole.
TEST_F(PageTest, TwoProgramsDownloadingIntoOneFolderKeepApart)
{
    server.serveFolder(hlsRendition().toStdString());
    server.setBehaviour("/seg001.ts", slow(20000));
    auto other = std::make_unique<QDownloadWidget>();
    other->downloadingList()->StartToAnalysisURL(address("/index.m3u8"), folder(), QString());
    addThroughDialog(address("/index.m3u8"));
    ASSERT_TRUE(waitForFinished(1, 120000)) << row(0)->failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return other->finishedList()->rows().size() == 1; }, 120000));
    const QString theirs = other->finishedList()->rows().first()->getVideoPath();
    EXPECT_NE(theirs, finishedPath(0));
    for (const QString& path : {theirs, finishedPath(0)})
        EXPECT_EQ(videoFrames(path), 8 * 25) << path.toStdString();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2)
        << QDir(folder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

// A server that answers the media's length and its first request, and then gives a page
// of its own ("Access denied", 200 text/html) in place of every range; and one segment of a
// playlist answered by such a page. Neither is taken for the video: the tries fail, and
// once the user gives up, the task fails with nothing finished.
TEST_F(PageTest, APageInPlaceOfTheMediaFailsTheTask)
{
    put("/media/movie.mp4", fileBytes(testClip(QStringLiteral("denied.mp4"))));
    httpsim::Behaviour denied;
    denied.errorStatus = 200;
    denied.errorFrom = 1;
    denied.errorBody = "<html><body><h1>Access denied</h1></body></html>";
    server.setBehaviour("/media/movie.mp4", denied);
    server.serveFolder(hlsRendition().toStdString());
    denied.errorFrom = 0;
    server.setBehaviour("/seg005.ts", denied);
    // The same page, sent as a segment's type.
    server.putFile("/bad.ts", denied.errorBody, "video/mp2t");
    server.putFile("/mixed.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\n/seg000.ts\n"
                                  "#EXTINF:0.5,\n/bad.ts\n#EXTINF:0.5,\n/seg002.ts\n"
                                  "#EXT-X-ENDLIST\n");
    struct Case
    {
        const char* path;
        QString told;   // in the box that ends the tries
        QString reason; // the row's
    };
    const std::vector<Case> cases{
        {"/media/movie.mp4", QStringLiteral("page"), QStringLiteral("page")},
        {"/index.m3u8", QStringLiteral("page"), QStringLiteral("page")},
        {"/mixed.m3u8", QStringLiteral("Combin files failed"), QStringLiteral("segment 2 of 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QString told;
        answerNextModal(
            [&told] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    told = box->text();
                    box->button(QMessageBox::No)->click();
                } else {
                    told = currentMessageAndOk();
                }
            },
            120000);
        addThroughDialog(address(c.path));
        ASSERT_TRUE(waitFor(
            [&] {
                return finishedCount() > 0 ||
                       (row(0) && row(0)->getProgressState() == QDownloadBar::Failed);
            },
            120000));
        EXPECT_EQ(finishedCount(), 0) << finishedPath(0).toStdString();
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_FALSE(told.contains(QLatin1String(".!"))) << told.toStdString();
        EXPECT_TRUE(row(0)->failureReason().contains(c.reason))
            << row(0)->failureReason().toStdString();
        for (const char* name : {"/movie.mp4", "/index.mp4", "/mixed.mp4"})
            EXPECT_FALSE(QFileInfo::exists(folder() + QLatin1String(name))) << name;
        page->downloadingList()->SlotOnMenuClear();
    }
    // The segment that is no media was tried again before the task gave up.
    EXPECT_GE(server.count("HEAD", "/bad.ts"), 3);
}

// A title holding characters that the documents cannot hold (U+FFFF, U+FFFE) names the
// file as the documents keep it: a task paused and found again after the program was
// killed goes on with what it held, and the finished file stays in the list after the
// next start.
TEST_F(PageTest, ATitleTheDocumentsCannotHoldLosesNoDownload)
{
    const QString clip = largeClip();
    put("/media/odd.mp4", fileBytes(clip));
    server.setBehaviour("/media/odd.mp4", slow(400000));
    int n = 0;
    for (const char* reference : {"&#xFFFF;", "&#xFFFE;"}) {
        SCOPED_TRACE(reference);
        const std::string page = "/odd" + std::to_string(++n) + ".html";
        server.putFile(page, std::string("<html><head><title>odd") + reference +
                                 "name</title></head><body><video src=\"/media/odd.mp4\">"
                                 "</video></body></html>");
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            QFile::remove(folder() + QLatin1Char('/') + name);
        QString named = folder();
        named.append(QStringLiteral("/odd"))
            .append(QChar(0xfffd))
            .append(QStringLiteral("name.mp4"));
        addThroughDialog(address(page));
        ASSERT_TRUE(waitFor([&] { return row(0)->getReviceFileSize() > 50000; }, 60000));
        EXPECT_EQ(row(0)->getFileName(), named);
        clickChild(row(0), QStringLiteral("m_btnPause"));
        const qint64 held = row(0)->getReviceFileSize();
        restartPage(); // as after the program was killed
        const int done = finishedCount();
        ASSERT_EQ(rowCount(), 1);
        EXPECT_EQ(row(0)->getReviceFileSize(), held);
        clickChild(row(0), QStringLiteral("m_btnPlay"));
        ASSERT_TRUE(waitForFinished(done + 1, 120000)) << row(0)->failureReason().toStdString();
        EXPECT_EQ(finishedPath(done), named);
        EXPECT_TRUE(fileBytes(named) == fileBytes(clip));
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QFileInfo(named).fileName()});
        restartPage();
        ASSERT_EQ(finishedCount(), done + 1);
        EXPECT_EQ(finishedPath(done), named);
    }
}

// A task document can name any file as a task's: Clear (which asks nothing) and Remove
// delete only what the task made in its own folder, never a file that it names.
TEST_F(PageTest, TheTaskDocumentsPathsDeleteNoFileOfTheUsers)
{
    const QString videos = homeFolder() + QStringLiteral("/Videos");
    QDir().mkpath(videos);
    const QStringList users{videos + QStringLiteral("/holiday.mp4"),
                            folder() + QStringLiteral("/notes.txt"),
                            folder() + QStringLiteral("/clip.mp4")};
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "Clear" : "Remove");
        for (const QString& path : users)
            writeBytes(path, "the user's own file");
        DownloadTaskRecord task;
        task.url = address("/clip.mp4");
        task.addresses = QStringList{address("/clip.mp4"), address("/clip.mp4")};
        task.paths = users.mid(0, 2);
        task.fileName = users[2];
        task.total = 1000;
        ASSERT_TRUE(download::appendTask(download::taskDocumentPath(), task));
        ASSERT_TRUE(download::rewriteTask(download::taskDocumentPath(), task));
        restartPage();
        ASSERT_EQ(rowCount(), 1);
        if (clear) {
            page->downloadingList()->SlotOnMenuClear();
        } else {
            answerConfirmation(true);
            row(0)->SlotOnBtnClose();
        }
        EXPECT_EQ(rowCount(), 0);
        for (const QString& path : users)
            EXPECT_EQ(fileBytes(path), QByteArray("the user's own file")) << path.toStdString();
    }
}

// One address pasted with control characters and a non-character must not cost the
// other tasks: the list comes back whole at the next start.
TEST_F(PageTest, APastedAddressWithControlCharactersLosesNoTask)
{
    put("/a.mp4", fileBytes(testClip(QStringLiteral("paste-a.mp4"))));
    put("/b.mp4", fileBytes(testClip(QStringLiteral("paste-b.mp4"))));
    server.setBehaviour("/a.mp4", slow(1000));
    server.setBehaviour("/b.mp4", slow(1000));
    addThroughDialog(address("/a.mp4"));
    addThroughDialog(address("/b.mp4") + QChar(0x1) + QChar(0xffff) + QStringLiteral("\tc"));
    addThroughDialog(address("/c.mp4"));
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(row(1)->getURL(), address("/b.mp4") + QStringLiteral("%01%EF%BF%BF%09c"));

    page->MainWindowExit();
    restartPage();
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(row(0)->getURL(), address("/a.mp4"));
    EXPECT_EQ(row(1)->getURL(), address("/b.mp4") + QStringLiteral("%01%EF%BF%BF%09c"));
    EXPECT_EQ(row(2)->getURL(), address("/c.mp4"));
}

// "Save to" must be a whole folder path; a task stored without one saves into the
// default folder, and one whose folder has gone makes it again.
TEST_F(PageTest, TheSaveFolderIsAWholePathThatIsMadeWhenItHasGone)
{
    put("/clip.mp4", fileBytes(testClip(QStringLiteral("folder-clip.mp4"))));
    // A file where the folder or one on its way should be is refused as well, where it
    // gave "phone(10000).mp4".
    const QString file = folder() + QStringLiteral("/notes.txt");
    QFile(file).open(QIODevice::WriteOnly);
    const QString isFile = QStringLiteral("\"%1\" is a file, not a folder.").arg(file);
    // A folder named with what the task list cannot keep would come back as another path.
    QString odd = folder();
    odd.append(QStringLiteral("/odd")).append(QChar(0xffff));
    const struct
    {
        QString saveTo;
        QString says;
    } refused[] = {
        {QStringLiteral(" "), QStringLiteral("Choose the folder to save the video to.")},
        {QStringLiteral("videos/new"), QStringLiteral("\"videos/new\" is not a full folder path.")},
        {file, isFile},
        {file + QStringLiteral("/phone"), isFile},
        {odd, QStringLiteral("\"%1\" holds a character that the download list cannot keep: "
                             "choose another folder.")
                  .arg(odd)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.saveTo.toStdString());
        QString told;
        answerNextModal([&told] { told = currentMessageAndOk(); });
        addThroughDialog(address("/clip.mp4"), c.saveTo);
        EXPECT_EQ(told, c.says);
        EXPECT_EQ(rowCount(), 0);
        EXPECT_TRUE(page->addDialog()->isVisible());
        EXPECT_EQ(page->addDialog()->folderField()->text(), c.saveTo);
        page->addDialog()->closeWindows();
    }

    // Stored tasks: one without a folder, one whose folder was deleted.
    const QString gone = folder() + QStringLiteral("/gone/deeper");
    DownloadTaskRecord noFolder;
    noFolder.url = address("/clip.mp4");
    noFolder.analysisPending = true;
    ASSERT_TRUE(download::appendTask(download::taskDocumentPath(), noFolder));
    DownloadTaskRecord deleted;
    deleted.url = address("/clip.mp4") + QStringLiteral("?again");
    deleted.addresses = QStringList{address("/clip.mp4")};
    deleted.paths = QStringList{gone + QStringLiteral("/clip.mp4")};
    deleted.fileName = deleted.paths.first();
    deleted.total = quint64(fileBytes(testClip(QStringLiteral("folder-clip.mp4"))).size());
    ASSERT_TRUE(download::appendTask(download::taskDocumentPath(), deleted));
    ASSERT_TRUE(download::rewriteTask(download::taskDocumentPath(), deleted));
    restartPage();
    ASSERT_EQ(rowCount(), 2);
    clickChild(row(0), QStringLiteral("m_btnReStart"));
    clickChild(row(1), QStringLiteral("m_btnPlay"));
    ASSERT_TRUE(waitForFinished(2));
    QStringList paths{finishedPath(0), finishedPath(1)};
    paths.sort();
    EXPECT_EQ(paths, (QStringList{download::defaultSaveFolder() + QStringLiteral("/clip.mp4"),
                                  gone + QStringLiteral("/clip.mp4")}));
}

} // namespace
} // namespace ombrix::test
