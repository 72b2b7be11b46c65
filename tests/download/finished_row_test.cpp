#include "download_fixture.h"

#include "download/converted_output.h"
#include "download/downed_facts_strip.h"
#include "download/download_message_dialog.h"
#include "download/finished_bar.h"
#include "download/finished_list.h"
#include "formats/data/codec_analysis.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/retract_label.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/typing.h"
#include "support/wait.h"

#include <strovex.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

using download::conversionValues;
using download::convertedOutputName;
using download::outputFrameSize;

QString freshFolder()
{
    const QString folder =
        scratchFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(folder);
    return folder;
}

// Renames the row as the user does: its editor, the new base name, Return.
void typeNewName(QDownloadFinishedBar* row, const QString& base)
{
    row->OnBtnEdit();
    typeName(row->nameLabel(), base);
}

void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

TEST(ConvertedOutput, NamesBesideTheSourceNeverOverwrite)
{
    const QString folder = freshFolder();
    const QString source = folder + QStringLiteral("/clip.flv");
    EXPECT_EQ(convertedOutputName(source, QStringLiteral("mp4")),
              folder + QStringLiteral("/clip_lumbrisa.mp4"));
    touch(folder + QStringLiteral("/clip_lumbrisa.mp4"));
    touch(folder + QStringLiteral("/clip_lumbrisa1.mp4"));
    EXPECT_EQ(convertedOutputName(source, QStringLiteral("mp4")),
              folder + QStringLiteral("/clip_lumbrisa2.mp4"));
    EXPECT_EQ(convertedOutputName(folder + QStringLiteral("/noext"), QStringLiteral("MP4")),
              folder + QStringLiteral("/noext_lumbrisa.MP4"));
}

TEST(ConvertedOutput, ProfileValuesAndTheSourcesOwn)
{
    EXPECT_EQ(outputFrameSize(QStringLiteral("1280*720"), {320, 240}), QSize(1280, 720));
    EXPECT_EQ(outputFrameSize(QStringLiteral("Original"), {320, 240}), QSize(320, 240));
    EXPECT_EQ(outputFrameSize(QStringLiteral("*480"), {320, 240}), QSize(320, 480));

    download::SourceFacts source;
    source.width = 640;
    source.height = 360;
    source.audioBitRate = 128000; // bit/s, as the file reports it
    source.channels = 2;
    source.sampleRate = 48000;

    FormatProfile mp4;
    mp4.hasVideo = true;
    mp4.V_Encoder = QStringLiteral("H264");
    mp4.V_Resolution = QStringLiteral("Original");
    mp4.V_FrameRate = QStringLiteral("29.97");
    mp4.V_BitRate = QStringLiteral("Auto");
    mp4.A_Encoder = QStringLiteral("AAC");
    mp4.A_Channel = QStringLiteral("Auto");
    mp4.A_SampleRate = QStringLiteral("Auto");
    mp4.A_BitRate = QStringLiteral("Original");
    mp4.V_Format = QStringLiteral("MP4");
    mp4.V_Extend = QStringLiteral("MP4");
    auto v = conversionValues(mp4, source);
    EXPECT_EQ(v.videoCodec, STROVEX_CODEC_H264);
    EXPECT_EQ(v.frameSize, QSize(640, 360));
    EXPECT_EQ(v.videoKbps, 0);
    unsigned num = 0;
    unsigned den = 0;
    AVCodecAnalysis::GetVideoFrameRate(29, num, den);
    EXPECT_EQ(v.frameRateNum, num);
    EXPECT_EQ(v.frameRateDen, den);
    EXPECT_EQ(v.audioCodec, STROVEX_CODEC_AAC);
    EXPECT_EQ(v.channels, 0);
    EXPECT_EQ(v.sampleRate, 48000);
    EXPECT_EQ(v.audioKbps, 128); // kbit/s go to the engine
    EXPECT_EQ(v.format, QStringLiteral("mp4"));
    EXPECT_EQ(v.extension, QStringLiteral("mp4"));

    FormatProfile mp3;
    mp3.hasVideo = false;
    mp3.A_Encoder = QStringLiteral("MP3");
    mp3.A_Channel = QStringLiteral("Original");
    mp3.A_BitRate = QStringLiteral("192");
    mp3.V_Extend = QStringLiteral("mp3");
    v = conversionValues(mp3, source);
    EXPECT_EQ(v.videoCodec, -1);
    EXPECT_EQ(v.frameRateNum, 0u);
    EXPECT_EQ(v.channels, 2);
    EXPECT_EQ(v.audioKbps, 192);
    EXPECT_TRUE(v.format.isEmpty()); // no engine format name: the extension decides
}

class FinishedRowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = freshFolder();
        source = folder + QStringLiteral("/clip.mp4");
        ASSERT_TRUE(
            QFile::copy(testClip(QStringLiteral("finished-row.mp4"), 320, 240, 4.0), source));
    }

    // A profile of our own under the Resources folder.
    QString profile(const QString& name, const QByteArray& standard, const QByteArray& format)
    {
        const QString dir = QZeloUtil::getResourcePath() + QStringLiteral("/format/XML");
        QDir().mkpath(dir);
        QFile f(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<PROFILE><STANDARD_QUALITY_VALUE " + standard + "/><VIDIO_FOMAT_INFO " + format +
                "/></PROFILE>");
        return name;
    }

    QString folder;
    QString source;
};

TEST_F(FinishedRowTest, ARowShowsTheFilesFactsAndConvertsItBesideIt)
{
    QDownloadFinishedBar row;
    row.resize(852, 98);
    row.setVideoPath(source);
    EXPECT_EQ(row.getVideoName(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(row.factsStrip()->timeText(), QStringLiteral("00:04"));
    EXPECT_EQ(row.factsStrip()->resolutionText(), QStringLiteral("320*240"));
    EXPECT_EQ(row.factsStrip()->sizeText(), QStringLiteral("0MB"));
    EXPECT_FALSE(row.still().isNull());
    EXPECT_EQ(row.sourceFacts().sampleRate, 48000u);

    row.setConvertFormat(
        profile(QStringLiteral("Row Test.xml"),
                "V_Encoder=\"MPEG-4\" V_Resolution=\"160*120\" V_FrameRate=\"Original\" "
                "V_BitRate=\"400\" A_Encoder=\"AAC\" A_Channel=\"Original\" "
                "A_SampleRate=\"Original\" A_BitRate=\"Auto\"",
                "V_Format=\"mov\" V_Extend=\"mov\""));
    row.SlotOnBtnConverter();
    ASSERT_EQ(row.getConvertState(), QDownloadFinishedBar::Converting);
    EXPECT_TRUE(row.getConvertVideoPath().isEmpty()); // nothing whole to hand on yet
    ASSERT_TRUE(
        waitFor([&] { return row.getConvertState() == QDownloadFinishedBar::Finished; }, 60000));
    const QString output = folder + QStringLiteral("/clip_lumbrisa.mov");
    EXPECT_EQ(row.getConvertVideoPath(), output);
    EXPECT_EQ(probeValue(output, QStringLiteral("v"), QStringLiteral("width")),
              QStringLiteral("160"));
    EXPECT_EQ(probeValue(output, QStringLiteral("a"), QStringLiteral("codec_name")),
              QStringLiteral("aac"));
    // The source's own audio rate, given in kbit/s, not bit/s.
    const int audioRate =
        probeValue(output, QStringLiteral("a"), QStringLiteral("bit_rate")).toInt();
    EXPECT_GT(audioRate, 32000);
    EXPECT_LT(audioRate, 400000);

    // Converted again: a new numbered file; cancelled, it is not handed on.
    row.SlotOnBtnConverter();
    ASSERT_EQ(row.getConvertState(), QDownloadFinishedBar::Converting);
    row.OnCancelConvert();
    EXPECT_EQ(row.getConvertState(), QDownloadFinishedBar::Ready);
    EXPECT_EQ(row.getConvertVideoPath(), output);
    // Nothing of the cancelled run is left, under its own name or a hidden one.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*lumbrisa1*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(FinishedRowTest, AFailedConversionIsToldAndLeavesTheRowReady)
{
    QDownloadFinishedBar row;
    row.setVideoPath(source);
    // The engine has no encoder for this codec: the open fails.
    row.setConvertFormat(
        profile(QStringLiteral("Cannot.xml"),
                "V_Encoder=\"WMV3\" V_Resolution=\"Original\" V_FrameRate=\"Original\" "
                "V_BitRate=\"Auto\" A_Encoder=\"WMAV2\" A_Channel=\"Original\" "
                "A_SampleRate=\"Original\" A_BitRate=\"Auto\"",
                "V_Format=\"asf\" V_Extend=\"wmv\""));
    QString told;
    answerNextModal([&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        if (auto* message = qobject_cast<QDownMessageDialog*>(box))
            told = message->message();
        clickChild(box, QStringLiteral("m_btnOK"));
    });
    row.SlotOnBtnConverter();
    EXPECT_EQ(told, QStringLiteral("Conversion failed!"));
    EXPECT_EQ(row.getConvertState(), QDownloadFinishedBar::Ready);
    EXPECT_TRUE(row.getConvertVideoPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/clip_lumbrisa.wmv")));

    // Without a format the file goes to the Convert page.
    row.setConvertFormat(QString());
    QSignalSpy handed(&row, &QDownloadFinishedBar::emitSendVideoPathToConvertWidget);
    row.SlotOnBtnConverter();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0][0].toString(), source);
}

// A phone's clip stored on its side with a rotation tag is drawn upright on its row.
TEST_F(FinishedRowTest, APhonesRotatedClipShowsUpright)
{
    QDownloadFinishedBar row;
    const QString phone = phoneLikeClip();
    row.setVideoPath(phone);
    const StillOrientation drawn = orientationOf(row.still(), phone, 0.0);
    EXPECT_LT(drawn.upright, 12.0);
    EXPECT_GT(drawn.sideways, 3 * drawn.upright);
}

TEST_F(FinishedRowTest, ARenameMovesTheFileAndTheListComesBackFromItsDocument)
{
    {
        QDownloadFinishedWidget list;
        QSignalSpy counts(&list, &QDownloadFinishedWidget::emitDownedCount);
        list.addNewItemBar(source, QStringLiteral("http://a.test/page"), QString());
        ASSERT_EQ(list.rows().size(), 1);
        QDownloadFinishedBar* row = list.rows()[0];
        // A cleared name, or one that would begin with a dot, would hide the file.
        for (const QString& refused : {QString(), QStringLiteral("../escaped")}) {
            ASSERT_NO_FATAL_FAILURE(typeNewName(row, refused));
            EXPECT_EQ(row->getVideoPath(), source) << refused.toStdString();
            EXPECT_EQ(row->nameLabel()->getName(), QStringLiteral("clip.mp4"));
        }
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.mp4")));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/..escaped.mp4")));
        // Nor, pasted, a character that the document cannot keep (U+FFFF): the row would be
        // lost at the next start.
        QString unkept = QStringLiteral("odd");
        unkept.append(QChar(0xffff)).append(QStringLiteral("name"));
        row->OnBtnEdit();
        row->nameLabel()->editor()->selectAll();
        row->nameLabel()->editor()->insert(unkept);
        QTest::keyClick(row->nameLabel()->editor(), Qt::Key_Return);
        EXPECT_EQ(row->getVideoPath(), source);
        ASSERT_NO_FATAL_FAILURE(typeNewName(row, QStringLiteral("holiday")));
        EXPECT_EQ(row->getVideoName(), QStringLiteral("holiday.mp4"));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/holiday.mp4")));
        EXPECT_FALSE(QFileInfo::exists(source));

        // Transfer hands on the downloaded file while nothing was converted.
        QSignalSpy transfer(&list, &QDownloadFinishedWidget::emitVideoPath);
        QMouseEvent press(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(row, &press);
        list.SlotOnMenuTransfer();
        ASSERT_EQ(transfer.size(), 1);
        EXPECT_EQ(transfer[0][0].toString(), folder + QStringLiteral("/holiday.mp4"));
    }
    QDownloadFinishedWidget again;
    QSignalSpy counts(&again, &QDownloadFinishedWidget::emitDownedCount);
    again.InitVideoConbarList();
    ASSERT_EQ(again.rows().size(), 1);
    EXPECT_EQ(again.rows()[0]->getVideoPath(), folder + QStringLiteral("/holiday.mp4"));
    EXPECT_EQ(again.rows()[0]->getURL(), QStringLiteral("http://a.test/page"));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0][0].toInt(), 1);
}

// A link that leads nowhere is no free name: the rename leaves the file where it is and
// writes nothing where the link points.
TEST_F(FinishedRowTest, ARenameOntoALinkThatLeadsNowhereLeavesTheFileAndTheLink)
{
    const QByteArray before = fileBytes(source);
    const QString target = folder + QStringLiteral("/holiday.mp4");
    const QString pointed = folder + QStringLiteral("/elsewhere.mp4");
    ASSERT_TRUE(QFile::link(pointed, target));
    QDownloadFinishedWidget list;
    list.addNewItemBar(source, QStringLiteral("http://a.test/page"), QString());
    ASSERT_EQ(list.rows().size(), 1);
    QDownloadFinishedBar* row = list.rows()[0];
    ASSERT_NO_FATAL_FAILURE(typeNewName(row, QStringLiteral("holiday")));
    EXPECT_EQ(row->getVideoPath(), source);
    EXPECT_EQ(row->getVideoName(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(row->nameLabel()->getName(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(fileBytes(source), before);
    EXPECT_FALSE(QFileInfo::exists(pointed));
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), pointed);
}

// The rename button follows the name's end, and the progress bar is part of the row: a
// right click on it opens the row's menu, as anywhere else on the row.
TEST_F(FinishedRowTest, TheRenameButtonFollowsTheNameAndTheBarOpensTheMenu)
{
    QDownloadFinishedWidget list;
    list.resize(900, 300);
    list.show();
    list.addNewItemBar(source, QStringLiteral("http://a.test/page"), QString());
    ASSERT_EQ(list.rows().size(), 1);
    QDownloadFinishedBar* row = list.rows()[0];
    row->resize(900, row->height());
    auto* edit = row->findChild<QWidget*>(QStringLiteral("m_btnEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeNewName(row, QStringLiteral("a much longer name of the holiday")));
    ASSERT_EQ(row->getVideoName(), QStringLiteral("a much longer name of the holiday.mp4"));
    EXPECT_GE(edit->x(), row->nameLabel()->x() + row->nameLabel()->getTextWidth());

    auto* bar = row->findChild<QWidget*>(QStringLiteral("m_progressBar"));
    ASSERT_NE(bar, nullptr);
    bar->show(); // as while a conversion runs
    auto* menu = list.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

} // namespace
} // namespace ombrix::test
