// Merged runs: unlike files into one output in list order, and a file that cannot be
// read in the middle of them.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/typing.h"
#include "support/wait.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace ombrix::test;

namespace {

// Three files that differ in everything: size, rate, codecs, sound.
QStringList unlikeFiles()
{
    return {generatedClip(QStringLiteral("red.mov"),
                          {"-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=2", "-f", "lavfi",
                           "-i", "sine=frequency=440:sample_rate=48000:d=2", "-c:v", "libx264",
                           "-c:a", "aac", "-ac", "2", "-shortest"}),
            generatedClip(QStringLiteral("green.avi"),
                          {"-f", "lavfi", "-i", "color=c=green:s=640x360:r=30:d=1.5", "-f", "lavfi",
                           "-i", "sine=frequency=660:sample_rate=22050:d=1.5", "-c:v", "mpeg4",
                           "-c:a", "libmp3lame", "-ac", "1", "-shortest"}),
            generatedClip(QStringLiteral("blue.mkv"),
                          {"-f", "lavfi", "-i", "color=c=blue:s=176x144:r=15:d=1", "-c:v",
                           "mpeg2video", "-an"})};
}

QRgb middleOf(const QImage& frame)
{
    return frame.isNull() ? 0 : frame.pixel(frame.width() / 2, frame.height() / 2);
}

} // namespace

TEST_F(ConvertPageTest, UnlikeFilesMergeInListOrderIntoOneOutput)
{
    const QStringList files = unlikeFiles();
    const QList<VideoConvertBar*> rows = add(files);
    ASSERT_EQ(rows.size(), 3);
    setMerge(true);
    EXPECT_TRUE(QMainDlg::isMerger());
    QSignalSpy runs(m_page->list(), &DownloadedWidget::emitIsStartConverter);
    convertAndWait();
    // One start and one end for the whole run.
    ASSERT_EQ(runs.size(), 2);
    for (VideoConvertBar* row : rows)
        EXPECT_EQ(row->getConvertState(), ConvertFinished) << row->getVideoName().toStdString();
    ASSERT_EQ(outputs(), QStringList{QStringLiteral("red.mp4")});
    const QString output = m_out + QStringLiteral("/red.mp4");
    EXPECT_NEAR(durationOf(output), 4.5, 0.2);
    EXPECT_EQ(probeValue(output, "v", "width"), QStringLiteral("320"));
    EXPECT_EQ(probeValue(output, "a", "codec_name"), QStringLiteral("aac"));
    const QRgb red = middleOf(frameAt(output, 1.0));
    const QRgb green = middleOf(frameAt(output, 2.7));
    const QRgb blue = middleOf(frameAt(output, 4.0));
    EXPECT_GT(qRed(red), 150);
    EXPECT_GT(qGreen(green), 80);
    EXPECT_LT(qRed(green), 60);
    EXPECT_GT(qBlue(blue), 150);
    EXPECT_TRUE(m_boxes.isEmpty());

    // Every row of the merged run shows and hands on the merged file.
    for (VideoConvertBar* row : rows)
        EXPECT_EQ(row->nameLabel()->getName().toStdString(), "red.mp4");
    QSignalSpy sent(m_page.get(), &QMainDlg::SendMovieToTransferWidget);
    QTest::mouseClick(rows.at(2)->transferButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), output);

    // Renamed on one row, the merged file has its new name on all of them.
    rows.at(1)->OnBtnEdit();
    typeName(rows.at(1)->nameLabel(), QStringLiteral("colours"));
    ASSERT_EQ(outputs(), QStringList{QStringLiteral("colours.mp4")});
    for (VideoConvertBar* row : rows)
        EXPECT_EQ(row->nameLabel()->getName().toStdString(), "colours.mp4");
    QTest::mouseClick(rows.at(0)->transferButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(1).at(0).toString(), m_out + QStringLiteral("/colours.mp4"));
}

TEST_F(ConvertPageTest, AnUnreadableFileInTheMiddleOfAMergeFailsAloneAndTheOthersMerge)
{
    const QStringList files = unlikeFiles();
    // A copy of the middle file, spoiled once it is listed.
    const QString middle = m_out + QStringLiteral("/../spoiled.avi");
    QFile::remove(middle);
    ASSERT_TRUE(QFile::copy(files.at(1), middle));
    const QList<VideoConvertBar*> rows = add({files.at(0), middle, files.at(2)});
    ASSERT_EQ(rows.size(), 3);
    {
        QFile spoil(middle);
        ASSERT_TRUE(spoil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoil.write(QByteArray(4096, 'x'));
    }
    setMerge(true);
    convertAndWait();
    EXPECT_EQ(rows.at(0)->getConvertState(), ConvertFinished);
    EXPECT_EQ(rows.at(1)->getConvertState(), ConvertFailed);
    EXPECT_EQ(rows.at(2)->getConvertState(), ConvertFinished);
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Conversion failed!")});
    EXPECT_FALSE(QMainDlg::isConverting());
    const QString output = m_out + QStringLiteral("/red.mp4");
    ASSERT_TRUE(QFile::exists(output));
    EXPECT_NEAR(durationOf(output), 3.0, 0.2);
    EXPECT_GT(qBlue(middleOf(frameAt(output, 2.5))), 150);
    QFile::remove(middle);
}

// Converting the rows again: while the first of them runs, the others wait, and none
// shows the mark or the "Transfer to" of the output that the run is about to replace.
TEST_F(ConvertPageTest, RowsWaitingInASecondMergedRunShowNoFinishedMark)
{
    const QList<VideoConvertBar*> rows = add(unlikeFiles());
    ASSERT_EQ(rows.size(), 3);
    setMerge(true);
    convertAndWait();
    for (VideoConvertBar* row : rows)
        ASSERT_TRUE(row->transferButton()->isVisible());

    pressConvert();
    ASSERT_TRUE(running());
    ASSERT_EQ(rows.at(0)->getConvertState(), ConvertConverting);
    for (VideoConvertBar* row : rows) {
        SCOPED_TRACE(row->getVideoName().toStdString());
        EXPECT_FALSE(row->finishedMark()->isVisible());
        EXPECT_FALSE(row->transferButton()->isVisible());
    }
    for (VideoConvertBar* row : rows.mid(1))
        EXPECT_EQ(row->getConvertState(), ConvertReady);
    ASSERT_TRUE(waitForRunEnd());
    for (VideoConvertBar* row : rows) {
        EXPECT_EQ(row->getConvertState(), ConvertFinished);
        EXPECT_TRUE(row->transferButton()->isVisible());
    }
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();
}
