// Facts and thumbnails of files, judged against what ffmpeg made.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

// One second of red, then two of blue, a key frame every ten frames.
QString redThenBlue()
{
    // Blue starts at frame 25. With key frames at most ten apart, the one at or before 1.5 s,
    // about frame 37, is already blue, while the first one is red.
    return generatedClip(
        QStringLiteral("red_blue.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=red:s=320x240:r=25:d=1"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=blue:s=320x240:r=25:d=2"), QStringLiteral("-filter_complex"),
         QStringLiteral("[0][1]concat=n=2:v=1,format=yuv420p"), QStringLiteral("-g"),
         QStringLiteral("10"), QStringLiteral("-c:v"), QStringLiteral("libx264")});
}

// The name is also the file name, and its ending makes ffmpeg choose the container. The aspect is
// that of the displayed picture in lowest terms, and the format is the engine's own short name.
struct FactsCase
{
    const char* name;
    QStringList arguments;
    int width, height, aspectX, aspectY;
    const char* format;
};

} // namespace

TEST(MediaInfo, FactsOfFilesAsTheyPlay)
{
    const QString tone = QStringLiteral("sine=frequency=440:sample_rate=44100:duration=2");
    // The aspects follow from size times pixel shape: 720 * 64 / (576 * 45) is 16:9, and 321:243
    // divided by 3 is 107:81. The odd size goes with yuv444p because 4:2:0 chroma, at half the
    // width and height, needs even sides for libx264.
    const FactsCase cases[] = {
        {"plain.mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i", tone, "-pix_fmt",
          "yuv420p", "-shortest"},
         320,
         240,
         4,
         3,
         "mp4"},
        {"anamorphic.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=2,setsar=64/45", "-f", "lavfi", "-i",
          tone, "-pix_fmt", "yuv420p", "-shortest"},
         720,
         576,
         16,
         9,
         "mkv"},
        {"odd444.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2,scale=321:243,setsar=1,format=yuv444p",
          "-f", "lavfi", "-i", tone, "-c:v", "libx264", "-shortest"},
         321,
         243,
         107,
         81,
         "mkv"},
        {"plain.avi",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i", tone, "-c:v",
          "mpeg4", "-shortest"},
         320,
         240,
         4,
         3,
         "avi"},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = generatedClip(QString::fromLatin1(c.name), c.arguments);
        InfoHandle info;
        ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
        // Lengths are in microseconds, so this allows 0.1 s either way, room for a container that
        // rounds or pads its last frames.
        EXPECT_NEAR(Info_GetDuration(info), 2000000, 100000);
        EXPECT_EQ(Info_GetVideoWidth(info), c.width);
        EXPECT_EQ(Info_GetVideoHeight(info), c.height);
        EXPECT_EQ(Info_GetVideoAspectRatioX(info), c.aspectX);
        EXPECT_EQ(Info_GetVideoAspectRatioY(info), c.aspectY);
        EXPECT_EQ(Info_GetVideoFrameRate(info), 25);
        EXPECT_EQ(Info_GetAudioSampleRate(info), 44100u);
        EXPECT_EQ(Info_GetAudioChannels(info), 1);
        EXPECT_STREQ(Info_GetFormatName(info), c.format);
        EXPECT_EQ(Info_GetProgrCount(info), 1);
        EXPECT_EQ(Info_GetVideoCount(info), 1);
        EXPECT_EQ(Info_GetAudioCount(info), 1);
        EXPECT_TRUE(Info_CanSeek(info));
        // A size of 0 by 0 names none; the rotation test further down reads such an image at the
        // frame's own width.
        const unsigned char* image = Info_GetVideoImage(info, 1000000, 1, 0, 0);
        ASSERT_NE(image, nullptr);
        // "BM" opens a Windows bitmap. meanColour relies on that format when it skips the headers.
        EXPECT_EQ(image[0], 'B');
        EXPECT_EQ(image[1], 'M');
    }
}

TEST(MediaInfo, LengthOfFilesWrittenThroughAPipe)
{
    // A recording remuxed through a pipe states no length (Matroska without Duration or
    // Cues, ASF with a play time of 0, FLAC without its count of samples, MP3 without its
    // count of frames; ADTS and MPEG video streams never do) or a false one (AVI's
    // placeholder of 2^30 frames, IVF's of 2^32); the length is measured, as players do, and so is
    // its rate, and a conversion of it has a length to count its progress against. Other containers
    // written the same way must keep theirs.
    RealLikeClip recording;
    recording.width = 1920;
    recording.height = 1080;
    recording.seconds = 8;
    recording.keyEvery = 2;
    const QString source = realLikeClip(QStringLiteral("recording-1080p"), recording);
    // These options go before the codecs of cases that encode their pictures. ffmpeg cannot filter
    // a stream it copies, so cases with "-c:v copy" or an empty list go without them.
    const QStringList small{"-vf", "scale=640:360"};
    struct Case
    {
        const char* name;
        const char* format;
        QStringList codecs; // empty: copied
        // False for files with sound alone: they get the tighter tolerance and are not asked for a
        // video bit rate.
        bool video = true;
    };
    // The endings and the muxers are separate on purpose of the table: .wmv and .asf are both
    // written by "asf". The silent and the sound-only entries leave a single stream, so the length
    // has to come from that one, be it pictures or sound.
    const Case cases[] = {
        {"piped.mkv", "matroska", {}},
        {"piped.webm", "webm",
         small + QStringList{"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v",
                             "1M", "-c:a", "libvorbis"}},
        {"piped.wmv", "asf", small + QStringList{"-c:v", "wmv2", "-c:a", "wmav2"}},
        {"piped-h264.asf", "asf", {"-c:v", "copy", "-c:a", "wmav2"}},
        {"piped-silent.asf", "asf", {"-c:v", "copy", "-an"}},
        {"piped.avi", "avi", small + QStringList{"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
        {"piped-sound.avi", "avi", {"-vn", "-c:a", "libmp3lame"}, false},
        {"piped.ivf", "ivf",
         small + QStringList{"-an", "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8",
                             "-b:v", "1M"}},
        {"piped.m2v", "mpeg2video", small + QStringList{"-an", "-c:v", "mpeg2video"}},
        {"piped.m1v", "mpeg1video", small + QStringList{"-an", "-c:v", "mpeg1video"}},
        {"piped.flv", "flv", {}},
        {"piped.ts", "mpegts", {}},
        {"piped.mpg", "mpeg", small + QStringList{"-c:v", "mpeg2video", "-c:a", "mp2"}},
        {"piped.ogg", "ogg", small + QStringList{"-c:v", "libtheora", "-c:a", "libvorbis"}},
        {"piped.flac", "flac", {"-vn", "-c:a", "flac"}, false},
        {"piped.mp3", "mp3", {"-vn", "-c:a", "libmp3lame", "-q:a", "4"}, false},
        {"piped.aac", "adts", {"-vn", "-c:a", "copy"}, false},
        {"piped.au", "au", {"-vn", "-c:a", "pcm_s16be", "-ac", "2", "-ar", "48000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list is left out of the call instead of passed on, because an explicit
        // argument, even an empty one, would displace the function's own default.
        const QString path =
            c.codecs.isEmpty()
                ? pipedCopy(source, QString::fromLatin1(c.name), QString::fromLatin1(c.format))
                : pipedCopy(source, QString::fromLatin1(c.name), QString::fromLatin1(c.format),
                            c.codecs);
        InfoHandle info;
        ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
        // Sound alone is counted to its frame.
        const double within = c.video ? 0.25 : 0.05;
        // The engine answers in microseconds and the recording's length is in seconds. For scale,
        // an MP3 frame of 1152 samples at 48 kHz lasts 24 ms, so 0.05 s is about two such frames.
        EXPECT_NEAR(Info_GetDuration(info) / 1e6, recording.seconds, within);
        if (c.video) {
            // A rate worked out over a false length would collapse: 2^30 frames at 30 fps are more
            // than a year, which leaves next to nothing per second.
            EXPECT_GT(Info_GetVideoBitRate(info), 100000u);
        }
        EXPECT_TRUE(Info_CanSeek(info));

        // This converter is opened but never started, so its length has to be known from opening
        // alone. That is the figure progress is measured against.
        void* converter = Converter_Create(-1);
        ConfigHandle config;
        Config_SetVideoFormat(config, STROVEX_CODEC_H264);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
        const QString output = freshPath(QStringLiteral("piped.mp4"));
        ASSERT_TRUE(Converter_Open(converter, utf8(path).constData(), utf8(output).constData(),
                                   "mp4", config));
        EXPECT_NEAR(Converter_GetDuration(converter) / 1e6, recording.seconds, within);
        Converter_Close(converter);
        Converter_Release(converter);
    }
}

TEST(MediaInfo, RecordingsWrittenThroughAPipeConvertWhole)
{
    // An AVI's header declares 2^30 frames, an IVF's 2^32; measured, neither is an input
    // cut short of its length. ASF keeps only the decoding time of H.264 pictures stored out of
    // their order, so they are made again rather than copied with a time that hid the first.
    RealLikeClip recording;
    // At 30 fps six seconds make 180 frames, the count that the table below expects wherever the
    // writer adds none.
    recording.seconds = 6;
    const QString source = realLikeClip(QStringLiteral("recording-for-pipes"), recording);
    struct Case
    {
        const char* format;
        QStringList codecs;
        int frames; // the writer's AVI leaves one empty chunk, a repeated frame, after the first
        bool sound = true;
    };
    // The codecs differ in what they test: the AVI and IVF pictures are encoded anew, while the
    // ASF entry copies the recording's own pictures and encodes its sound alone.
    const Case cases[] = {
        {"avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}, 181},
        {"asf", {"-c:v", "copy", "-c:a", "wmav2"}, 180},
        {"ivf", {"-an", "-c:v", "libvpx", "-deadline", "realtime", "-b:v", "1M"}, 180, false},
    };
    // The bindings go by position, so they must keep the order of the fields in Case.
    for (const auto& [format, codecs, frames, sound] : cases) {
        SCOPED_TRACE(format);
        // The format doubles as file ending and muxer name, which works because "avi", "asf" and
        // "ivf" are the same in both roles. A new entry must hold to that.
        const QString path = pipedCopy(source, QStringLiteral("piped-whole.") + format,
                                       QString::fromLatin1(format), codecs);
        const QString output = freshPath(QStringLiteral("piped-whole.mp4"));
        // No configure function is given, so the conversion runs with the settings as
        // Config_Create leaves them.
        const ConversionResult r = convert(path, output, "mp4");
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.failed);
        // Each stream is measured by itself; the length of the format would follow the longer one
        // and could hide a track that was cut short.
        EXPECT_NEAR(probedDuration(output, QStringLiteral("v")), recording.seconds, 0.1);
        if (sound) {
            EXPECT_NEAR(probedDuration(output, QStringLiteral("a")), recording.seconds, 0.1);
        }
        // The count is exact, so one lost or doubled picture fails here even where the length is
        // still within its tolerance.
        EXPECT_EQ(countedFrames(output), frames);
    }
}

TEST(MediaInfo, RotationTagTurnsTheSourceFrame)
{
    // Left half red, right half blue; the tag turns it as players do, red to the bottom.
    const QString halves = generatedClip(
        QStringLiteral("halves.mp4"),
        {"-f", "lavfi", "-i",
         ("color=red:s=160x120:d=1,format=yuv420p[a];color=blue:s=160x120:d=1,format=yuv420p[b];"
          "[a][b]hstack"),
         "-c:v", "libx264"});
    const QString path = rotatedCopy(halves, QStringLiteral("halves_rotated.mp4"), 90);
    InfoHandle info;
    ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
    // A quarter turn swaps the sides: two halves of 160x120 make 320x120, which becomes 120x320,
    // and 120:320 is 3:8.
    EXPECT_EQ(Info_GetVideoWidth(info), 120);
    EXPECT_EQ(Info_GetVideoHeight(info), 320);
    EXPECT_EQ(Info_GetVideoAspectRatioX(info), 3);
    EXPECT_EQ(Info_GetVideoAspectRatioY(info), 8);
    const unsigned char* image = Info_GetVideoImage(info, 0, 1, 0, 0);
    ASSERT_NE(image, nullptr);
    // The colours now meet at row 160. The blocks cover rows 20 to 59 and 260 to 299, well away
    // from that seam, where scaling and compression blend the two.
    EXPECT_GT(meanColour(image, 120, 40, 20, 40, 40).b, 200);
    EXPECT_GT(meanColour(image, 120, 40, 260, 40, 40).r, 200);
}

TEST(MediaInfo, ThumbnailShowsTheFrameAtThePosition)
{
    const QString path = redThenBlue();
    InfoHandle info;
    ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
    // 1.5 s is half a second into the blue. 160x120 keeps the 4:3 shape of the 320x240 source, so
    // the picture fills the image.
    const unsigned char* late = Info_GetVideoImage(info, 1500000, 1, 160, 120);
    ASSERT_NE(late, nullptr);
    // The mean is taken before another image is asked of the same handle, so nothing depends on
    // this pointer staying valid after that call.
    const Colour blue = meanColour(late, 160, 40, 30, 80, 60);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 40);
    // Near the start the first key frame stands for the position.
    const unsigned char* early = Info_GetVideoImage(info, 200000, 1, 160, 120);
    ASSERT_NE(early, nullptr);
    // The same middle block as above, columns 40 to 119 and rows 30 to 89. Both channels are
    // checked, so a white or mixed picture would not pass for red.
    const Colour red = meanColour(early, 160, 40, 30, 80, 60);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 40);
}

TEST(MediaInfo, AnamorphicThumbnailAtDisplaySize)
{
    const QString path = generatedClip(
        QStringLiteral("anamorphic_thumb.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=green:s=720x576:r=25:d=1,setsar=64/45,format=yuv420p")});
    InfoHandle info;
    ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
    // 720 stored pixels of shape 64:45 are 1024 wide on display, so 1024x576 is the picture's
    // exact shape and leaves no room for bars.
    const unsigned char* image = Info_GetVideoImage(info, 0, 1, 1024, 576);
    ASSERT_NE(image, nullptr);
    // Whole picture, no bars: the left edge is green too.
    const Colour edge = meanColour(image, 1024, 0, 200, 8, 100);
    // ffmpeg's "green" is half bright, 0, 128, 0, hence a limit of 100 where the other colours are
    // held to 200.
    EXPECT_GT(edge.g, 100);
}

TEST(MediaInfo, RefusesWhatIsNoMediaFile)
{
    const QString folder = scratchFolder() + QStringLiteral("/a_folder.mp4");
    QDir().mkpath(folder);
    const QString empty = scratchFolder() + QStringLiteral("/empty.mp4");
    // Opening for writing creates the file, and the temporary closes it at the end of the
    // statement, which leaves it with no bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString text = scratchFolder() + QStringLiteral("/notes.avi");
    {
        // The block ends the QFile's life, so the text is flushed to disk before the engine looks
        // at it. The two blocks below do the same.
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("These are just words, not a video at all.\n");
    }
    // The playlist names a clip that is really made, so an engine that followed the reference
    // would find something to play. Refusal must therefore come from the list itself, whatever its
    // .mp4 ending says.
    const QString playlist = scratchFolder() + QStringLiteral("/list.mp4");
    {
        QFile f(playlist);
        f.open(QIODevice::WriteOnly);
        f.write("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" +
                testClip(QStringLiteral("target.ts")).toUtf8() + "\n#EXT-X-ENDLIST\n");
    }
    // Likewise a script for ffmpeg's concat demuxer, which points to an existing clip from under a
    // video's file name.
    const QString concat = scratchFolder() + QStringLiteral("/script.mkv");
    {
        QFile f(concat);
        f.open(QIODevice::WriteOnly);
        f.write("ffconcat version 1.0\nfile '" + testClip(QStringLiteral("target.mp4")).toUtf8() +
                "'\n");
    }
    for (const QString& path :
         {QStringLiteral("/no/such/file.mp4"), folder, empty, text, playlist, concat}) {
        SCOPED_TRACE(path.toStdString());
        InfoHandle info;
        EXPECT_FALSE(Info_Open(info, utf8(path).constData()));
        // A handle whose open was refused must still answer: zero for numbers and null for
        // pointers, with no leftovers of the attempt.
        EXPECT_EQ(Info_GetDuration(info), 0);
        EXPECT_EQ(Info_GetVideoWidth(info), 0);
        EXPECT_EQ(Info_GetVideoImage(info, 0, 1, 0, 0), nullptr);
        EXPECT_EQ(Info_GetFormatName(info), nullptr);
    }
    // A null handle is part of the contract too, for opening as well as for asking.
    EXPECT_FALSE(Info_Open(nullptr, "x"));
    EXPECT_EQ(Info_GetDuration(nullptr), 0);
}

TEST(MediaInfo, NamesAreTakenAsTheyStand)
{
    const QString clip = testClip(QStringLiteral("named.mp4"));
    // Each name holds something that a media library or a shell could interpret: a protocol-like
    // prefix, the number pattern of an image sequence, both kinds of quotes, and letters outside
    // ASCII that must survive as UTF-8.
    for (const QString& name :
         {QStringLiteral("file:colon.mp4"), QStringLiteral("frame%d.mp4"),
          QStringLiteral("it's \"quoted\".mp4"), QStringLiteral("Ærøskøbing – 東京.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = scratchFolder() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so a copy left from an earlier run would make it fail.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(clip, path));
        InfoHandle info;
        ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
        EXPECT_EQ(Info_GetVideoWidth(info), 320);
        EXPECT_NE(Info_GetVideoImage(info, 500000, 1, 0, 0), nullptr);
    }
}

TEST(MediaInfo, TracksAndTheirLanguages)
{
    // The three maps are needed because ffmpeg by default keeps one sound stream. The differing
    // sample rates let the test tell the two tracks apart.
    const QString path =
        generatedClip(QStringLiteral("tracks.mkv"), {QStringLiteral("-f"),
                                                     QStringLiteral("lavfi"),
                                                     QStringLiteral("-i"),
                                                     QStringLiteral("testsrc2=s=320x240:r=25:d=1"),
                                                     QStringLiteral("-f"),
                                                     QStringLiteral("lavfi"),
                                                     QStringLiteral("-i"),
                                                     QStringLiteral("sine=d=1"),
                                                     QStringLiteral("-f"),
                                                     QStringLiteral("lavfi"),
                                                     QStringLiteral("-i"),
                                                     QStringLiteral("sine=d=1:sample_rate=22050"),
                                                     QStringLiteral("-map"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("-map"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("-map"),
                                                     QStringLiteral("2"),
                                                     QStringLiteral("-metadata:s:a:0"),
                                                     QStringLiteral("language=eng"),
                                                     QStringLiteral("-metadata:s:a:1"),
                                                     QStringLiteral("language=ger")});
    InfoHandle info;
    ASSERT_TRUE(Info_Open(info, utf8(path).constData()));
    ASSERT_EQ(Info_GetAudioCount(info), 2);
    ASSERT_TRUE(Info_SetAudioIndex(info, 0));
    // The file carries three-letter codes, "eng" and "ger", and the engine reports the two-letter
    // ones.
    EXPECT_STREQ(Info_GetAudioLanguage(info), "en");
    ASSERT_TRUE(Info_SetAudioIndex(info, 1));
    EXPECT_STREQ(Info_GetAudioLanguage(info), "de");
    // The rate follows the selected track: 22050 belongs to the second one. With two tracks, index
    // 2 is the first that must be refused.
    EXPECT_EQ(Info_GetAudioSampleRate(info), 22050u);
    EXPECT_FALSE(Info_SetAudioIndex(info, 2));
    EXPECT_EQ(Info_GetSubtlCount(info), 0);
}
