/*
 * Pins down the text, path and file helpers, edge cases included. The text and path tests compare
 * plain inputs with expected results, mostly from tables, and touch no files. The Tree fixture
 * builds a small folder tree for each test, so that queries, searches and deletions run on real
 * files and links. Several expectations record behaviour that a caller would not guess from the
 * helper's name, so changing a helper means checking them first.
 */
#include "foundation/util/file_utils.h"
#include "foundation/util/path_utils.h"
#include "foundation/util/text_utils.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ombrix;

TEST(TextUtils, TrimsCompareAndLowerCase)
{
    EXPECT_EQ(trim(" \t\r\n "), "");
    EXPECT_EQ(trim("\t a b \n"), "a b");
    EXPECT_EQ(wcstrim(L" \r\nx y\t"), L"x y");
    EXPECT_TRUE(CompareNoCase("Straße.MP4", "STRASSE.mp4") ||
                CompareNoCase("Straße.MP4", "STRASSE.MP4"));
    EXPECT_TRUE(CompareNoCase("Ärger.mkv", "ärger.MKV"));
    EXPECT_FALSE(CompareNoCase("a.mp4", "a.mp3"));
    EXPECT_TRUE(CompareNoCaseW(L"Élan", L"éLAN"));
    // The text is changed in place, so it has to be an array and not a literal. Lowering ends at
    // the first blank, which leaves DEF as it was.
    char text[] = "ABC DEF";
    EXPECT_STREQ(strlwr(text), "abc DEF");
}

TEST(TextUtils, RandomNamesComeFromTheAlphabetAndRepeat)
{
    // Each call starts the same sequence again, so a longer result begins with the shorter one.
    // Two calls therefore give no distinct names, and a count of zero or less gives an empty one.
    const std::wstring first = RandomStr(8);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(RandomStr(8), first);
    EXPECT_EQ(RandomStr(12).substr(0, 8), first);
    EXPECT_TRUE(RandomStr(0).empty());
    EXPECT_TRUE(RandomStr(-3).empty());
    const std::wstring many = RandomStr(500);
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || c == L'_';
    }));
}

TEST(PathUtils, TakesPathsApart)
{
    // A slash at the very start does not split the path, so "/c.txt" has no folder and keeps its
    // slash in the name. A dot counts only after the last separator, which leaves "folder.d/file"
    // without extension, while ".profile" is all extension. Backslashes separate like slashes.
    const struct
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"a/b/c.txt", "a/b/", "c.txt", ".txt"},
        {"/c.txt", "", "/c.txt", ".txt"},
        {"dir/", "dir/", "", ""},
        {"name", "", "name", ""},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz"},
        {"folder.d/file", "folder.d/", "file", ""},
        {"a\\b\\v.mkv", "a\\b\\", "v.mkv", ".mkv"},
        {".profile", "", ".profile", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePathA(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileNameA(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExtA(c.path), c.extension) << c.path;
    }
    EXPECT_EQ(ExtractFilePathW(L"x/y.z"), L"x/");
    EXPECT_EQ(ExtractFileNameW(L"x/y.z"), L"y.z");
    EXPECT_EQ(ExtractFileExt(L"x/y.z"), L".z");
    EXPECT_EQ(ExtractFileDrive(L"C:/video"), L"C:");
    EXPECT_EQ(ExtractFileDrive(L"/video"), L"");
    EXPECT_EQ(ExtractFilePathA(nullptr), "");
}

TEST(PathUtils, CollapsesAgainstTheApplicationsParent)
{
    // Paths below the base lose it, and paths below its parent get "../" in front. The base
    // itself, given without its final slash, becomes ".". Anything further away is returned
    // unchanged.
    const std::wstring base = L"/Apps/Tool.app/Contents/";
    EXPECT_EQ(collapseAgainst(base, L"/Apps/Tool.app/Contents/Resources/a.png"),
              L"Resources/a.png");
    EXPECT_EQ(collapseAgainst(base, L"/Apps/Tool.app/Other/b"), L"../Other/b");
    EXPECT_EQ(collapseAgainst(base, L"/Apps/Tool.app/Contents"), L".");
    EXPECT_EQ(collapseAgainst(base, L"/Users/me/x"), L"/Users/me/x");
    EXPECT_EQ(collapseAgainst(base, L""), L"");

    EXPECT_EQ(ExpandFileName(L"/abs/file"), L"/abs/file");
    EXPECT_EQ(ExpandFileName(L"x.png"), GetAppCurPath() + L"/x.png");
    EXPECT_EQ(ExpandFileName(nullptr), L"");
    // Collapsing does not undo expanding. Names expand against the application's folder but
    // collapse against its parent: with the program in /p/bin, x.png becomes /p/bin/x.png and then
    // bin/x.png.
    EXPECT_EQ(CollapseFileName(ExpandFileName(L"x.png").c_str()),
              ExtractFileNameW(GetAppCurPath().c_str()) + L"/x.png");
}

TEST(FileUtils, NamesThatAFileMayHave)
{
    // A colon passes as the second character, after a drive letter, but not in "ab:c". A blank may
    // stand inside a name, but not next to a separator or at either end.
    EXPECT_TRUE(ValidFileName(L"C:/a b/c.txt"));
    EXPECT_TRUE(ValidFileName(L""));
    EXPECT_FALSE(ValidFileName(nullptr));
    EXPECT_FALSE(ValidFileName(L"a /b"));
    EXPECT_FALSE(ValidFileName(L"a/ b"));
    EXPECT_FALSE(ValidFileName(L" a"));
    EXPECT_FALSE(ValidFileName(L"a\t"));
    EXPECT_FALSE(ValidFileName(L"ab:c"));
    for (const wchar_t* bad : {L"a\"b", L"a*", L"<a", L"a>", L"a?", L"a|b"})
        EXPECT_FALSE(ValidFileName(bad));
}

TEST(FileUtils, TimeAndSizeTexts)
{
    // Negative times count as zero and fractions of a second are cut, not rounded. 3723456 is
    // 3600000 + 120000 + 3000 + 456, hence 01:02:03.456. Hours run on past two digits.
    EXPECT_EQ(Ms2String(0, true), "00:00:00.000");
    EXPECT_EQ(Ms2String(-5, false), "00:00:00");
    EXPECT_EQ(Ms2String(3723456, true), "01:02:03.456");
    EXPECT_EQ(Ms2String(999, false), "00:00:00");
    EXPECT_EQ(Ms2String(360000000, false), "100:00:00");

    // Fields count from the right, so "02:03" is 2 * 60000 + 3000. The digits after the dot are a
    // number of milliseconds and not a decimal fraction: "1.5" is 1000 + 5. An empty or
    // non-numeric field makes the whole result 0, as ":5" shows.
    const struct
    {
        const char* text;
        int64_t ms;
    } cases[] = {{"01:02:03.456", 3723456},
                 {"02:03", 123000},
                 {"45", 45000},
                 {"1.5", 1005},
                 {"00:00:10", 10000},
                 {"", 0},
                 {"1:30", 90000},
                 {":5", 0},
                 {"x:y", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(String2Ms(c.text), c.ms) << c.text;
    EXPECT_EQ(String2Ms(nullptr), 0);

    // The unit changes only above 1024, so exactly 1024 stays in bytes, and 1025 / 1024 rounds to
    // 1.00KB.
    EXPECT_EQ(AdjustFileSize(1024), L"1024.00B");
    EXPECT_EQ(AdjustFileSize(1025), L"1.00KB");
    EXPECT_EQ(AdjustFileSize(1048576), L"1024.00KB");
}

// Gives each test its own folder, named after the test, and clears what an earlier run left there.
// The upper-case extension of a.MP4 is there for the search test, and the four bytes of "data" are
// the size that the query test expects.
struct Tree : testing::Test
{
    void SetUp() override
    {
        root = ombrix::test::scratchFolder() + QStringLiteral("/tree-") +
               QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/sub/deeper"));
        write(QStringLiteral("/a.MP4"));
        write(QStringLiteral("/b.mkv"));
        write(QStringLiteral("/sub/c.mp4"));
        write(QStringLiteral("/sub/deeper/d.mp4"));
    }
    void write(const QString& path, const QByteArray& bytes = "data")
    {
        QFile file(root + path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    std::wstring wide(const QString& path) const { return QString(root + path).toStdWString(); }
    QString root;
};

TEST_F(Tree, AsksAboutFilesWithoutChangingThem)
{
    EXPECT_TRUE(FileExist((root + QStringLiteral("/a.MP4")).toUtf8().constData()));
    EXPECT_TRUE(FileExistW(wide(QStringLiteral("/sub")).c_str()));
    EXPECT_FALSE(FileExist(nullptr));
    EXPECT_TRUE(DirectoryExist(wide(QStringLiteral("/sub")).c_str()));
    EXPECT_FALSE(DirectoryExist(wide(QStringLiteral("/a.MP4")).c_str()));
    EXPECT_TRUE(FileReadable(wide(QStringLiteral("/b.mkv")).c_str()));
    EXPECT_FALSE(FileReadable(wide(QStringLiteral("/none")).c_str()));
    EXPECT_TRUE(FileWritable(wide(QStringLiteral("/b.mkv")).c_str()));
    EXPECT_FALSE(FileWritable(wide(QStringLiteral("/none")).c_str()));
    // Asking whether a missing file is writable must not create it, as opening it for writing
    // would.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/none")));
    EXPECT_EQ(GetFileSize(wide(QStringLiteral("/b.mkv")).c_str()), 4);
    QFile kept(root + QStringLiteral("/b.mkv"));
    kept.open(QIODevice::ReadOnly);
    // The writable check must not have truncated the file either.
    EXPECT_EQ(kept.readAll(), QByteArray("data"));
    // A missing file has size 0, so the size alone cannot tell it from an empty one.
    EXPECT_EQ(GetFileSize(wide(QStringLiteral("/none")).c_str()), 0);

    createPath(wide(QStringLiteral("/new/one/two")).c_str());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/new/one/two")).isDir());
}

TEST_F(Tree, FindsFilesByExtensionOnceEachThroughLinks)
{
    // The link leads from inside the tree back to its top. A search that followed it without
    // noticing would find the same files again under ever longer paths.
    QFile::link(root, root + QStringLiteral("/sub/back-to-root"));
    std::vector<std::string> found;
    OverReadFiles(root.toUtf8().constData(), found, "*.mp4");
    // Sorted so that the test does not depend on the order in which folders are walked.
    std::sort(found.begin(), found.end());
    const std::string r = root.toStdString();
    EXPECT_EQ(found,
              (std::vector<std::string>{r + "/a.MP4", r + "/sub/c.mp4", r + "/sub/deeper/d.mp4"}));
    std::vector<std::string> none;
    // A folder name made of blanks alone finds nothing.
    OverReadFiles("   ", none, ".mp4");
    EXPECT_TRUE(none.empty());
}

TEST_F(Tree, DeletesAFolderButNotWhatItsLinksPointAt)
{
    const QString other = root + QStringLiteral("-other");
    QDir().mkpath(other);
    QFile keep(other + QStringLiteral("/keep.txt"));
    keep.open(QIODevice::WriteOnly);
    keep.close();
    // The target lies beside the tree, not in it, so deleting the tree may remove the link but
    // must not follow it.
    QFile::link(other, root + QStringLiteral("/sub/link"));
    deletePathA(root.toUtf8().constData());
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/keep.txt")));

    // deletePath() is stricter than the call above: it does not remove a hidden file, and so
    // cannot remove the folder holding it.
    QDir().mkpath(other + QStringLiteral("/hidden"));
    QFile dot(other + QStringLiteral("/hidden/.secret"));
    dot.open(QIODevice::WriteOnly);
    dot.close();
    deletePath(QString(other + QStringLiteral("/hidden")).toStdWString().c_str());
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/hidden/.secret")))
        << "hidden entries stay, and the folder with them";
    deletePath(nullptr);
}

} // namespace
