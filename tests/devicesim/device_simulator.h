// A simulated usbmuxd with simulated iOS devices behind it, for tests of the device
// library: it answers the multiplexer's plist protocol on a UNIX socket and, per
// device, lockdown, AFC, house_arrest and installation_proxy, with the device's files
// in a folder on disk. Devices can be plugged and unplugged at any moment, also in the
// middle of a transfer.
//
// A device's folder holds `Media/` (what AFC serves) and `Applications/<bundle id>/`
// (an app's container, whose `Documents/` house_arrest vends).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devicesim {

struct SimulatedApp
{
    std::string bundleId;
    std::string displayName;
    bool fileSharing = false;
    std::vector<std::string> documentContentTypes;
};

// An app that shares its Documents folder with the computer and opens movies.
SimulatedApp moviePlayerApp();
// An app that opens movies but shares no files.
SimulatedApp privateApp();

struct DeviceSetup
{
    std::string name = "Test iPhone";
    std::string kind = "iPhone";
    std::string productVersion = "16.4";
    std::string root;     // the device's folder on disk; created when missing
    std::string udid;     // made up from the slot when empty
    bool network = false; // reached over Wi-Fi rather than USB
    std::vector<SimulatedApp> apps;
};

class DeviceSimulator
{
public:
    explicit DeviceSimulator(std::string socketPath);
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Starts listening on the socket; false with a reason when it cannot.
    bool start(std::string* error = nullptr);
    // Unplugs every device, closes every connection and removes the socket.
    void stop();

    // Adds a device and plugs it in; returns its slot. A device keeps its slot across
    // unplugging and plugging in again, and gets a new multiplexer id each time.
    int addDevice(const DeviceSetup& setup);
    void plug(int slot);
    void unplug(int slot);
    // Unplugs the device once its AFC file data (read and written) passes `bytes`.
    void unplugAfter(int slot, std::uint64_t bytes);

    // The multiplexer's id of the device while plugged in, 0 when unplugged.
    std::uint32_t deviceId(int slot) const;
    std::string udid(int slot) const;
    std::string mediaFolder(int slot) const;
    std::string documentsFolder(int slot, const std::string& bundleId) const;
    // Bytes of AFC file data moved for the device so far.
    std::uint64_t bytesMoved(int slot) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace devicesim
