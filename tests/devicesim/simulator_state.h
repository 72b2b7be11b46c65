// The simulator's shared state and the services that run on one device connection.
#pragma once

#include "device_simulator.h"

#include <plist/plist.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devicesim {

constexpr std::uint16_t kLockdownPort = 62078;

struct SimulatedDevice
{
    DeviceSetup setup;
    std::uint32_t id = 0; // 0 while unplugged
    std::atomic<std::uint64_t> moved{0};
    std::atomic<std::uint64_t> unplugAt{UINT64_MAX};
};

struct Connection
{
    int fd = -1;
    int slot = -1; // the device this connection was tunnelled to, -1 before Connect
    bool listener = false;
    std::atomic<bool> done{false};
    std::mutex writeMutex; // orders whole messages on a listening connection
    std::thread thread;
};

struct DeviceSimulator::State
{
    std::string socketPath;
    int listenFd = -1;
    int wakeFds[2] = {-1, -1};
    std::thread acceptThread;
    std::string hostId = "5E6A3C1D-7B20-4C8E-9F11-0A2B3C4D5E6F";
    std::string systemBuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

    // Guards every field below, and the order of events on listening connections.
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<SimulatedDevice>> devices; // by slot, never shrinks
    std::list<std::shared_ptr<Connection>> connections;
    std::map<std::uint16_t, std::pair<int, std::string>> pendingServices; // port -> slot, name
    std::uint32_t nextId = 1;
    std::uint16_t nextPort = 49152;
    bool running = false;

    void acceptLoop();
    void serveClient(const std::shared_ptr<Connection>& connection);
    void reapFinished(); // joins connection threads that have ended; call under `mutex`

    void attachLocked(int slot);
    void detachLocked(int slot);
    void broadcastLocked(plist_t message);

    // Counts AFC file data for the device; false once the device has been unplugged
    // for it, after which the service must stop.
    bool countBytes(int slot, std::uint64_t bytes);
    bool attached(int slot) const;
    // Registers a service for a later Connect; returns its port.
    std::uint16_t offerService(int slot, const std::string& name);
};

// A device's folder layout.
std::string mediaRoot(const DeviceSetup& setup);
std::string containerRoot(const DeviceSetup& setup, const std::string& bundleId);

void serveLockdown(DeviceSimulator::State& state, Connection& connection, int slot);
// AFC with every path taken below `root`.
void serveAfc(DeviceSimulator::State& state, Connection& connection, int slot,
              const std::string& root);
void serveHouseArrest(DeviceSimulator::State& state, Connection& connection, int slot);
void serveInstallationProxy(DeviceSimulator::State& state, Connection& connection, int slot);

} // namespace devicesim
