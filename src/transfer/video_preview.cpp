#include "transfer/video_preview.h"

#include "foundation/desktop/desktop_opener.h"

#include <QUrl>

namespace {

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
    // The desktop's own player, until the application's player window is there.
    desktop::openAddress(QUrl::fromLocalFile(path));
}

void setTransferVideoPlayer(std::function<void(const QString&, const QString&)> player)
{
    replacement() = std::move(player);
}
