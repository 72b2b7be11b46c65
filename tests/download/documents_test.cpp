#include "download/task_document.h"
#include "foundation/documents/finished_document.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

QString freshPath(const QString& name)
{
    const QString folder =
        scratchFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TaskDocument, ATaskKeepsItsFolderFormatPlanAndSizesOver4GiB)
{
    const QString doc = freshPath(QStringLiteral("downloadtasklist.xml"));
    DownloadTaskRecord task;
    task.url = QStringLiteral("http://example.test/watch?v=1&t=2");
    task.saveFolder = QStringLiteral("/data/Vidéos");
    task.converterFormat = QStringLiteral("MP4 Video.xml");
    ASSERT_TRUE(download::appendTask(doc, task));
    // As adding left it: analysed again on the next start, into its folder.
    auto stored = download::readTasks(doc);
    ASSERT_TRUE(stored.usable);
    ASSERT_EQ(stored.tasks.size(), 1);
    EXPECT_TRUE(stored.tasks[0].analysisPending);
    EXPECT_EQ(stored.tasks[0].saveFolder, task.saveFolder);
    EXPECT_EQ(stored.tasks[0].converterFormat, task.converterFormat);

    task.addresses =
        QStringList{QStringLiteral("http://cdn.test/1.ts"), QStringLiteral("http://cdn.test/2.ts")};
    task.paths = QStringList{QStringLiteral("/data/Vidéos/ZQtemp1.ts"),
                             QStringLiteral("/data/Vidéos/ZQtemp2.ts")};
    task.fileName = QStringLiteral("/data/Vidéos/clip.ts");
    task.received = 4294967297ULL;
    task.total = 6000000000ULL;
    task.headers = {{"Referer", "http://example.test/watch?v=1"}, {"User-Agent", "A/1.0 (x)"}};
    ASSERT_TRUE(download::rewriteTask(doc, task));
    EXPECT_TRUE(read(doc).contains("<TotalSize>6000000000</TotalSize>"));
    stored = download::readTasks(doc);
    ASSERT_EQ(stored.tasks.size(), 1);
    const DownloadTaskRecord& back = stored.tasks[0];
    EXPECT_FALSE(back.analysisPending);
    EXPECT_EQ(back.saveFolder, task.saveFolder);
    EXPECT_EQ(back.converterFormat, task.converterFormat);
    EXPECT_EQ(back.addresses, task.addresses);
    EXPECT_EQ(back.paths, task.paths);
    EXPECT_EQ(back.fileName, task.fileName);
    EXPECT_EQ(back.received, task.received);
    EXPECT_EQ(back.total, task.total);
    EXPECT_EQ(back.headers, task.headers);

    ASSERT_TRUE(download::removeTask(doc, task.url));
    stored = download::readTasks(doc);
    EXPECT_FALSE(stored.usable); // an empty list is removed
    EXPECT_FALSE(QFile::exists(doc));
}

TEST(TaskDocument, DamagedDocumentsAreSetAsideAndUnreadableOnesStay)
{
    struct Case
    {
        const char* bytes;
        bool kept;
        int tasks;
        bool setAside = false;
    };
    const Case cases[] = {
        {"not xml at all", false, 0, true},
        {"<?xml version='1.0'?><List/>", false, 0},
        {"<List><item url=\"ab\"/><other/><item url=\"http://a.test/x\"/>"
         "<item url=\"http://a.test/y\"><ReciveSize>x</ReciveSize></item></List>",
         true, 2},
    };
    for (const Case& c : cases) {
        const QString doc = freshPath(QStringLiteral("downloadtasklist.xml"));
        write(doc, c.bytes);
        const auto stored = download::readTasks(doc);
        EXPECT_EQ(QFile::exists(doc), c.kept) << c.bytes;
        EXPECT_EQ(stored.tasks.size(), c.tasks) << c.bytes;
        // What could not be read stays beside it, byte for byte, for a person to recover.
        const QString aside =
            QFileInfo(doc).path() + QStringLiteral("/downloadtasklist.unreadable.xml");
        EXPECT_EQ(read(aside), c.setAside ? QByteArray(c.bytes) : QByteArray()) << c.bytes;
        for (const auto& t : stored.tasks)
            EXPECT_EQ(t.received, 0u);
    }
    // A document that merely cannot be opened is left alone, and nothing is appended.
    const QString folderInTheWay = freshPath(QStringLiteral("downloadtasklist.xml"));
    QDir().mkpath(folderInTheWay);
    EXPECT_FALSE(download::readTasks(folderInTheWay).usable);
    EXPECT_FALSE(download::appendTask(folderInTheWay, DownloadTaskRecord{}));
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());

    // A damaged document is set aside and a new one holds only the new task; in both
    // download documents, and again and again without losing an earlier one.
    const QString doc = freshPath(QStringLiteral("downloadtasklist.xml"));
    const QString finished = QFileInfo(doc).path() + QStringLiteral("/downlaodedlist.xml");
    for (const QByteArray& damaged : {QByteArray("<List><item"), QByteArray("<List><it")}) {
        write(doc, damaged);
        write(finished, damaged);
        DownloadTaskRecord task;
        task.url = QStringLiteral("http://a.test/new");
        ASSERT_TRUE(download::appendTask(doc, task));
        const auto stored = download::readTasks(doc);
        ASSERT_EQ(stored.tasks.size(), 1);
        EXPECT_EQ(stored.tasks[0].url, task.url);
        EXPECT_TRUE(read(doc).startsWith("<?xml version="));
        ASSERT_TRUE(documents::appendFinished(finished, {doc, task.url, QString()}));
        EXPECT_EQ(documents::readFinished(finished).size(), 1);
    }
    const QString folder = QFileInfo(doc).path();
    EXPECT_EQ(read(folder + QStringLiteral("/downloadtasklist.unreadable.xml")), "<List><item");
    EXPECT_EQ(read(folder + QStringLiteral("/downloadtasklist.unreadable(1).xml")), "<List><it");
    EXPECT_EQ(read(folder + QStringLiteral("/downlaodedlist.unreadable.xml")), "<List><item");
    EXPECT_EQ(read(folder + QStringLiteral("/downlaodedlist.unreadable(1).xml")), "<List><it");
}

// Texts from outside (an address, a title) may hold what XML 1.0 cannot: the documents
// stay readable, and the other tasks with them.
TEST(TaskDocument, TextsThatXmlCannotHoldLeaveTheDocumentReadable)
{
    const QString doc = freshPath(QStringLiteral("downloadtasklist.xml"));
    const QString finished = QFileInfo(doc).path() + QStringLiteral("/downlaodedlist.xml");
    QString hostile = QStringLiteral("http://a.test/");
    for (const ushort c : std::initializer_list<ushort>{0x1, 0xffff, 0xfffe, 0xd800, 'x', '\t'})
        hostile.append(QChar(c));
    DownloadTaskRecord first;
    first.url = QStringLiteral("http://a.test/first");
    DownloadTaskRecord bad;
    bad.url = hostile;
    bad.paths = QStringList{QStringLiteral("/tmp/a") + QChar(0x2)};
    bad.addresses = QStringList{hostile};
    DownloadTaskRecord last;
    last.url = QStringLiteral("http://a.test/last");
    for (const DownloadTaskRecord* task : {&first, &bad, &last})
        ASSERT_TRUE(download::appendTask(doc, *task));
    ASSERT_TRUE(download::rewriteTask(doc, bad));
    const auto stored = download::readTasks(doc);
    ASSERT_EQ(stored.tasks.size(), 3);
    EXPECT_EQ(stored.tasks[0].url, first.url);
    EXPECT_EQ(stored.tasks[2].url, last.url);
    EXPECT_TRUE(stored.tasks[1].url.startsWith(QStringLiteral("http://a.test/")));

    const QString file = QFileInfo(doc).path() + QStringLiteral("/clip.mp4");
    write(file, "x");
    ASSERT_TRUE(documents::appendFinished(finished, {file, hostile, QString()}));
    ASSERT_TRUE(documents::appendFinished(finished, {file, first.url, QString()}));
    EXPECT_EQ(documents::readFinished(finished).size(), 2);
}

TEST(FinishedDocument, ItemsOfFilesThatAreGoneAreDropped)
{
    const QString doc = freshPath(QStringLiteral("downlaodedlist.xml"));
    const QString folder = QFileInfo(doc).path();
    QStringList files;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        files << folder + QLatin1Char('/') + QLatin1String(name);
        write(files.last(), "x");
        ASSERT_TRUE(documents::appendFinished(
            doc, {files.last(), QStringLiteral("http://a.test/"), QString()}));
    }
    QFile::remove(files[1]);
    const auto records = documents::readFinished(doc);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].filePath, files[0]);
    EXPECT_EQ(records[1].filePath, files[2]);
    EXPECT_FALSE(read(doc).contains("b.mp4"));
    EXPECT_TRUE(read(doc).contains("c.mp4"));

    ASSERT_TRUE(documents::removeFinished(doc, files[0]));
    ASSERT_EQ(documents::readFinished(doc).size(), 1);
}

} // namespace
} // namespace ombrix::test
