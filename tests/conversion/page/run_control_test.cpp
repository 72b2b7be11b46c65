// A run under the user's hand and the disk's: pause and continue, stop, and a disk
// that fills up while the output is written.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "conversion/output_panel.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl.h"
#include "page_fixture.h"
#include "support/file_size_limit.h"
#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>

using namespace ombrix::test;

namespace {

// Long enough that a run is seen under way.
QString longClip()
{
    return testClip(QStringLiteral("long.avi"), 1280, 720, 12.0);
}

qint64 sizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

// Holds back the rows' polls while it lives: the engine works on, but no row looks at
// it, so no row learns that its piece is done and the next piece is not added.
class RowPollsHeld : public QObject
{
public:
    RowPollsHeld() { qApp->installEventFilter(this); }
    ~RowPollsHeld() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) &&
               qobject_cast<VideoConvertBar*>(watched->parent());
    }
};

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Waits until the process has all but stopped using the processor for a while: with
// the polls held, the engine has done every piece it was given and waits for the next.
bool waitForEngineIdle(int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const double before = processorSeconds();
        QTest::qWait(400);
        if (processorSeconds() - before < 0.02)
            return true;
    }
    return false;
}

// Short phone clips with their own names, as a user merges them.
QStringList phoneClips(int count)
{
    QStringList clips;
    RealLikeClip clip;
    clip.seconds = 2;
    clip.rotation = 90;
    clip.soundLate = 0.2;
    for (int i = 0; i < count; ++i)
        clips << realLikeClip(QStringLiteral("clip_%1").arg(i, 3, 10, QLatin1Char('0')), clip);
    return clips;
}

} // namespace

TEST_F(ConvertPageTest, APausedConversionHoldsAndContinuesToAWholeFile)
{
    const QString source = longClip();
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    select(row);
    pressConvert();
    ASSERT_TRUE(row->pauseButton()->isVisible());
    QTest::mouseClick(row->pauseButton(), Qt::LeftButton);
    ASSERT_EQ(row->getConvertState(), ConvertPaused);
    EXPECT_TRUE(row->continueButton()->isVisible());
    const QString output = m_out + QStringLiteral("/long.mp4");
    // Paused, the output stops growing.
    QTest::qWait(600);
    const qint64 held = sizeOf(output);
    QTest::qWait(800);
    EXPECT_EQ(sizeOf(output), held);
    EXPECT_TRUE(running());

    QTest::mouseClick(row->continueButton(), Qt::LeftButton);
    EXPECT_EQ(row->getConvertState(), ConvertConverting);
    EXPECT_TRUE(waitForRunEnd());
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    EXPECT_NEAR(durationOf(output), 12.0, 0.2);
}

TEST_F(ConvertPageTest, StopEndsTheWorkAndTheRun)
{
    const QString source = longClip();
    const QByteArray before = digestOf(source);
    const QList<VideoConvertBar*> rows = add({source, testClip(QStringLiteral("other.mp4"))});
    ASSERT_EQ(rows.size(), 2);
    setMerge(true);
    pressConvert();
    ASSERT_TRUE(running());
    QImageButton* cancel = m_page->outputPanel()->cancelButton();
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_FALSE(m_page->addButton()->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !running(); }));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Are you sure to stop converting?")});
    for (VideoConvertBar* row : rows)
        EXPECT_EQ(row->getConvertState(), ConvertReady);
    EXPECT_FALSE(QMainDlg::isConverting());
    EXPECT_TRUE(m_page->outputPanel()->convertButton()->isVisible());
    EXPECT_TRUE(m_page->addButton()->isEnabled());
    // Nothing writes any more.
    const QString output = m_out + QStringLiteral("/long.mp4");
    const qint64 left = sizeOf(output);
    QTest::qWait(800);
    EXPECT_EQ(sizeOf(output), left);
    EXPECT_EQ(digestOf(source), before);

    // The merger was let go: a new merged run works.
    convertAndWait();
    EXPECT_EQ(rows.at(0)->getConvertState(), ConvertFinished);
    EXPECT_EQ(rows.at(1)->getConvertState(), ConvertFinished);
}

// A question about a conversion, left open while the conversion comes to its end, goes
// with it: the stop finds nothing to stop and the output is whole; the delete takes
// the row as it takes a finished one, and the file stays.
TEST_F(ConvertPageTest, QuestionsAboutARunGoWhenItEnds)
{
    struct Case
    {
        const char* clip;
        QString question;
        bool rowStays;
    };
    const Case cases[] = {
        {"stopq.mp4", QStringLiteral("Are you sure to stop converting?"), true},
        {"deleteq.mp4", QStringLiteral("Are you sure you want to delete the converting file?"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        m_boxes.clear();
        VideoConvertBar* row = add({testClip(QLatin1String(c.clip), 640, 360, 4.0)}).value(0);
        ASSERT_NE(row, nullptr);
        const QPointer<VideoConvertBar> watched(row);
        select(row);
        pressConvert();
        ASSERT_TRUE(running());
        m_leaveBoxesOpen = true;
        bool leftOpen = false;
        // A box that outlives the run by far is answered.
        QTimer::singleShot(30000, m_page.get(), [&] {
            leftOpen = true;
            m_leaveBoxesOpen = false;
        });
        if (c.rowStays)
            QTest::mouseClick(m_page->outputPanel()->cancelButton(), Qt::LeftButton);
        else
            row->OnBtnDelete();
        m_leaveBoxesOpen = false;
        EXPECT_EQ(m_boxes, QStringList{c.question});
        EXPECT_FALSE(leftOpen) << "the question stayed after the run had ended";
        EXPECT_FALSE(running());
        ASSERT_TRUE(waitFor([&] { return watched.isNull() != c.rowStays; }));
        if (c.rowStays) {
            EXPECT_EQ(row->getConvertState(), ConvertFinished);
        }
        EXPECT_NEAR(durationOf(m_out + QLatin1Char('/') + QLatin1String(c.clip)), 4.0, 0.2);
    }
}

// Between two pieces of a merge every piece given to the engine is done, but the merge
// is not: a Cancel there, or closing the window, leaves no file under the first clip's
// name, and the rows go back to ready.
TEST_F(ConvertPageTest, AMergeStoppedBetweenTwoPiecesLeavesNoFile)
{
    m_page->outputPanel()->setChooseFormat(QStringLiteral("AVI---avi"));
    const QStringList clips = phoneClips(3);
    setMerge(true);
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "window closed" : "cancelled");
        const QList<VideoConvertBar*> rows = add(clips);
        ASSERT_EQ(rows.size(), 3);
        {
            RowPollsHeld held;
            pressConvert();
            ASSERT_TRUE(running());
            ASSERT_TRUE(waitForEngineIdle());
            if (closeWindow) {
                m_page.reset();
            } else {
                QTest::mouseClick(m_page->outputPanel()->cancelButton(), Qt::LeftButton);
                ASSERT_TRUE(waitFor([this] { return !running(); }));
            }
        }
        if (!closeWindow) {
            EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Are you sure to stop converting?")});
            for (VideoConvertBar* row : rows)
                EXPECT_EQ(row->getConvertState(), ConvertReady);
            // Nothing finishes it later either.
            QTest::qWait(600);
        }
        EXPECT_TRUE(QDir(m_out).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << QDir(m_out).entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
        if (!closeWindow)
            m_page->list()->OnACtionDeleteAll();
    }
}

TEST_F(ConvertPageTest, AFullDiskFailsTheRowOnceAndLeavesNoOutput)
{
    const QString source = testClip(QStringLiteral("fill.mp4"), 1280, 720, 4.0);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    select(row);
    {
        FileSizeLimit limit(64 * 1024);
        pressConvert();
        EXPECT_TRUE(waitForRunEnd());
    }
    EXPECT_EQ(row->getConvertState(), ConvertFailed);
    EXPECT_FALSE(row->transferButton()->isVisible());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Conversion failed!")});
    EXPECT_FALSE(QMainDlg::isConverting());
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(',').toStdString();

    // With room again the same row converts.
    m_boxes.clear();
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    EXPECT_TRUE(m_boxes.isEmpty());
}

// A second row started from the menu while the first converts: each shows its own
// progress as it goes.
TEST_F(ConvertPageTest, TwoRowsConvertingSideBySideBothShowTheirProgress)
{
    const QList<VideoConvertBar*> rows =
        add({longClip(), testClip(QStringLiteral("second.avi"), 1280, 720, 12.0)});
    ASSERT_EQ(rows.size(), 2);
    select(rows.at(0));
    pressConvert();
    rightPress(rows.at(1));
    QAction* convert = m_page->list()->menuAction(QStringLiteral("Convert"));
    ASSERT_TRUE(convert->isEnabled());
    m_page->list()->menu()->hide();
    convert->trigger();
    ASSERT_EQ(rows.at(1)->getConvertState(), ConvertConverting);

    // What each row's bar showed while both converted.
    int shown[2] = {0, 0};
    const bool ended = waitFor(
        [&] {
            const bool both = rows.at(0)->getConvertState() == ConvertConverting &&
                              rows.at(1)->getConvertState() == ConvertConverting;
            for (int i = 0; i < 2 && both; ++i)
                shown[i] = std::max(shown[i], int(rows.at(i)->progressBar()->getValue()));
            return !running();
        },
        120000);
    ASSERT_TRUE(ended);
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0);
    for (VideoConvertBar* row : rows)
        EXPECT_EQ(row->getConvertState(), ConvertFinished);
}
