/*
 * Pins down the size and time texts, the extension lists and the resource folder. The tests are
 * independent, and the first two run through tables of boundary values.
 */
#include "foundation/util/zelo_util.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(ZeloUtil, SizeTextKeepsTheSmallerUnitAtEachBoundary)
{
    // A unit holds up to and including 1024 of itself: 1048576 bytes are 1024.00KB, while 1572865
    // bytes are 1.50MB. GB is the largest unit, so 5 * 1024 GB stays 5120.00GB.
    const struct
    {
        quint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0.00B"},
        {1024, "1024.00B"},
        {1025, "1.00KB"},
        {1536, "1.50KB"},
        {1048576, "1024.00KB"},
        {1048577 + 1048576 / 2, "1.50MB"},
        {1073741824, "1024.00MB"},
        {1073741825, "1.00GB"},
        {5ULL * 1073741824 * 1024, "5120.00GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QZeloUtil::size2String(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(ZeloUtil, TimeTextTruncatesToSecondsAndEndsBeforeADay)
{
    // Hours appear only from 3600000 ms on. One millisecond short of a day still gives 23:59:59; a
    // full day or more gives an empty text.
    const struct
    {
        quint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {999, "00:00"},         {61000, "01:01"}, {3599999, "59:59"},
        {3600000, "01:00:00"}, {86399999, "23:59:59"}, {86400000, ""},   {1ULL << 40, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QZeloUtil::convertTime(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST(ZeloUtil, ExtensionsAreComparedWithoutCaseAndWithoutTheDot)
{
    EXPECT_TRUE(QZeloUtil::IsVideo(QStringLiteral("MKV")));
    EXPECT_TRUE(QZeloUtil::IsVideo(QStringLiteral("mkv")));
    EXPECT_TRUE(QZeloUtil::IsVideo(QStringLiteral("flc")));
    EXPECT_FALSE(QZeloUtil::IsVideo(QStringLiteral(".mkv")));
    EXPECT_FALSE(QZeloUtil::IsVideo(QString()));
    EXPECT_FALSE(QZeloUtil::IsVideo(QStringLiteral("mp3")));

    EXPECT_TRUE(QZeloUtil::IsMusic(QStringLiteral("WMA")));
    // The two lists overlap, so a match in one does not rule out the other.
    EXPECT_TRUE(QZeloUtil::IsVideo(QStringLiteral("wma")));
    // An entry may be a name of several words, and it matches only as a whole.
    EXPECT_TRUE(QZeloUtil::IsMusic(QStringLiteral("Apple Lossless")));
    EXPECT_FALSE(QZeloUtil::IsMusic(QStringLiteral("m4b")));
    EXPECT_TRUE(QZeloUtil::IsVideo(QStringLiteral("m4b")));
    EXPECT_FALSE(QZeloUtil::IsMusic(QStringLiteral("apple")));
}

TEST(ZeloUtil, ResourceFolderIsThePrivateOneOfThisTestProcess)
{
    EXPECT_EQ(QZeloUtil::getResourcePath(), ombrix::test::resourceFolder());
    EXPECT_FALSE(QZeloUtil::getResourcePath().endsWith(QLatin1Char('/')));
    EXPECT_EQ(QZeloUtil::Instance(), QZeloUtil::Instance());
    EXPECT_TRUE(QZeloUtil::Update().isEmpty());
}

TEST(ZeloUtil, ResourceFolderStandsBesideTheApplicationFolder)
{
    // The last folder of the path is replaced by Resources. Without a slash there is nothing to
    // replace, so Resources is appended.
    EXPECT_EQ(resourceFolderFor(QStringLiteral("/opt/ombrix/bin")),
              QStringLiteral("/opt/ombrix/Resources"));
    EXPECT_EQ(resourceFolderFor(QStringLiteral("/bin")), QStringLiteral("/Resources"));
    EXPECT_EQ(resourceFolderFor(QStringLiteral("bin")), QStringLiteral("bin/Resources"));
}

} // namespace
