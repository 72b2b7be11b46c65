// A clear failure and nothing lost: bad inputs, outputs that may not be written, a
// disk that fills up, damaged bytes; and the controls that end work early.
#include "engine_test_support.h"

#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace ombrix::test;

namespace {

void h264(void* config)
{
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
}

// A new size, so that the work is encoding rather than copying.
void h264Scaled(void* config)
{
    h264(config);
    Config_SetVideoSize(config, 480, 360);
}

// A converter that has started to convert `input` to mp4 at `output` with scaled
// H.264; null, and a failure, when it could not open or start.
void* startedConverter(const QString& input, const QString& output)
{
    void* converter = Converter_Create(-1);
    ConfigHandle config;
    h264Scaled(config);
    if (Converter_Open(converter, utf8(input).constData(), utf8(output).constData(), "mp4",
                       config) &&
        Converter_Start(converter))
        return converter;
    ADD_FAILURE() << "could not start converting " << input.toStdString();
    Converter_Release(converter);
    return nullptr;
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

TEST(Refusals, InputsThatAreNoMediaFailTheOpenAndLeaveNoOutput)
{
    const QString folder = scratchFolder() + QStringLiteral("/folder.mp4");
    QDir().mkpath(folder);
    const QString target = testClip(QStringLiteral("secret.mp4"));
    const QStringList inputs{
        QStringLiteral("/no/such/input.mp4"),
        folder,
        writeFile(QStringLiteral("empty.avi"), {}),
        writeFile(QStringLiteral("words.mkv"), "Nothing but words in here.\n"),
        writeFile(QStringLiteral("playlist.mp4"), "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" +
                                                      target.toUtf8() + "\n#EXT-X-ENDLIST\n"),
        writeFile(QStringLiteral("concat.mov"),
                  "ffconcat version 1.0\nfile '" + target.toUtf8() + "'\n"),
    };
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QString output = freshPath(QStringLiteral("refused.mp4"));
        const ConversionResult r = convert(input, output, "mp4", h264);
        EXPECT_FALSE(r.opened);
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST(Refusals, NothingIsOverwrittenLeastOfAllTheInput)
{
    const QString input = testClip(QStringLiteral("keep.mp4"));
    const QByteArray before = digest(input);
    EXPECT_FALSE(convert(input, input, "mp4", h264).opened);
    EXPECT_EQ(digest(input), before);

    const QString existing = writeFile(QStringLiteral("existing.mp4"), "precious");
    EXPECT_FALSE(convert(input, existing, "mp4", h264).opened);
    EXPECT_EQ(digest(existing), QCryptographicHash::hash("precious", QCryptographicHash::Sha1));

    void* merger = Merger_Create(-1);
    ConfigHandle config;
    EXPECT_FALSE(Merger_Open(merger, utf8(existing).constData(), "mp4", config));
    Merger_Release(merger);
    EXPECT_EQ(digest(existing), QCryptographicHash::hash("precious", QCryptographicHash::Sha1));

    // Another run is writing the name under its hidden twin.
    const QString taken = freshPath(QStringLiteral("being_written.mp4"));
    writeFile(QFileInfo(partialPath(taken)).fileName(), "partial");
    EXPECT_FALSE(convert(input, taken, "mp4", h264).opened);
    EXPECT_FALSE(QFile::exists(taken));

    const QString noFolder = scratchFolder() + QStringLiteral("/missing/folder/out.mp4");
    EXPECT_FALSE(convert(input, noFolder, "mp4", h264).opened);
}

TEST(Failures, FullDiskFailsAndLeavesNoOutput)
{
    const QString input = testClip(QStringLiteral("large.mp4"), 640, 480, 6.0);
    const QString output = freshPath(QStringLiteral("full.mp4"));
    // A file size limit stands in for a full disk; writes past it fail with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 150 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const ConversionResult r = convert(input, output, "mp4", h264Scaled);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(QFile::exists(output));
}

TEST(Failures, InputCutShortFailsAndLeavesNoFile)
{
    const QString whole =
        generatedClip(QStringLiteral("whole.mp4"),
                      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=10", "-f", "lavfi", "-i",
                       "sine=d=10", "-pix_fmt", "yuv420p", "-movflags", "+faststart"});
    QFile f(whole);
    f.open(QIODevice::ReadOnly);
    const QString cut = writeFile(QStringLiteral("cut.mp4"), f.read(f.size() / 2));
    const QString output = freshPath(QStringLiteral("from_cut.mp4"));
    const ConversionResult r = convert(cut, output, "mp4", h264);
    ASSERT_TRUE(r.opened);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(partialPath(output)));
}

TEST(Failures, DamagedBytesNeverCrashOrHang)
{
    for (const QString& container : damageContainers()) {
        const QString source = damageSource(container);
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            const QString input = damagedCopy(source, seed);
            SCOPED_TRACE(input.toStdString());
            {
                InfoHandle info;
                Info_Open(info, utf8(input).constData());
                Info_GetVideoImage(info, 2000000, 1, 0, 0);
            }
            const QString output = freshPath(QStringLiteral("damaged.mp4"));
            const ConversionResult r = convert(input, output, "mp4", h264);
            EXPECT_TRUE(!r.started || r.completed || r.failed);
            if (r.completed) {
                // Something of it is kept, and no damaged time stretches the five seconds.
                EXPECT_GT(probedInt(output, "format", "nb_streams"), 0);
                EXPECT_LT(probedDuration(output, "format"), 5.5);
            } else {
                EXPECT_FALSE(QFile::exists(output));
            }
        }
    }
}

TEST(Controls, PauseHoldsAndContinueFinishes)
{
    const QString input = testClip(QStringLiteral("long.mp4"), 640, 480, 12.0);
    const QString output = freshPath(QStringLiteral("paused.mp4"));
    void* converter = startedConverter(input, output);
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(Converter_GetDuration(converter), 12000000);
    ASSERT_TRUE(waitFor([&] { return Converter_GetConvertTime(converter) > 1000000; }, 60000));
    ASSERT_TRUE(Converter_Pause(converter));
    waitFor([] { return false; }, 200); // let the stages settle on their short queues
    const int64_t held = Converter_GetConvertTime(converter);
    waitFor([] { return false; }, 500);
    EXPECT_EQ(Converter_GetConvertTime(converter), held);
    EXPECT_FALSE(Converter_IsCompleted(converter));
    ASSERT_TRUE(Converter_Start(converter));
    ASSERT_TRUE(
        waitFor([&] { return Converter_IsCompleted(converter) || Converter_HasFailed(converter); },
                120000));
    EXPECT_TRUE(Converter_IsCompleted(converter));
    EXPECT_EQ(Converter_GetConvertTime(converter), Converter_GetDuration(converter));
    EXPECT_TRUE(Converter_Close(converter));
    Converter_Release(converter);
    EXPECT_NEAR(probedDuration(output, "format"), 12.0, 0.1);
}

TEST(Controls, StopReturnsAtOnceAndLeavesNothing)
{
    // A large picture, so that the encoder holds many frames when the work is stopped.
    const QString input = testClip(QStringLiteral("large_long.mp4"), 1280, 720, 12.0);
    for (bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "merger" : "converter");
        const QString output = freshPath(QStringLiteral("stopped.mp4"));
        ConfigHandle config;
        Config_SetVideoFormat(config, STROVEX_CODEC_H264);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
        Config_SetVideoSize(config, 1920, 1080);
        void* handle = merged ? Merger_Create(-1) : Converter_Create(-1);
        const QByteArray in = utf8(input), out = utf8(output);
        if (merged) {
            ASSERT_TRUE(Merger_Open(handle, out.constData(), "mp4", config));
            ASSERT_TRUE(Merger_Start(handle));
            ASSERT_TRUE(Merger_AddTask(handle, in.constData(), 0, 0, config));
        } else {
            ASSERT_TRUE(Converter_Open(handle, in.constData(), out.constData(), "mp4", config));
            ASSERT_TRUE(Converter_Start(handle));
        }
        ASSERT_TRUE(waitFor(
            [&] {
                return (merged ? Merger_GetConvertTime(handle) : Converter_GetConvertTime(handle)) >
                       1000000;
            },
            60000));
        // Until it is whole the output has a hidden name of its own.
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_TRUE(QFile::exists(partialPath(output)));
        QElapsedTimer clock;
        clock.start();
        if (merged) {
            EXPECT_TRUE(Merger_Stop(handle));
            EXPECT_FALSE(Merger_Close(handle));
            Merger_Release(handle);
        } else {
            EXPECT_TRUE(Converter_Stop(handle));
            EXPECT_FALSE(Converter_Close(handle));
            EXPECT_FALSE(Converter_IsCompleted(handle));
            Converter_Release(handle);
        }
        // The threads end on their own; the caller's window is not held up by them.
        EXPECT_LT(clock.elapsed(), 100);
        // Given up, the output can no longer take its name: nothing is left of it.
        EXPECT_FALSE(QFile::exists(partialPath(output)));
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST(Controls, AMergeStoppedBetweenPiecesOrWhileItIsFinishedLeavesNothing)
{
    // Between two pieces every piece added is done: the merge is not, and a stop there
    // must not pass what was merged so far off as the output. Nor may a stop while the
    // output is finished, or a close that nobody asked to finish.
    const QString input = testClip(QStringLiteral("merge_piece.mp4"), 1280, 720, 2.0);
    enum class End { Stop, FinishThenStop, CloseUnfinished, Finish };
    const struct
    {
        const char* what;
        End end;
    } cases[] = {{"stop between pieces", End::Stop},
                 {"stop while finishing", End::FinishThenStop},
                 {"close unfinished", End::CloseUnfinished},
                 {"finish", End::Finish}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = freshPath(QStringLiteral("merge_stopped.mp4"));
        ConfigHandle config;
        Config_SetVideoFormat(config, STROVEX_CODEC_H264);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
        Config_SetVideoSize(config, 1920, 1080);
        void* merger = Merger_Create(-1);
        ASSERT_TRUE(Merger_Open(merger, utf8(output).constData(), "mp4", config));
        ASSERT_TRUE(Merger_Start(merger));
        for (int piece = 0; piece < 2; ++piece) {
            ASSERT_TRUE(Merger_AddTask(merger, utf8(input).constData(), 0, 0, config));
            ASSERT_TRUE(waitFor(
                [&] { return Merger_IsCompleted(merger) || Merger_HasFailed(merger); }, 60000));
            ASSERT_FALSE(Merger_HasFailed(merger));
        }
        // Every piece added is done, and no other is coming yet.
        bool whole = false;
        switch (c.end) {
        case End::Stop:
            EXPECT_TRUE(Merger_Stop(merger));
            EXPECT_FALSE(Merger_IsCompleted(merger));
            whole = Merger_Close(merger);
            break;
        case End::FinishThenStop:
            EXPECT_TRUE(Merger_Finish(merger));
            // The encoder still holds the last frames of a large picture.
            ASSERT_FALSE(Merger_IsCompleted(merger));
            EXPECT_TRUE(Merger_Stop(merger));
            whole = Merger_Close(merger);
            break;
        case End::CloseUnfinished:
            whole = Merger_Close(merger);
            break;
        case End::Finish:
            EXPECT_TRUE(Merger_Finish(merger));
            EXPECT_FALSE(Merger_AddTask(merger, utf8(input).constData(), 0, 0, config));
            whole = Merger_Close(merger);
            break;
        }
        Merger_Release(merger);
        EXPECT_FALSE(QFile::exists(partialPath(output)));
        if (c.end == End::Finish) {
            EXPECT_TRUE(whole);
            EXPECT_NEAR(probedDuration(output, "format"), 4.0, 0.1);
        } else {
            EXPECT_FALSE(whole);
            EXPECT_FALSE(QFile::exists(output));
        }
    }
}

TEST(Controls, SeveralConvertersAtOnce)
{
    const QString input = testClip(QStringLiteral("shared.mp4"), 320, 240, 3.0);
    std::vector<void*> converters;
    QStringList outputs;
    for (int i = 0; i < 3; ++i) {
        outputs << freshPath(QStringLiteral("parallel.mp4"));
        void* c = startedConverter(input, outputs.last());
        ASSERT_NE(c, nullptr);
        converters.push_back(c);
    }
    EXPECT_TRUE(waitFor(
        [&] {
            return std::all_of(converters.begin(), converters.end(),
                               [](void* c) { return Converter_IsCompleted(c) != 0; });
        },
        120000));
    for (void* c : converters) {
        EXPECT_TRUE(Converter_Close(c));
        Converter_Release(c);
    }
    for (const QString& output : outputs)
        EXPECT_NEAR(probedDuration(output, "format"), 3.0, 0.1);
}

TEST(Controls, HandlesThatAreNoneAnswerZero)
{
    int bogus = 0;
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(&bogus)}) {
        EXPECT_EQ(Converter_Start(handle), 0);
        EXPECT_EQ(Converter_IsCompleted(handle), 0);
        EXPECT_EQ(Converter_HasFailed(handle), 0);
        EXPECT_EQ(Merger_AddTask(handle, "x", 0, 0, nullptr), 0);
        EXPECT_EQ(Merger_Close(handle), 0);
        EXPECT_EQ(Info_GetDuration(handle), 0);
        Config_SetVideoSize(handle, 1, 1);
        Converter_Release(handle);
    }
    void* unopened = Converter_Create(-1);
    EXPECT_EQ(Converter_Start(unopened), 0);
    EXPECT_EQ(Converter_Close(unopened), 0);
    Converter_Release(unopened);
}
