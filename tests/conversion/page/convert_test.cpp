// One file, the row's facts and its finished look, converted through the page.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace ombrix::test;

TEST_F(ConvertPageTest, OneFileConvertsToTheChosenFormatAndLeavesItsSourceAlone)
{
    const QString source = testClip(QStringLiteral("harbour.mov"), 320, 240, 2.0);
    const QByteArray before = digestOf(source);
    const QList<VideoConvertBar*> rows = add({source});
    ASSERT_EQ(rows.size(), 1);
    VideoConvertBar* row = rows.first();
    EXPECT_EQ(row->nameLabel()->getName(), QStringLiteral("harbour.mp4"));
    EXPECT_FALSE(row->thumbnail().isNull());
    EXPECT_FALSE(row->transferButton()->isVisible());

    select(row);
    QSignalSpy sent(m_page.get(), &QMainDlg::SendMovieToTransferWidget);
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    EXPECT_TRUE(row->finishedMark()->isVisible());
    ASSERT_EQ(outputs(), QStringList{QStringLiteral("harbour.mp4")});
    const QString output = m_out + QStringLiteral("/harbour.mp4");
    EXPECT_EQ(probeValue(output, "v", "codec_name"), QStringLiteral("h264"));
    EXPECT_EQ(probeValue(output, "a", "codec_name"), QStringLiteral("aac"));
    EXPECT_EQ(probeValue(output, "v", "width"), QStringLiteral("320"));
    EXPECT_NEAR(durationOf(output), 2.0, 0.1);
    EXPECT_LT(meanDifference(frameAt(output, 1.0), frameAt(source, 1.0)), 8.0);
    EXPECT_EQ(digestOf(source), before);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();

    // "Transfer to" hands on the file that this run wrote, also once another run wrote
    // a numbered one beside it.
    convertAndWait();
    EXPECT_EQ(outputs(), (QStringList{"harbour.mp4", "harbour1.mp4"}));
    QTest::mouseClick(row->transferButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), m_out + QStringLiteral("/harbour1.mp4"));
}
