// Transfers that break: a device unplugged in the middle, a full disk, and the memory
// that a large transfer takes. Also two devices side by side.

#include "device_fixture.h"

#include "support/file_size_limit.h"

#include <filesystem>

namespace ombrix::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = 1024 * 1024;

// Each test begins with one device plugged in and its event already seen. The folder `out` starts
// empty, so whatever is found there later came from the copy under test.
class Faults : public DeviceTest
{
protected:
    void SetUp() override
    {
        startSimulator();
        phone = addDevice();
        listener = std::make_unique<RecordingListener>();
        // A fatal failure here keeps the test body from running, so the tests can rely on the
        // library knowing the device.
        ASSERT_TRUE(listener->waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(phone))));
        media = m_simulator->mediaFolder(phone);
        documents = m_simulator->documentsFolder(phone, devicesim::moviePlayerApp().bundleId);
        out = m_folder + "/out";
        fs::create_directories(out);
    }

    int phone = 0;
    std::unique_ptr<RecordingListener> listener;
    std::string media, documents, out;
};

TEST_F(Faults, UnpluggedInTheMiddleOfACopyFromTheDevice)
{
    writePattern(media + "/DCIM/100APPLE/IMG_0001.MOV", 8 * kMiB, 31);
    IFileManager* files = manager(phone)->GetFileManager();
    // Taken while the device is still plugged in, because its removal is reported under this id.
    const int id = int(m_simulator->deviceId(phone));
    // 3 MiB is less than the file's 8 MiB, so the device goes while data is still to come.
    m_simulator->unplugAfter(phone, 3 * kMiB);

    std::string saved;
    ZeloStatus status =
        files->CopyToComputer("Media/DCIM/100APPLE/IMG_0001.MOV", out, "IMG_0001.MOV", saved);
    EXPECT_EQ(status.error, ZeloError::NotConnected) << status.text;
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(folderNames(out).empty()) << "a partial copy was left";
    EXPECT_TRUE(listener->waitForEvent(kZeloDeviceRemoved, id));
}

TEST_F(Faults, UnpluggedInTheMiddleOfAnImport)
{
    writePattern(m_folder + "/movie.mp4", 8 * kMiB, 32);
    IMediaManager* mediaManager = manager(phone)->GetMediaManager();
    m_simulator->unplugAfter(phone, 3 * kMiB);

    ZeloStatus status = mediaManager->ImportFiles({m_folder + "/movie.mp4"}, {});
    EXPECT_EQ(status.error, ZeloError::NotConnected) << status.text;
    // Hidden names are accepted here: once the device is gone, the library can no longer reach it
    // to delete a partial file. What must not appear is a name without a leading dot, which would
    // look like a finished movie.
    for (const std::string& name : folderNames(documents))
        EXPECT_EQ(name[0], '.') << "a partial import is visible as " << name;

    // Plugged in again, the next import sweeps away what the broken one left.
    m_simulator->plug(phone);
    ASSERT_TRUE(listener->waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(phone))));
    status = manager(phone)->GetMediaManager()->ImportFiles({m_folder + "/movie.mp4"}, {});
    ASSERT_TRUE(status.ok()) << status.text;
    // folderNames includes hidden entries, so this exact match also shows that no dotted leftover
    // remains.
    EXPECT_EQ(folderNames(documents), std::vector<std::string>{"movie.mp4"});
    EXPECT_EQ(readFile(documents + "/movie.mp4"), readFile(m_folder + "/movie.mp4"));
}

TEST_F(Faults, AFullDiskFailsTheCopyAndLeavesNothing)
{
    writePattern(media + "/DCIM/clip.mov", 4 * kMiB, 33);
    writePattern(m_folder + "/clip.mp4", 4 * kMiB, 34);
    // Created after both 4 MiB patterns are written, since a limit of 1 MiB would cut those short
    // as well.
    FileSizeLimit limit(1 * kMiB);

    std::string saved;
    ZeloStatus status = manager(phone)->GetFileManager()->CopyToComputer("Media/DCIM/clip.mov", out,
                                                                         "clip.mov", saved);
    EXPECT_EQ(status.error, ZeloError::LocalWriteFailed) << status.text;
    EXPECT_NE(status.text.find("full"), std::string::npos) << status.text;
    EXPECT_TRUE(folderNames(out).empty());

    // The device's disk is this one too, so now the device is full.
    status = manager(phone)->GetMediaManager()->ImportFiles({m_folder + "/clip.mp4"}, {});
    EXPECT_EQ(status.error, ZeloError::DeviceFull) << status.text;
    // Stricter than after an unplugged import: the device is still connected, so not even a hidden
    // partial file may stay.
    EXPECT_TRUE(folderNames(documents).empty());
}

// The value is a high-water mark that never falls, so the difference between two calls shows only
// growth beyond the earlier peak. Linux reports it in KiB.
long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(Faults, MemoryDoesNotGrowWithTheFileSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    const std::uint64_t size = 192 * kMiB;
    writePattern(media + "/DCIM/long.mov", size, 35);
    writePattern(m_folder + "/long.mp4", size, 36);
    // Taken after the patterns are written, so that memory used for writing them is already part
    // of the baseline.
    const long before = peakResidentKiB();

    std::string saved;
    ZeloStatus status = manager(phone)->GetFileManager()->CopyToComputer("Media/DCIM/long.mov", out,
                                                                         "long.mov", saved);
    ASSERT_TRUE(status.ok()) << status.text;
    status = manager(phone)->GetMediaManager()->ImportFiles({m_folder + "/long.mp4"}, {});
    ASSERT_TRUE(status.ok()) << status.text;

    // Must be read before the readFile calls below, which load whole 192 MiB files and would raise
    // the peak themselves. The bound of 32 * 1024 KiB is 32 MiB, a sixth of the file, so a
    // transfer that held the entire file in memory would exceed it.
    const long grown = peakResidentKiB() - before;
    EXPECT_LT(grown, 32 * 1024) << "peak memory grew by " << grown << " KiB for " << size
                                << " bytes each way";
    EXPECT_EQ(fs::file_size(saved), size);
    EXPECT_EQ(fs::file_size(documents + "/long.mp4"), size);
    // Compared inside EXPECT_TRUE so that a mismatch does not put two 192 MiB strings into the
    // failure message.
    EXPECT_TRUE(readFile(saved) == readFile(media + "/DCIM/long.mov"));
}

TEST_F(Faults, TwoDevicesEachGetTheirOwnFiles)
{
    int second = addDevice("Second", true, "iPad");
    ASSERT_TRUE(listener->waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(second))));
    const std::string secondMedia = m_simulator->mediaFolder(second);
    const std::string secondDocs =
        m_simulator->documentsFolder(second, devicesim::moviePlayerApp().bundleId);
    // Same path, name and size on both devices; only the seeds differ, so the content alone tells
    // which device a copy came from.
    writePattern(media + "/DCIM/same.mov", 100000, 41);
    writePattern(secondMedia + "/DCIM/same.mov", 100000, 42);
    writePattern(m_folder + "/to-first.mp4", 50000, 43);
    writePattern(m_folder + "/to-second.mp4", 60000, 44);

    std::string fromFirst, fromSecond;
    ASSERT_TRUE(manager(phone)
                    ->GetFileManager()
                    ->CopyToComputer("Media/DCIM/same.mov", out, "same.mov", fromFirst)
                    .ok());
    ASSERT_TRUE(manager(second)
                    ->GetFileManager()
                    ->CopyToComputer("Media/DCIM/same.mov", out, "same.mov", fromSecond)
                    .ok());
    // Checked after both copies are done: had the second one overwritten the first in `out`, this
    // comparison would fail.
    EXPECT_EQ(readFile(fromFirst), readFile(media + "/DCIM/same.mov"));
    EXPECT_EQ(readFile(fromSecond), readFile(secondMedia + "/DCIM/same.mov"));
    EXPECT_NE(fromFirst, fromSecond);

    ASSERT_TRUE(
        manager(phone)->GetMediaManager()->ImportFiles({m_folder + "/to-first.mp4"}, {}).ok());
    ASSERT_TRUE(
        manager(second)->GetMediaManager()->ImportFiles({m_folder + "/to-second.mp4"}, {}).ok());
    // Whole listings are compared, so a file that also landed on the other device would be
    // noticed.
    EXPECT_EQ(folderNames(documents), std::vector<std::string>{"to-first.mp4"});
    EXPECT_EQ(folderNames(secondDocs), std::vector<std::string>{"to-second.mp4"});
    EXPECT_EQ(readFile(secondDocs + "/to-second.mp4"), readFile(m_folder + "/to-second.mp4"));
}

} // namespace
} // namespace ombrix::test
