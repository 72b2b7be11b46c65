// What the page makes of the device library's lists, and the way a transfer picks its device.

#include "transfer/device_records.h"

#include <zelomanager.h>

#include <gtest/gtest.h>

TEST(DeviceRecords, VideosOfEveryGroupWithNamesAndPathsForTheComputer)
{
    std::vector<MediaGroup> groups(2);
    groups[0].items = {
        {"clip", "a:b:clip.mov", kMediaKindVideo, 10},
        {"song.m4a", "Media:Music:song.m4a", 1, 20},
        {"Holiday.MP4", "Media:DCIM:100APPLE:IMG_0002.mov", kMediaKindVideo, 5'000'000'000ULL},
    };
    groups[1].items = {{"noext", "@org.example.player:Documents:noext", kMediaKindVideo, 3}};

    const QList<QDeviceMediaInfo> videos = deviceVideos(groups);
    ASSERT_EQ(videos.size(), 3);
    EXPECT_EQ(videos[0].name, QStringLiteral("clip.mov"));
    EXPECT_EQ(videos[0].path, QStringLiteral("a/b/clip.mov"));
    EXPECT_EQ(videos[0].extension, QStringLiteral("mov"));
    // A name with a "." stays as it is; sizes past 4 GiB survive.
    EXPECT_EQ(videos[1].name, QStringLiteral("Holiday.MP4"));
    EXPECT_EQ(videos[1].size, 5'000'000'000ULL);
    // A path without an extension gives none, and the name stays bare.
    EXPECT_EQ(videos[2].name, QStringLiteral("noext"));
    EXPECT_TRUE(videos[2].extension.isEmpty());
    EXPECT_EQ(videos[2].path, QStringLiteral("@org.example.player/Documents/noext"));
}

TEST(DeviceRecords, RouteByTheNumberOfListedDevices)
{
    EXPECT_EQ(deviceRoute(-1), DeviceRoute::NoDevice);
    EXPECT_EQ(deviceRoute(0), DeviceRoute::NoDevice);
    EXPECT_EQ(deviceRoute(1), DeviceRoute::OnlyDevice);
    EXPECT_EQ(deviceRoute(2), DeviceRoute::AskUser);
}
