// Disc folders and images: one row for each title, a title converted from each, a
// disc that does not open, and titles merged beside a damaged file.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/typing.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

using namespace ombrix::test;

namespace {

// Title 1: three seconds of red; title 2: two seconds of blue; both with sound.
const AuthoredDvd& disc()
{
    // The disc is made on the first call and kept for the rest of the process, so the tests share
    // one folder and one image and must leave both as they found them.
    static const AuthoredDvd made = [] {
        const QString first =
            palDvdClip(QStringLiteral("dvd_red.mpg"), "color=c=red:s=720x576:r=25:d=3", 3, 440);
        const QString second =
            palDvdClip(QStringLiteral("dvd_blue.mpg"), "color=c=blue:s=720x576:r=25:d=2", 2, 880);
        // Each inner list is one title, so their order makes red title 1 and blue title 2. The two
        // names differ so that a row's name tells whether it came from the folder or the image.
        return authoredDvd(QStringLiteral("holiday"), {{first}, {second}},
                           QStringLiteral("SUMMER_2026"));
    }();
    return made;
}

// Starts reading a disc, waits for its rows and returns only the new ones. With 2 rows present and
// 2 expected, it waits for 4 and returns those from index 2 on. A timeout is recorded but does not
// stop the test, so callers check the size before they index.
QList<VideoConvertBar*> load(ConvertPageTest* test, DownloadedWidget* list, const QString& path,
                             int expected)
{
    // Counted before the load starts, or rows that came in at once would be taken for old ones.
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

    // The second title is converted because its length and colour both differ from the first:
    // output read from the wrong title would run three seconds and show red.
    select(fromFolder.at(1));
    convertAndWait();
    EXPECT_EQ(fromFolder.at(1)->getConvertState(), ConvertFinished);
    const QString blue = m_out + QStringLiteral("/holiday_2.mp4");
    ASSERT_TRUE(QFile::exists(blue)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(blue), 2.0, 0.2);
    const QImage frame = frameAt(blue, 1.0);
    EXPECT_GT(qBlue(frame.pixel(frame.width() / 2, frame.height() / 2)), 150);

    // The image counts as another source than the folder, so it adds two rows although the same
    // titles are already listed.
    const QList<VideoConvertBar*> fromImage = load(this, m_page->list(), d.image, 2);
    ASSERT_EQ(fromImage.size(), 2);
    EXPECT_EQ(fromImage.at(0)->getVideoName(), QStringLiteral("SUMMER_2026_1.mp4"));
    EXPECT_EQ(fromImage.at(1)->getVideoName(), QStringLiteral("SUMMER_2026_2.mp4"));
    // A title's name names its output: a cleared one, or one that would begin with a
    // dot, would hide it.
    for (const QString& refused : {QString(), QStringLiteral("../escaped")}) {
        fromImage.at(0)->OnBtnEdit();
        // A fatal assertion inside a helper only leaves the helper; this wrapper makes it end the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(typeName(fromImage.at(0)->nameLabel(), refused));
        EXPECT_EQ(fromImage.at(0)->getVideoName(), QStringLiteral("SUMMER_2026_1.mp4"));
    }
    select(fromImage.at(0));
    convertAndWait();
    EXPECT_EQ(fromImage.at(0)->getConvertState(), ConvertFinished);
    const QString red = m_out + QStringLiteral("/SUMMER_2026_1.mp4");
    ASSERT_TRUE(QFile::exists(red)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(red), 3.0, 0.2);
    // The names the two refused entries would have led to: nothing before the suffix, and
    // "../escaped" with its slash dropped.
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/.mp4")));
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/..escaped.mp4")));
    const QImage redFrame = frameAt(red, 1.5);
    EXPECT_GT(qRed(redFrame.pixel(redFrame.width() / 2, redFrame.height() / 2)), 150);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();
}

// The clip is handed in right after the load starts, without a wait between. Its place as last row
// shows that the list keeps the order of the requests, even when the later one is quicker to read.
TEST_F(ConvertPageTest, AFileHandedInWhileADiscIsReadFollowsIt)
{
    const QString clip = testClip(QStringLiteral("handed.mp4"));
    m_page->list()->addLoadDVD(disc().folder);
    m_page->SlotAddVideoPathFromDownloadWidget(clip);
    // Two titles and the clip make three rows.
    ASSERT_TRUE(waitFor([this] { return m_page->list()->rows().size() == 3; }, 30000));
    EXPECT_EQ(m_page->list()->rows().last()->getVideoPath(), clip);
}

TEST_F(ConvertPageTest, ADiscThatDoesNotOpenIsNotSupported)
{
    const QString folder = scratchFolder() + QStringLiteral("/not-a-disc");
    QDir().mkpath(folder);
    m_page->list()->addLoadDVD(folder);
    // The refusal arrives some time after the call, so the rows are checked only once the message
    // is there.
    EXPECT_TRUE(waitFor([this] { return !m_boxes.isEmpty(); }, 20000));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Not Supported!")});
    EXPECT_TRUE(m_page->list()->rows().isEmpty());
}

TEST_F(ConvertPageTest, ADamagedFileInAMergedBatchFailsAloneAndTheDiscTitlesStillConvert)
{
    enum Kind {
        Noise,       // bytes that are no media, which the merger refuses at once
        CutShort,    // a real clip cut in half, which opens and breaks while it converts
        Undecodable, // a real clip's index whole, its media bytes noise: nothing decodes
    };
    struct Damage
    {
        const char* name;
        Kind kind;
        bool first; // ahead of the titles, or after them
    };
    // Both clips that open are tried ahead of the titles and after them, since a failure in the
    // middle of a run meets a different state of the merger at each end. The noise is refused
    // before any of that.
    const Damage damages[] = {{"noise.mp4", Noise, true},
                              {"cut.mp4", CutShort, true},
                              {"cut_last.mp4", CutShort, false},
                              {"undecodable.mp4", Undecodable, true},
                              {"undecodable_last.mp4", Undecodable, false}};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString damaged = m_out + QStringLiteral("/../") + QLatin1String(damage.name);
        // QFile::copy does not overwrite, so a file left by an earlier run would make the copy
        // below fail.
        QFile::remove(damaged);
        if (damage.kind == Noise) {
            QFile noise(damaged);
            ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
            // The product wraps at 32 bits and its top byte is written: 0 for i = 0, 0x9E for i =
            // 1, 0x3C for i = 2. The bytes look random but are the same in each run.
            for (quint32 i = 0; i < 64 * 1024; ++i)
                noise.putChar(char((i * 2654435761u) >> 24));
        } else {
            RealLikeClip clip;
            // With its index at the front, the clip still opens after its second half is cut off;
            // an index at the end would be lost with the cut.
            clip.indexFirst = true;
            const QString whole = realLikeClip(QStringLiteral("batch_cut"), clip);
            ASSERT_TRUE(
                QFile::copy(damage.kind == CutShort ? whole : undecodableCopy(whole), damaged));
            if (damage.kind == CutShort) {
                // The copy is shortened, not the clip it was made from, which later passes use
                // again.
                QFile file(damaged);
                ASSERT_TRUE(file.resize(file.size() / 2));
            }
        }
        if (damage.first)
            add({damaged});
        ASSERT_EQ(load(this, m_page->list(), disc().folder, 2).size(), 2);
        if (!damage.first) {
            add({damaged});
            EXPECT_TRUE(waitFor([this] { return m_page->list()->rows().size() == 3; }, 30000));
        }
        const QList<VideoConvertBar*> rows = m_page->list()->rows();
        ASSERT_EQ(rows.size(), 3);
        // Rows stand in the order they were added, so the damaged one is at index 0 or, behind the
        // two titles, at index 2.
        VideoConvertBar* bad = damage.first ? rows.at(0) : rows.at(2);

        setMerge(true);
        convertAndWait();
        for (VideoConvertBar* row : rows) {
            EXPECT_EQ(row->getConvertState(), row == bad ? ConvertFailed : ConvertFinished)
                << row->getVideoName().toStdString();
        }
        // One message for the whole batch, although two other rows succeeded.
        EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Conversion failed!")});
        // One output holds both titles, red then blue, and nothing of the damaged file.
        const QStringList made = outputs();
        ASSERT_EQ(made.size(), 1) << made.join(',').toStdString();
        const QString output = m_out + QLatin1Char('/') + made.at(0);
        // Three seconds of red and two of blue: 1.5 s lies inside the red part and 4.0 s inside
        // the blue one, which runs from 3 to 5.
        EXPECT_NEAR(durationOf(output), 5.0, 0.3);
        const QImage red = frameAt(output, 1.5);
        const QImage blue = frameAt(output, 4.0);
        ASSERT_FALSE(red.isNull());
        ASSERT_FALSE(blue.isNull());
        EXPECT_GT(qRed(red.pixel(red.width() / 2, red.height() / 2)), 150);
        EXPECT_GT(qBlue(blue.pixel(blue.width() / 2, blue.height() / 2)), 150);

        // The next pass counts rows, outputs and messages from nothing, so all three are emptied
        // here and merging is switched off again.
        setMerge(false);
        m_page->list()->ActionDeleteALL();
        QFile::remove(output);
        QFile::remove(damaged);
        m_boxes.clear();
    }
}
