// ombrix-devicesim: a simulated usbmuxd serving one or more simulated iOS devices, for
// journeys that drive the application by hand.
//
//   ombrix-devicesim --socket PATH [--control FIFO]
//                    --name NAME --kind KIND --root FOLDER [--app-documents] [--wifi]
//                    [--name ... for a further device]
//
// Point the application at it with USBMUXD_SOCKET_ADDRESS=UNIX:PATH. Each device's
// folder holds Media/ (the device's media folder) and, with --app-documents, the
// container of a movie player that shares files, Applications/org.example.movieplayer/
// with its Documents/. A --wifi device is reported as reached over Wi-Fi; its services
// are still served only through the socket. SIGUSR1 unplugs the first device and SIGUSR2 plugs it
// in again. Lines written to the control FIFO: "unplug N", "plug N", "unplug-after N BYTES" (once
// N's file transfers have moved BYTES more), "quit"; N counts devices from 0. Each
// command that took effect is answered on standard output by "done: " and its line.

#include "device_simulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace devicesim;

namespace {

int usage(const char* why)
{
    std::fprintf(stderr,
                 "ombrix-devicesim: %s\n"
                 "usage: ombrix-devicesim --socket PATH [--control FIFO] --name NAME "
                 "--kind KIND --root FOLDER [--app-documents] [--wifi] [--name ...]\n",
                 why);
    return 2;
}

void controlLoop(DeviceSimulator& simulator, const std::string& fifo, int devices)
{
    // Opened for writing too, so that the last writer closing does not end the stream.
    FILE* in = std::fopen(fifo.c_str(), "r+");
    if (!in)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        std::istringstream words(line);
        std::string command;
        int slot = 0;
        words >> command >> slot;
        if (command == "quit") {
            ::kill(::getpid(), SIGTERM);
            break;
        }
        if (slot < 0 || slot >= devices) {
            std::fprintf(stderr, "ombrix-devicesim: no device %d\n", slot);
            continue;
        }
        if (command == "unplug") {
            simulator.unplug(slot);
        } else if (command == "plug") {
            simulator.plug(slot);
        } else if (command == "unplug-after") {
            unsigned long long bytes = 0;
            words >> bytes;
            simulator.unplugAfter(slot, bytes);
        } else {
            std::fprintf(stderr, "ombrix-devicesim: unknown command %s\n", command.c_str());
            continue;
        }
        // Said once the command has taken effect, for a caller that waits on it.
        std::printf("done: %s", line);
        std::fflush(stdout);
    }
    std::fclose(in);
}

} // namespace

int main(int argc, char** argv)
{
    std::string socketPath, control;
    std::vector<DeviceSetup> devices;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--app-documents" || a == "--wifi") {
            if (devices.empty())
                return usage("--name must come first");
            if (a == "--wifi")
                devices.back().network = true;
            else
                devices.back().apps.push_back(moviePlayerApp());
            continue;
        }
        const char* v = value();
        if (!v)
            return usage(("missing value of " + a).c_str());
        if (a == "--socket") {
            socketPath = v;
        } else if (a == "--control") {
            control = v;
        } else if (a == "--name") {
            devices.emplace_back();
            devices.back().name = v;
        } else if (devices.empty()) {
            return usage("--name must come first");
        } else if (a == "--kind") {
            devices.back().kind = v;
        } else if (a == "--root") {
            devices.back().root = v;
        } else {
            return usage(("unknown option " + a).c_str());
        }
    }
    if (socketPath.empty() || devices.empty())
        return usage("--socket and at least one --name are needed");
    for (auto& d : devices)
        if (d.root.empty())
            return usage("every device needs --root");

    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    DeviceSimulator simulator(socketPath);
    std::string error;
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "ombrix-devicesim: %s\n", error.c_str());
        return 1;
    }
    for (auto& d : devices)
        simulator.addDevice(d);
    if (!control.empty()) {
        ::unlink(control.c_str());
        if (::mkfifo(control.c_str(), 0600) != 0) {
            std::fprintf(stderr, "ombrix-devicesim: %s: %s\n", control.c_str(),
                         std::strerror(errno));
            return 1;
        }
        std::thread(controlLoop, std::ref(simulator), control, int(devices.size())).detach();
    }
    std::printf("ombrix-devicesim: listening on %s\n", socketPath.c_str());
    std::fflush(stdout);

    for (;;) {
        int s = 0;
        sigwait(&signals, &s);
        if (s == SIGUSR1)
            simulator.unplug(0);
        else if (s == SIGUSR2)
            simulator.plug(0);
        else
            break;
    }
    simulator.stop();
    if (!control.empty())
        ::unlink(control.c_str());
    return 0;
}
