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

    int tablet = addDevice("Grace's iPad", false, "iPad");
    const int tabletId = int(m_simulator->deviceId(tablet));
    ASSERT_TRUE(listener.waitForEvent(kZeloDevicePlugged, tabletId));
    ASSERT_TRUE(manager(tablet)->GetDeviceInfo(info).ok());
    EXPECT_EQ(info.name, "Grace's iPad");
    EXPECT_EQ(info.kind, "iPad");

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
