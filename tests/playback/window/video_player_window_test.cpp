/*
 * Drives the video window as a user would, with generated clips and no working sound driver, and
 * checks its state, its buttons and the pixels it draws. One test feeds the drawing surface
 * directly from a second thread; the others open files through PlayVideoFile or InitEditSetting on
 * the player that quietPlayer returns. Drawing and full-screen changes arrive later through the
 * event loop, so they are awaited with waitFor, while play states are mostly read straight after
 * the call. The tests close the player when done and do not delete it.
 */
#include "playback/surface/video_show_widget.h"
#include "playback/video/play_media_widget.h"
#include "playback/video/player_btn_widget.h"
#include "playback/video/video_player_widget.h"

#include "foundation/widgets/image_button.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <strovex.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <utility>

namespace {

using namespace ombrix::test;

QVideoPlayerWidget* quietPlayer()
{
    // Set before the player is fetched, and overwriting any value already in the environment, so
    // that no real sound device is needed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    return QVideoPlayerWidget::GetPlayer();
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

TEST(VideoShowWidget, AtMostOneFrameWaitsAndTheNewestWins)
{
    QVideoShowWidget surface;
    surface.resize(64, 48);
    surface.show();
    // An OpenGL widget becomes valid only once it has been shown and its context exists;
    // grabFramebuffer needs that.
    ASSERT_TRUE(waitFor([&] { return surface.isValid(); }));
    // The GUI thread is busy while another thread delivers 200 frames.
    std::thread engine([&] {
        std::vector<unsigned char> frame(64 * 48 * 4);
        for (int i = 0; i < 200; ++i) {
            // Every byte of a frame holds its number, so the colour on screen tells which frame
            // was drawn, whatever the channel order. The stride of 256 is 64 pixels of 4 bytes.
            std::fill(frame.begin(), frame.end(), static_cast<unsigned char>(i));
            surface.showImage(frame.data(), 64, 48, 256);
        }
    });
    // Joining blocks the GUI thread, so nothing can be painted between deliveries: of 200 frames
    // 199 are replaced and one is left to draw. It also means showImage must not wait for the GUI
    // thread, or this would never return.
    engine.join();
    EXPECT_EQ(surface.framesReplaced(), 199);
    ASSERT_TRUE(waitFor([&] { return surface.framesShown() == 1; }));
    EXPECT_EQ(surface.pictureSize(), QSize(64, 48));
    const QImage shown = surface.grabFramebuffer();
    EXPECT_EQ(qGreen(shown.pixel(32, 24)), 199) << "the last frame is drawn";

    // A null picture is counted as a shown frame too, which is how the wait below notices the
    // clearing.
    surface.showImage(nullptr, 0, 0, 0);
    ASSERT_TRUE(waitFor([&] { return surface.framesShown() == 2; }));
    EXPECT_TRUE(surface.pictureSize().isEmpty());
    EXPECT_EQ(qGreen(surface.grabFramebuffer().pixel(32, 24)), 0) << "cleared to black";
}

TEST(VideoPlayerWindow, FitsThePictureDeliveredNotTheStoredFrame)
{
    // 352 x 288 stored, shown at 16:9.
    const QString clip =
        generatedClip(QStringLiteral("anamorphic.mp4"),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc2=size=352x288:rate=25:duration=3,setsar=16/11"),
                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
    QVideoPlayerWidget* player = quietPlayer();
    player->PlayVideoFile(clip, false);
    player->show();
    EXPECT_EQ(player->windowTitle(), QStringLiteral("anamorphic.mp4"));
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    QVideoShowWidget* surface = player->holder()->surface();
    // The state is Playing before the first picture has arrived, so its size has to be awaited.
    ASSERT_TRUE(waitFor([&] { return !surface->pictureSize().isEmpty(); }));
    // Pixels 16/11 as wide as they are high: 352 * 16 / 11 is 512, and 512 x 288 is 16:9.
    EXPECT_EQ(surface->pictureSize(), QSize(512, 288));
    const QSize fitted = player->holder()->fittedSize();
    // The fitted size is in whole pixels, so the ratio can only be near.
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 16.0 / 9.0, 0.02);

    // Pause and play from the bar; a click on the picture pauses too.
    click(player->controls()->pauseButton());
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Paused);
    click(player->controls()->playButton());
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    QTest::mouseClick(player, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Paused);
    EXPECT_TRUE(player->controls()->playButton()->isVisible());

    // Full screen follows the window's own state, and back.
    player->controls()->playButton()->click();
    // The window system may change the state later, hence the waits. isVisibleTo asks whether the
    // button would show within its bar, so it holds even while the bar itself is hidden.
    click(player->controls()->fullScreenButton());
    ASSERT_TRUE(waitFor([&] { return player->isFullScreen(); }));
    EXPECT_TRUE(player->controls()->normalScreenButton()->isVisibleTo(player->controls()));
    QTest::keyClick(player, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !player->isFullScreen(); }));
    EXPECT_TRUE(player->controls()->isVisible());
    EXPECT_TRUE(player->controls()->fullScreenButton()->isVisibleTo(player->controls()));

    player->close();
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Stopped);
}

TEST(VideoPlayerWindow, PausedSoundAloneResumesWithThePlayButton)
{
    const QString song = generatedClip(QStringLiteral("song.m4a"),
                                       {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                        QStringLiteral("-i"), QStringLiteral("sine=d=3")});
    QVideoPlayerWidget* player = quietPlayer();
    player->PlayVideoFile(song, false);
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    // With sound alone there is no picture, so the picture area stays hidden while the state and
    // buttons work as for video.
    EXPECT_FALSE(player->holder()->isVisible());
    click(player->controls()->pauseButton());
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Paused);
    click(player->controls()->playButton());
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    EXPECT_TRUE(player->controls()->pauseButton()->isVisibleTo(player->controls()));
    player->close();
}

TEST(VideoPlayerWindow, ATrimmedPreviewPlaysOnlyTheKeptPart)
{
    const QString clip = testClip(QStringLiteral("trimmed.mp4"), 160, 120, 4.0);
    QVideoPlayerWidget* player = quietPlayer();
    TrimSettings trim;
    // Start and end as fractions of the file: of four seconds, the part from second 1 to second 2,
    // which is the 1000000 microseconds kept.
    trim.sections.push_back({0.25, 0.5});
    player->InitEditSetting(clip, CropSettings{}, WatermarkTextSettings{}, WatermarkImageSettings{},
                            SubtitleSettings{}, SubtitleValueInfo{}, trim);
    EXPECT_TRUE(player->trim().isOn());
    EXPECT_EQ(player->trim().keptTotal(), 1000000);
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(player->engine()) >= 1000000; }));
    // Play time counts in the file's own time, not from the start of the kept part. The limits
    // here and at the end are loose, since playback runs on between two looks at it.
    EXPECT_LT(Player_GetPlayTime(player->engine()), 1600000) << "begins at the kept part";
    ASSERT_TRUE(waitFor([&] { return player->playState() == QVideoPlayerWidget::Finished; }));
    EXPECT_LT(Player_GetPlayTime(player->engine()), 2700000) << "ends after it";

    // A plain open afterwards plays the whole file.
    player->PlayVideoFile(clip, false);
    EXPECT_FALSE(player->trim().isOn());
    player->close();
}

// Pixels of the player's picture that are near white: the subtitle lines drawn on a
// grey clip.
int whitePixels(QVideoPlayerWidget* player)
{
    // Read from the surface itself. The clip's grey is 0x60, or 96, well below the limit of 180,
    // so the background does not count.
    const QImage shown = player->holder()->surface()->grabFramebuffer();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) > 180)
                ++n;
    return n;
}

// Waits until a few frames of the item just opened have been drawn.
void waitForNewFrames(QVideoPlayerWidget* player)
{
    // Counted relative to now because the surface goes on counting from one file to the next; five
    // more frames get past a picture left from the item before.
    const int before = player->holder()->surface()->framesShown();
    ASSERT_TRUE(waitFor([&] { return player->holder()->surface()->framesShown() >= before + 5; }));
}

TEST(VideoPlayerWindow, ALaterOpenWithoutAChoicePlaysTheDefaultStreamsInTheDefaultStyle)
{
    const QString own = QDir(scratchFolder()).filePath(QStringLiteral("own.srt"));
    const QString extra = QDir(scratchFolder()).filePath(QStringLiteral("extra.srt"));
    // The second line is longer on purpose: more white pixels tell it from the clip's own track.
    // Both last 30 seconds, beyond the clip's 8, so a line is there whenever the picture is
    // grabbed.
    for (const auto& [path, line] :
         {std::pair{own, "OWN TRACK LINE"}, std::pair{extra, "WIDE WHITE SUBTITLE LINE"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("1\n00:00:00,000 --> 00:00:30,000\n") + line + "\n");
    }
    // Grey, with a subtitle track of its own.
    const QString grey =
        generatedClip(QStringLiteral("grey_subtitled.mkv"),
                      {"-f", "lavfi", "-i", "color=c=0x606060:s=640x480:r=25:d=8", "-i", own,
                       "-map", "0", "-map", "1", "-c:v", "libx264", "-c:s", "srt"});
    QVideoPlayerWidget* player = quietPlayer();
    player->show();
    SubtitleValueInfo ownTrack;
    ownTrack.subtitle_count = 1;
    ownTrack.subtitle_index = 1;

    // The clip's own track in the default style, for reference.
    player->SetSubtitleAndAudio(ownTrack);
    player->PlayVideoFile(grey, false);
    waitForNewFrames(player);
    // The count depends on the font, so later pictures are compared with this one and not with a
    // fixed number. It must be well above zero, or those comparisons would prove nothing.
    const int reference = whitePixels(player);
    ASSERT_GT(reference, 100);

    // A Convert row's preview with a subtitle file, then closed.
    SubtitleValueInfo file = ownTrack;
    // With one track in the clip, index 1 picked that track; index 3 together with a path picks
    // the file.
    file.subtitle_index = 3;
    file.subtitle_path = extra;
    player->InitEditSetting(grey, CropSettings{}, WatermarkTextSettings{}, WatermarkImageSettings{},
                            SubtitleSettings{}, file, TrimSettings{});
    waitForNewFrames(player);
    ASSERT_GT(whitePixels(player), reference) << "the file's longer line";
    player->close();

    // Played from another page: none of the row's subtitles.
    player->PlayVideoFile(grey, false);
    player->show();
    waitForNewFrames(player);
    // The clip still has its own track, but with nothing chosen no line is drawn at all.
    EXPECT_LT(whitePixels(player), 5) << "the file's subtitle lines stayed on";

    // A preview in a tiny style; then the clip's own track, chosen with no edits, is
    // drawn in the default style.
    SubtitleSettings tiny;
    tiny.font_size = 1;
    player->InitEditSetting(grey, CropSettings{}, WatermarkTextSettings{}, WatermarkImageSettings{},
                            tiny, ownTrack, TrimSettings{});
    waitForNewFrames(player);
    player->SetSubtitleAndAudio(ownTrack);
    player->PlayVideoFile(grey, false);
    waitForNewFrames(player);
    EXPECT_NEAR(whitePixels(player), reference, reference * 0.3) << "the tiny style stayed on";
    player->close();
}

TEST(VideoPlayerWindow, ATrimmedPreviewsTotalIsTheKeptTimeRounded)
{
    const QString clip = testClip(QStringLiteral("kept.mp4"), 160, 120, 6.0);
    QVideoPlayerWidget* player = quietPlayer();
    // Opened once untrimmed just to learn the duration the engine reports, from which the
    // fractions are worked out.
    player->PlayVideoFile(clip, false);
    const double duration = double(Player_GetDuration(player->engine()));
    // Above five seconds the kept part ends before 0.1 + 3 / 5 = 0.7 of the file, so it is not cut
    // short by the end.
    ASSERT_GT(duration, 5e6);
    // Three seconds as the trim slider's fractions give them: a hair short.
    TrimSettings trim;
    // On six seconds, 1e-9 is 0.006 microseconds, enough to put the kept time just under 3000000.
    // Cut to whole seconds it would read 00:02, so the label has to round.
    trim.sections.push_back({0.1, 0.1 + 3e6 / duration - 1e-9});
    player->InitEditSetting(clip, CropSettings{}, WatermarkTextSettings{}, WatermarkImageSettings{},
                            SubtitleSettings{}, SubtitleValueInfo{}, trim);
    player->show();
    ASSERT_LT(player->trim().keptTotal(), 3000000);
    QLabel* time = player->controls()->timeLabel();
    ASSERT_TRUE(waitFor([&] {
        // Thirteen characters is the form "00:00 / 00:03"; the wait also passes over a total that
        // is still zero.
        return time->isVisible() && time->text().size() == 13 &&
               !time->text().endsWith(QStringLiteral("/ 00:00"));
    })) << time->text().toStdString();
    EXPECT_TRUE(time->text().endsWith(QStringLiteral(" / 00:03"))) << time->text().toStdString();
    player->close();
}

TEST(VideoPlayerWindow, AFileThatDoesNotOpenLeavesTheStoppedState)
{
    QVideoPlayerWidget* player = quietPlayer();
    player->PlayVideoFile(QStringLiteral("/nowhere/missing.mp4"), false);
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Stopped);
    EXPECT_FALSE(player->holder()->isVisible());
    // The same player must open the next file normally after the failure.
    player->PlayVideoFile(testClip(QStringLiteral("next.mp4")), false);
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    player->close();
}

} // namespace
