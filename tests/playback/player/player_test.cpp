#include "player_fixture.h"

#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace ombrix::test;

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

TEST(Player, WithoutASoundDevicePlaysEveryFrameAtTheRightSpeed)
{
    useSoundDriver("no-such-driver");
    RecordingPlayer player;
    const QString clip = numberedClip(4);
    ASSERT_TRUE(Player_Open(player, utf8(clip).constData()));
    EXPECT_TRUE(Player_HasVideo(player));
    EXPECT_TRUE(Player_HasAudio(player));
    EXPECT_EQ(Player_GetVideoWidth(player), 64);
    EXPECT_NEAR(Player_GetDuration(player), 4000000, 50000);

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Player_Play(player));
    int highest = -1;
    bool ordered = true;
    ASSERT_TRUE(waitFor(
        [&] {
            const int n = player.lastNumber();
            ordered = ordered && n >= highest;
            highest = std::max(highest, n);
            return Player_IsCompleted(player) != 0;
        },
        15000));
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 3700) << "not faster than the media";
    EXPECT_LE(took, 6000) << "not much slower either";
    EXPECT_GE(player.frames(), 95) << "of 100 frames";
    EXPECT_TRUE(ordered);
    EXPECT_EQ(highest, 99);
}

// What the process writes to its standard output and error while it lives.
class TerminalCapture
{
public:
    TerminalCapture()
        : m_file(scratchFolder() + QStringLiteral("/terminal.txt"))
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int fd = ::open(m_file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (int i = 0; i < 2; ++i) {
            m_saved[i] = ::dup(i + 1);
            ::dup2(fd, i + 1);
        }
        ::close(fd);
    }
    ~TerminalCapture() { restore(); }
    QByteArray text()
    {
        restore();
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

private:
    void restore()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int i = 0; i < 2; ++i)
            if (m_saved[i] >= 0) {
                ::dup2(m_saved[i], i + 1);
                ::close(m_saved[i]);
                m_saved[i] = -1;
            }
    }
    QString m_file;
    int m_saved[2] = {-1, -1};
};

TEST(Player, PlayingWithTheSystemsSoundPrintsNothing)
{
    // No driver named: SDL looks for the system's sound, which on a machine without a
    // card makes the sound libraries complain.
    unsetenv("SDL_AUDIODRIVER");
    const QByteArray clip = utf8(numberedClip(4));
    QByteArray printed;
    {
        TerminalCapture capture;
        {
            RecordingPlayer player;
            ASSERT_TRUE(Player_Open(player, clip.constData()));
            ASSERT_TRUE(Player_Play(player));
            ASSERT_TRUE(player.waitForFrame());
            Player_Seek(player, 2000000);
            ASSERT_TRUE(player.waitForFrame());
        }
        printed = capture.text();
    }
    EXPECT_EQ(printed, QByteArray());
}

TEST(Player, SeeksAreExactTheLastOfABurstWinsAndStepsGoBothWays)
{
    useSoundDriver("no-such-driver");
    RecordingPlayer player;
    ASSERT_TRUE(Player_Open(player, utf8(numberedClip(4)).constData()));
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(player.waitForFrame());
    ASSERT_TRUE(Player_Pause(player));
    Player_Seek(player, 1000000);
    Player_Seek(player, 2000000);
    Player_Seek(player, 3000000);
    ASSERT_TRUE(waitFor([&] { return player.lastNumber() == 75; })) << player.lastNumber();
    EXPECT_EQ(Player_GetPlayTime(player) / 40000, 75);

    ASSERT_TRUE(Player_FrameStep(player, 1));
    ASSERT_TRUE(waitFor([&] { return player.lastNumber() == 76; }));
    ASSERT_TRUE(Player_FrameStep(player, 1));
    ASSERT_TRUE(waitFor([&] { return player.lastNumber() == 77; }));
    ASSERT_TRUE(Player_FrameStep(player, -1));
    ASSERT_TRUE(waitFor([&] { return player.lastNumber() == 76; }));

    // An edit made while paused shows in the next frame.
    EXPECT_EQ(player.lastFrame().size(), QSize(64, 48));
    Player_SetVideoAspectRatio(player, 1, 1);
    const int before = player.frames();
    ASSERT_TRUE(Player_ShowVideoFrame(player));
    ASSERT_TRUE(waitFor([&] { return player.frames() > before; }));
    EXPECT_EQ(player.lastFrame().size(), QSize(48, 48));
    EXPECT_EQ(player.lastNumber(), 76) << "the same frame again";

    // A seek while stopped is where the next play begins; asked to show its frame, a
    // stopped player shows that one, with the edits as they are now.
    ASSERT_TRUE(Player_Stop(player));
    EXPECT_EQ(Player_GetPlayTime(player), 0);
    Player_Seek(player, 2000000);
    player.reset();
    Player_SetVideoAspectRatio(player, 4, 3);
    ASSERT_TRUE(Player_ShowVideoFrame(player));
    ASSERT_TRUE(waitFor([&] { return player.sourceFrames() > 0; }));
    EXPECT_EQ(player.lastNumber(), 50);
    EXPECT_EQ(player.lastFrame().size(), QSize(64, 48));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(player.lastNumber(), 50) << "it waits there";
    ASSERT_TRUE(Player_Play(player));
    EXPECT_TRUE(waitFor([&] { return player.lastNumber() > 55; }));
}

TEST(Player, BadInputLeavesThePlayerReadyForTheNextFile)
{
    useSoundDriver("no-such-driver");
    RecordingPlayer player;
    const QString empty = scratchFolder() + QStringLiteral("/empty.mp4");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString damaged = scratchFolder() + QStringLiteral("/damaged.mp4");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(65536, '\x5a'));
    }
    const QStringList bads{scratchFolder() + QStringLiteral("/missing.mp4"), empty, damaged};
    for (const QString& bad : bads) {
        EXPECT_FALSE(Player_Open(player, utf8(bad).constData())) << qPrintable(bad);
        EXPECT_FALSE(Player_HasVideo(player));
        EXPECT_FALSE(Player_Play(player));
        EXPECT_EQ(Player_GetDuration(player), 0);
    }
    EXPECT_FALSE(Player_Open(player, nullptr));
    ASSERT_TRUE(Player_Open(player, utf8(numberedClip(4)).constData()));
    ASSERT_TRUE(Player_Play(player));
    EXPECT_TRUE(player.waitForFrame());

    EXPECT_FALSE(Player_Play(nullptr));
    EXPECT_EQ(Player_GetPlayTime(nullptr), 0);
}

TEST(Player, OpenSeekAndCloseInQuickSuccession)
{
    useSoundDriver("no-such-driver");
    const QByteArray clip = utf8(numberedClip(4));
    RecordingPlayer player;
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(Player_Open(player, clip.constData()));
        Player_Play(player);
        Player_Seek(player, (i * 370000) % 4000000);
        if (i % 3 == 0)
            Player_Pause(player);
        Player_Seek(player, (i * 910000) % 4000000);
        Player_ShowVideoFrame(player);
        if (i % 2)
            Player_FrameStep(player, i % 4 ? 1 : -1);
        Player_Close(player);
    }
    ASSERT_TRUE(Player_Open(player, clip.constData()));
    ASSERT_TRUE(Player_Play(player));
    EXPECT_TRUE(player.waitForFrame());
}

TEST(Player, WhatIsPlayedIsTheRightSoundAtTheRightVolume)
{
    const QString clip = testClip(QStringLiteral("tone.mp4"), 160, 120, 2.0);
    RecordedSound full, half, muted;
    for (auto [volume, out] :
         {std::pair<int, RecordedSound*>{100, &full}, {50, &half}, {0, &muted}}) {
        const QString file = scratchFolder() + QStringLiteral("/sound%1.raw").arg(volume);
        useSoundDriver("disk", file);
        RecordingPlayer player;
        ASSERT_TRUE(Player_Open(player, utf8(clip).constData()));
        Player_SetAudioVolume(player, volume);
        ASSERT_TRUE(Player_Play(player));
        ASSERT_TRUE(waitFor([&] { return Player_IsCompleted(player) != 0; }, 15000));
        Player_Stop(player);
        *out = recordedSound(file);
    }
    // ffmpeg's sine source has an amplitude of an eighth of full scale; the mono tone
    // reaches each of the two channels at -3 dB.
    const double expected = 32767 / 8.0 / std::sqrt(2.0) / std::sqrt(2.0);
    EXPECT_NEAR(full.rms, expected, expected * 0.08);
    EXPECT_NEAR(half.rms, expected / 2, expected * 0.05);
    EXPECT_NEAR(full.seconds, 2.0, 0.15);
    EXPECT_NEAR(full.crossingsPerSecond, 880, 20) << "a 440 Hz tone";
    EXPECT_EQ(muted.seconds, 0) << "volume 0 is silent";
}

} // namespace

namespace {

// What playing a file to its end showed and sounded.
struct PlayedThrough
{
    int frames = 0;
    double length = 0; // as the player tells it, in seconds
    RecordedSound sound;
};

PlayedThrough playThrough(const QString& clip)
{
    const QString file = scratchFolder() + QStringLiteral("/through.raw");
    useSoundDriver("disk", file);
    PlayedThrough played;
    {
        RecordingPlayer player;
        EXPECT_TRUE(Player_Open(player, utf8(clip).constData()));
        played.length = Player_GetDuration(player) / 1e6;
        EXPECT_TRUE(Player_Play(player));
        EXPECT_TRUE(waitFor([&] { return Player_IsCompleted(player) != 0; }, 20000));
        Player_Stop(player);
        played.frames = player.sourceFrames();
    }
    played.sound = recordedSound(file);
    return played;
}

// `clip` copied stream by stream into an MPEG transport stream, as remuxing tools do.
QString transportStreamCopy(const QString& clip, const QString& name)
{
    return generatedClip(name,
                         {QStringLiteral("-i"), clip, QStringLiteral("-c"), QStringLiteral("copy"),
                          QStringLiteral("-f"), QStringLiteral("mpegts")});
}

} // namespace

TEST(Player, ATransportStreamPlaysAsWholeAsTheSameInMp4)
{
    // One key frame in the whole clip, as in a stream copy of a recording whose key
    // frames lie ten seconds apart; and sound that starts two seconds late, encoded
    // straight to the transport stream.
    RealLikeClip oneKey;
    oneKey.seconds = 5;
    oneKey.keyEvery = 10;
    const QString mp4 = realLikeClip(QStringLiteral("one-key"), oneKey);
    RealLikeClip late = oneKey;
    late.soundLate = 2;
    const struct
    {
        QString mp4, ts;
    } pairs[] = {
        {mp4, transportStreamCopy(mp4, QStringLiteral("one-key-copy.ts"))},
        {realLikeClip(QStringLiteral("late-sound"), late),
         [&] {
             RealLikeClip ts = late;
             ts.container = QStringLiteral("ts");
             return realLikeClip(QStringLiteral("late-sound"), ts);
         }()},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.ts.toStdString());
        const PlayedThrough fromMp4 = playThrough(pair.mp4);
        const PlayedThrough fromTs = playThrough(pair.ts);
        EXPECT_GE(fromMp4.frames, 145) << "of 150";
        EXPECT_NEAR(fromTs.frames, fromMp4.frames, 3);
        EXPECT_NEAR(fromTs.sound.seconds, fromMp4.sound.seconds, 0.15);
        EXPECT_NEAR(fromTs.sound.crossingsPerSecond, fromMp4.sound.crossingsPerSecond, 20);
    }

    // A seek inside the one long stretch between key frames shows the frame asked for.
    const QString numbered = generatedClip(
        QStringLiteral("numbered-one-key.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("nullsrc=s=64x48:r=25:d=4,format=yuv420p,geq=lum='16+2*N':cb=128:cr=128"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-qp"),
         QStringLiteral("0"), QStringLiteral("-g"), QStringLiteral("250")});
    useSoundDriver("no-such-driver");
    RecordingPlayer player;
    ASSERT_TRUE(Player_Open(
        player,
        utf8(transportStreamCopy(numbered, QStringLiteral("numbered-one-key.ts"))).constData()));
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(player.waitForFrame());
    EXPECT_LE(player.lastNumber(), 2) << "from its first frame";
    ASSERT_TRUE(Player_Pause(player));
    Player_Seek(player, 3000000);
    EXPECT_TRUE(waitFor([&] { return player.lastNumber() == 75; })) << player.lastNumber();
}

TEST(Player, AGarbledTimePlaysAsItConverts)
{
    // The damage that conversions close up: one packet's time leaping away, in every
    // container, the first packet of a stream too; 5 s of a tone, or 6 s of black with a
    // beep at 3 s.
    const QString programStream = damageSource(QStringLiteral("mpg"), 320, 240);
    const QString transportStream = damageSource(QStringLiteral("ts"));
    const QString beepTs = flashAtThreeSeconds(QStringLiteral("ts"));
    const QString beepOgg = flashAtThreeSeconds(QStringLiteral("ogg"));
    const QString beepFlv = flashAtThreeSeconds(QStringLiteral("flv"));
    const qint64 second = 90000;
    struct Input
    {
        QString path;
        double length;
        QString source; // undamaged, of a beep at 3 s; empty for a tone
    };
    const Input inputs[] = {
        {clockLeapCopy(damageSource(QStringLiteral("flv"))), 5, {}},
        {clockLeapCopy(damageSource(QStringLiteral("mkv"))), 5, {}},
        {clockLeapCopy(damageSource(QStringLiteral("mp4"))), 5, {}},
        {clockAheadCopy(programStream, true, 0), 5, {}},
        {clockAheadCopy(programStream, false, 1), 5, {}},
        {clockAheadCopy(transportStream, true, 1), 5, {}},
        {clockAheadCopy(transportStream, false, 0), 5, {}},
        {garbledClockProgramStream(programStream, 4), 5, {}},
        {firstTimeMovedCopy(beepTs, true, 7200 * second), 6, beepTs},
        {firstTimeMovedCopy(beepTs, true, -60 * second), 6, beepTs},
        {firstPageMovedCopy(beepOgg, "vorbis", 480000000), 6, beepOgg},
        {firstPageMovedCopy(beepOgg, "theora", 50000000), 6, beepOgg},
        {firstTagMovedCopy(beepFlv, false, 7200000), 6, beepFlv},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.path.toStdString());
        QElapsedTimer clock;
        clock.start();
        const PlayedThrough played = playThrough(input.path);
        EXPECT_NEAR(played.length, input.length, 0.3);
        EXPECT_LT(clock.elapsed(), input.length * 1000 + 2500) << "played in its own time";
        if (!input.source.isEmpty()) {
            // As many pictures as the undamaged file shows (Theora codes a picture that
            // does not change as an empty packet, which shows nothing new), and
            // the sound device plays from the first frame on: the beep sounds at 3 s, not
            // the second or hours that the damage moves it by (a busy machine may feed the
            // device a little late).
            EXPECT_GE(played.frames, playThrough(input.source).frames);
            EXPECT_NEAR(played.sound.firstLoud, 3.0, 0.1);
            EXPECT_NEAR(played.sound.seconds, 0.04, 0.02);
        } else {
            EXPECT_GE(played.frames, 115) << "of 125";
            EXPECT_NEAR(played.sound.seconds, input.length, 0.3);
        }
    }
}
