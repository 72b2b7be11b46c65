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

// Title 1: three seconds of red; title 2: two seconds of blue; both with sound.
const AuthoredDvd& disc()
{
    static const AuthoredDvd made = [] {
        const QString first =
            palDvdClip(QStringLiteral("dvd_red.mpg"), "color=c=red:s=720x576:r=25:d=3", 3, 440);
        const QString second =
            palDvdClip(QStringLiteral("dvd_blue.mpg"), "color=c=blue:s=720x576:r=25:d=2", 2, 880);
        return authoredDvd(QStringLiteral("holiday"), {{first}, {second}},
                           QStringLiteral("SUMMER_2026"));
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
    const AuthoredDvd& d = disc();
    const QList<VideoConvertBar*> fromFolder = load(this, m_page->list(), d.folder, 2);
    ASSERT_EQ(fromFolder.size(), 2);
    EXPECT_TRUE(fromFolder.at(0)->isDvd());
    // A disc's titles are called after the disc: the folder's name, the image's volume.
    EXPECT_EQ(fromFolder.at(0)->getVideoName(), QStringLiteral("holiday_1.mp4"));
    EXPECT_EQ(fromFolder.at(1)->getVideoName(), QStringLiteral("holiday_2.mp4"));
    EXPECT_FALSE(fromFolder.at(1)->thumbnail().isNull());
    // The same disc again adds nothing.
    m_page->list()->addLoadDVD(d.folder);
    EXPECT_EQ(m_page->list()->rows().size(), 2);

    select(fromFolder.at(1));
    convertAndWait();
    EXPECT_EQ(fromFolder.at(1)->getConvertState(), ConvertFinished);
    const QString blue = m_out + QStringLiteral("/holiday_2.mp4");
    ASSERT_TRUE(QFile::exists(blue)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(blue), 2.0, 0.2);
    const QImage frame = frameAt(blue, 1.0);
    EXPECT_GT(qBlue(frame.pixel(frame.width() / 2, frame.height() / 2)), 150);

    const QList<VideoConvertBar*> fromImage = load(this, m_page->list(), d.image, 2);
    ASSERT_EQ(fromImage.size(), 2);
    EXPECT_EQ(fromImage.at(0)->getVideoName(), QStringLiteral("SUMMER_2026_1.mp4"));
    EXPECT_EQ(fromImage.at(1)->getVideoName(), QStringLiteral("SUMMER_2026_2.mp4"));
    select(fromImage.at(0));
    convertAndWait();
    EXPECT_EQ(fromImage.at(0)->getConvertState(), ConvertFinished);
    const QString red = m_out + QStringLiteral("/SUMMER_2026_1.mp4");
    ASSERT_TRUE(QFile::exists(red)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(red), 3.0, 0.2);
    const QImage redFrame = frameAt(red, 1.5);
    EXPECT_GT(qRed(redFrame.pixel(redFrame.width() / 2, redFrame.height() / 2)), 150);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();
}

TEST_F(ConvertPageTest, AFileHandedInWhileADiscIsReadFollowsIt)
{
    const QString clip = testClip(QStringLiteral("handed.mp4"));
    m_page->list()->addLoadDVD(disc().folder);
    m_page->SlotAddVideoPathFromDownloadWidget(clip);
    ASSERT_TRUE(waitFor([this] { return m_page->list()->rows().size() == 3; }, 30000));
    EXPECT_EQ(m_page->list()->rows().last()->getVideoPath(), clip);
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
