// Discs made by the authoring view, judged by the media engine's own DVD reading, by
// ffprobe and by what is left on disk.
#include "view_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <strovex.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>

#include <thread>

namespace {

// What the engine reports for one title. The duration is in microseconds: the tests divide it by
// 1e6 to compare it with seconds. The shape is a ratio of two integers that need not be in lowest
// terms, so the tests check it by cross multiplication.
struct Title
{
    int64_t duration;
    int width, height, aspectX, aspectY, audio;
};

// Takes an image file or the folder that holds VIDEO_TS. A disc that cannot be opened gives an
// empty list, which the callers catch by asserting the number of titles before they index into it.
std::vector<Title> titlesOf(const QString& disc)
{
    std::vector<Title> titles;
    void* info = Info_Create(0);
    if (Info_OpenDVD(info, QFile::encodeName(disc).constData())) {
        for (int i = 0; i < Info_GetProgrCount(info); ++i) {
            // The getters below take the handle and no title number, so the title they describe
            // has to be chosen first.
            Info_SetProgrIndex(info, i);
            titles.push_back({Info_GetDuration(info), Info_GetVideoWidth(info),
                              Info_GetVideoHeight(info), Info_GetVideoAspectRatioX(info),
                              Info_GetVideoAspectRatioY(info), Info_GetAudioCount(info)});
        }
    }
    Info_Release(info);
    return titles;
}

// Converts title `index` of `disc` to an MP4, as the Convert page does with a DVD title.
bool convertTitle(const QString& disc, int index, const QString& output)
{
    void* config = Config_Create();
    Config_SetProgrIndex(config, index);
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    void* converter = Converter_Create(0);
    // The start is tried only after a successful open. If either fails, ok is false and the wait
    // below is skipped, since the converter would have nothing to complete.
    bool ok = Converter_OpenDVD(converter, QFile::encodeName(disc).constData(),
                                QFile::encodeName(output).constData(), "mp4", config) &&
              Converter_Start(converter);
    Config_Release(config);
    while (ok && !Converter_IsCompleted(converter) && !Converter_HasFailed(converter))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A failed conversion ends the loop with ok still true, so the result then rests on what Close
    // reports. Release follows on every path.
    ok = ok && Converter_Close(converter);
    Converter_Release(converter);
    return ok;
}

// Text that is not a number, such as an empty probe result, becomes 0, which fails the comparison
// with 3 or 5 seconds.
double seconds(const QString& text)
{
    return text.toDouble();
}

TEST_F(AuthoringViewTest, TwoVideosBecomeAnIsoWhoseTitlesConvertAgainWithTheirLengths)
{
    // The two clips differ in size, container and length. The lengths tell the titles apart, and
    // the common frame size checked below cannot come from the sources.
    const QString a = ombrix::test::testClip(QStringLiteral("harbour.mp4"), 320, 240, 3.0);
    const QString b = ombrix::test::testClip(QStringLiteral("evening train.mkv"), 640, 360, 5.0,
                                             QStringLiteral("30"));
    // Added in the wrong order on purpose: the list is b, a, and moving row 1 up makes it a, b.
    // The disc then has to follow the list and not the order of adding.
    add({b, a});
    select({1});
    click("m_btnUp"); // titles in the order the list shows: a, then b
    ASSERT_EQ(names(),
              (QStringList{QStringLiteral("harbour.mp4"), QStringLiteral("evening train.mkv")}));

    const QString iso = freshPath(QStringLiteral("Holiday disc.iso"));
    child<QLineEdit>("m_editLabel")->setText(QStringLiteral("Holiday 2026"));
    child<QLineEdit>("m_editPath")->setText(iso);
    ASSERT_TRUE(create()) << status().toStdString();
    // Hidden entries are listed too, so a staging folder left beside the image would show up here.
    EXPECT_EQ(leftovers(QFileInfo(iso).path()), QStringList{QStringLiteral("Holiday disc.iso")});

    const std::vector<Title> titles = titlesOf(iso);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].duration / 1e6, 3.0, 0.2);
    EXPECT_NEAR(titles[1].duration / 1e6, 5.0, 0.2);
    // The standard and aspect controls were left alone, so this is what the view makes unasked:
    // 720x576, a shape of 16:9 (x * 9 equals y * 16) and one sound track, although one source is
    // 320x240 and the other 640x360.
    for (const Title& t : titles) {
        EXPECT_EQ(t.width, 720);
        EXPECT_EQ(t.height, 576);
        EXPECT_EQ(t.aspectX * 9, t.aspectY * 16);
        EXPECT_EQ(t.audio, 1);
    }

    QString volume;
    // The label is read from the image's volume descriptor by a separate program. ISO 9660 allows
    // capitals, digits and underscores in a volume identifier, so "Holiday 2026" has to arrive as
    // HOLIDAY_2026.
    ombrix::test::runProgram(QStringLiteral("isoinfo"),
                             {QStringLiteral("-d"), QStringLiteral("-i"), iso}, &volume);
    EXPECT_TRUE(volume.contains(QStringLiteral("Volume id: HOLIDAY_2026"))) << volume.toStdString();

    // Each title is converted by its own index. As the lengths are 3 and 5 seconds, taking the
    // wrong title, or both run together, would miss the 0.25 second tolerance.
    for (int i = 0; i < 2; ++i) {
        const QString again = freshPath(QStringLiteral("title %1.mp4").arg(i + 1));
        ASSERT_TRUE(convertTitle(iso, i, again));
        EXPECT_NEAR(seconds(ombrix::test::probeValue(again, QStringLiteral("format"),
                                                     QStringLiteral("duration"))),
                    i == 0 ? 3.0 : 5.0, 0.25);
        EXPECT_EQ(
            ombrix::test::probeValue(again, QStringLiteral("v"), QStringLiteral("codec_name")),
            QStringLiteral("h264"));
    }
}

TEST_F(AuthoringViewTest, AnNtscFolderHoldsDvdStreams)
{
    add({ombrix::test::testClip(QStringLiteral("walk.mp4"), 320, 240, 2.0)});
    // Index 1 is the second entry of each box; the checks below expect it to mean 480 lines at
    // 30000/1001 and a 4:3 screen.
    child<QComboBox>("m_cmbStandard")->setCurrentIndex(1);
    child<QComboBox>("m_cmbAspect")->setCurrentIndex(1);
    // Chosen before the path is typed, because switching the kind of output can change the
    // proposed path.
    child<QRadioButton>("m_radFolder")->setChecked(true);
    const QString folder = freshPath(QStringLiteral("Walk DVD"));
    child<QLineEdit>("m_editPath")->setText(folder);
    ASSERT_TRUE(create()) << status().toStdString();

    // The first stretch of video in the first title set, where the encoded streams themselves can
    // be probed.
    const QString vob = folder + QStringLiteral("/VIDEO_TS/VTS_01_1.VOB");
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO")));
    EXPECT_EQ(ombrix::test::probeValue(vob, QStringLiteral("v"), QStringLiteral("codec_name")),
              QStringLiteral("mpeg2video"));
    EXPECT_EQ(ombrix::test::probeValue(vob, QStringLiteral("v"), QStringLiteral("height")),
              QStringLiteral("480"));
    EXPECT_EQ(ombrix::test::probeValue(vob, QStringLiteral("v"), QStringLiteral("r_frame_rate")),
              QStringLiteral("30000/1001"));
    // The screen shape chosen, carried by the stream itself and not only by the IFO.
    EXPECT_EQ(
        ombrix::test::probeValue(vob, QStringLiteral("v"), QStringLiteral("display_aspect_ratio")),
        QStringLiteral("4:3"));
    // The pixel shape follows from the frame: 720 * 8 / 9 = 640, and 640 by 480 is 4:3. With the
    // height and the screen shape already checked, this also pins the width to 720.
    EXPECT_EQ(
        ombrix::test::probeValue(vob, QStringLiteral("v"), QStringLiteral("sample_aspect_ratio")),
        QStringLiteral("8:9"));
    EXPECT_EQ(ombrix::test::probeValue(vob, QStringLiteral("a"), QStringLiteral("codec_name")),
              QStringLiteral("ac3"));
    EXPECT_EQ(ombrix::test::probeValue(vob, QStringLiteral("a"), QStringLiteral("sample_rate")),
              QStringLiteral("48000"));
    // The same folder read as a disc by the engine: one title, whose shape is again 4:3, since x *
    // 3 equals y * 4.
    const std::vector<Title> titles = titlesOf(folder);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].aspectX * 3, titles[0].aspectY * 4);
}

TEST_F(AuthoringViewTest, TheProposedNameIsFreeAndEachDiscGetsTheNextOne)
{
    // The view proposes its names in this folder, so the test occupies the first of them there.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir().mkpath(videos);
    const QString first = videos + QStringLiteral("/DVD.iso");
    {
        // The inner block closes the file, so its bytes are on disk before the new view is opened.
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier disc");
    }
    // A view opened now proposes the next free name, in both kinds of output.
    ReleaseNebrisk(m_view);
    // The fixture opened its first view before DVD.iso existed. This puts a second one into
    // m_view, which TearDown releases later. The controls are looked up in m_view, so the path
    // field has to be fetched after this call.
    SetUp();
    auto* path = child<QLineEdit>("m_editPath");
    EXPECT_EQ(path->text(), videos + QStringLiteral("/DVD(1).iso"));
    child<QRadioButton>("m_radFolder")->setChecked(true);
    // The image DVD.iso rules out the plain folder name DVD as well: the number is the same for
    // both kinds of output.
    EXPECT_EQ(path->text(), videos + QStringLiteral("/DVD(1)"));
    child<QRadioButton>("m_radIso")->setChecked(true);

    // Two discs in a row, the name left as proposed.
    add({ombrix::test::testClip(QStringLiteral("walk.mp4"), 320, 240, 2.0)});
    ASSERT_TRUE(create()) << status().toStdString();
    // A finished disc moves the proposal on by itself, from DVD(1) to DVD(2), so the second create
    // needs no new path.
    EXPECT_EQ(path->text(), videos + QStringLiteral("/DVD(2).iso"));
    ASSERT_TRUE(create()) << status().toStdString();
    EXPECT_TRUE(QFileInfo(videos + QStringLiteral("/DVD(1).iso")).size() > 0);
    EXPECT_TRUE(QFileInfo(videos + QStringLiteral("/DVD(2).iso")).size() > 0);
    EXPECT_EQ(path->text(), videos + QStringLiteral("/DVD(3).iso"));
    // These files do not come from freshPath, which clears its own paths. Left behind, DVD(1).iso
    // would be taken on a later run and the first expectation above would fail.
    for (const QString& made : QStringList{first, videos + QStringLiteral("/DVD(1).iso"),
                                           videos + QStringLiteral("/DVD(2).iso")})
        QFile::remove(made);
}

TEST_F(AuthoringViewTest, NothingThatExistsIsOverwrittenAndAFailureSaysWhy)
{
    add({ombrix::test::testClip(QStringLiteral("walk.mp4"), 320, 240, 2.0)});
    const QString taken = freshPath(QStringLiteral("taken.iso"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
    }
    // Each path is wrong in one way, and "says" is the part of the message that names that way.
    const struct
    {
        QString path;
        const char* says;
    } cases[] = {
        {taken, "already exists"},
        {freshPath(QStringLiteral("no such folder/disc.iso")), "does not exist"},
        {freshPath(QStringLiteral("disc.img")), ".iso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        child<QLineEdit>("m_editPath")->setText(c.path);
        EXPECT_FALSE(create());
        // create() also returns false on a timeout, so the message is what proves that the path
        // was refused.
        EXPECT_TRUE(status().contains(QLatin1String(c.says))) << status().toStdString();
    }
    // The path kept in "taken" is used again here; calling freshPath for it would delete the file
    // whose survival is being checked.
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the user's own file");
    EXPECT_FALSE(QFile::exists(freshPath(QStringLiteral("disc.img"))));
}

TEST_F(AuthoringViewTest, VideosLongerThanOneDiscAreRefusedBeforeAnyWork)
{
    // 21700 seconds is 100 more than six hours. At 16x16 and one frame a second that is only 21700
    // tiny frames, so the clip is quick to make.
    const QString sixHours = ombrix::test::generatedClip(
        QStringLiteral("six hours.mkv"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=blue:s=16x16:r=1:d=21700"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast")});
    add({sixHours});
    // The long video is accepted into the list; the refusal comes when the disc is asked for.
    ASSERT_EQ(names().size(), 1);
    const QString iso = freshPath(QStringLiteral("too long.iso"));
    child<QLineEdit>("m_editPath")->setText(iso);
    // Encoding this length is not meant to begin, so five seconds are enough. The status check
    // separates the refusal from a timeout, which gives false too.
    EXPECT_FALSE(create(5000));
    EXPECT_TRUE(status().contains(QLatin1String("one disc holds at most")))
        << status().toStdString();
    EXPECT_FALSE(QFile::exists(iso));
}

TEST_F(AuthoringViewTest, AFailingToolSaysWhyAndLeavesNothingBehind)
{
    // A dvdauthor that refuses, found before the real one.
    const QString tools = ombrix::test::scratchFolder() + QStringLiteral("/failing tools");
    QDir().mkpath(tools);
    QFile fake(tools + QStringLiteral("/dvdauthor"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // The script writes an ordinary line to standard output and the error to standard error, then
    // fails. The message expected below keeps the error's text without its "ERR:" mark and
    // padding.
    fake.write(
        "#!/bin/sh\necho 'INFO: starting'\necho 'ERR:  Cannot open VOB output' >&2\nexit 1\n");
    // Closing writes the script out; Linux also refuses to run a file that is still open for
    // writing.
    fake.close();
    // Without the execute permission the search through PATH would pass over this file and find
    // the real dvdauthor.
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old value, so that the other programs are still found.
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);

    add({ombrix::test::testClip(QStringLiteral("walk.mp4"), 320, 240, 2.0)});
    const QString iso = freshPath(QStringLiteral("refused.iso"));
    // Listed after freshPath has cleared the target and before the attempt, so that any difference
    // afterwards is the attempt's own.
    const QStringList before = leftovers(QFileInfo(iso).path());
    child<QLineEdit>("m_editPath")->setText(iso);
    const bool made = create();
    // The environment belongs to the whole process, so PATH is put back before the result is
    // judged and before later tests run.
    qputenv("PATH", path);
    EXPECT_FALSE(made);
    EXPECT_EQ(status(),
              QStringLiteral("dvdauthor could not make the disc: Cannot open VOB output"));
    EXPECT_EQ(leftovers(QFileInfo(iso).path()), before);
}

TEST_F(AuthoringViewTest, ACancelLeavesNothingHalfMade)
{
    add({ombrix::test::testClip(QStringLiteral("long.mp4"), 640, 360, 30.0)});
    const QString iso = freshPath(QStringLiteral("cancelled.iso"));
    const QString folder = QFileInfo(iso).path();
    const QStringList before = leftovers(folder);
    child<QLineEdit>("m_editPath")->setText(iso);
    // create() would block until the end, so its steps are done by hand here, with the cancel
    // between them. The spy comes before the click so that no outcome is missed.
    QSignalSpy finished(m_view, SIGNAL(discFinished(bool, QString)));
    click("m_btnCreate");
    auto* progress = child<QProgressBar>("m_progress");
    // Progress above 0 shows that work has begun. The 30 second clip leaves time for the cancel to
    // land in the middle of it.
    ASSERT_TRUE(ombrix::test::waitFor([&] { return progress->value() > 0; }, 60000));
    click("m_btnCancel");
    ASSERT_TRUE(ombrix::test::waitFor([&] { return finished.count() > 0; }, 30000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_TRUE(status().startsWith(QLatin1String("Cancelled"))) << status().toStdString();
    EXPECT_EQ(leftovers(folder), before);
    EXPECT_TRUE(button("m_btnCreate")->isVisible());
}

} // namespace
