// Disc folders and images: one row for each title, a title converted from each, and
// a disc that does not open.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

using namespace ombrix::test;

namespace {

struct Disc
{
    QString folder;
    QString image;
};

int shell(const QString& command)
{
    return runProgram(QStringLiteral("sh"), {"-c", command});
}

// Title 1: three seconds of red; title 2: two seconds of blue; both with sound.
const Disc& disc()
{
    static const Disc made = [] {
        const QString dir = scratchFolder() + QStringLiteral("/dvd");
        QDir().mkpath(dir);
        const QString first = generatedClip(
            QStringLiteral("dvd_red.mpg"),
            {"-f", "lavfi", "-i", "color=c=red:s=720x576:r=25:d=3", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=48000:d=3", "-target", "pal-dvd", "-aspect", "16:9"});
        const QString second = generatedClip(
            QStringLiteral("dvd_blue.mpg"),
            {"-f", "lavfi", "-i", "color=c=blue:s=720x576:r=25:d=2", "-f", "lavfi", "-i",
             "sine=frequency=880:sample_rate=48000:d=2", "-target", "pal-dvd", "-aspect", "16:9"});
        const QString folder = dir + QStringLiteral("/disc");
        EXPECT_EQ(shell(QStringLiteral("VIDEO_FORMAT=PAL dvdauthor -o '%1' -t '%2' -t '%3' "
                                       "2>/dev/null && VIDEO_FORMAT=PAL dvdauthor -o '%1' -T "
                                       "2>/dev/null")
                            .arg(folder, first, second)),
                  0);
        const QString image = dir + QStringLiteral("/disc.iso");
        EXPECT_EQ(runProgram(QStringLiteral("genisoimage"),
                             {"-quiet", "-dvd-video", "-o", image, folder}),
                  0);
        return Disc{folder, image};
    }();
    return made;
}

QList<VideoConvertBar*> load(ConvertPageTest* test, DownloadedWidget* list, const QString& path,
                             int expected)
{
    const int before = list->rows().size();
    list->addLoadDVD(path);
    EXPECT_TRUE(waitFor([&] { return list->rows().size() == before + expected; }, 30000));
    (void)test;
    return list->rows().mid(before);
}

} // namespace

TEST_F(ConvertPageTest, DiscTitlesFromAFolderAndAnImageConvert)
{
    const Disc& d = disc();
    const QList<VideoConvertBar*> fromFolder = load(this, m_page->list(), d.folder, 2);
    ASSERT_EQ(fromFolder.size(), 2);
    EXPECT_TRUE(fromFolder.at(0)->isDvd());
    EXPECT_EQ(fromFolder.at(0)->getVideoName(), QStringLiteral("dvd_1.mp4"));
    EXPECT_EQ(fromFolder.at(1)->getVideoName(), QStringLiteral("dvd_2.mp4"));
    EXPECT_FALSE(fromFolder.at(1)->thumbnail().isNull());
    // The same disc again adds nothing.
    m_page->list()->addLoadDVD(d.folder);
    EXPECT_EQ(m_page->list()->rows().size(), 2);

    select(fromFolder.at(1));
    convertAndWait();
    EXPECT_EQ(fromFolder.at(1)->getConvertState(), ConvertFinished);
    const QString blue = m_out + QStringLiteral("/dvd_2.mp4");
    ASSERT_TRUE(QFile::exists(blue)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(blue), 2.0, 0.2);
    const QImage frame = frameAt(blue, 1.0);
    EXPECT_GT(qBlue(frame.pixel(frame.width() / 2, frame.height() / 2)), 150);

    const QList<VideoConvertBar*> fromImage = load(this, m_page->list(), d.image, 2);
    ASSERT_EQ(fromImage.size(), 2);
    select(fromImage.at(0));
    convertAndWait();
    EXPECT_EQ(fromImage.at(0)->getConvertState(), ConvertFinished);
    const QString red = m_out + QStringLiteral("/dvd_1.mp4");
    ASSERT_TRUE(QFile::exists(red)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(red), 3.0, 0.2);
    const QImage redFrame = frameAt(red, 1.5);
    EXPECT_GT(qRed(redFrame.pixel(redFrame.width() / 2, redFrame.height() / 2)), 150);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();
}

TEST_F(ConvertPageTest, ADiscThatDoesNotOpenIsNotSupported)
{
    const QString folder = scratchFolder() + QStringLiteral("/not-a-disc");
    QDir().mkpath(folder);
    m_page->list()->addLoadDVD(folder);
    EXPECT_TRUE(waitFor([this] { return !m_boxes.isEmpty(); }, 20000));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Not Supported!")});
    EXPECT_TRUE(m_page->list()->rows().isEmpty());
}
