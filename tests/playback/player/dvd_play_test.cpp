// DVD titles played from a folder and from an ISO image, made with dvdauthor and
// genisoimage: a title whose cells each start their clock again plays through its
// jumps at the right speed, with its sound, and seeks into any cell.
#include "player_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include "support/wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace ombrix::test;

// One title of three two-second cells, each from its own file, so that each starts its
// clock again. Frame n of the title has luma 16 + n; each cell has a 440 Hz tone.
const AuthoredDvd& jumpingDisc()
{
    static const AuthoredDvd made = [] {
        QStringList cells;
        for (int i = 0; i < 3; ++i)
            cells << generatedClip(
                QStringLiteral("cell%1.mpg").arg(i),
                {"-f", "lavfi", "-i",
                 QStringLiteral("color=black:s=352x288:r=25:d=2,geq=lum='16+N+%1':cb=128:cr=128")
                     .arg(50 * i),
                 "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:d=2", "-target",
                 "pal-dvd", "-s", "352x288", "-aspect", "4:3"});
        return authoredDvd(QStringLiteral("jumping"), {cells});
    }();
    return made;
}

// The number of the frame last shown (luma 16 + n in full-range grey).
int titleFrame(const RecordingPlayer& player)
{
    const QImage image = player.lastSourceFrame();
    if (image.isNull())
        return -1;
    return static_cast<int>(
        std::lround(qGreen(image.pixel(image.width() / 2, image.height() / 2)) * 219.0 / 255.0));
}

#if defined(__SANITIZE_THREAD__)
// The thread checker slows decoding below the pace of the media: the speed is not judged.
constexpr bool kJudgeSpeed = false;
#else
constexpr bool kJudgeSpeed = true;
#endif

// Plays from where the player stands until the title ends; the frames must come in
// order and at the speed of the media.
void playToTheEnd(RecordingPlayer& player, int firstFrame)
{
    QElapsedTimer clock;
    clock.start();
    player.reset();
    ASSERT_TRUE(Player_Play(player));
    int highest = -1;
    bool ordered = true;
    ASSERT_TRUE(waitFor(
        [&] {
            const int n = titleFrame(player);
            ordered = ordered && n >= highest - 2; // a coded flat picture may be off by one
            highest = std::max(highest, n);
            return Player_IsCompleted(player) != 0;
        },
        20000))
        << "a jump in the title's clock must not hold the picture";
    const double expected = (150 - firstFrame) * 0.04;
    EXPECT_GE(clock.elapsed() / 1000.0, expected - 0.4) << "not faster than the media";
    EXPECT_TRUE(ordered);
    EXPECT_GE(highest, 147);
    if (kJudgeSpeed) {
        EXPECT_LE(clock.elapsed() / 1000.0, expected + 1.5) << "nor much slower";
        EXPECT_GE(player.sourceFrames(), (150 - firstFrame) * 3 / 4) << "no run of late frames";
    }
}

TEST(DvdPlay, ATitlePlaysThroughTheJumpsOfItsClockWithItsSound)
{
    const QString sound = scratchFolder() + QStringLiteral("/title.raw");
    useSoundDriver("disk", sound);
    {
        RecordingPlayer player;
        ASSERT_TRUE(Player_OpenDVD(player, jumpingDisc().folder.toUtf8().constData()));
        EXPECT_NEAR(Player_GetDuration(player), 6000000, 100000);
        EXPECT_EQ(Player_GetVideoAspectRatioX(player), 4);
        playToTheEnd(player, 0);
    }
    const RecordedSound played = recordedSound(sound);
    EXPECT_NEAR(played.seconds, 6.0, 0.3) << "each cell's sound plays whole";
    EXPECT_NEAR(played.crossingsPerSecond, 880, 30);
}

TEST(DvdPlay, SeeksLandInEveryCellOfAFolderOrAnImage)
{
    useSoundDriver("no-such-driver");
    for (const QString& path : {jumpingDisc().folder, jumpingDisc().image}) {
        SCOPED_TRACE(path.toStdString());
        RecordingPlayer player;
        ASSERT_TRUE(Player_OpenDVD(player, path.toUtf8().constData()));
        ASSERT_TRUE(Player_Play(player));
        ASSERT_TRUE(player.waitForFrame());
        ASSERT_TRUE(Player_Pause(player));
        // Each cell's navigation packs give its clock: seeks are exact, as in a file.
        for (const int frame : {125, 30, 80, 50}) {
            SCOPED_TRACE(frame);
            Player_Seek(player, frame * 40000);
            // A coded flat picture is a little off.
            EXPECT_TRUE(waitFor([&] { return std::abs(titleFrame(player) - frame) <= 2; }))
                << titleFrame(player);
            EXPECT_NEAR(Player_GetPlayTime(player), frame * 40000, 20000);
        }
        // The stepped frame may arrive before this thread looks again: take the frame
        // shown and the count of frames before the step.
        const int before = titleFrame(player);
        const int delivered = player.sourceFrames();
        ASSERT_TRUE(Player_FrameStep(player, 1));
        ASSERT_TRUE(waitFor([&] { return player.sourceFrames() > delivered; }));
        EXPECT_GE(titleFrame(player), before - 1)
            << "a step goes forward (a flat picture may be off by one)";
        // From the middle cell across the jump into the last.
        playToTheEnd(player, titleFrame(player));
    }
}

} // namespace
