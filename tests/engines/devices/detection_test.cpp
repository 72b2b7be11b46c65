// Devices coming and going, with and without a daemon, and what the library reads of
// each: the listener's events, Wi-Fi, the name and the kind.

#include "device_fixture.h"

#include "support/wait.h"

#include <chrono>
#include <thread>

namespace ombrix::test {
namespace {

using Detection = DeviceTest;

TEST_F(Detection, ReportsDevicesComingAndGoingWithNameAndKind)
{
    startSimulator();
    int phone = addDevice("Ada's iPhone", true, "iPhone");
    RecordingListener listener;
    const int firstId = int(m_simulator->deviceId(phone));
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, firstId));
    EXPECT_FALSE(IsWiFiConnect(firstId));

    DeviceInfo info;
    ZeloStatus status = manager(phone)->GetDeviceInfo(info);
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(info.name, "Ada's iPhone");
    EXPECT_EQ(info.kind, "iPhone");
    EXPECT_EQ(info.udid, m_simulator->udid(phone));
    const std::string phoneUdid = info.udid;

    int tablet = addDevice("Grace's iPad", false, "iPad");
    const int tabletId = int(m_simulator->deviceId(tablet));
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, tabletId));
    ASSERT_TRUE(manager(tablet)->GetDeviceInfo(info).ok());
    EXPECT_EQ(info.name, "Grace's iPad");
    EXPECT_EQ(info.kind, "iPad");
    EXPECT_NE(info.udid, phoneUdid);

    m_simulator->unplug(phone);
    ASSERT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, firstId));
    // The old manager stays valid and says the device is gone.
    status = GetZeloManager(kZeloDevicePlugged, firstId)->GetDeviceInfo(info);
    EXPECT_EQ(status.error, ZeloError::NotConnected);
    EXPECT_FALSE(status.text.empty());

    m_simulator->plug(phone);
    const int secondId = int(m_simulator->deviceId(phone));
    EXPECT_NE(secondId, firstId);
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, secondId));
    EXPECT_TRUE(manager(phone)->GetDeviceInfo(info).ok());
    // Plugged in again, it is the same device under a new id.
    EXPECT_EQ(info.udid, phoneUdid);

    auto events = listener.events();
    std::vector<std::pair<int, int>> expected = {{kZeloDevicePlugged, firstId},
                                                 {kZeloDevicePlugged, tabletId},
                                                 {kZeloDeviceRemoved, firstId},
                                                 {kZeloDevicePlugged, secondId}};
    EXPECT_EQ(events, expected);
}

TEST_F(Detection, TellsWiFiDevicesApart)
{
    startSimulator();
    int cable = addDevice("Cable", true, "iPhone", false);
    int air = addDevice("Air", true, "iPhone", true);
    RecordingListener listener;
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(air))));
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(cable))));
    EXPECT_TRUE(IsWiFiConnect(int(m_simulator->deviceId(air))));
    EXPECT_FALSE(IsWiFiConnect(int(m_simulator->deviceId(cable))));
    const int airId = int(m_simulator->deviceId(air));
    m_simulator->unplug(air);
    EXPECT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, airId));
    EXPECT_FALSE(IsWiFiConnect(airId));
}

TEST_F(Detection, NoDaemonMeansNoDeviceUntilOneStarts)
{
    RecordingListener listener;
    DeviceInfo info;
    EXPECT_EQ(GetZeloManager(kZeloDevicePlugged, 1)->GetDeviceInfo(info).error,
              ZeloError::NotConnected);
    // Long enough for the listener to have found no daemon and to wait for one.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(listener.events().empty());

    startSimulator();
    int phone = addDevice();
    const int id = int(m_simulator->deviceId(phone));
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, id, 20000));
    EXPECT_TRUE(manager(phone)->GetDeviceInfo(info).ok());

    // A daemon that goes away takes its devices with it, and one that comes back is
    // found again.
    m_simulator->stop();
    ASSERT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, id, 20000));
    EXPECT_EQ(manager(phone)->GetDeviceInfo(info).error, ZeloError::NotConnected);
    startSimulator();
    m_simulator->plug(phone);
    ASSERT_TRUE(
        listener.waitForEvent(kZeloDevicePlugged, int(m_simulator->deviceId(phone)), 20000));
    EXPECT_TRUE(manager(phone)->GetDeviceInfo(info).ok());
    EXPECT_EQ(listener.events().size(), 3u);
}

TEST_F(Detection, WithoutListenerTheDaemonIsAsked)
{
    startSimulator();
    int phone = addDevice("Quiet");
    DeviceInfo info;
    ZeloStatus status = manager(phone)->GetDeviceInfo(info);
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(info.name, "Quiet");
    int id = int(m_simulator->deviceId(phone));
    m_simulator->unplug(phone);
    EXPECT_EQ(GetZeloManager(kZeloDevicePlugged, id)->GetDeviceInfo(info).error,
              ZeloError::NotConnected);
}

} // namespace
} // namespace ombrix::test

namespace ombrix::test {
namespace {

// The application never stops its listener, and may quit while a copy runs: leaving
// the process then must not trip over the library's threads.
TEST_F(Detection, TheProcessEndsCleanlyWhileTheLibraryIsBusy)
{
    startSimulator();
    int phone = addDevice();
    writePattern(m_simulator->mediaFolder(phone) + "/DCIM/big.mov", 64 << 20, 61);
    const int id = int(m_simulator->deviceId(phone));
    const std::string out = m_folder;
    EXPECT_EXIT(
        {
            std::atomic<int> events{0};
            std::thread([&] { IOSListener([&](int, int) { return ++events, 0; }); }).detach();
            std::atomic<int> copying{0}; // 1 once under way, 2 when it ended without
            std::thread([&] {
                while (events == 0)
                    std::this_thread::yield();
                std::string saved;
                GetZeloManager(1, id)->GetFileManager()->CopyToComputer(
                    "Media/DCIM/big.mov", out, "big.mov", saved,
                    [&](std::uint64_t, std::uint64_t) { return copying = 1, true; });
                copying = 2;
            }).detach();
            while (copying == 0)
                std::this_thread::yield();
            std::exit(copying == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace ombrix::test
