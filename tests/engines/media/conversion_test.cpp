// Conversions judged from outside: what ffprobe and decoded frames say of the output.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ombrix::test;

TEST(Conversion, EveryEncoderInItsContainer)
{
    // "format" names the container for the engine and can differ from the file's extension, as
    // "vob" for .mpg or "asf" for .wmv. A null videoName marks an output with sound alone.
    struct Case
    {
        const char* name;
        const char* format;
        int video, audio;
        const char* videoName;
        const char* audioName;
    };
    // The names are those ffprobe gives to the coded stream, not to the encoder: the XVID row
    // expects "mpeg4" just as the MPEG4 row does. A video codec of -1 asks for no picture.
    const Case cases[] = {
        {"h264.mp4", "mp4", STROVEX_CODEC_H264, STROVEX_CODEC_AAC, "h264", "aac"},
        {"mpeg4.avi", "avi", STROVEX_CODEC_MPEG4, STROVEX_CODEC_MP3, "mpeg4", "mp3"},
        {"xvid.avi", "avi", STROVEX_CODEC_XVID, STROVEX_CODEC_MP3, "mpeg4", "mp3"},
        {"h263.3gp", "3gp", STROVEX_CODEC_H263, STROVEX_CODEC_AMR_NB, "h263", "amr_nb"},
        {"msmpeg4.avi", "avi", STROVEX_CODEC_MSMPEG4V3, STROVEX_CODEC_MP3, "msmpeg4v3", "mp3"},
        {"mjpeg.avi", "avi", STROVEX_CODEC_MJPEG, STROVEX_CODEC_PCM_S16LE, "mjpeg", "pcm_s16le"},
        {"dv.dv", "dv", STROVEX_CODEC_DVVIDEO, STROVEX_CODEC_PCM_S16LE, "dvvideo", "pcm_s16le"},
        {"mpeg2.mpg", "vob", STROVEX_CODEC_MPEG2VIDEO, STROVEX_CODEC_AC3, "mpeg2video", "ac3"},
        {"mpeg1.mpg", "mpeg", STROVEX_CODEC_MPEG1VIDEO, STROVEX_CODEC_MP2, "mpeg1video", "mp2"},
        {"vp8.webm", "webm", STROVEX_CODEC_VP8, STROVEX_CODEC_VORBIS, "vp8", "vorbis"},
        {"wmv1.wmv", "asf", STROVEX_CODEC_WMV1, STROVEX_CODEC_WMAV1, "wmv1", "wmav1"},
        {"wmv2.wmv", "asf", STROVEX_CODEC_WMV2, STROVEX_CODEC_WMAV2, "wmv2", "wmav2"},
        {"flv.flv", "flv", STROVEX_CODEC_FLV1, STROVEX_CODEC_MP3, "flv1", "mp3"},
        {"swf.swf", "swf", STROVEX_CODEC_FLV1, STROVEX_CODEC_MP3, "flv1", "mp3"},
        {"adpcm.flv", "flv", STROVEX_CODEC_FLV1, STROVEX_CODEC_ADPCM_SWF, "flv1", "adpcm_swf"},
        {"pcm.mov", "mov", STROVEX_CODEC_MPEG4, STROVEX_CODEC_PCM_S16BE, "mpeg4", "pcm_s16be"},
        {"pcm24.mov", "mov", STROVEX_CODEC_MPEG4, STROVEX_CODEC_PCM_S24BE, "mpeg4", "pcm_s24be"},
        {"flac.mkv", "matroska", STROVEX_CODEC_H264, STROVEX_CODEC_FLAC, "h264", "flac"},
        {"sound.mp3", "mp3", -1, STROVEX_CODEC_MP3, nullptr, "mp3"},
    };
    const QString input = testClip(QStringLiteral("source.mp4"), 320, 240, 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = freshPath(QString::fromLatin1(c.name));
        const ConversionResult r = convert(input, output, c.format, [&](void* config) {
            Config_SetVideoFormat(config, c.video);
            Config_SetAudioFormat(config, c.audio);
            Config_SetVideoSize(config, 320, 240);
        });
        // Stops the whole test, since nothing after a failed open would mean anything. The checks
        // that follow let the remaining rows run.
        ASSERT_TRUE(r.opened);
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.failed);
        EXPECT_TRUE(r.closedWhole);
        if (c.videoName)
            EXPECT_EQ(probeValue(output, "v", "codec_name"), QString::fromLatin1(c.videoName));
        else
            EXPECT_EQ(probeValue(output, "v", "codec_name"), QString());
        EXPECT_EQ(probeValue(output, "a", "codec_name"), QString::fromLatin1(c.audioName));
        // A negative value stands for a length that was not stated, and then the length is not
        // judged.
        const double duration = probedDuration(output, "format");
        if (duration >= 0) { // some containers state no length
            EXPECT_NEAR(duration, 2.0, 0.25);
        }
        if (c.videoName) {
            // Two seconds at 25 frames a second are 50 frames; the margin of 2 allows for frames
            // gained or lost at the ends.
            EXPECT_NEAR(countedFrames(output), 50, 2);
        }
    }
}

TEST(Conversion, OutputsHoldEveryFrameAndDeclareWhatTheyHold)
{
    // 6 s at 30 frames a second with AAC sound (whose encoder starts before 0 when it is
    // made again). DV and MPEG-2 at 30000/1001 hold the 180 frames nearest to 6 s; an
    // AVI's header counts the frames it holds, no gap of empty chunks.
    const QString input = generatedClip(QStringLiteral("six-seconds-at-thirty.mp4"),
                                        {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=30:d=6", "-f",
                                         "lavfi", "-i", "sine=frequency=440:sample_rate=48000:d=6",
                                         "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"});
    struct Case
    {
        const char* name;
        const char* format;
        int video, audio;
        bool declares; // the header counts the frames
    };
    const Case cases[] = {
        {"ntsc.dv", "dv", STROVEX_CODEC_DVVIDEO, STROVEX_CODEC_PCM_S16LE, false},
        {"ntsc.vob", "vob", STROVEX_CODEC_MPEG2VIDEO, STROVEX_CODEC_AC3, false},
        {"mpeg4.avi", "avi", STROVEX_CODEC_MPEG4, STROVEX_CODEC_MP3, true},
        {"msmpeg4.avi", "avi", STROVEX_CODEC_MSMPEG4V3, STROVEX_CODEC_MP3, true},
        {"h264.avi", "avi", STROVEX_CODEC_H264, STROVEX_CODEC_AC3, true},
        {"mjpeg.avi", "avi", STROVEX_CODEC_MJPEG, STROVEX_CODEC_PCM_S16LE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = freshPath(QString::fromLatin1(c.name));
        const ConversionResult r = convert(input, output, c.format, [&](void* config) {
            Config_SetVideoFormat(config, c.video);
            Config_SetAudioFormat(config, c.audio);
            // These two get the NTSC frame and rate: 6 * 30000 / 1001 is 179.8, so 180 is the
            // nearest whole count. The other codecs have no rate set and keep the source's 30,
            // which gives 6 * 30 = 180 as well.
            if (c.video == STROVEX_CODEC_DVVIDEO || c.video == STROVEX_CODEC_MPEG2VIDEO) {
                Config_SetVideoSize(config, 720, 480);
                Config_SetVideoFrameRate(config, 30000, 1001);
            } else {
                Config_SetVideoSize(config, 320, 240);
            }
        });
        ASSERT_TRUE(r.completed);
        // Exact, with no margin, so that a single frame dropped or doubled at either end is
        // noticed.
        EXPECT_EQ(countedFrames(output), 180);
        if (c.declares) {
            // Compares the container's own count with the frames really found above. Padding an
            // AVI with empty chunks would raise the first and not the second.
            EXPECT_EQ(probedInt(output, "v", "nb_frames"), 180);
        }
    }
}

TEST(Conversion, CodecsWithoutEncoderFailTheOpenAndLeaveNothing)
{
    const QString input = testClip(QStringLiteral("source.mp4"), 320, 240, 2.0);
    // The casts give the list one type. The sound codec asked with them has an encoder, as the
    // WMV2 row of the first test shows, so the refusal must be about the picture.
    for (int video : {int(STROVEX_CODEC_WMV3), int(STROVEX_CODEC_VC1), 12345}) {
        const QString output = freshPath(QStringLiteral("none.wmv"));
        const ConversionResult r = convert(input, output, "asf", [&](void* config) {
            Config_SetVideoFormat(config, video);
            Config_SetAudioFormat(config, STROVEX_CODEC_WMAV2);
        });
        EXPECT_FALSE(r.opened);
        // freshPath has removed any earlier file of this name, so one found here would come from
        // this attempt.
        EXPECT_FALSE(QFile::exists(output));
    }
    // The other way round: DVVIDEO can be encoded, as the tests above show, and it is the sound
    // codec that makes the open fail.
    const QString output = freshPath(QStringLiteral("dv.dv"));
    const ConversionResult r = convert(input, output, "dv", [&](void* config) {
        Config_SetVideoFormat(config, STROVEX_CODEC_DVVIDEO);
        Config_SetAudioFormat(config, STROVEX_CODEC_DVAUDIO);
    });
    EXPECT_FALSE(r.opened);
    EXPECT_FALSE(QFile::exists(output));
}

TEST(Conversion, AutoSoundMovesToWhatTheEncoderAndContainerTake)
{
    struct Source
    {
        const char* name;
        int rate;
        const char* layout;
        int asked; // the rate asked: unset, or the source's own as the pages name it
    };
    const Source sources[] = {
        {"sound_96k_51.mkv", 96000, "5.1", 0},
        {"sound_22k_mono.mkv", 22050, "mono", 22050},
        {"sound_11k_quad.mkv", 11025, "quad", 11025},
    };
    // Both arrays run parallel to "sources": entry s is what source s becomes.
    struct Case
    {
        const char* name;
        const char* format;
        int codec;
        const char* codecName;
        int rates[3];    // what each source's rate becomes
        int channels[3]; // and its channels
    };
    // MP2 has no 96000 or 11025, so these move to 48000 and 16000, and more than two channels
    // become stereo. AC-3 starts at 32000, which lifts both low rates, but it keeps 6, 1 and 4
    // channels. AMR-NB knows 8000 and mono alone. ADPCM for Flash stops at 44100, so there 96000
    // becomes 44100 and not 48000.
    const Case cases[] = {
        {"mp2.mp2", "mp2", STROVEX_CODEC_MP2, "mp2", {48000, 22050, 16000}, {2, 1, 2}},
        {"ac3.ac3", "ac3", STROVEX_CODEC_AC3, "ac3", {48000, 32000, 32000}, {6, 1, 4}},
        {"ac3.mp4", "mp4", STROVEX_CODEC_AC3, "ac3", {48000, 32000, 32000}, {6, 1, 4}},
        {"amr.3gp", "3gp", STROVEX_CODEC_AMR_NB, "amr_nb", {8000, 8000, 8000}, {1, 1, 1}},
        {"mp3.mp3", "mp3", STROVEX_CODEC_MP3, "mp3", {48000, 22050, 11025}, {2, 1, 2}},
        {"wma.wma", "asf", STROVEX_CODEC_WMAV2, "wmav2", {48000, 22050, 11025}, {2, 1, 2}},
        {"adpcm.flv",
         "flv",
         STROVEX_CODEC_ADPCM_SWF,
         "adpcm_swf",
         {44100, 22050, 11025},
         {2, 1, 2}},
    };
    QString inputs[3];
    // The sources form the outer loop, so each input is made once for all its outputs. The paths
    // are kept because the refusals at the end need one of them.
    for (int s = 0; s < 3; ++s) {
        const Source& source = sources[s];
        const QString input = inputs[s] = generatedClip(
            QString::fromLatin1(source.name),
            {"-f", "lavfi", "-i",
             QStringLiteral("sine=frequency=440:sample_rate=%1:d=2").arg(source.rate), "-af",
             QStringLiteral("aformat=channel_layouts=%1").arg(QLatin1String(source.layout)), "-c:a",
             "flac"});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source.name) + " to " + c.name);
            const QString output = freshPath(QString::fromLatin1(c.name));
            const ConversionResult r = convert(input, output, c.format, [&](void* config) {
                Config_SetVideoFormat(config, -1);
                Config_SetAudioFormat(config, c.codec);
                // With 0 the call is left out, so the rate stays unset. Asking for the source's
                // own rate must behave the same way: 22050 asked for AC-3 still becomes 32000
                // instead of failing.
                if (source.asked)
                    Config_SetAudioSampleRate(config, source.asked);
            });
            ASSERT_TRUE(r.opened);
            EXPECT_TRUE(r.completed);
            EXPECT_FALSE(r.failed);
            EXPECT_EQ(probeValue(output, "a", "codec_name"), QString::fromLatin1(c.codecName));
            EXPECT_EQ(probedInt(output, "a", "sample_rate"), c.rates[s]);
            EXPECT_EQ(probedInt(output, "a", "channels"), c.channels[s]);
            // The stream's own length is preferred; a negative one means it is not stated, and the
            // container's is used instead.
            const double length = probedDuration(output, "a");
            // FLV states no stream length; MP3 and ADPCM fill their last frame.
            EXPECT_NEAR(length >= 0 ? length : probedDuration(output, "format"), 2.0, 0.25);
        }
    }
    // A rate asked outright that the encoder refuses fails the start and leaves nothing.
    for (int codec : {int(STROVEX_CODEC_MP2), int(STROVEX_CODEC_AC3)}) {
        // This input runs at 22050, so 96000 cannot pass for the source's own rate and is not
        // moved to a near one.
        const QString output = freshPath(QStringLiteral("refused.mkv"));
        const ConversionResult r = convert(inputs[1], output, "matroska", [&](void* config) {
            Config_SetVideoFormat(config, -1);
            Config_SetAudioFormat(config, codec);
            Config_SetAudioSampleRate(config, 96000);
        });
        // The codec exists, so the open succeeds and the refusal comes at the start. A codec
        // without an encoder, in the test before, already fails the open.
        EXPECT_TRUE(r.opened);
        EXPECT_FALSE(r.started);
        EXPECT_TRUE(r.failed);
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST(Conversion, AnUnsetSoundRateKeepsTheSourcesWhereTheEncoderTakesIt)
{
    const QString tone = QStringLiteral("sine=frequency=440:d=3");
    // "low" and "high" bound the measured rate, both included; where they are equal the rate has
    // to match exactly.
    struct Case
    {
        const char* input;
        QStringList made; // how the input is made
        const char* output;
        const char* format;
        int codec;
        int low, high; // the output's sound rate, bit/s
    };
    // 115000 to 141000 is 128000 give or take a tenth, since AAC does not hit its rate exactly.
    // The second row adds a picture, so the rate must be the sound stream's and not the whole
    // file's. MP2 has a fixed rate of 96000 and must match it. The last source has 44100 * 16 * 2
    // = 1411200 bit/s, far above the 500000 allowed, and its low of 1 asks only that some rate be
    // stated.
    const Case cases[] = {
        {"mono_128k.mp3",
         {"-f", "lavfi", "-i", tone, "-ac", "1", "-c:a", "libmp3lame", "-b:a", "128k"},
         "aac.m4a",
         "mp4",
         STROVEX_CODEC_AAC,
         115000,
         141000},
        {"picture_and_mono_128k_mp3.mp4",
         {"-f", "lavfi", "-i", "color=gray:s=160x120:d=3", "-f", "lavfi", "-i", tone, "-c:v",
          "libx264", "-pix_fmt", "yuv420p", "-ac", "1", "-c:a", "libmp3lame", "-b:a", "128k"},
         "aac.mp4",
         "mp4",
         STROVEX_CODEC_AAC,
         115000,
         141000},
        {"stereo_96k.mp3",
         {"-f", "lavfi", "-i", tone, "-ac", "2", "-c:a", "libmp3lame", "-b:a", "96k"},
         "mp2.mp2",
         "mp2",
         STROVEX_CODEC_MP2,
         96000,
         96000},
        // Too few for WMA, too many for Vorbis: each encoder keeps a rate of its own.
        {"speech_12k.amr",
         {"-f", "lavfi", "-i", tone, "-ar", "8000", "-ac", "1", "-c:a", "libopencore_amrnb", "-b:a",
          "12.2k"},
         "wma.wma",
         "asf",
         STROVEX_CODEC_WMAV2,
         24000,
         140000},
        {"cd_1411k.wav",
         {"-f", "lavfi", "-i", tone, "-ac", "2", "-ar", "44100", "-c:a", "pcm_s16le"},
         "vorbis.ogg",
         "ogg",
         STROVEX_CODEC_VORBIS,
         1,
         500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " to " + c.output);
        const QString input = generatedClip(QString::fromLatin1(c.input), c.made);
        const QString output = freshPath(QString::fromLatin1(c.output));
        // No sound rate is set here, which is the case under test.
        const ConversionResult r = convert(input, output, c.format, [&](void* config) {
            Config_SetVideoFormat(config, -1);
            Config_SetAudioFormat(config, c.codec);
        });
        ASSERT_TRUE(r.opened);
        EXPECT_TRUE(r.completed);
        const int rate = probedInt(output, "a", "bit_rate");
        EXPECT_GE(rate, c.low);
        EXPECT_LE(rate, c.high);
    }
}

TEST(Conversion, H263KeepsTheFrameAskedInsideItsOwnAndTheRate)
{
    // H.263 knows five frame sizes. A frame asked between them is kept, padded out to the
    // next that holds it, and the rate asked is kept, so that the file is the size that
    // its rates promise.
    const QString input = testClip(QStringLiteral("busy_for_h263.mp4"), 320, 240, 5.0);
    struct Case
    {
        int width, height;  // asked
        int frameW, frameH; // written
    };
    // 320x240 does not fit into 176x144, so it goes to 352x288; 640x480 is too large for that and
    // goes to 704x576.
    for (const Case& c : {Case{320, 240, 352, 288}, Case{640, 480, 704, 576}}) {
        SCOPED_TRACE(c.width);
        const QString output = freshPath(QStringLiteral("h263.3gp"));
        const ConversionResult r = convert(input, output, "3gp", [&](void* config) {
            Config_SetVideoFormat(config, STROVEX_CODEC_H263);
            Config_SetAudioFormat(config, STROVEX_CODEC_AMR_NB);
            Config_SetVideoSize(config, c.width, c.height);
            Config_SetVideoFrameRate(config, 15, 1);
            // In kbit/s, while the probe below answers in bit/s, hence the division by 1000 there.
            Config_SetVideoBitRate(config, 500);
        });
        ASSERT_TRUE(r.completed);
        EXPECT_EQ(probedInt(output, "v", "width"), c.frameW);
        EXPECT_EQ(probedInt(output, "v", "height"), c.frameH);
        EXPECT_EQ(probeValue(output, "v", "r_frame_rate"), QStringLiteral("15/1"));
        const QByteArray grey = greyFrames(output, c.frameW, c.frameH, 1);
        // For 320x240 in 352x288 the bars are (352 - 320) / 2 = 16 wide and (288 - 240) / 2 = 24
        // high; for the larger case they are 32 and 48.
        const int barX = (c.frameW - c.width) / 2, barY = (c.frameH - c.height) / 2;
        // The left and top bars have to be dark. The strips measured stop 2 pixels short of the
        // picture, because lossy coding blurs its edge into the bar.
        EXPECT_LT(meanGrey(grey, c.frameW, c.frameH, 0, 0, 0, barX - 2, c.frameH), 24);
        EXPECT_LT(meanGrey(grey, c.frameW, c.frameH, 0, 0, 0, c.frameW, barY - 2), 24);
        // The picture's area, taken 4 pixels in from each side, has to be clearly brighter.
        // Together with the dark bars this shows that the frame was padded and not stretched to
        // the larger size.
        EXPECT_GT(
            meanGrey(grey, c.frameW, c.frameH, 0, barX + 4, barY + 4, c.width - 8, c.height - 8),
            60);
        const double kbps = probedInt(output, "v", "bit_rate") / 1000.0;
        // A margin of a fifth either side of the 500 asked, as rate control does not land exactly
        // on its target in five seconds.
        EXPECT_GT(kbps, 400);
        EXPECT_LT(kbps, 600);
    }
}
