/*
 * Sets up what a device test runs in: a scratch folder, a socket path exported through
 * USBMUXD_SOCKET_ADDRESS, and a simulator that is built but not yet started. A test calls
 * startSimulator, then addDevice, and keeps the returned slot, which manager turns into the
 * device's current id. RecordingListener collects events on its own thread under a mutex while the
 * test's thread polls copies of them. The remaining helpers write repeatable file content and read
 * files and folders back.
 */
#include "device_fixture.h"

#include "support/test_environment.h"
#include "support/wait.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace ombrix::test {

namespace fs = std::filesystem;

RecordingListener::RecordingListener()
{
    m_thread = std::thread([this] {
        IOSListener([this](int mode, int id) {
            std::lock_guard lock(m_mutex);
            m_events.emplace_back(mode, id);
            return 0;
        });
        // Set only after IOSListener has returned, which is what ends the destructor's loop.
        m_finished = true;
    });
}

RecordingListener::~RecordingListener()
{
    // The listener may not have begun yet when asked to stop: ask until it has ended.
    while (!m_finished) {
        StopIOSListener();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_thread.join();
}

std::vector<std::pair<int, int>> RecordingListener::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

bool RecordingListener::waitForEvent(int mode, int deviceId, int timeoutMs) const
{
    // Searches the whole history each time, so an event that came before the call counts too.
    return waitFor(
        [&] {
            auto e = events();
            return std::find(e.begin(), e.end(), std::make_pair(mode, deviceId)) != e.end();
        },
        timeoutMs);
}

DeviceTest::DeviceTest()
{
    // Shared by all tests of the process, so that folder and socket differ from one test to the
    // next.
    static int counter = 0;
    m_folder = scratchFolder().toStdString() + "/devices-" + std::to_string(++counter);
    fs::create_directories(m_folder);
    m_socket = m_folder + "/usbmuxd.sock";
    ::setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + m_socket).c_str(), 1);
    m_simulator = std::make_unique<devicesim::DeviceSimulator>(m_socket);
}

DeviceTest::~DeviceTest()
{
    m_simulator->stop();
}

void DeviceTest::startSimulator()
{
    std::string error;
    ASSERT_TRUE(m_simulator->start(&error)) << error;
}

int DeviceTest::addDevice(const std::string& name, bool sharingApp, const std::string& kind,
                          bool network)
{
    devicesim::DeviceSetup setup;
    setup.name = name;
    setup.kind = kind;
    setup.network = network;
    static int devices = 0;
    setup.root = m_folder + "/device-" + std::to_string(++devices);
    setup.apps.push_back(devicesim::privateApp());
    if (sharingApp)
        setup.apps.push_back(devicesim::moviePlayerApp());
    return m_simulator->addDevice(setup);
}

IZeloManager* DeviceTest::manager(int slot)
{
    // The id is looked up on each call because a device plugged in again has a new one.
    return GetZeloManager(kZeloDevicePlugged, int(m_simulator->deviceId(slot)));
}

void writePattern(const std::string& path, std::uint64_t size, unsigned seed)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(seed);
    // A block is 65536 words of 4 bytes, 262144 bytes: a size of 300000 writes one whole block,
    // then 37856 bytes.
    std::vector<std::uint32_t> block(1 << 16);
    for (std::uint64_t left = size; left > 0;) {
        for (auto& word : block)
            word = random();
        std::uint64_t n = std::min<std::uint64_t>(left, block.size() * sizeof block[0]);
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(n));
        left -= n;
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> folderNames(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list, not an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ombrix::test
