// Cuts land on the exact frame, and picture and sound stay together: across merged
// pieces, and from sources whose clock no encoder's rate describes.
#include "engine_test_support.h"

#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ombrix::test;

namespace {

// Every frame a grey level of its own: frame n has luma 16 + 2n (lossless, so the
// numbers survive), with a key frame only every 50 frames.
QString numberedFrames()
{
    return generatedClip(QStringLiteral("numbered.mkv"),
                         {"-f", "lavfi", "-i",
                          "color=black:s=64x64:r=25:d=4,geq=lum='16+2*N':cb=128:cr=128", "-f",
                          "lavfi", "-i", "sine=frequency=300:sample_rate=48000:d=4", "-c:v",
                          "libx264", "-qp", "0", "-g", "50", "-pix_fmt", "yuv420p", "-shortest"});
}

// Once a second a white flash of two frames and a 40 ms beep at the same moment.
QString flashAndBeep(const QString& name, const QString& size, const QString& rate, int audioRate)
{
    return generatedClip(
        name,
        {"-f", "lavfi", "-i",
         QStringLiteral("color=black:s=%1:r=%2:d=1,geq=lum='if(lt(T,0.07),235,16)':cb=128:cr=128")
             .arg(size, rate),
         "-f", "lavfi", "-i",
         QStringLiteral("aevalsrc='if(lt(t,0.04),0.8*sin(2*PI*1000*t),0)':s=%1:d=1").arg(audioRate),
         "-pix_fmt", "yuv420p", "-shortest"});
}

// Times in seconds at which the grey frames turn white, and the sound turns loud.
QVector<double> flashes(const QByteArray& frames, int size, double fps)
{
    QVector<double> times;
    bool lit = false;
    for (int i = 0; meanGrey(frames, size, size, i) >= 0; ++i) {
        const bool bright = meanGrey(frames, size, size, i) > 128;
        if (bright && !lit)
            times << i / fps;
        lit = bright;
    }
    return times;
}

QVector<double> beeps(const QVector<qint16>& samples, int rate)
{
    QVector<double> times;
    int quiet = rate;
    for (int i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 8000) {
            if (quiet > rate / 4)
                times << double(i) / rate;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return times;
}

} // namespace

TEST(Cutting, PieceStartsOnTheExactFrameAndKeepsItsLength)
{
    const QString input = numberedFrames();
    struct Case
    {
        int64_t start, length;
        int firstFrame, frames;
    };
    for (const Case c :
         {Case{1000000, 1000000, 25, 25}, Case{1240000, 400000, 31, 10}, Case{0, 600000, 0, 15}}) {
        SCOPED_TRACE(c.start);
        const QString output = freshPath(QStringLiteral("cut.mp4"));
        const ConversionResult r = convert(
            input, output, "mp4",
            [](void* config) {
                Config_SetVideoFormat(config, STROVEX_CODEC_H264);
                Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
            },
            c.start, c.length);
        ASSERT_TRUE(r.completed);
        const QByteArray frames = greyFrames(output, 64, 64);
        EXPECT_EQ(frames.size() / (64 * 64), c.frames);
        // Decoded to full-range grey: luma 16 + 2n reads as 2n * 255 / 219.
        auto frameNumber = [&](int i) { return meanGrey(frames, 64, 64, i) * 219 / 255 / 2; };
        EXPECT_NEAR(frameNumber(0), c.firstFrame, 0.3);
        EXPECT_NEAR(frameNumber(c.frames - 1), c.firstFrame + c.frames - 1, 0.3);
        EXPECT_NEAR(probedDuration(output, "a"), c.length / 1e6, 0.05);
    }
}

TEST(Syncing, PhoneClocksConvertWithEveryEncoderKeepingLengthAndSync)
{
    // Phones leave frame times that no rate describes, or a rate of large terms; every
    // encoder with limits on its rate or clock gets one it can hold, and the output keeps
    // the source's length with picture and sound together.
    struct Case
    {
        const char* name;
        const char* format;
        int video, audio;
        const char* videoName;
        bool ownSize = false; // the source's frame, which H.264 could copy
    };
    const Case cases[] = {
        {"h264.avi", "avi", STROVEX_CODEC_H264, STROVEX_CODEC_MP3, "h264", true},
        {"mpeg4.avi", "avi", STROVEX_CODEC_MPEG4, STROVEX_CODEC_MP3, "mpeg4"},
        {"xvid.avi", "avi", STROVEX_CODEC_XVID, STROVEX_CODEC_MP3, "mpeg4"},
        {"mpeg4.mp4", "mp4", STROVEX_CODEC_MPEG4, STROVEX_CODEC_AAC, "mpeg4"},
        {"mpeg4.3gp", "3gp", STROVEX_CODEC_MPEG4, STROVEX_CODEC_AAC, "mpeg4"},
        {"mpeg4.mkv", "matroska", STROVEX_CODEC_MPEG4, STROVEX_CODEC_AAC, "mpeg4"},
        {"h263.3gp", "3gp", STROVEX_CODEC_H263, STROVEX_CODEC_AAC, "h263"},
        {"mpeg1.mpg", "mpeg", STROVEX_CODEC_MPEG1VIDEO, STROVEX_CODEC_MP2, "mpeg1video"},
        {"mpeg2.vob", "vob", STROVEX_CODEC_MPEG2VIDEO, STROVEX_CODEC_AC3, "mpeg2video"},
        {"mpeg2.ts", "mpegts", STROVEX_CODEC_MPEG2VIDEO, STROVEX_CODEC_MP2, "mpeg2video"},
        {"dv.dv", "dv", STROVEX_CODEC_DVVIDEO, STROVEX_CODEC_PCM_S16LE, "dvvideo"},
        {"wmv2.wmv", "asf", STROVEX_CODEC_WMV2, STROVEX_CODEC_WMAV2, "wmv2"},
        {"wmv1.wmv", "asf", STROVEX_CODEC_WMV1, STROVEX_CODEC_WMAV1, "wmv1"},
        {"msmpeg4.avi", "avi", STROVEX_CODEC_MSMPEG4V3, STROVEX_CODEC_MP3, "msmpeg4v3"},
        {"flv.flv", "flv", STROVEX_CODEC_FLV1, STROVEX_CODEC_MP3, "flv1"},
        {"mjpeg.avi", "avi", STROVEX_CODEC_MJPEG, STROVEX_CODEC_PCM_S16LE, "mjpeg"},
        {"vp8.webm", "webm", STROVEX_CODEC_VP8, STROVEX_CODEC_VORBIS, "vp8"},
    };
    for (const bool uneven : {true, false}) {
        const QString input = phoneClockClip(uneven);
        const double length = probedDuration(input, "format");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (uneven ? " from uneven frame times" : " at 90000/2999"));
            const QString output = freshPath(QString::fromLatin1(c.name));
            const ConversionResult r = convert(input, output, c.format, [&](void* config) {
                Config_SetVideoFormat(config, c.video);
                Config_SetAudioFormat(config, c.audio);
                if (!c.ownSize)
                    Config_SetVideoSize(config, 320, 180);
            });
            EXPECT_TRUE(r.opened && r.completed);
            if (!r.completed)
                continue;
            // A transport stream's streams are told again under its program.
            EXPECT_EQ(probeValue(output, "v", "codec_name").section('\n', 0, 0),
                      QString::fromLatin1(c.videoName));
            EXPECT_FALSE(probeValue(output, "a", "codec_name").isEmpty());
            EXPECT_NEAR(probedDuration(output, "format"), length, 0.1);
            // The flashes and beeps after the first: a WMA decoder spends the first 43 ms
            // of the sound on its overlap.
            auto afterFirst = [](QVector<double> times) {
                times.erase(
                    std::remove_if(times.begin(), times.end(), [](double t) { return t < 0.5; }),
                    times.end());
                return times;
            };
            const QVector<double> seen =
                afterFirst(flashes(greyFrames(output, 16, 16, 0, 100), 16, 100));
            const QVector<double> heard =
                afterFirst(beeps(monoSamples(output, 48000, true), 48000));
            ASSERT_EQ(seen.size(), 2);
            ASSERT_EQ(heard.size(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_NEAR(seen[i], heard[i], 0.045) << "flash " << i + 1;
            if (c.video == STROVEX_CODEC_H263) { // its clock beats 30000/1001 times a second
                const QStringList rate = probeValue(output, "v", "r_frame_rate").split('/');
                ASSERT_EQ(rate.size(), 2);
                EXPECT_LE(rate[0].toDouble() / rate[1].toDouble(), 30000.0 / 1001 + 1e-6);
            }
        }
    }
}

TEST(Syncing, AGarbledFirstTimeOfAStreamKeepsTheSoundInSyncAndTheLength)
{
    // One garbled time on the first packet of a stream: the sound's hours late or a minute
    // early in a transport stream (a phone's recording copied into one too), a picture's a
    // few hours away (which the 33-bit clock puts before the rest), the first data page of
    // Ogg sound or pictures, the first tag of FLV sound or pictures. Each keeps its undamaged
    // source's length, and its beeps where they were with the flashes beside them, converted alone
    // or merged, to every kind of container.
    const QString ts = flashAtThreeSeconds(QStringLiteral("ts"));
    const QString ps = flashAtThreeSeconds(QStringLiteral("mpg"));
    const QString ogg = flashAtThreeSeconds(QStringLiteral("ogg"));
    const QString flv = flashAtThreeSeconds(QStringLiteral("flv"));
    const QString phone = generatedClip(QStringLiteral("phone-uneven-clock-copy.ts"),
                                        {"-i", phoneClockClip(true), "-c", "copy", "-f", "mpegts"});
    const qint64 second = 90000;
    struct Input
    {
        QString path, source;
        double sync; // how far a flash may lie from its beep, in seconds
    };
    const Input inputs[] = {
        {firstTimeMovedCopy(ts, true, 7200 * second), ts, 0.045},
        {firstTimeMovedCopy(ts, true, -60 * second), ts, 0.045},
        {firstTimeMovedCopy(ts, false, qint64(3) << 30), ts, 0.045},
        {firstTimeMovedCopy(ps, false, qint64(3) << 30), ps, 0.045},
        {firstTimeMovedCopy(ps, true, 7200 * second), ps, 0.045},
        {firstPageMovedCopy(ogg, "vorbis", 480000000), ogg, 0.045},
        {firstPageMovedCopy(ogg, "theora", 50000000), ogg, 0.045},
        {firstTagMovedCopy(flv, true, 7200000), flv, 0.045},
        {firstTagMovedCopy(flv, false, 7200000), flv, 0.045},
        {firstTimeMovedCopy(phone, true, 7200 * second), phone, 0.025},
        {firstTimeMovedCopy(phone, true, -60 * second), phone, 0.025},
    };
    struct Output
    {
        const char* name;
        const char* format;
        int video, audio;
    };
    const Output outputs[] = {
        {"first.mp4", "mp4", STROVEX_CODEC_H264, STROVEX_CODEC_AAC},
        {"first.wmv", "asf", STROVEX_CODEC_WMV2, STROVEX_CODEC_WMAV2},
        {"first.avi", "avi", STROVEX_CODEC_MPEG4, STROVEX_CODEC_MP3},
        {"first.mp3", "mp3", -1, STROVEX_CODEC_MP3},
    };
    // The flashes and beeps after the first half second: a WMA decoder spends the first
    // 43 ms of the sound on its overlap.
    auto afterHalfASecond = [](QVector<double> times) {
        times.erase(std::remove_if(times.begin(), times.end(), [](double t) { return t < 0.5; }),
                    times.end());
        return times;
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.path.toStdString());
        const double length = probedDuration(input.source, "format");
        const QVector<double> beeped =
            afterHalfASecond(beeps(monoSamples(input.source, 48000, true), 48000));
        ASSERT_FALSE(beeped.isEmpty());
        InfoHandle info;
        Info_Open(info, utf8(input.path).constData());
        EXPECT_NEAR(Info_GetDuration(info) / 1e6, length, 0.1);
        for (const bool merged : {false, true}) {
            for (const Output& o : outputs) {
                if (merged && o.video < 0)
                    continue;
                SCOPED_TRACE(std::string(o.name) + (merged ? " merged" : ""));
                const QString output = freshPath(QString::fromLatin1(o.name));
                ConfigHandle config;
                Config_SetVideoFormat(config, o.video);
                Config_SetAudioFormat(config, o.audio);
                Config_SetVideoSize(config, 160, 120);
                if (merged) {
                    void* merger = Merger_Create(-1);
                    ASSERT_TRUE(Merger_Open(merger, utf8(output).constData(), o.format, config));
                    ASSERT_TRUE(Merger_Start(merger));
                    ASSERT_TRUE(Merger_AddTask(merger, utf8(input.path).constData(), 0, 0, config));
                    EXPECT_TRUE(Merger_Finish(merger));
                    EXPECT_TRUE(waitFor(
                        [&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); },
                        60000));
                    EXPECT_TRUE(Merger_Close(merger));
                    Merger_Release(merger);
                } else {
                    const ConversionResult r = convert(input.path, output, o.format, [&](void* c) {
                        Config_SetVideoFormat(c, o.video);
                        Config_SetAudioFormat(c, o.audio);
                        Config_SetVideoSize(c, 160, 120);
                    });
                    EXPECT_TRUE(r.completed);
                }
                EXPECT_NEAR(probedDuration(output, "format"), length, 0.15);
                EXPECT_NEAR(probedDuration(output, "a"), length, 0.15);
                const QVector<double> heard =
                    afterHalfASecond(beeps(monoSamples(output, 48000, true), 48000));
                ASSERT_EQ(heard.size(), beeped.size());
                // A WMA decoder's overlap moves the beep a little later too.
                const double late = o.audio == STROVEX_CODEC_WMAV2 ? 0.06 : 0.03;
                for (int i = 0; i < heard.size(); ++i)
                    EXPECT_NEAR(heard[i], beeped[i], late) << "beep " << i + 1;
                if (o.video < 0)
                    continue;
                const QVector<double> seen =
                    afterHalfASecond(flashes(greyFrames(output, 16, 16, 0, 100), 16, 100));
                ASSERT_EQ(seen.size(), heard.size());
                for (int i = 0; i < seen.size(); ++i)
                    EXPECT_NEAR(seen[i], heard[i], input.sync) << "flash " << i + 1;
            }
        }
    }
}

TEST(Merging, FiftyPiecesKeepPictureAndSoundTogether)
{
    const QString a = flashAndBeep(QStringLiteral("flash_a.mp4"), QStringLiteral("64x64"),
                                   QStringLiteral("25"), 48000);
    const QString b = flashAndBeep(QStringLiteral("flash_b.mkv"), QStringLiteral("96x64"),
                                   QStringLiteral("30000/1001"), 44100);
    const QString output = freshPath(QStringLiteral("fifty.mp4"));
    void* merger = Merger_Create(-1);
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 64, 64);
    Config_SetVideoFrameRate(config, 25, 1);
    Config_SetAudioSampleRate(config, 48000);
    Config_SetAudioChannels(config, 1);
    ASSERT_TRUE(Merger_Open(merger, utf8(output).constData(), "mp4", config));
    ASSERT_TRUE(Merger_Start(merger));
    for (int i = 0; i < 50; ++i) {
        const QByteArray path = utf8(i % 2 ? b : a);
        ASSERT_TRUE(Merger_AddTask(merger, path.constData(), 0, 0, config)) << i;
        ASSERT_TRUE(
            waitFor([&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
        ASSERT_FALSE(Merger_HasFailed(merger));
    }
    Config_Release(config);
    // The output is finished on the engine's threads; it has its name once completed.
    EXPECT_TRUE(Merger_Finish(merger));
    ASSERT_TRUE(
        waitFor([&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_TRUE(Merger_Close(merger));
    Merger_Release(merger);

    // Each piece lasts as long as its longer stream, a few milliseconds over a second.
    EXPECT_NEAR(probedDuration(output, "format"), 50.0, 0.5);
    const QVector<double> seen = flashes(greyFrames(output, 16, 16), 16, 25.0);
    const QVector<double> heard = beeps(monoSamples(output, 48000), 48000);
    ASSERT_EQ(seen.size(), 50);
    ASSERT_EQ(heard.size(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_NEAR(seen[i], heard[i], 0.045) << "piece " << i;
}

TEST(Merging, APieceOfWhichNothingDecodesOrReachesTheOutputFailsWhileItIsAdded)
{
    // A piece without a picture or without sound merges, with black or silence in its
    // place; one whose streams are declared but hold nothing that decodes breaks the
    // output, and so does one that decodes but of which nothing would be written (a
    // piece from past where a cut-off copy's data ends): each says so before it counts as added.
    const QString sound = generatedClip(
        QStringLiteral("merge_sound_only.m4a"),
        {"-f", "lavfi", "-i", "sine=f=440:sample_rate=48000:d=2", "-c:a", "aac", "-ac", "1"});
    const QString picture = generatedClip(QStringLiteral("merge_picture_only.mp4"),
                                          {"-f", "lavfi", "-i", "testsrc2=s=64x64:r=25:d=2", "-c:v",
                                           "libx264", "-pix_fmt", "yuv420p"});
    const QString whole = damageSource(QStringLiteral("mp4"));
    const QString undecodable = undecodableCopy(whole);
    const QString cutOff = cutOffCopy(whole);
    struct Piece
    {
        const char* what;
        QString path;
        bool merges;
        int64_t start = 0;
        int64_t length = 0;
    };
    const Piece pieces[] = {{"whole", whole, true},
                            {"sound only", sound, true},
                            {"picture only", picture, true},
                            {"nothing decodes", undecodable, false},
                            {"whole after a broken output", whole, true},
                            {"nothing reaches the output", cutOff, false, 3500000, 1000000}};
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 64, 64);
    Config_SetVideoFrameRate(config, 25, 1);
    Config_SetAudioSampleRate(config, 48000);
    Config_SetAudioChannels(config, 1);
    void* merger = nullptr;
    QString output;
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.what);
        if (!merger) { // a broken output is given up; the next piece begins another
            output = freshPath(QStringLiteral("merge_broken.mp4"));
            merger = Merger_Create(-1);
            ASSERT_TRUE(Merger_Open(merger, utf8(output).constData(), "mp4", config));
            ASSERT_TRUE(Merger_Start(merger));
        }
        ASSERT_TRUE(Merger_AddTask(merger, utf8(piece.path).constData(), piece.start, piece.length,
                                   config));
        ASSERT_TRUE(
            waitFor([&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
        EXPECT_EQ(Merger_HasFailed(merger) != 0, !piece.merges);
        EXPECT_EQ(Merger_IsCompleted(merger) != 0, piece.merges);
        if (!piece.merges) {
            EXPECT_FALSE(Merger_Close(merger));
            Merger_Release(merger);
            merger = nullptr;
            EXPECT_FALSE(QFile::exists(output));
        }
    }
    Config_Release(config);
    ASSERT_EQ(merger, nullptr);
}

TEST(Cutting, ASubtitleBegunBeforeTheCutIsShownAfterIt)
{
    // Black video with one subtitle from 1 s to 9 s, in short clusters so that a seek
    // to the cut lands well behind the subtitle; the piece starts at 7 s.
    const QString srt = scratchFolder() + QStringLiteral("/long_line.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:09,000\nA LONG LINE OF WORDS\n\n");
    file.close();
    const QString input = generatedClip(QStringLiteral("long_subtitle.mkv"),
                                        {"-f", "lavfi", "-i", "color=black:s=320x240:r=25:d=10",
                                         "-i", srt, "-c:v", "libx264", "-g", "25", "-pix_fmt",
                                         "yuv420p", "-c:s", "srt", "-cluster_time_limit", "500"});
    const QString output = freshPath(QStringLiteral("cut_with_subtitle.mp4"));
    const ConversionResult r = convert(
        input, output, "mp4",
        [](void* config) {
            Config_SetVideoFormat(config, STROVEX_CODEC_H264);
            Config_SetSubtlIndex(config, 0);
        },
        7000000, 1000000);
    ASSERT_TRUE(r.completed);
    const QByteArray frames = greyFrames(output, 320, 240);
    ASSERT_GE(meanGrey(frames, 320, 240, 20), 0);
    // The text lies in the lower part of the frame, from the first frame to the last.
    for (int frame : {0, 12, 20})
        EXPECT_GT(meanGrey(frames, 320, 240, frame, 0, 160, 320, 80), 1.0) << "frame " << frame;
    EXPECT_LT(meanGrey(frames, 320, 240, 0, 0, 0, 320, 120), 1.0);
}

TEST(Syncing, ASoundThatStartsLateKeepsItsGapInEverySoundOnlyOutput)
{
    // 6 s of picture whose sound starts 0.48 s in and beeps at 3 s: a container without
    // times of its own (ADTS, WAV, FLAC) holds the gap as silence, the others as they can.
    const QString input = generatedClip(
        QStringLiteral("late-sound-beep.mp4"),
        {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=30:d=6", "-itsoffset", "0.48", "-f", "lavfi",
         "-i", "aevalsrc='if(between(t,2.52,2.56),0.8*sin(2*PI*1000*t),0)':s=48000:d=5.52", "-c:v",
         "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"});
    struct Case
    {
        const char* name;
        const char* format;
        int codec;
    };
    const Case cases[] = {
        {"late.aac", "aac", STROVEX_CODEC_AAC},    {"late.m4a", "m4a", STROVEX_CODEC_AAC},
        {"late.mp3", "mp3", STROVEX_CODEC_MP3},    {"late.wav", "wav", STROVEX_CODEC_PCM_S16LE},
        {"late.flac", "flac", STROVEX_CODEC_FLAC}, {"late.ogg", "ogg", STROVEX_CODEC_VORBIS},
        {"late.ac3", "ac3", STROVEX_CODEC_AC3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = freshPath(QString::fromLatin1(c.name));
        const ConversionResult r = convert(input, output, c.format, [&](void* config) {
            Config_SetVideoFormat(config, -1);
            Config_SetAudioFormat(config, c.codec);
        });
        ASSERT_TRUE(r.completed);
        const QVector<qint16> samples = monoSamples(output, 48000, true);
        EXPECT_NEAR(samples.size() / 48000.0, 6.0, 0.05);
        const QVector<double> heard = beeps(samples, 48000);
        ASSERT_EQ(heard.size(), 1);
        EXPECT_NEAR(heard.front(), 3.0, 0.03);
    }
}
