// Copies from the device to the computer and from the computer to the device: byte
// for byte, under a free name, never outside the folder, and never half.

#include "device_fixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace ombrix::test {
namespace {

namespace fs = std::filesystem;

// Puts a simulated phone behind the real manager. Its media and documents folders are ordinary
// folders on this computer, so a test can place files "on the device" and read them back without
// the code under test. Copies to the computer land in out, imports in documents.
class Copying : public DeviceTest
{
protected:
    void SetUp() override
    {
        // The simulator has to run before a device can be added, and the two folders are asked for
        // by the device's number.
        startSimulator();
        phone = addDevice();
        media = m_simulator->mediaFolder(phone);
        documents = m_simulator->documentsFolder(phone, devicesim::moviePlayerApp().bundleId);
        out = m_folder + "/out";
        fs::create_directories(out);
    }

    // Copies into out under the wanted name; the path really used comes back in saved and may
    // differ from that name. The progress callback is optional.
    ZeloStatus copy(const std::string& devicePath, const std::string& name, std::string& saved,
                    const ZeloProgress& progress = {})
    {
        return manager(phone)->GetFileManager()->CopyToComputer(devicePath, out, name, saved,
                                                                progress);
    }

    ZeloStatus import(const std::vector<std::string>& paths, const ZeloProgress& progress = {})
    {
        return manager(phone)->GetMediaManager()->ImportFiles(paths, progress);
    }

    int phone = 0;
    std::string media, documents, out;
};

TEST_F(Copying, FromTheDeviceByteForByteUnderAFreeName)
{
    // 3145745 bytes is an odd number, so the file can't divide evenly into blocks of any power of
    // two, and a copy that mishandles the short last block would show.
    writePattern(media + "/DCIM/100APPLE/IMG_0001.MOV", 3 * 1024 * 1024 + 17, 11);
    const std::string original = readFile(media + "/DCIM/100APPLE/IMG_0001.MOV");
    // Occupies the wanted name, so the copy has to move to IMG_0001(1).MOV, with the number in
    // front of the extension.
    writePattern(out + "/IMG_0001.MOV", 5, 12);
    const std::string taken = readFile(out + "/IMG_0001.MOV");

    std::uint64_t lastDone = 0, lastTotal = 0;
    std::string saved;
    ZeloStatus status = copy("Media/DCIM/100APPLE/IMG_0001.MOV", "IMG_0001.MOV", saved,
                             [&](std::uint64_t done, std::uint64_t total) {
                                 // Equal reports in a row are allowed, falling ones are not.
                                 // Returning true lets the copy go on.
                                 EXPECT_GE(done, lastDone);
                                 lastDone = done;
                                 lastTotal = total;
                                 return true;
                             });
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(saved, out + "/IMG_0001(1).MOV");
    EXPECT_EQ(readFile(saved), original);
    EXPECT_EQ(readFile(out + "/IMG_0001.MOV"), taken) << "a taken name was overwritten";
    EXPECT_EQ(lastDone, original.size());
    EXPECT_EQ(lastTotal, original.size());
    // umask() can't be read without being set, so a value is put in and the old one restored at
    // once. With a mask of 022 the copy should have mode 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(fs::status(saved).permissions(), fs::perms(0666 & ~mask))
        << "the copy has the mode of any new file of the user's";

    // The path as the list gives it, with ":" between folders, works as well.
    ASSERT_TRUE(copy("Media:DCIM:100APPLE:IMG_0001.MOV", "IMG_0001.MOV", saved).ok());
    EXPECT_EQ(saved, out + "/IMG_0001(2).MOV");
    // The bracket sorts before the dot, which is why the numbered names come first.
    EXPECT_EQ(folderNames(out),
              (std::vector<std::string>{"IMG_0001(1).MOV", "IMG_0001(2).MOV", "IMG_0001.MOV"}));
}

TEST_F(Copying, ANameFromTheDeviceStaysInsideTheFolder)
{
    writePattern(documents + "/clip.mp4", 1000, 13);
    struct Case
    {
        const char* name;
        const char* saved;
    } cases[] = {
        {"../../escape.mp4", "escape.mp4"},
        {"/etc/passwd", "passwd"},
        {"..", "clip.mp4"},
        {"", "clip(1).mp4"},
        {"sub/dir/", "clip(2).mp4"},
    };
    for (const Case& c : cases) {
        std::string saved;
        // Files of an app are addressed by "@" and its bundle id, while the camera's files start
        // with "Media".
        ZeloStatus status = copy("@org.example.movieplayer/Documents/clip.mp4", c.name, saved);
        ASSERT_TRUE(status.ok()) << c.name << ": " << status.text;
        EXPECT_EQ(saved, out + "/" + c.saved) << c.name;
        EXPECT_EQ(readFile(saved), readFile(documents + "/clip.mp4"));
    }
    // Five copies must have left five files in out, so none was put elsewhere or written over
    // another.
    EXPECT_EQ(folderNames(out).size(), std::size(cases));
    EXPECT_FALSE(fs::exists(m_folder + "/escape.mp4"));
}

TEST_F(Copying, FailuresFromTheDeviceAreReportedAndLeaveNothing)
{
    writePattern(media + "/DCIM/a.mov", 100, 14);
    // A folder with the name of a film: it exists, yet counts as not found because it is no file.
    fs::create_directories(media + "/DCIM/folder.mov");
    struct Case
    {
        std::string devicePath, folder;
        ZeloError error;
    } cases[] = {
        {"Media/DCIM/missing.mov", out, ZeloError::NotFound},
        {"Media/DCIM/folder.mov", out, ZeloError::NotFound},
        {"Media/DCIM/a.mov", m_folder + "/no-such-folder", ZeloError::FolderMissing},
        {"Elsewhere/a.mov", out, ZeloError::InvalidArgument},
        {"Media/../Media/DCIM/a.mov", out, ZeloError::InvalidArgument},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so the check below shows that a failed copy clears the path and
        // doesn't leave an old one for the caller to trust.
        std::string saved = "unchanged";
        ZeloStatus status = manager(phone)->GetFileManager()->CopyToComputer(c.devicePath, c.folder,
                                                                             "a.mov", saved);
        EXPECT_EQ(status.error, c.error) << c.devicePath << ": " << status.text;
        EXPECT_FALSE(status.text.empty());
        EXPECT_TRUE(saved.empty());
    }
    EXPECT_TRUE(folderNames(out).empty());
    EXPECT_FALSE(fs::exists(m_folder + "/no-such-folder")) << "the folder was created";
}

TEST_F(Copying, ACancelledCopyLeavesNothing)
{
    writePattern(media + "/DCIM/big.mov", 4 * 1024 * 1024, 15);
    std::string saved;
    // The callback returns false once 1 MiB of the 4 MiB is reported, so the copy stops part of
    // the way through and its unfinished file has to be removed.
    ZeloStatus status = copy("Media/DCIM/big.mov", "big.mov", saved,
                             [](std::uint64_t done, std::uint64_t) { return done < 1024 * 1024; });
    EXPECT_EQ(status.error, ZeloError::Cancelled);
    EXPECT_TRUE(folderNames(out).empty());

    writePattern(m_folder + "/upload.mp4", 4 * 1024 * 1024, 16);
    // The same rule in the other direction: the unfinished file must be gone from the app's
    // documents on the device.
    status = import({m_folder + "/upload.mp4"},
                    [](std::uint64_t done, std::uint64_t) { return done < 1024 * 1024; });
    EXPECT_EQ(status.error, ZeloError::Cancelled);
    EXPECT_TRUE(folderNames(documents).empty());
}

TEST_F(Copying, ImportsIntoTheSharingAppByteForByteUnderAFreeName)
{
    writePattern(m_folder + "/holiday.mp4", 2 * 1024 * 1024 + 5, 21);
    writePattern(m_folder + "/second.mov", 12345, 22);
    // The first import finds its name taken on the device and must become holiday(1).mp4, while
    // the second keeps its own.
    writePattern(documents + "/holiday.mp4", 9, 23);
    const std::string taken = readFile(documents + "/holiday.mp4");

    ZeloStatus status = import({m_folder + "/holiday.mp4", m_folder + "/second.mov"});
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(folderNames(documents),
              (std::vector<std::string>{"holiday(1).mp4", "holiday.mp4", "second.mov"}));
    EXPECT_EQ(readFile(documents + "/holiday(1).mp4"), readFile(m_folder + "/holiday.mp4"));
    EXPECT_EQ(readFile(documents + "/second.mov"), readFile(m_folder + "/second.mov"));
    EXPECT_EQ(readFile(documents + "/holiday.mp4"), taken);

    // What was imported is listed, and copies back the same.
    std::vector<MediaGroup> groups;
    ASSERT_TRUE(manager(phone)->GetMediaManager()->GetMediaList(groups).ok());
    ASSERT_EQ(groups.size(), 1u);
    // The file that was there before is listed together with the two imported ones.
    ASSERT_EQ(groups[0].items.size(), 3u);
    std::string saved;
    // The first item is expected to be holiday(1).mp4, so its contents are compared with the
    // holiday.mp4 that was imported. Path and name go from the list into the copy unchanged, which
    // shows that the listed form is accepted as it stands.
    ASSERT_TRUE(copy(groups[0].items[0].path, groups[0].items[0].name, saved).ok());
    EXPECT_EQ(readFile(saved), readFile(m_folder + "/holiday.mp4"));
}

TEST_F(Copying, ImportFailuresAreReportedWithATextAndLeaveNothing)
{
    // A second device without the sharing app; the phone from SetUp has it and serves the cases
    // below.
    int bare = addDevice("No player", false);
    writePattern(m_folder + "/clip.mp4", 1000, 24);
    ZeloStatus status = manager(bare)->GetMediaManager()->ImportFiles({m_folder + "/clip.mp4"}, {});
    EXPECT_EQ(status.error, ZeloError::NoSharingApp);
    EXPECT_NE(status.text.find("app"), std::string::npos) << status.text;

    struct Case
    {
        std::vector<std::string> paths;
        ZeloError error;
    } cases[] = {
        {{m_folder + "/missing.mp4"}, ZeloError::SourceUnreadable},
        {{m_folder}, ZeloError::SourceUnreadable},
        {{m_folder + "/clip.mp4", m_folder + "/missing.mp4"}, ZeloError::SourceUnreadable},
        {{}, ZeloError::InvalidArgument},
    };
    for (const Case& c : cases) {
        status = import(c.paths);
        EXPECT_EQ(status.error, c.error) << status.text;
        EXPECT_FALSE(status.text.empty());
    }
    EXPECT_TRUE(folderNames(documents).empty());
}

} // namespace
} // namespace ombrix::test
