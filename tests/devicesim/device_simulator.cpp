/*
 * Plays the device multiplexer on a Unix socket, with simulated devices behind it. An accept
 * thread gives each client a thread of its own, which answers multiplexer messages until a Connect
 * succeeds; from then on that thread runs the chosen device service until the connection ends. The
 * state's mutex guards the devices, the connection list and the offered ports, and methods ending
 * in "Locked" expect it to be held. Where a connection's writeMutex is needed too, it is taken
 * second. Unplugging and stopping only shut sockets down: the blocked reads then fail, and each
 * thread closes its own descriptor.
 */
#include "device_simulator.h"

#include "simulator_state.h"
#include "wire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace devicesim {

namespace fs = std::filesystem;

namespace {

// The multiplexer's message header: length (header included), protocol version,
// message type, tag; all little-endian.
constexpr std::size_t kMuxHeaderSize = 16;
constexpr std::uint32_t kMuxPlistMessage = 8;
constexpr std::uint32_t kMuxPlistVersion = 1;

// Sent as "Number" in a Result message.
enum MuxResult : std::uint64_t { Ok = 0, BadCommand = 1, BadDevice = 2, ConnectionRefused = 3 };

// The length covers the header too, so 100 bytes of XML are announced as 116. Replies repeat the
// tag of their request; messages sent unasked, such as "Attached", carry 0.
bool sendMux(int fd, plist_t message, std::uint32_t tag)
{
    std::string xml = toXml(message);
    unsigned char header[kMuxHeaderSize];
    storeLe32(header, static_cast<std::uint32_t>(kMuxHeaderSize + xml.size()));
    storeLe32(header + 4, kMuxPlistVersion);
    storeLe32(header + 8, kMuxPlistMessage);
    storeLe32(header + 12, tag);
    return writeAll(fd, header, sizeof header) && writeAll(fd, xml.data(), xml.size());
}

bool sendResult(int fd, std::uint64_t number, std::uint32_t tag)
{
    Plist reply(plist_new_dict());
    plist_dict_set_item(reply.get(), "MessageType", plist_new_string("Result"));
    plist_dict_set_item(reply.get(), "Number", plist_new_uint(number));
    return sendMux(fd, reply.get(), tag);
}

// DeviceID changes with each plugging in, while SerialNumber stays, so a client has to recognise a
// device by the latter.
Plist deviceProperties(const SimulatedDevice& device)
{
    Plist properties(plist_new_dict());
    plist_t p = properties.get();
    plist_dict_set_item(p, "DeviceID", plist_new_uint(device.id));
    plist_dict_set_item(p, "SerialNumber", plist_new_string(device.setup.udid.c_str()));
    if (device.setup.network) {
        plist_dict_set_item(p, "ConnectionType", plist_new_string("Network"));
        // A sockaddr_in as the daemon reports it: length, family, port, address.
        const char address[16] = {16, 2, 0, 0, 127, 0, 0, 1};
        plist_dict_set_item(p, "NetworkAddress", plist_new_data(address, sizeof address));
        plist_dict_set_item(p, "EscapedFullServiceName",
                            plist_new_string(device.setup.udid.c_str()));
    } else {
        plist_dict_set_item(p, "ConnectionType", plist_new_string("USB"));
        plist_dict_set_item(p, "ConnectionSpeed", plist_new_uint(480000000));
        // Adding the id keeps the locations of devices apart: id 1 gives 0x14100001.
        plist_dict_set_item(p, "LocationID", plist_new_uint(0x14100000u + device.id));
        plist_dict_set_item(p, "ProductID", plist_new_uint(0x12a8));
    }
    return properties;
}

Plist attachedMessage(const SimulatedDevice& device)
{
    Plist message(plist_new_dict());
    plist_dict_set_item(message.get(), "MessageType", plist_new_string("Attached"));
    plist_dict_set_item(message.get(), "DeviceID", plist_new_uint(device.id));
    // release() hands the dictionary to the message, which frees it; without it both would.
    plist_dict_set_item(message.get(), "Properties", deviceProperties(device).release());
    return message;
}

} // namespace

std::string mediaRoot(const DeviceSetup& setup)
{
    return setup.root + "/Media";
}

std::string containerRoot(const DeviceSetup& setup, const std::string& bundleId)
{
    return setup.root + "/Applications/" + bundleId;
}

// Shares its documents, so house_arrest grants VendDocuments for it. privateApp() is its
// counterpart, for which the same command is refused.
SimulatedApp moviePlayerApp()
{
    return {"org.example.movieplayer",
            "Movie Player",
            true,
            {"public.movie", "public.mpeg-4", "com.apple.quicktime-movie"}};
}

SimulatedApp privateApp()
{
    return {"org.example.notes", "Notes", false, {"public.movie"}};
}

DeviceSimulator::DeviceSimulator(std::string socketPath)
    : m_state(std::make_shared<State>())
{
    m_state->socketPath = std::move(socketPath);
}

DeviceSimulator::~DeviceSimulator()
{
    stop();
}

bool DeviceSimulator::start(std::string* error)
{
    State& s = *m_state;
    auto fail = [&](const std::string& what) {
        // errno is read before close() below can change it.
        if (error)
            *error = what + ": " + std::strerror(errno);
        if (s.listenFd >= 0)
            ::close(s.listenFd);
        s.listenFd = -1;
        return false;
    };
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to fit together with its closing zero, so one that fills sun_path exactly is
    // refused as well. No system call has failed here, so errno is set by hand for the message.
    if (s.socketPath.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return fail(s.socketPath);
    }
    // The + 1 copies the closing zero. Whatever lies at the path is then removed, because bind()
    // fails when the file exists.
    std::memcpy(address.sun_path, s.socketPath.c_str(), s.socketPath.size() + 1);
    ::unlink(s.socketPath.c_str());
    s.listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s.listenFd < 0)
        return fail("socket");
    if (::bind(s.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("bind " + s.socketPath);
    if (::listen(s.listenFd, 64) != 0)
        return fail("listen");
    if (::pipe2(s.wakeFds, O_CLOEXEC) != 0)
        return fail("pipe");
    {
        // Set before the thread starts: acceptLoop() drops a client and ends when it finds this
        // false.
        std::lock_guard lock(s.mutex);
        s.running = true;
    }
    // The thread holds its own reference to the state, which keeps the state alive for as long as
    // the thread runs.
    s.acceptThread = std::thread([state = m_state] { state->acceptLoop(); });
    return true;
}

// Ends all threads and then frees what they use. The order matters: no new clients, sockets shut,
// threads joined, and only then the listening socket and the pipe closed.
void DeviceSimulator::stop()
{
    State& s = *m_state;
    std::list<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(s.mutex);
        // Makes a second call, or one without a successful start(), do nothing; the destructor
        // relies on this.
        if (!s.running)
            return;
        s.running = false;
        // With an id of 0 a device counts as unplugged, so countBytes() refuses further transfers.
        for (std::size_t slot = 0; slot < s.devices.size(); ++slot)
            s.devices[slot]->id = 0;
        // shutdown() wakes a thread blocked in a read but keeps the descriptor number taken until
        // that thread closes it.
        for (auto& c : s.connections)
            ::shutdown(c->fd, SHUT_RDWR);
        // The threads are joined from a copy and without the mutex, because each one takes the
        // mutex as its last step and would otherwise wait forever. The copy is complete, since
        // acceptLoop() adds no connection once running is false.
        connections = s.connections;
    }
    // Any byte will do: it makes the pipe readable and so ends the poll() of acceptLoop().
    char wake = 1;
    (void)!::write(s.wakeFds[1], &wake, 1);
    s.acceptThread.join();
    for (auto& c : connections)
        if (c->thread.joinable())
            c->thread.join();
    {
        std::lock_guard lock(s.mutex);
        s.connections.clear();
    }
    ::close(s.listenFd);
    ::close(s.wakeFds[0]);
    ::close(s.wakeFds[1]);
    s.listenFd = s.wakeFds[0] = s.wakeFds[1] = -1;
    ::unlink(s.socketPath.c_str());
}

int DeviceSimulator::addDevice(const DeviceSetup& setup)
{
    State& s = *m_state;
    std::lock_guard lock(s.mutex);
    auto device = std::make_unique<SimulatedDevice>();
    device->setup = setup;
    // A slot is the index in `devices`. Devices are only ever appended, so a slot stays valid
    // while the device is unplugged.
    int slot = static_cast<int>(s.devices.size());
    if (device->setup.udid.empty()) {
        char udid[41];
        // Eight fixed digits and 32 counted ones make 40, plus the closing zero. Slot 0 ends in
        // 51a0 and slot 1 in 51a1.
        std::snprintf(udid, sizeof udid, "00008030%032x", 0x51a0 + slot);
        device->setup.udid = udid;
    }
    // The folders are made before the device is announced, so a client that reacts at once finds
    // them.
    fs::create_directories(mediaRoot(device->setup));
    for (const SimulatedApp& app : device->setup.apps)
        fs::create_directories(containerRoot(device->setup, app.bundleId) + "/Documents");
    s.devices.push_back(std::move(device));
    s.attachLocked(slot);
    return slot;
}

void DeviceSimulator::plug(int slot)
{
    std::lock_guard lock(m_state->mutex);
    // Plugging in an attached device again would give it a new id without a "Detached" for the old
    // one.
    if (m_state->devices.at(slot)->id == 0)
        m_state->attachLocked(slot);
}

void DeviceSimulator::unplug(int slot)
{
    std::lock_guard lock(m_state->mutex);
    m_state->detachLocked(slot);
}

void DeviceSimulator::unplugAfter(int slot, std::uint64_t bytes)
{
    std::lock_guard lock(m_state->mutex);
    SimulatedDevice& device = *m_state->devices.at(slot);
    // Counted from now: with 1000 bytes already moved, 500 sets the limit to 1500. The transfer
    // that reaches it unplugs the device.
    device.unplugAt = device.moved + bytes;
}

// 0 while the device is unplugged.
std::uint32_t DeviceSimulator::deviceId(int slot) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->devices.at(slot)->id;
}

std::string DeviceSimulator::udid(int slot) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->devices.at(slot)->setup.udid;
}

std::string DeviceSimulator::mediaFolder(int slot) const
{
    std::lock_guard lock(m_state->mutex);
    return mediaRoot(m_state->devices.at(slot)->setup);
}

std::string DeviceSimulator::documentsFolder(int slot, const std::string& bundleId) const
{
    std::lock_guard lock(m_state->mutex);
    return containerRoot(m_state->devices.at(slot)->setup, bundleId) + "/Documents";
}

std::uint64_t DeviceSimulator::bytesMoved(int slot) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->devices.at(slot)->moved;
}

void DeviceSimulator::State::attachLocked(int slot)
{
    SimulatedDevice& device = *devices.at(slot);
    // A new id for each attachment, so a Connect with the id from before an unplugging is refused.
    device.id = nextId++;
    broadcastLocked(attachedMessage(device).get());
}

void DeviceSimulator::State::detachLocked(int slot)
{
    SimulatedDevice& device = *devices.at(slot);
    if (device.id == 0)
        return;
    Plist message(plist_new_dict());
    plist_dict_set_item(message.get(), "MessageType", plist_new_string("Detached"));
    // The message needs the id, so it is built before the id is cleared.
    plist_dict_set_item(message.get(), "DeviceID", plist_new_uint(device.id));
    device.id = 0;
    // A limit set by unplugAfter() works once; plugged in again, the device has none.
    device.unplugAt = UINT64_MAX;
    broadcastLocked(message.get());
    for (auto& c : connections)
        if (c->slot == slot)
            ::shutdown(c->fd, SHUT_RDWR);
    // Ports offered before the unplugging must not work after the device returns under a new id.
    for (auto it = pendingServices.begin(); it != pendingServices.end();)
        it = it->second.first == slot ? pendingServices.erase(it) : std::next(it);
}

void DeviceSimulator::State::broadcastLocked(plist_t message)
{
    for (auto& c : connections) {
        // A finished connection has already closed its descriptor.
        if (!c->listener || c->done)
            continue;
        std::lock_guard write(c->writeMutex);
        // A listener that can't be written to is only shut down. Its thread then ends, and
        // reapFinished() takes it off the list later.
        if (!sendMux(c->fd, message, 0))
            ::shutdown(c->fd, SHUT_RDWR);
    }
}

// Services call this for each transfer before they complete it; on false they must end without a
// reply. With 1000 bytes moved and the limit at 1500, a transfer of 600 brings the count to 1600,
// detaches the device and returns false, so bytesMoved() includes it.
bool DeviceSimulator::State::countBytes(int slot, std::uint64_t bytes)
{
    std::lock_guard lock(mutex);
    SimulatedDevice& device = *devices.at(slot);
    if (device.id == 0)
        return false;
    device.moved += bytes;
    if (device.moved >= device.unplugAt) {
        // unplug() can't be used here, as it would take the mutex this thread already holds.
        detachLocked(slot);
        return false;
    }
    return true;
}

bool DeviceSimulator::State::attached(int slot) const
{
    std::lock_guard lock(mutex);
    return devices.at(slot)->id != 0;
}

// Returns the port under which the service can be reached by one later Connect to this device.
std::uint16_t DeviceSimulator::State::offerService(int slot, const std::string& name)
{
    std::lock_guard lock(mutex);
    std::uint16_t port = nextPort++;
    // When the counter wraps, it starts again at 49152, the beginning of the dynamic port range.
    if (nextPort < 49152)
        nextPort = 49152;
    pendingServices[port] = {slot, name};
    return port;
}

// Needs the mutex. Joining under it can't deadlock: `done` is set while the thread holds the
// mutex, so whoever sees it with the mutex held knows the thread has already let go.
void DeviceSimulator::State::reapFinished()
{
    for (auto it = connections.begin(); it != connections.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceSimulator::State::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the listening socket, so stop() wins over a client that arrives at the
        // same moment.
        if (fds[1].revents)
            return;
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex);
        // stop() may have run since poll() returned. A connection added now would be missing from
        // its copy and would be neither shut nor joined.
        if (!running) {
            ::close(fd);
            return;
        }
        reapFinished();
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        connections.push_back(connection);
        // The mutex is still held here, so even a client that leaves at once can't be marked done
        // before its thread object is stored.
        connection->thread = std::thread([this, connection] {
            serveClient(connection);
            // Closing under the mutex keeps stop(), detachLocked() and broadcastLocked() from
            // using a descriptor number that the system has already given to something else.
            std::lock_guard end(mutex);
            ::close(connection->fd);
            connection->fd = -1;
            connection->done = true;
        });
    }
}

// Returning ends the connection. A refused request is answered and the loop goes on; a message
// that can't be read or sent ends it.
void DeviceSimulator::State::serveClient(const std::shared_ptr<Connection>& connection)
{
    const int fd = connection->fd;
    for (;;) {
        unsigned char header[kMuxHeaderSize];
        if (!readAll(fd, header, sizeof header))
            return;
        std::uint32_t length = loadLe32(header);
        std::uint32_t tag = loadLe32(header + 12);
        // The lower bound keeps the subtraction below from wrapping, and the upper one limits a
        // body to about 1 MiB.
        if (length < kMuxHeaderSize || length > (1u << 20))
            return;
        std::vector<char> body(length - kMuxHeaderSize);
        if (!readAll(fd, body.data(), body.size()))
            return;
        // The body has been read by now, so the next header is in place after a refusal.
        if (loadLe32(header + 8) != kMuxPlistMessage) {
            // Only the plist protocol is spoken; the old binary one is refused.
            sendResult(fd, BadCommand, tag);
            continue;
        }
        Plist request = parsePlist(body.data(), body.size());
        std::string type = stringValue(request.get(), "MessageType");

        if (type == "ListDevices") {
            Plist reply(plist_new_dict());
            plist_t list = plist_new_array();
            {
                // Only collecting the list needs the lock; it is sent afterwards, so a slow client
                // doesn't hold up the others.
                std::lock_guard lock(mutex);
                for (auto& d : devices)
                    if (d->id != 0)
                        plist_array_append_item(list, attachedMessage(*d).release());
            }
            plist_dict_set_item(reply.get(), "DeviceList", list);
            if (!sendMux(fd, reply.get(), tag))
                return;
        } else if (type == "Listen") {
            // Held for the whole step, so a device plugged in meanwhile is announced once: either
            // by the loop below or by a later broadcast. The Ok also goes out before any
            // "Attached".
            std::lock_guard lock(mutex);
            std::lock_guard write(connection->writeMutex);
            if (!sendResult(fd, Ok, tag))
                return;
            connection->listener = true;
            for (auto& d : devices)
                if (d->id != 0)
                    sendMux(fd, attachedMessage(*d).get(), 0);
        } else if (type == "ReadBUID") {
            Plist reply(plist_new_dict());
            plist_dict_set_item(reply.get(), "BUID", plist_new_string(systemBuid.c_str()));
            if (!sendMux(fd, reply.get(), tag))
                return;
        } else if (type == "ReadPairRecord") {
            std::string id = stringValue(request.get(), "PairRecordID");
            bool known = false;
            {
                std::lock_guard lock(mutex);
                // Compares the udid and not the id, so the record can be read while the device is
                // unplugged.
                for (auto& d : devices)
                    known = known || d->setup.udid == id;
            }
            if (!known) {
                if (!sendResult(fd, BadDevice, tag))
                    return;
                continue;
            }
            Plist record(plist_new_dict());
            plist_dict_set_item(record.get(), "HostID", plist_new_string(hostId.c_str()));
            plist_dict_set_item(record.get(), "SystemBUID", plist_new_string(systemBuid.c_str()));
            // The record travels as a plist of its own, packed as data into the reply.
            std::string xml = toXml(record.get());
            Plist reply(plist_new_dict());
            plist_dict_set_item(reply.get(), "PairRecordData",
                                plist_new_data(xml.data(), xml.size()));
            if (!sendMux(fd, reply.get(), tag))
                return;
        } else if (type == "SavePairRecord" || type == "DeletePairRecord") {
            // Accepted without storing or deleting anything; ReadPairRecord builds its record
            // afresh each time.
            if (!sendResult(fd, Ok, tag))
                return;
        } else if (type == "Connect") {
            auto id = static_cast<std::uint32_t>(uintValue(request.get(), "DeviceID"));
            // The port travels in network byte order inside the integer.
            auto port = ntohs(static_cast<std::uint16_t>(uintValue(request.get(), "PortNumber")));
            int slot = -1;
            std::string service;
            {
                std::lock_guard lock(mutex);
                for (std::size_t i = 0; i < devices.size(); ++i)
                    if (devices[i]->id != 0 && devices[i]->id == id)
                        slot = static_cast<int>(i);
                if (slot >= 0 && port == kLockdownPort) {
                    service = "lockdown";
                } else if (slot >= 0) {
                    auto it = pendingServices.find(port);
                    // A port counts only for the device it was offered for, and using it takes the
                    // offer away.
                    if (it != pendingServices.end() && it->second.first == slot) {
                        service = it->second.second;
                        pendingServices.erase(it);
                    }
                }
                // Set under the same lock that found the device attached, so an unplugging from
                // here on finds this connection and shuts it.
                if (!service.empty())
                    connection->slot = slot;
            }
            if (slot < 0) {
                if (!sendResult(fd, BadDevice, tag))
                    return;
                continue;
            }
            if (service.empty()) {
                if (!sendResult(fd, ConnectionRefused, tag))
                    return;
                continue;
            }
            // The last multiplexer message on this connection; it has to go out before the service
            // writes its first byte.
            if (!sendResult(fd, Ok, tag))
                return;
            // From here on the connection is a tunnel to the device's service.
            if (service == "lockdown")
                serveLockdown(*this, *connection, slot);
            else if (service == "com.apple.afc")
                serveAfc(*this, *connection, slot, [&] {
                    // The lock ends with this lambda, before serveAfc() runs; countBytes() takes
                    // the same mutex during the session.
                    std::lock_guard lock(mutex);
                    return mediaRoot(devices[slot]->setup);
                }());
            else if (service == "com.apple.mobile.house_arrest")
                serveHouseArrest(*this, *connection, slot);
            else if (service == "com.apple.mobile.installation_proxy")
                serveInstallationProxy(*this, *connection, slot);
            // The tunnel is over, and the stream can't go back to multiplexer messages.
            return;
        } else {
            if (!sendResult(fd, BadCommand, tag))
                return;
        }
    }
}

} // namespace devicesim
