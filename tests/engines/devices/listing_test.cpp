// The media list: the videos of the media folder, the camera's among them, and of the
// documents of the app that takes videos, with their device paths and 64-bit sizes.

#include "device_fixture.h"

#include <filesystem>
#include <map>

namespace ombrix::test {
namespace {

using Listing = DeviceTest;

TEST_F(Listing, ListsVideosOfTheMediaFolderAndTheSharingApp)
{
    startSimulator();
    int phone = addDevice();
    const std::string media = m_simulator->mediaFolder(phone);
    const std::string docs =
        m_simulator->documentsFolder(phone, devicesim::moviePlayerApp().bundleId);
    writePattern(media + "/DCIM/100APPLE/IMG_0001.MOV", 1000, 1);
    writePattern(media + "/DCIM/100APPLE/IMG_0002.JPG", 10, 2);
    writePattern(media + "/DCIM/101APPLE/IMG_0101.mp4", 2000, 3);
    writePattern(media + "/Downloads/talk.m4v", 3000, 4);
    writePattern(media + "/Downloads/notes.txt", 5, 5);
    writePattern(docs + "/film.mkv", 4000, 6);
    writePattern(docs + "/Inbox/shared.mov", 5000, 7);
    // A video of 5 GiB, sparse on disk: its size does not fit 32 bits.
    std::filesystem::create_directories(media + "/Movies");
    std::filesystem::resize_file(
        [&] {
            writePattern(media + "/Movies/long.mov", 0, 0);
            return media + "/Movies/long.mov";
        }(),
        5ull << 30);
    // A link back to the top is not followed, so the walk ends.
    std::filesystem::create_directory_symlink(media, media + "/DCIM/loop");
    // The private app's documents are not shared, so not listed.
    writePattern(m_simulator->documentsFolder(phone, devicesim::privateApp().bundleId) +
                     "/secret.mov",
                 10, 8);

    std::vector<MediaGroup> groups = {MediaGroup{"stale", {}}};
    ZeloStatus status = manager(phone)->GetMediaManager()->GetMediaList(groups);
    ASSERT_TRUE(status.ok()) << status.text;

    std::map<std::string, std::pair<std::string, std::uint64_t>> items; // path -> name, size
    std::vector<std::string> titles;
    for (const MediaGroup& group : groups) {
        titles.push_back(group.title);
        for (const MediaItem& item : group.items) {
            EXPECT_EQ(item.kind, kMediaKindVideo);
            EXPECT_TRUE(items.emplace(item.path, std::make_pair(item.name, item.size)).second)
                << item.path << " listed twice";
        }
    }
    std::map<std::string, std::pair<std::string, std::uint64_t>> expected = {
        {"Media:DCIM:100APPLE:IMG_0001.MOV", {"IMG_0001.MOV", 1000}},
        {"Media:DCIM:101APPLE:IMG_0101.mp4", {"IMG_0101.mp4", 2000}},
        {"Media:Downloads:talk.m4v", {"talk.m4v", 3000}},
        {"Media:Movies:long.mov", {"long.mov", 5ull << 30}},
        {"@org.example.movieplayer:Documents:film.mkv", {"film.mkv", 4000}},
        {"@org.example.movieplayer:Documents:Inbox:shared.mov", {"shared.mov", 5000}},
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(titles, (std::vector<std::string>{"Camera", "Downloads", "Movies", "Movie Player"}));
}

TEST_F(Listing, AnEmptyDeviceListsNothingAndAGoneOneFails)
{
    startSimulator();
    int phone = addDevice("Empty", false);
    std::vector<MediaGroup> groups;
    ZeloStatus status = manager(phone)->GetMediaManager()->GetMediaList(groups);
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_TRUE(groups.empty());

    IMediaManager* media = manager(phone)->GetMediaManager();
    m_simulator->unplug(phone);
    status = media->GetMediaList(groups);
    EXPECT_EQ(status.error, ZeloError::NotConnected);
    EXPECT_TRUE(groups.empty());
}

} // namespace
} // namespace ombrix::test
