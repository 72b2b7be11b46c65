// The Download page against servers and folders that work against the user: what they
// send can reach no local file and no other address, replace nothing and lose no task.
#include "page_fixture.h"

#include "download/add_url_dialog.h"
#include "download/download_list.h"
#include "download/download_message_dialog.h"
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

// A file that the user saves under the download's name while it runs stays as it is;
// the download takes the next free name, for a single stream and for joined segments.
TEST_F(PageTest, AFileSavedUnderTheNameDuringADownloadIsKept)
{
    const QString clip = largeClip();
    put("/media/large.mp4", fileBytes(clip));
    server.setBehaviour("/media/large.mp4", slow(400000));
    server.serveFolder(hlsRendition().toStdString());
    server.setBehaviour("/seg003.ts", slow(20000));
    struct Case
    {
        std::string address;
        QString name;
        QString taken;
    };
    const std::vector<Case> cases{
        {"/media/large.mp4", QStringLiteral("large.mp4"), QStringLiteral("large(1).mp4")},
        {"/index.m3u8", QStringLiteral("index.mp4"), QStringLiteral("index(1).mp4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const int done = finishedCount();
        addThroughDialog(address(c.address));
        QDownloadBar* bar = row(0);
        ASSERT_TRUE(waitFor([&] { return bar->getReviceFileSize() > 50000; }, 60000));
        ASSERT_EQ(bar->getFileName(), folder() + QLatin1Char('/') + c.name);
        writeBytes(bar->getFileName(), "the user's own notes");
        ASSERT_TRUE(waitForFinished(done + 1, 120000)) << bar->failureReason().toStdString();
        EXPECT_EQ(fileBytes(folder() + QLatin1Char('/') + c.name),
                  QByteArray("the user's own notes"));
        EXPECT_EQ(finishedPath(done), folder() + QLatin1Char('/') + c.taken);
        EXPECT_GT(QFileInfo(finishedPath(done)).size(), 100000);
    }
    EXPECT_TRUE(fileBytes(finishedPath(0)) == fileBytes(clip));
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
    const struct
    {
        QString saveTo;
        QString says;
    } refused[] = {
        {QStringLiteral(" "), QStringLiteral("Choose the folder to save the video to.")},
        {QStringLiteral("videos/new"), QStringLiteral("\"videos/new\" is not a full folder path.")},
        {file, isFile},
        {file + QStringLiteral("/phone"), isFile},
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
