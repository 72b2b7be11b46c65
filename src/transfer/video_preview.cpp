/*
 * Sends a file path and its title either to a replacement function, if one is set, or to the
 * shared player window.
 */
#include "transfer/video_preview.h"

#include "playback/video/video_player_widget.h"

namespace {

// A function-local static starts empty, and an empty function tests false, which selects the usual
// player.
std::function<void(const QString&, const QString&)>& replacement()
{
    static std::function<void(const QString&, const QString&)> player;
    return player;
}

} // namespace

void playTransferVideo(const QString& path)
{
    const QString title = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (replacement()) {
        replacement()(path, title);
        return;
    }
    QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
    player->PlayVideoFile(path, false);
    player->SetVideoTitle(title);
    player->show();
}

void setTransferVideoPlayer(std::function<void(const QString&, const QString&)> player)
{
    replacement() = std::move(player);
}
