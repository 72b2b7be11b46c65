// Choices of track while a file plays: subtitles from a track, from a file beside it or
// from the captions inside the picture, and the sound track; each change shows in the
// next frames, or sounds from where the player stands.
#include "player_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <bitset>

namespace {

using namespace ombrix::test;

// Pixels of text, with its outline, drawn on a mid-grey picture.
int textPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += std::abs(qRed(image.pixel(x, y)) - 128) > 60;
    return n;
}

QString writtenFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

const QByteArray kSubtitles = "1\n00:00:00,000 --> 00:00:05,000\nHarbour lights\n\n";

// Four seconds of grey with a subtitle track that shows a line all along.
QString clipWithSubtitleTrack()
{
    const QString srt = writtenFile(QStringLiteral("track.srt"), kSubtitles);
    return generatedClip(QStringLiteral("subtitled.mkv"),
                         {"-f", "lavfi", "-i", "color=gray:s=320x240:r=25:d=4", "-i", srt, "-c:v",
                          "libx264", "-c:s", "srt"});
}

// A 608 caption byte with its odd parity bit.
char withParity(int b)
{
    return static_cast<char>(std::bitset<7>(b).count() % 2 ? b : b | 0x80);
}

// Five seconds of grey MPEG-2 whose pictures carry a closed caption, "CAPTION", sent
// again each second: a few bytes a picture in the picture's user data, as broadcasts
// carry them.
QString captionedClip()
{
    static const QString made = [] {
        const QString plain = generatedClip(QStringLiteral("uncaptioned.m2v"),
                                            {"-f", "lavfi", "-i", "color=gray:s=320x240:r=25:d=5",
                                             "-c:v", "mpeg2video", "-bf", "0", "-g", "12"});
        QFile in(plain);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray stream = in.readAll();
        // Resume loading, erase the hidden screen, row 15, the text, end of caption.
        const int pairs[][2] = {{0x14, 0x20}, {0x14, 0x2E}, {0x14, 0x70}, {'C', 'A'},
                                {'P', 'T'},   {'I', 'O'},   {'N', 0},     {0x14, 0x2F}};
        QByteArray out;
        int picture = -1;
        bool captioned = true; // the current picture has its pair
        int from = 0;
        const QByteArray startCode("\0\0\1", 3);
        for (int at = stream.indexOf(startCode); at >= 0; at = stream.indexOf(startCode, at + 3)) {
            const auto code = static_cast<unsigned char>(stream.at(at + 3));
            if (code == 0x00) {
                ++picture;
                captioned = false;
            } else if (code == 0x01 && !captioned) {
                // User data before the first slice of the picture: one caption pair.
                const int step = picture % 25;
                out += stream.mid(from, at - from);
                out += QByteArray("\0\0\1\xB2GA94\x03\x41\xFF\xFC", 12);
                out += withParity(step < 8 ? pairs[step][0] : 0);
                out += withParity(step < 8 ? pairs[step][1] : 0);
                out += '\xFF';
                from = at;
                captioned = true;
            }
        }
        out += stream.mid(from);
        const QString patched = writtenFile(QStringLiteral("captioned.m2v"), out);
        const QString clip = scratchFolder() + QStringLiteral("/captioned.mkv");
        EXPECT_EQ(
            runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-fflags", "+genpts", "-r",
                                                  "25", "-i", patched, "-c", "copy", clip}),
            0);
        return clip;
    }();
    return made;
}

// Shows the frame where the player stands again and returns it. A frame asked for
// earlier (the last one played before a pause, an earlier redraw) lands first, so that
// the frame returned is the one drawn after the call.
QImage nextFrame(RecordingPlayer& player)
{
    int settled = player.frames();
    QDeadlineTimer still(150);
    waitFor(
        [&] {
            if (player.frames() != settled) {
                settled = player.frames();
                still.setRemainingTime(150);
            }
            return still.hasExpired();
        },
        3000);
    const int before = player.frames();
    Player_ShowVideoFrame(player);
    EXPECT_TRUE(waitFor([&] { return player.frames() > before; }));
    return player.lastFrame();
}

TEST(Tracks, ASubtitleTrackOrFileShowsInTheNextFrameAndGoesWithNone)
{
    useSoundDriver("no-such-driver");
    const QString file = writtenFile(QStringLiteral("beside.srt"), kSubtitles);
    const QString unreadable = writtenFile(QStringLiteral("broken.srt"), QByteArray(300, '\0'));
    RecordingPlayer player;
    ASSERT_TRUE(Player_Open(player, clipWithSubtitleTrack().toUtf8().constData()));
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(player) > 1000000; }));
    ASSERT_TRUE(Player_Pause(player));
    EXPECT_EQ(textPixels(nextFrame(player)), 0) << "no subtitles chosen";

    Player_SetSubtlIndex(player, 0);
    const int fromTrack = textPixels(nextFrame(player));
    EXPECT_GT(fromTrack, 100);
    Player_SetSubtlIndex(player, -1);
    EXPECT_EQ(textPixels(nextFrame(player)), 0);

    Player_SetSubtlFile(player, file.toUtf8().constData());
    EXPECT_NEAR(textPixels(nextFrame(player)), fromTrack, fromTrack / 5.0) << "the same line";
    Player_SetSubtlFile(player, unreadable.toUtf8().constData());
    EXPECT_EQ(textPixels(nextFrame(player)), 0) << "a file that cannot be read draws nothing";

    // Playing on keeps the chosen subtitles on every frame.
    Player_SetSubtlIndex(player, 0);
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(player.waitForFrame());
    ASSERT_TRUE(player.waitForFrame());
    EXPECT_GT(textPixels(player.lastFrame()), 100);
}

TEST(Tracks, ClosedCaptionsShowFromTheNextCaptionWhenTurnedOn)
{
    useSoundDriver("no-such-driver");
    RecordingPlayer player;
    ASSERT_TRUE(Player_Open(player, captionedClip().toUtf8().constData()));
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(player) > 1200000; }));
    EXPECT_EQ(textPixels(player.lastFrame()), 0) << "captions are off at first";
    Player_EnableClosedCaption(player, 1);
    ASSERT_TRUE(waitFor([&] { return textPixels(player.lastFrame()) > 50; }, 4000))
        << "a caption within the next two seconds";
    Player_EnableClosedCaption(player, 0);
    ASSERT_TRUE(player.waitForFrame());
    ASSERT_TRUE(player.waitForFrame());
    EXPECT_EQ(textPixels(player.lastFrame()), 0);
}

TEST(Tracks, AnotherSoundTrackSoundsFromWhereThePlayerStands)
{
    // Three seconds of grey with a 440 Hz and an 880 Hz track.
    const QString clip =
        generatedClip(QStringLiteral("two_tracks.mkv"),
                      {"-f",   "lavfi", "-i",   "color=gray:s=160x120:r=25:d=3",
                       "-f",   "lavfi", "-i",   "sine=frequency=440:sample_rate=48000:d=3",
                       "-f",   "lavfi", "-i",   "sine=frequency=880:sample_rate=48000:d=3",
                       "-map", "0",     "-map", "1",
                       "-map", "2",     "-c:v", "libx264",
                       "-c:a", "flac"});
    const QString first = scratchFolder() + QStringLiteral("/first_track.raw");
    const QString second = scratchFolder() + QStringLiteral("/second_track.raw");
    useSoundDriver("disk", first);
    RecordingPlayer player;
    ASSERT_TRUE(Player_Open(player, clip.toUtf8().constData()));
    ASSERT_TRUE(Player_Play(player));
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(player) > 1000000; }));
    // The sound device is opened again for the new track: it records to the second file.
    useSoundDriver("disk", second);
    ASSERT_TRUE(Player_SetAudioIndex(player, 1));
    const int64_t switched = Player_GetPlayTime(player);
    EXPECT_GE(switched, 1000000) << "the picture goes on from where it was";
    ASSERT_TRUE(waitFor([&] { return Player_IsCompleted(player) != 0; }, 10000));
    Player_Stop(player);

    const RecordedSound before = recordedSound(first), after = recordedSound(second);
    EXPECT_NEAR(before.crossingsPerSecond, 880, 30) << "440 Hz";
    EXPECT_NEAR(after.crossingsPerSecond, 1760, 50) << "880 Hz";
    EXPECT_NEAR(after.seconds, 3.0 - switched / 1e6, 0.25) << "from where the player stood";
    EXPECT_FALSE(Player_SetAudioIndex(player, 2));
}

} // namespace
