#include "transfer/device_records.h"

#include <zelomanager.h>

QList<QDeviceMediaInfo> deviceVideos(const std::vector<MediaGroup>& groups)
{
    QList<QDeviceMediaInfo> videos;
    for (const MediaGroup& group : groups) {
        for (const MediaItem& item : group.items) {
            if (item.kind != kMediaKindVideo)
                continue;
            QDeviceMediaInfo video;
            video.path =
                QString::fromStdString(item.path).replace(QLatin1Char(':'), QLatin1Char('/'));
            const int dot = video.path.lastIndexOf(QLatin1Char('.'));
            const int slash = video.path.lastIndexOf(QLatin1Char('/'));
            if (dot > slash)
                video.extension = video.path.mid(dot + 1);
            video.name = QString::fromStdString(item.name);
            if (!video.name.contains(QLatin1Char('.')) && !video.extension.isEmpty())
                video.name += QLatin1Char('.') + video.extension;
            video.size = item.size;
            videos.append(video);
        }
    }
    return videos;
}

DeviceRoute deviceRoute(int listedDevices)
{
    if (listedDevices <= 0)
        return DeviceRoute::NoDevice;
    return listedDevices > 1 ? DeviceRoute::AskUser : DeviceRoute::OnlyDevice;
}
