// The copy into the import folder: whole and byte for byte, or nothing at all.

#include "support/file_size_limit.h"
#include "support/test_environment.h"
#include "transfer/import_folder_copy.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ombrix::test;

namespace {

// The tests compare exact lists of names, so whatever an earlier run left under the scratch folder
// has to go first. Removing a folder that isn't there does no harm, and mkpath also creates
// missing parents.
QString freshFolder(const QString& name)
{
    const QString folder = scratchFolder() + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// The same size and seed give the same bytes on each run, so a failing copy can be repeated. The
// array may start uninitialized because the loop writes every byte, keeping the low 8 bits of each
// random number.
QByteArray pattern(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : bytes)
        c = char(random.generate());
    return bytes;
}

// The file is flushed and closed when `file` goes out of scope, so a caller can copy from the
// returned path at once.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that can't be opened reads as empty, so comparing it with real content fails the test
// instead of stopping it.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries count too, so a leftover partial file whose name starts with a dot
// would be seen. Subfolders are not listed.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(ImportFolderCopy, CopiesByteForByteInSmallBlocksAndReportsWholePercents)
{
    const QString sources = freshFolder(QStringLiteral("sources"));
    const QString folder = freshFolder(QStringLiteral("import"));
    // With blocks of 4096 bytes, 50 and 150 fit in one block, 10000 needs three and 1000003 needs
    // 245. Size 0 covers a percentage with nothing to divide by.
    for (int size : {0, 50, 150, 10000, 1000003}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = pattern(size, quint32(size));
        const QString source = writeFile(sources + QStringLiteral("/clip %1.mov").arg(size), bytes);
        QVector<int> percents;
        const FolderCopyResult result = copyIntoFolder(
            source, folder,
            [&](int percent) {
                // Returning true lets the copy go on; false stops it, as the failure test below
                // uses.
                percents.append(percent);
                return true;
            },
            4096);
        ASSERT_TRUE(result.ok) << result.text.toStdString();
        EXPECT_EQ(result.savedPath, folder + QStringLiteral("/clip %1.mov").arg(size));
        EXPECT_EQ(readFile(result.savedPath), bytes);
        ASSERT_FALSE(percents.isEmpty());
        EXPECT_EQ(percents.first(), 0);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        // Sorted and without equal neighbours means that each percent is reported at most once.
        EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end());
        if (size > 0) {
            EXPECT_EQ(percents.last(), 100);
        }
        // A block is about 0.41 percent of this file, so no whole percent can be jumped over: 0 to
        // 100 makes 101 reports.
        if (size == 1000003) {
            EXPECT_EQ(percents.size(), 101);
        }
    }
    // Nothing else is left in the folder, and the copies have the usual rights.
    EXPECT_EQ(namesIn(folder).size(), 5);
    struct stat facts = {};
    ASSERT_EQ(
        ::stat(QFile::encodeName(folder + QStringLiteral("/clip 50.mov")).constData(), &facts), 0);
    // The mask can only be read by setting it, so it is cleared and put back at once. It belongs
    // to the whole process, not to this test.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 asks for 0644 here, not the tighter rights a temporary file usually starts
    // with.
    EXPECT_EQ(facts.st_mode & 0777, 0666 & ~mask);
}

TEST(ImportFolderCopy, FailuresSayWhyAndLeaveTheFolderAsItWas)
{
    const QString sources = freshFolder(QStringLiteral("fail-sources"));
    const QString folder = freshFolder(QStringLiteral("fail-import"));
    const QByteArray bytes = pattern(300000, 7);
    const QString source = writeFile(sources + QStringLiteral("/clip.mp4"), bytes);
    const QByteArray kept("what was there before");
    writeFile(sources + QStringLiteral("/taken.mp4"), bytes);
    writeFile(folder + QStringLiteral("/taken.mp4"), kept);

    // `said` is a fragment of the expected message, so the wording around it may change.
    struct Case
    {
        const char* what;
        QString source;
        QString folder;
        const char* said;
    } cases[] = {
        {"missing folder", source, folder + QStringLiteral("/not here"), "does not exist"},
        {"name taken", sources + QStringLiteral("/taken.mp4"), folder, "already in"},
        {"unreadable source", sources + QStringLiteral("/gone.mp4"), folder, "cannot be read"},
        {"a folder as source", sources, folder, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FolderCopyResult result = copyIntoFolder(c.source, c.folder);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.text.contains(QLatin1String(c.said))) << result.text.toStdString();
        EXPECT_TRUE(result.savedPath.isEmpty());
    }
    // A missing import folder is an error and must not be created on the way.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/not here")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/taken.mp4")), kept);
    EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("taken.mp4")});

    {
        // The source has 300000 bytes, so writing fails part way, as on a full disk. The inner
        // block ends the limit's life before the next copy.
        const FileSizeLimit full(100000);
        const FolderCopyResult result = copyIntoFolder(source, folder);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.text.contains(QLatin1String("Writing into")))
            << result.text.toStdString();
    }
    // The callback agrees nine times and refuses the tenth. A count of exactly 10 shows that it
    // isn't asked again after refusing.
    int calls = 0;
    const FolderCopyResult stopped = copyIntoFolder(
        source, folder, [&](int) { return ++calls < 10; }, 1024);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(calls, 10);
    // Neither the copy that hit the limit nor the stopped one may leave a partial file.
    EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("taken.mp4")});
}

TEST(ImportFolderCopy, MemoryDoesNotGrowWithTheFileSize)
{
    // A sparse source of 1 GiB reads fast; a copy that held a hundredth of it, or all
    // of it, would raise the peak far beyond the bound.
    const QString sources = freshFolder(QStringLiteral("big-sources"));
    const QString folder = freshFolder(QStringLiteral("big-import"));
    const QString source = sources + QStringLiteral("/big.mov");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(1) << 30));
    file.close();

    // ru_maxrss is the peak of the process so far and never falls, so the difference is growth
    // beyond earlier peaks. Linux gives it in kB.
    rusage before = {};
    getrusage(RUSAGE_SELF, &before);
    const FolderCopyResult result = copyIntoFolder(source, folder);
    rusage after = {};
    getrusage(RUSAGE_SELF, &after);
    ASSERT_TRUE(result.ok) << result.text.toStdString();
    EXPECT_EQ(QFileInfo(result.savedPath).size(), qint64(1) << 30);
    const long growthKb = after.ru_maxrss - before.ru_maxrss;
    RecordProperty("peakGrowthKb", int(growthKb));
    // The bound is 8192 kB, while a hundredth of 1 GiB is already about 10486 kB.
    EXPECT_LT(growthKb, 8 * 1024) << "the peak grew by kB";
    QFile::remove(result.savedPath);
}
