// One file, the row's facts and its finished look, converted through the page.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "conversion/output_panel.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/typing.h"
#include "support/wait.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>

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

    // The row shows and "Transfer to" hands on the file that this run wrote, also once
    // another run wrote a numbered one beside it.
    convertAndWait();
    EXPECT_EQ(outputs(), (QStringList{"harbour.mp4", "harbour1.mp4"}));
    EXPECT_EQ(row->nameLabel()->getName().toStdString(), "harbour1.mp4");
    QTest::mouseClick(row->transferButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), m_out + QStringLiteral("/harbour1.mp4"));

    // Renamed, the file shown takes the name; the source stays as it is.
    row->OnBtnEdit();
    typeName(row->nameLabel(), QStringLiteral("evening"));
    EXPECT_EQ(outputs(), (QStringList{"evening.mp4", "harbour.mp4"}));
    EXPECT_EQ(row->nameLabel()->getName().toStdString(), "evening.mp4");
    EXPECT_EQ(row->getVideoPath(), source);
    EXPECT_EQ(digestOf(source), before);
    QTest::mouseClick(row->transferButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(1).at(0).toString(), m_out + QStringLiteral("/evening.mp4"));
}

TEST_F(ConvertPageTest, AFileThatDoesNotOpenFailsOnceAndRemovesNothing)
{
    const QString junk = m_out + QStringLiteral("/../junk.mp4");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'j'));
    }
    // Something of the user's lies where the output would go.
    QFile mine(m_out + QStringLiteral("/junk.mp4"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    VideoConvertBar* row = add({junk}).value(0);
    ASSERT_NE(row, nullptr);
    select(row);
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFailed);
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Conversion failed!")});
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("junk.mp4")});
    EXPECT_EQ(digestOf(m_out + QStringLiteral("/junk.mp4")),
              QCryptographicHash::hash("mine", QCryptographicHash::Sha1));
    QFile::remove(junk);
}

TEST_F(ConvertPageTest, AnAudioFilesEstimateIsTheSizeWritten)
{
    const QString source =
        generatedClip(QStringLiteral("chime.mp3"), {"-f", "lavfi", "-i", "sine=frequency=600:d=20",
                                                    "-c:a", "libmp3lame", "-b:a", "128k"});
    // A format whose preset gives the picture its own rate: an audio file gets none.
    // One whose preset keeps the source's sound rate ("Auto"): the output has it too.
    for (const char* format : {"WMV---wmv", "M4A---m4a"}) {
        SCOPED_TRACE(format);
        m_page->outputPanel()->setChooseFormat(QString::fromLatin1(format));
        VideoConvertBar* row = add({source}).value(0);
        ASSERT_NE(row, nullptr);
        select(row);
        convertAndWait();
        ASSERT_EQ(row->getConvertState(), ConvertFinished);
        EXPECT_TRUE(probeValue(row->convertedPath(), "v", "codec_name").isEmpty());
        const QString estimate = row->estimateText();
        ASSERT_TRUE(estimate.endsWith(QLatin1String("MB"))) << estimate.toStdString();
        const double written = double(QFileInfo(row->convertedPath()).size()) / 1048576.0;
        ASSERT_GT(written, 0.0);
        EXPECT_NEAR(estimate.chopped(2).toDouble(), written, written / 4)
            << estimate.toStdString() << " for " << written << "MB written";
        QTest::mouseClick(m_page->removeButton(), Qt::LeftButton);
        ASSERT_TRUE(m_page->list()->rows().isEmpty());
    }
}

TEST_F(ConvertPageTest, TheOutputPanelShowsTheWholeFormatName)
{
    QRightDlg* panel = m_page->outputPanel();
    RetractLabel* name = panel->formatName();
    // A name that is cut leaves "HD MP4 720p" and "Full HD MP4 1080p" told apart only by
    // their pictures.
    for (const QString& format :
         {QStringLiteral("MP4"), QStringLiteral("HD MP4 720p"), QStringLiteral("Full HD MP4 1080p"),
          QStringLiteral("BlackBerry Tablet"), QStringLiteral("YouTube HD 1080p")}) {
        panel->setDevFormat(format);
        const QString whole = QStringLiteral("Same as resource for ") + format;
        EXPECT_EQ(name->text(), whole);
        EXPECT_EQ(name->toolTip(), whole);
        // Drawn as the label draws it, the text stays inside the label.
        const QRect drawn = QFontMetrics(name->font())
                                .boundingRect(name->contentsRect(),
                                              int(name->alignment()) | Qt::TextWordWrap, whole);
        EXPECT_TRUE(name->contentsRect().contains(drawn)) << format.toStdString();
    }
    // The name stands between the format's picture and the chooser's button.
    EXPECT_FALSE(name->geometry().intersects(panel->formatPicture()->geometry()));
    EXPECT_FALSE(name->geometry().intersects(panel->formatButton()->geometry()));
}

// The finished mark and "Transfer to" stand for the output under the name shown: each
// road that would write another output makes the row ready to convert again, and a
// choice that changes nothing keeps the mark.
TEST_F(ConvertPageTest, AFinishedRowIsReadyAgainOnceItsOutputWouldBeAnother)
{
    VideoConvertBar* row = add({testClip(QStringLiteral("clip.mov"))}).value(0);
    ASSERT_NE(row, nullptr);
    QRightDlg* panel = m_page->outputPanel();
    const QString elsewhere = m_out + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    const struct
    {
        const char* road;
        std::function<void()> change;
        bool another;
    } roads[] = {
        {"the same format again", [&] { panel->setChooseFormat(QStringLiteral("MP4---mp4")); },
         false},
        {"the same folder again", [&] { panel->SetOutPath(m_out); }, false},
        {"another quality in the settings",
         [&] {
             answerNextModal([] {
                 QWidget* settings = QApplication::activeModalWidget();
                 ASSERT_NE(settings, nullptr);
                 clickChild(settings, QStringLiteral("m_rdHigh"));
                 clickChild(settings, QStringLiteral("m_btnOk"));
             });
             QTest::mousePress(panel, Qt::LeftButton, {},
                               panel->formatPicture()->geometry().center());
         },
         true},
        {"another format", [&] { panel->setChooseFormat(QStringLiteral("DV---dv")); }, true},
        {"another folder", [&] { panel->SetOutPath(elsewhere); }, true},
        {"merging on", [&] { setMerge(true); }, true},
        {"merging off", [&] { setMerge(false); }, true},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        select(row);
        convertAndWait();
        ASSERT_EQ(row->getConvertState(), ConvertFinished);
        ASSERT_TRUE(row->finishedMark()->isVisible());
        r.change();
        EXPECT_EQ(row->getConvertState(), r.another ? ConvertReady : ConvertFinished);
        EXPECT_EQ(row->finishedMark()->isVisible(), !r.another);
        EXPECT_EQ(row->transferButton()->isVisible(), !r.another);
        EXPECT_EQ(row->editButton()->isVisible(), r.another);
    }
    EXPECT_EQ(row->getVideoName(), QStringLiteral("clip.dv"));
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join('|').toStdString();
}

// A phone's clip stored on its side with a rotation tag shows upright on its row, as it
// plays and converts: the picture drawn is the upright frame as the row's box shows it.
TEST_F(ConvertPageTest, APhonesRotatedClipShowsUprightOnItsRow)
{
    const QString phone = phoneLikeClip();
    VideoConvertBar* row = add({phone}).value(0);
    ASSERT_NE(row, nullptr);
    const QImage upright = frameAt(phone, 0.0);
    ASSERT_GT(upright.height(), upright.width());
    const StillOrientation drawn = orientationOf(row->thumbnail(), phone, 0.0);
    EXPECT_LT(drawn.upright, 12.0);
    EXPECT_GT(drawn.sideways, 3 * drawn.upright);
}
