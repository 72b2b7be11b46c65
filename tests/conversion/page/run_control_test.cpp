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
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <algorithm>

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
