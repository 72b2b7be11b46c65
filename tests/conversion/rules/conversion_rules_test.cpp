// The row's names, estimate and progress texts, and the format rules of a step.

#include "conversion/conversion_rules.h"
#include "conversion/disc_name.h"
#include "conversion/engine_config.h"
#include "formats/settings/attribute_setting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace conversion;

TEST(ConversionRules, ShownNamesTakeTheOutputExtension)
{
    // The extension replaces only what follows the last dot, so "my.holiday.mov" keeps
    // "my.holiday". An empty extension leaves the name as it is instead of ending it with a bare
    // dot.
    const struct
    {
        const char* name;
        const char* extension;
        const char* shown;
    } cases[] = {
        {"clip.avi", "mp4", "clip.mp4"},
        {"clip", "mp4", "clip.mp4"}, // a name without "." keeps its name
        {"my.holiday.mov", "mkv", "my.holiday.mkv"},
        {"clip.avi", "", "clip.avi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameWithExtension(QString::fromUtf8(c.name), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.shown))
            << c.name;
}

TEST(ConversionRules, OutputNamesAreNumberedPastTakenOnes)
{
    const QSet<QString> taken = {QStringLiteral("/out/movie.mp4"),
                                 QStringLiteral("/out/movie1.mp4")};
    const auto isTaken = [&](const QString& p) { return taken.contains(p); };
    // Both movie.mp4 and movie1.mp4 are taken, so the count goes on to 2. The check runs on the
    // output name, not on movie.avi.
    EXPECT_EQ(freeOutputPath(QStringLiteral("/out"), QStringLiteral("movie.avi"),
                             QStringLiteral("mp4"), isTaken),
              QStringLiteral("/out/movie2.mp4"));
    // A folder that ends in a slash must not give a double slash, and a free name gets no number.
    EXPECT_EQ(freeOutputPath(QStringLiteral("/out/"), QStringLiteral("clip"), QStringLiteral("mkv"),
                             isTaken),
              QStringLiteral("/out/clip.mkv"));
}

TEST(ConversionRules, EstimateAndProgressTexts)
{
    // 60 s at 1000 + 128 kbit/s is 8460000 bytes, which is 8.07 when divided by 1048576. That is
    // the result with true; with false the expected size is about 2% larger.
    EXPECT_EQ(estimatedSize(60000000, 1000, 128, false), QStringLiteral("8.23MB"));
    EXPECT_EQ(estimatedSize(60000000, 1000, 128, true), QStringLiteral("8.07MB"));
    EXPECT_EQ(estimatedSize(60000000, 0, 0, false), QStringLiteral("0.00MB"));
    // A quarter done after 10 s leaves 30 s.
    EXPECT_EQ(remainingText(4000000, 1000000, 10), QStringLiteral("Remaining:00:00:30"));
    // A position past the end gives zero, not a negative time.
    EXPECT_EQ(remainingText(4000000, 5000000, 10), QStringLiteral("Remaining:00:00:00"));
    // One second of 7200 took one second, so 7199 s are left.
    EXPECT_EQ(remainingText(7200000000, 1000000, 1), QStringLiteral("Remaining:01:59:59"));
    // 33.3 is cut to a whole number.
    EXPECT_EQ(percentOf(3000000, 1000000), 33);
    // A duration of zero must give 0 and not divide by it.
    EXPECT_EQ(percentOf(0, 1000000), 0);
    EXPECT_EQ(percentOf(1000000, 2000000), 100);
}

TEST(ConversionRules, DisplayedFrameFollowsTheAspect)
{
    // The height stays and the width grows: 576 * 16 / 9 = 1024.
    EXPECT_EQ(displayedFrame(720, 576, 16, 9), QSize(1024, 576));
    // Here 4:3 would narrow the width to 640, so the width stays and the height grows instead: 720
    // * 3 / 4 = 540.
    EXPECT_EQ(displayedFrame(720, 480, 4, 3), QSize(720, 540));
    EXPECT_EQ(displayedFrame(640, 360, 0, 0), QSize(640, 360));
}

TEST(ConversionRules, FormatNamesOfARecord)
{
    AttributeSetting record;
    record.format = QStringLiteral("MP4");
    record.extension = QStringLiteral("MP4");
    EXPECT_EQ(engineFormatName(record), QByteArray("mp4"));
    EXPECT_EQ(outputExtension(record), QStringLiteral("mp4"));
    // The format still says "MP4" here, so both names depend on the extension being set.
    record.extension.clear();
    EXPECT_TRUE(engineFormatName(record).isEmpty());
    EXPECT_TRUE(outputExtension(record).isEmpty());
    // The comparison ignores case.
    for (const char* f : {"avi", "Avi", "mpegts", "MPEGTS", "mpeg1video"})
        EXPECT_TRUE(wantsConstantFrameRate(QString::fromLatin1(f))) << f;
    EXPECT_FALSE(wantsConstantFrameRate(QStringLiteral("mp4")));
}

TEST(ConversionRules, ADiscIsCalledAfterItsFolderOrItsImage)
{
    QTemporaryDir root;
    const QString disc = root.path() + QStringLiteral("/Wedding Day");
    QDir().mkpath(disc + QStringLiteral("/VIDEO_TS"));
    // An image without a volume descriptor, as a UDF-only one is, goes by its file name.
    QFile image(root.path() + QStringLiteral("/backup.copy.iso"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // 40000 bytes reach past sector 16 (bytes 32768 to 34815), where ISO 9660 puts its first
    // volume descriptor, so that place can be read but holds no descriptor.
    image.write(QByteArray(40000, '\0'));
    image.close();
    EXPECT_EQ(discName(disc), QStringLiteral("Wedding Day"));
    EXPECT_EQ(discName(disc + QStringLiteral("/")), QStringLiteral("Wedding Day"));
    // The VIDEO_TS folder itself goes by the name of its parent.
    EXPECT_EQ(discName(disc + QStringLiteral("/VIDEO_TS")), QStringLiteral("Wedding Day"));
    EXPECT_EQ(discName(image.fileName()), QStringLiteral("backup.copy"));
}
