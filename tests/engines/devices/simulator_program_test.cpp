// The simulator as a program, as journeys start it: two devices, unplugged and plugged
// again through its control pipe and its signals.

#include "device_fixture.h"

#include "support/wait.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <fstream>
#include <map>

namespace ombrix::test {
namespace {

using SimulatorProgram = DeviceTest;

// Sends a command and waits until the simulator says it took effect.
void send(QProcess& program, const std::string& fifo, const std::string& line)
{
    // The temporary stream is closed at the end of the statement, which flushes the command to the
    // pipe.
    std::ofstream(fifo) << line << "\n";
    // The closing newline is part of the match, so "unplug 1" is not taken as answered by a line
    // that merely begins the same way.
    const QByteArray answer = QByteArray("done: ") + line.c_str() + "\n";
    QByteArray said;
    ASSERT_TRUE(waitFor([&] {
        // The answer may arrive in pieces, so the output is gathered across polls.
        said += program.readAllStandardOutput();
        return said.contains(answer);
    })) << line;
}

TEST_F(SimulatorProgram, ServesTwoDevicesAndUnplugsOnRequest)
{
    const std::string control = m_folder + "/control";
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ombrix-devicesim"),
                  {QStringLiteral("--socket"), QString::fromStdString(m_socket),
                   QStringLiteral("--control"), QString::fromStdString(control),
                   QStringLiteral("--name"), QStringLiteral("First"), QStringLiteral("--kind"),
                   QStringLiteral("iPhone"), QStringLiteral("--root"),
                   QString::fromStdString(m_folder + "/first"), QStringLiteral("--app-documents"),
                   QStringLiteral("--name"), QStringLiteral("Second"), QStringLiteral("--kind"),
                   QStringLiteral("iPad"), QStringLiteral("--root"),
                   QString::fromStdString(m_folder + "/second")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return program.canReadLine(); }))
        << "the simulator never said it listens";
    // Takes the greeting off the output, leaving later reads with the answers to commands.
    program.readLine();
    writePattern(m_folder + "/first/Media/DCIM/100APPLE/IMG_0001.MOV", 4 << 20, 51);

    RecordingListener listener;
    ASSERT_TRUE(waitFor([&] { return listener.events().size() == 2; }));
    std::map<std::string, int> ids;
    // The two devices may be reported in either order, so ids are found by name and kind.
    for (auto [mode, id] : listener.events()) {
        DeviceInfo info;
        ASSERT_TRUE(GetZeloManager(mode, id)->GetDeviceInfo(info).ok());
        ids[info.name + " " + info.kind] = id;
    }
    ASSERT_EQ(ids.size(), 2u);
    const int first = ids.at("First iPhone");
    const int second = ids.at("Second iPad");

    // Slots count from 0 in command line order, so 1 is the device named Second.
    send(program, control, "unplug 1");
    ASSERT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, second));

    // Unplugged in the middle of a copy, on request.
    send(program, control, "unplug-after 0 1048576");
    // The 1048576 bytes are 1 MiB of a 4 MiB file, so the copy cannot complete.
    std::string saved;
    ZeloStatus status = GetZeloManager(1, first)->GetFileManager()->CopyToComputer(
        "Media/DCIM/100APPLE/IMG_0001.MOV", m_folder, "copy.mov", saved);
    EXPECT_EQ(status.error, ZeloError::NotConnected) << status.text;
    EXPECT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, first));

    ::kill(pid_t(program.processId()), SIGUSR2); // plugs the first device in again
    // Five events: two devices plugged, both removed, the first plugged again. The simulator runs
    // in another process, so the new id is learned from the last event.
    ASSERT_TRUE(waitFor([&] { return listener.events().size() == 5; }));
    const int again = listener.events().back().second;
    status = GetZeloManager(1, again)->GetFileManager()->CopyToComputer(
        "Media/DCIM/100APPLE/IMG_0001.MOV", m_folder, "copy.mov", saved);
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(readFile(saved), readFile(m_folder + "/first/Media/DCIM/100APPLE/IMG_0001.MOV"));
    ::kill(pid_t(program.processId()), SIGUSR1);
    // The removal shows that SIGUSR1 unplugs the first device, the counterpart of SIGUSR2 above.
    EXPECT_TRUE(listener.waitForEvent(kZeloDeviceRemoved, again));

    // Written directly and not through send, because the proof that it worked is the exit itself,
    // within 10 seconds and with code 0.
    std::ofstream(control) << "quit\n";
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace ombrix::test
