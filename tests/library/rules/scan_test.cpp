// Finding the library's files: breadth-first order, what is listed, and links.
#include "library/media_scan.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// mkpath also succeeds when the folder is already there, so each tree needs a name of its own;
// files left by another test would otherwise turn up in the listing.
QString makeTree(const QString& name)
{
    const QString root = ombrix::test::scratchFolder() + QLatin1Char('/') + name;
    QDir().mkpath(root);
    return root;
}

// The parent folders are made first because QFile::open creates no folders. A failed ASSERT leaves
// only this helper; the calling test goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Paths are made relative from filePath(), which does not resolve links, so a file found through a
// link keeps the link's name.
QStringList names(const QFileInfoList& files, const QString& root)
{
    QStringList out;
    for (const QFileInfo& file : files)
        out.append(QDir(root).relativeFilePath(file.filePath()));
    return out;
}

bool isVideo(const QFileInfo& file)
{
    return file.suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
}

} // namespace

TEST(LibraryScan, WalksBreadthFirstByNameWithHiddenEntriesAndSkipsOtherFiles)
{
    const QString root = makeTree(QStringLiteral("breadth"));
    touch(root + QStringLiteral("/a/deep/z.mp4"));
    touch(root + QStringLiteral("/a/y.mp4"));
    touch(root + QStringLiteral("/B/x.MP4"));
    touch(root + QStringLiteral("/.hidden/h.mp4"));
    touch(root + QStringLiteral("/top.mp4"));
    touch(root + QStringLiteral("/notes.txt"));

    // The order is by level, then by character code: '.' (46), 'B' (66), 'a' (97). a/deep lies one
    // level further down, so z.mp4 comes after all the others.
    EXPECT_EQ(names(scanFolder(root, isVideo), root),
              (QStringList{QStringLiteral("top.mp4"), QStringLiteral(".hidden/h.mp4"),
                           QStringLiteral("B/x.MP4"), QStringLiteral("a/y.mp4"),
                           QStringLiteral("a/deep/z.mp4")}));
}

TEST(LibraryScan, LinkCyclesEndAndLinkedFoldersAreEnteredOnce)
{
    const QString root = makeTree(QStringLiteral("links"));
    const QString elsewhere = makeTree(QStringLiteral("elsewhere"));
    touch(root + QStringLiteral("/inner/clip.mp4"));
    touch(elsewhere + QStringLiteral("/far.mp4"));
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/inner/back")));
    ASSERT_TRUE(QFile::link(elsewhere, root + QStringLiteral("/far")));
    ASSERT_TRUE(QFile::link(elsewhere, root + QStringLiteral("/inner/far2")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/gone"), root + QStringLiteral("/broken.mp4")));

    // inner/back leads to the root again and adds nothing. The folder elsewhere is linked at two
    // depths, and its file appears under the shallower link, far. broken.mp4 has a matching suffix
    // but no target, so it is left out.
    EXPECT_EQ(names(scanFolder(root, isVideo), root),
              (QStringList{QStringLiteral("far/far.mp4"), QStringLiteral("inner/clip.mp4")}));
}

TEST(LibraryScan, MissingRootAndUnlistableFolderGiveNothing)
{
    EXPECT_TRUE(scanFolder(QStringLiteral("/no/such/folder"), isVideo).isEmpty());
    // QDir takes an empty path for the current folder, so an empty root needs its own case.
    EXPECT_TRUE(scanFolder(QString(), isVideo).isEmpty());
    EXPECT_TRUE(listFolder(QStringLiteral("/no/such/folder")).isEmpty());
}

TEST(LibraryScan, ListsUpperCaseBeforeLowerCaseFoldersAndFilesMixed)
{
    const QString root = makeTree(QStringLiteral("mixed"));
    touch(root + QStringLiteral("/song.MP3"));
    touch(root + QStringLiteral("/clip.mov"));
    QDir().mkpath(root + QStringLiteral("/Sub"));
    QStringList listed;
    for (const QFileInfo& entry : listFolder(root))
        listed.append(entry.fileName());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Sub"), QStringLiteral("clip.mov"),
                                   QStringLiteral("song.MP3")}));
}
