// DVD folders and ISO images, made with dvdauthor, spumux and genisoimage: titles,
// lengths, tracks, conversion of a title with its subtitles, and cuts inside one.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

// Title 1: six seconds whose frame n has luma 16 + n, with a French subtitle (a white
// bar) from 1 s to 3 s. Title 2: four seconds of blue.
const AuthoredDvd& disc()
{
    // Built on the first call and kept for the whole run, so the tests here share one disc. The
    // lambda returns a value, which rules out the ASSERT_ macros; a tool that fails is reported in
    // whichever test asked for the disc first.
    static const AuthoredDvd made = [] {
        const QString dir = scratchFolder() + QStringLiteral("/dvd");
        QDir().mkpath(dir);
        // Six seconds at 25 fps are 150 frames, so luma runs from 16 to 165 and no two frames
        // share a level.
        const QString first =
            palDvdClip(QStringLiteral("title1.mpg"),
                       "color=black:s=720x576:r=25:d=6,geq=lum='16+N':cb=128:cr=128", 6, 440);
        const QString second =
            palDvdClip(QStringLiteral("title2.mpg"), "color=blue:s=720x576:r=25:d=4", 4, 880);
        EXPECT_EQ(
            runProgram(QStringLiteral("convert"), {"-size", "720x576", "xc:black", "-fill", "white",
                                                   "-draw", "rectangle 100,450 600,500", "-type",
                                                   "Palette", "PNG8:" + dir + "/bar.png"}),
            0);
        QFile xml(dir + QStringLiteral("/subtitles.xml"));
        xml.open(QIODevice::WriteOnly);
        xml.write("<subpictures><stream><spu start=\"00:00:01.00\" end=\"00:00:03.00\" image=\"" +
                  (dir + "/bar.png").toUtf8() +
                  "\" transparent=\"000000\"/></stream></subpictures>\n");
        // spumux reads this file from another process, so it must be flushed and closed before
        // that starts.
        xml.close();
        const QString subtitled = dir + QStringLiteral("/title1_sub.mpg");
        // A shell is needed because spumux takes the stream on standard input and writes to
        // standard output. The three-argument arg() fills its places in one pass, so a % in a path
        // is not substituted again.
        EXPECT_EQ(runProgram(QStringLiteral("sh"),
                             {"-c", QStringLiteral("spumux -s 0 '%1/subtitles.xml' < '%2' > '%3' "
                                                   "2>/dev/null")
                                        .arg(dir, first, subtitled)}),
                  0);
        return authoredDvd(QStringLiteral("disc"),
                           {{"-a", "ac3+fr", "-s", "fr", subtitled}, {second}});
    }();
    return made;
}

// Titles and subtitles count from 0, start and length are in microseconds, and the defaults ask
// for no subtitle and the whole title. The path is returned even after a failed conversion, which
// has then been reported.
QString convertTitle(const QString& path, int title, int subtitle = -1, int64_t start = 0,
                     int64_t length = 0)
{
    const QString output = freshPath(QStringLiteral("title.mp4"));
    const ConversionResult r = convert(
        path, output, "mp4",
        [&](void* c) {
            Config_SetVideoFormat(c, STROVEX_CODEC_H264);
            Config_SetAudioFormat(c, STROVEX_CODEC_AAC);
            Config_SetVideoSize(c, 720, 576);
            Config_SetProgrIndex(c, title);
            Config_SetSubtlIndex(c, subtitle);
        },
        start, length, true);
    EXPECT_TRUE(r.completed);
    return output;
}

} // namespace

TEST(Dvd, FolderAndImageTellTheirTitles)
{
    const QString videoTs = disc().folder + QStringLiteral("/VIDEO_TS");
    for (const QString& path : {disc().folder, videoTs, disc().image}) {
        SCOPED_TRACE(path.toStdString());
        InfoHandle info;
        ASSERT_TRUE(Info_OpenDVD(info, utf8(path).constData()));
        ASSERT_EQ(Info_GetProgrCount(info), 2);
        EXPECT_STREQ(Info_GetFormatName(info), "dvd");
        const int64_t lengths[] = {6000000, 4000000};
        const int subtitles[] = {1, 0};
        for (int title = 0; title < 2; ++title) {
            ASSERT_TRUE(Info_SetProgrIndex(info, title));
            EXPECT_NEAR(Info_GetDuration(info), lengths[title], 100000);
            EXPECT_EQ(Info_GetVideoWidth(info), 720);
            EXPECT_EQ(Info_GetVideoHeight(info), 576);
            // This is the shape of the picture as displayed; the stored 720x576 alone would give
            // 5:4.
            EXPECT_EQ(Info_GetVideoAspectRatioX(info), 16);
            EXPECT_EQ(Info_GetVideoAspectRatioY(info), 9);
            EXPECT_EQ(Info_GetVideoCount(info), 1);
            EXPECT_EQ(Info_GetAudioCount(info), 1);
            EXPECT_EQ(Info_GetAudioSampleRate(info), 48000u);
            EXPECT_EQ(Info_GetSubtlCount(info), subtitles[title]);
            ASSERT_TRUE(Info_SetAudioIndex(info, 0));
            EXPECT_STREQ(Info_GetAudioLanguage(info), "fr");
            EXPECT_NE(Info_GetVideoImage(info, 1000000, 1, 320, 180), nullptr);
        }
        // The loop leaves the second title selected, which has no subtitles, so the first must be
        // chosen again before its track can be.
        ASSERT_TRUE(Info_SetProgrIndex(info, 0));
        ASSERT_TRUE(Info_SetSubtlIndex(info, 0));
        EXPECT_STREQ(Info_GetSubtlLanguage(info), "fr");
        EXPECT_FALSE(Info_SetProgrIndex(info, 2));
    }
    InfoHandle notADisc;
    EXPECT_FALSE(Info_OpenDVD(notADisc, utf8(scratchFolder()).constData()));
    EXPECT_EQ(Info_GetProgrCount(notADisc), 0);
}

TEST(Dvd, TitleConvertsWithItsSubtitles)
{
    const QString blue = convertTitle(disc().image, 1);
    EXPECT_NEAR(probedDuration(blue, "format"), 4.0, 0.1);
    // A 16:9 picture stored as 720x576 needs pixels of (16 * 576) / (9 * 720) = 64/45.
    EXPECT_EQ(probeValue(blue, "v", "sample_aspect_ratio"), QStringLiteral("64:45"));
    const QByteArray frame = rgbFrame(blue, 72, 58, 2.0);
    ASSERT_FALSE(frame.isEmpty());
    // The blue byte of the centre pixel (36, 29): (29 * 72 + 36) * 3 + 2 = 6374. Without the cast
    // a signed char would make 200 negative.
    EXPECT_GT(static_cast<unsigned char>(frame.at((29 * 72 + 36) * 3 + 2)), 200);

    const QString subtitled = convertTitle(disc().folder, 0, 0);
    EXPECT_NEAR(probedDuration(subtitled, "format"), 6.0, 0.1);
    // Pixel (350, 475) lies inside the bar, which spans 100 to 600 across and 450 to 500 down. The
    // picture behind cannot pass for it: even the last frame, luma 165, decodes to a grey of about
    // 173, below the 200 asked.
    auto barShown = [&](double at) {
        const QByteArray grey = rgbFrame(subtitled, 720, 576, at);
        return static_cast<unsigned char>(grey.at((475 * 720 + 350) * 3)) > 200;
    };
    EXPECT_TRUE(barShown(2.0));
    EXPECT_FALSE(barShown(4.5));
}

TEST(Dvd, CutInsideATitle)
{
    const QString cut = convertTitle(disc().folder, 0, -1, 2000000, 2000000);
    EXPECT_NEAR(probedDuration(cut, "format"), 2.0, 0.1);
    // Frame n has luma 16 + n; the cut starts on frame 50.
    const QByteArray grey = greyFrames(cut, 32, 32, 1);
    // Decoding to grey stretches the 219 steps of video luma over 255, so the factor undoes that
    // and leaves n itself: frame 50 has luma 66, grey 58, and 58 * 219 / 255 is 49.8.
    const double frame = meanGrey(grey, 32, 32, 0) * 219 / 255;
    EXPECT_NEAR(frame, 50, 1.0);
}

TEST(Dvd, MergerTakesTitlesAndFiles)
{
    const QString output = freshPath(QStringLiteral("dvd_merge.mp4"));
    void* merger = Merger_Create(-1);
    ConfigHandle config;
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 640, 360);
    ASSERT_TRUE(Merger_Open(merger, utf8(output).constData(), "mp4", config));
    ASSERT_TRUE(Merger_Start(merger));
    Config_SetProgrIndex(config, 1);
    ASSERT_TRUE(Merger_AddDVDTask(merger, utf8(disc().image).constData(), 0, 0, config));
    ASSERT_TRUE(
        waitFor([&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
    const QString file = testClip(QStringLiteral("after_dvd.mp4"), 320, 240, 2.0);
    // The config still holds title index 1 from the disc task; the plain file must be taken whole
    // all the same, since the total below is 4 s of disc plus 2 s of clip.
    ASSERT_TRUE(Merger_AddTask(merger, utf8(file).constData(), 0, 0, config));
    ASSERT_TRUE(
        waitFor([&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
    EXPECT_FALSE(Merger_HasFailed(merger));
    EXPECT_TRUE(Merger_Finish(merger));
    EXPECT_TRUE(Merger_Close(merger));
    Merger_Release(merger);
    EXPECT_NEAR(probedDuration(output, "format"), 6.0, 0.15);
}
