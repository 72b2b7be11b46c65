/*
 * Checks how text from outside becomes file names, join-list lines and request addresses. Titles
 * and extensions are cleaned first, and then a free name is sought in a real scratch folder, where
 * files that already exist push the number up. The tests create those files on purpose, so the
 * order of the touch calls and the name requests decides which number is expected. A folder that
 * cannot exist must give an empty name.
 */
#include "download/output_names.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

using namespace ombrix::download;

// The random part of the name gives each call an empty folder, so numbers expected by one test do
// not depend on files left by another.
QString freshFolder()
{
    const QString f =
        scratchFolder() + QStringLiteral("/names-") + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(f);
    return f;
}

// An empty file is enough, since the names are tested against what exists. A failed ASSERT leaves
// only this helper; the calling test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A text of these UTF-16 units, halves of characters included.
QString units(std::initializer_list<ushort> codes)
{
    QString out;
    for (const ushort c : codes)
        out.append(QChar(c));
    return out;
}

TEST(OutputNames, TitlesFromTheNetworkBecomeSafeBaseNames)
{
    // Separators and other refused characters turn into spaces, and dots and spaces at the front
    // are dropped, so "../../etc/passwd" gives "etc passwd". When nothing is left the name is
    // "video". A percent sign stays, since it is no danger to a path.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Our walk"), QStringLiteral("Our walk")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etc passwd")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a b c d e f g h i j")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("...  "), QStringLiteral("video")},
        {QString(), QStringLiteral("video")},
        {QStringLiteral("/:*"), QStringLiteral("video")},
        {QStringLiteral("100%1 %2 sure"), QStringLiteral("100%1 %2 sure")},
        {QStringLiteral("line\nbreak\ttab"), QStringLiteral("line break tab")},
        {QStringLiteral("Ünïcødé 日本"), QStringLiteral("Ünïcødé 日本")},
        // What the documents cannot hold is U+FFFD, as they keep it; a whole character
        // beyond the first plane stays.
        {units({'o', 'd', 'd', 0xffff, 'n'}), units({'o', 'd', 'd', 0xfffd, 'n'})},
        {units({'a', 0xfffe, 0xd800, 'b', 0xdc00}), units({'a', 0xfffd, 0xfffd, 'b', 0xfffd})},
        {units({'c', ' ', 0xd834, 0xdd1e}), units({'c', ' ', 0xd834, 0xdd1e})},
    };
    for (const auto& [title, safe] : cases)
        EXPECT_EQ(safeTitle(title), safe) << title.toStdString();

    // Long titles are cut on a character boundary within the name limit.
    const QString longTitle = QString(300, QChar(0x65E5));
    // Each of the 300 characters takes 3 bytes in UTF-8, 900 in all. Under the limit of 200 bytes
    // 66 of them fit (198 bytes) and 67 do not (201), so a cut on a boundary lands between the two
    // bounds checked here.
    const QString cut = safeTitle(longTitle);
    EXPECT_LE(cut.toUtf8().size(), 200);
    EXPECT_GT(cut.toUtf8().size(), 190);
    // A character cut in half would not survive the way to UTF-8 and back.
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);

    EXPECT_EQ(safeExtension(QStringLiteral("MP4")), QStringLiteral("mp4"));
    EXPECT_EQ(safeExtension(QStringLiteral("../x")), QStringLiteral("x"));
    EXPECT_EQ(safeExtension(QString()), QStringLiteral("mp4"));
    EXPECT_EQ(safeExtension(QStringLiteral("webm;rm -rf")), QStringLiteral("webmrmrf"));
}

TEST(OutputNames, OutputNamesAreFreeAndStayInTheFolder)
{
    const QString folder = freshFolder();
    OutputName n =
        freeOutputName(folder + QLatin1Char('/'), QStringLiteral("clip"), QStringLiteral("mp4"));
    EXPECT_EQ(n.path, folder + QStringLiteral("/clip.mp4"));
    EXPECT_EQ(n.displayName, QStringLiteral("clip.mp4"));
    touch(n.path);
    touch(folder + QStringLiteral("/clip(1).mp4"));
    // A name another running task holds counts as taken.
    const auto taken = [&](const QString& p) {
        return p == folder + QStringLiteral("/clip(2).mp4");
    };
    // "clip.mp4" and "clip(1).mp4" are on the disk and "clip(2).mp4" is held only by the
    // predicate, so the first free number is 3.
    n = freeOutputName(folder, QStringLiteral("clip"), QStringLiteral("mp4"), taken);
    EXPECT_EQ(n.displayName, QStringLiteral("clip(3).mp4"));
    // A title holding %1 is kept as text, not filled in.
    n = freeOutputName(folder, QStringLiteral("%1"), QStringLiteral("mp4"));
    EXPECT_EQ(n.displayName, QStringLiteral("%1.mp4"));
    for (const QString& evil :
         {QStringLiteral("../../x"), QStringLiteral("/etc/x"), QStringLiteral("..")}) {
        n = freeOutputName(folder, evil, QStringLiteral("mp4"));
        // The resolved parent must be the folder itself, which shows that no ".." or leading slash
        // in a title leads out of it.
        EXPECT_EQ(QFileInfo(n.path).absolutePath(), folder) << evil.toStdString();
        EXPECT_FALSE(n.displayName.startsWith(QLatin1Char('.')));
    }

    int number = 1;
    touch(folder + QStringLiteral("/ZQtemp1.mp4"));
    // The number is read and moved on by the call: 1 is taken on disk, so 2 is returned and the
    // number becomes 3. The next call gives 3 although ZQtemp2.mp4 was never created, and leaves
    // 4.
    EXPECT_EQ(freeSegmentName(folder, QStringLiteral("mp4"), number),
              folder + QStringLiteral("/ZQtemp2.mp4"));
    EXPECT_EQ(freeSegmentName(folder, QStringLiteral("mp4"), number),
              folder + QStringLiteral("/ZQtemp3.mp4"));
    EXPECT_EQ(number, 4);

    // A file where the folder should be gives no name, where each name was "taken".
    const QString file = folder + QStringLiteral("/phone.txt");
    touch(file);
    // The second path lies below the file, so a file on the way to the folder counts as much as
    // one in its place.
    for (const QString& at : QStringList{file, file + QStringLiteral("/under")}) {
        n = freeOutputName(at, QStringLiteral("phone"), QStringLiteral("mp4"));
        EXPECT_TRUE(n.path.isEmpty()) << n.path.toStdString();
        EXPECT_TRUE(n.displayName.isEmpty());
        number = 1;
        EXPECT_TRUE(freeSegmentName(at, QStringLiteral("ts"), number).isEmpty());
        EXPECT_TRUE(freeListName(at + QStringLiteral("/phone.mp4")).isEmpty());
    }
}

TEST(OutputNames, JoinListNamesAndLines)
{
    const QString folder = freshFolder();
    EXPECT_EQ(freeListName(folder + QStringLiteral("/b.mp4")), folder + QStringLiteral("/b.tmp"));
    touch(folder + QStringLiteral("/b.tmp"));
    EXPECT_EQ(freeListName(folder + QStringLiteral("/b.mp4")),
              folder + QStringLiteral("/b(1).tmp"));
    touch(folder + QStringLiteral("/b(1).tmp"));
    EXPECT_EQ(freeListName(folder + QStringLiteral("/b.mp4")),
              folder + QStringLiteral("/b(2).tmp"));
    EXPECT_EQ(freeListName(folder + QStringLiteral("/noext")),
              folder + QStringLiteral("/noext.tmp"));
    // The dot belongs to the folder "x.y", so it must not be taken for the start of an extension.
    EXPECT_EQ(freeListName(QStringLiteral("/x.y/noext")), QStringLiteral("/x.y/noext.tmp"));

    // Inside single quotes a quote cannot be escaped, so the line closes the quotes, adds an
    // escaped quote and opens them again.
    EXPECT_EQ(joinListLine(QStringLiteral("/a/it's.mp4")),
              QByteArray("file '/a/it'\\''s.mp4'\r\n"));
    EXPECT_EQ(joinListLine(QStringLiteral("/a/ü.mp4")), QByteArray("file '/a/\xC3\xBC.mp4'\r\n"));
}

TEST(OutputNames, AddressesGoOutPercentEncoded)
{
    // Spaces and non-ASCII letters are encoded as UTF-8 bytes, while the "?" and "=" that give the
    // address its structure stay.
    EXPECT_EQ(encodedAddress(QStringLiteral("http://example.test/vidéo 1.html?q=ü")),
              QByteArray("http://example.test/vid%C3%A9o%201.html?q=%C3%BC"));
    EXPECT_EQ(encodedAddress(QStringLiteral(" https://example.test/a ")),
              QByteArray("https://example.test/a"));
}

} // namespace
} // namespace ombrix::test
