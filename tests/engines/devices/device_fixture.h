// What the device library's tests share: a simulated usbmuxd with devices on a socket
// of this test's own, a listener that records its events, and file helpers.
#pragma once

#include "device_simulator.h"

#include <zelomanager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ombrix::test {

// Runs IOSListener on a thread of its own and keeps every event it reports.
class RecordingListener
{
public:
    RecordingListener();
    ~RecordingListener();

    std::vector<std::pair<int, int>> events() const; // (mode, device id)
    // Waits until an event (mode, id) has been seen.
    bool waitForEvent(int mode, int deviceId, int timeoutMs = 10000) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_events;
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

class DeviceTest : public ::testing::Test
{
protected:
    DeviceTest();
    ~DeviceTest() override;

    // Starts the simulator on the test's socket.
    void startSimulator();
    // A device with a media folder and, when `sharingApp`, a movie player that shares
    // its documents; returns its slot.
    int addDevice(const std::string& name = "Ada's iPhone", bool sharingApp = true,
                  const std::string& kind = "iPhone", bool network = false);
    IZeloManager* manager(int slot);

    std::string m_socket;
    std::string m_folder; // this test's own scratch folder
    std::unique_ptr<devicesim::DeviceSimulator> m_simulator;
};

// Writes `size` bytes of a fixed pseudo-random pattern seeded by `seed`.
void writePattern(const std::string& path, std::uint64_t size, unsigned seed);
std::string readFile(const std::string& path);
// The names in a folder, hidden ones included, sorted.
std::vector<std::string> folderNames(const std::string& folder);

} // namespace ombrix::test
