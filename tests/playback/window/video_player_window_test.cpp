#include "playback/surface/video_show_widget.h"
#include "playback/video/play_media_widget.h"
#include "playback/video/player_btn_widget.h"
#include "playback/video/video_player_widget.h"

#include "foundation/widgets/image_button.h"
#include "support/media_fixtures.h"
#include "support/wait.h"

#include <strovex.h>

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

using namespace ombrix::test;

QVideoPlayerWidget* quietPlayer()
{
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
    ASSERT_TRUE(waitFor([&] { return surface.isValid(); }));
    // The GUI thread is busy while another thread delivers 200 frames.
    std::thread engine([&] {
        std::vector<unsigned char> frame(64 * 48 * 4);
        for (int i = 0; i < 200; ++i) {
            std::fill(frame.begin(), frame.end(), static_cast<unsigned char>(i));
            surface.showImage(frame.data(), 64, 48, 256);
        }
    });
    engine.join();
    EXPECT_EQ(surface.framesReplaced(), 199);
    ASSERT_TRUE(waitFor([&] { return surface.framesShown() == 1; }));
    EXPECT_EQ(surface.pictureSize(), QSize(64, 48));
    const QImage shown = surface.grabFramebuffer();
    EXPECT_EQ(qGreen(shown.pixel(32, 24)), 199) << "the last frame is drawn";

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
    ASSERT_TRUE(waitFor([&] { return !surface->pictureSize().isEmpty(); }));
    EXPECT_EQ(surface->pictureSize(), QSize(512, 288));
    const QSize fitted = player->holder()->fittedSize();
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
    trim.sections.push_back({0.25, 0.5});
    player->InitEditSetting(clip, CropSettings{}, WatermarkTextSettings{}, WatermarkImageSettings{},
                            SubtitleSettings{}, SubtitleValueInfo{}, trim);
    EXPECT_TRUE(player->trim().isOn());
    EXPECT_EQ(player->trim().keptTotal(), 1000000);
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(player->engine()) >= 1000000; }));
    EXPECT_LT(Player_GetPlayTime(player->engine()), 1600000) << "begins at the kept part";
    ASSERT_TRUE(waitFor([&] { return player->playState() == QVideoPlayerWidget::Finished; }));
    EXPECT_LT(Player_GetPlayTime(player->engine()), 2700000) << "ends after it";

    // A plain open afterwards plays the whole file.
    player->PlayVideoFile(clip, false);
    EXPECT_FALSE(player->trim().isOn());
    player->close();
}

TEST(VideoPlayerWindow, AFileThatDoesNotOpenLeavesTheStoppedState)
{
    QVideoPlayerWidget* player = quietPlayer();
    player->PlayVideoFile(QStringLiteral("/nowhere/missing.mp4"), false);
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Stopped);
    EXPECT_FALSE(player->holder()->isVisible());
    player->PlayVideoFile(testClip(QStringLiteral("next.mp4")), false);
    EXPECT_EQ(player->playState(), QVideoPlayerWidget::Playing);
    player->close();
}

} // namespace
