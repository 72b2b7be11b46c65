// A converted file handed to the Transfer page, copied to a (simulated) iOS device
// and back to the computer, where the Library takes it in.
#include "journeys/journey_steps.h"

#include "device_simulator.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ombrix::journeys;
namespace test = ombrix::test;

// The bytes read from the converted file are the reference for the whole round trip: the copy on
// the device, the copy that comes back and the untouched original are each compared with them. The
// steps build on one another, so most of them stop the test on failure instead of letting a later
// page be judged on a missing file.
TEST(TransferJourney, AConvertedFileGoesToTheDeviceAndComesBack)
{
    AppDriver app(QStringLiteral("transfer"));
    // The simulator and the program must agree on this path: it goes to the simulator as it stands
    // and, behind "UNIX:", into USBMUXD_SOCKET_ADDRESS, where the program's device connection
    // looks for it.
    const QString socket = test::scratchFolder() + QStringLiteral("/journey-mux");
    devicesim::DeviceSimulator simulator(socket.toStdString());
    std::string why;
    ASSERT_TRUE(simulator.start(&why)) << why;
    devicesim::DeviceSetup setup;
    setup.root = QString(test::scratchFolder() + QStringLiteral("/journey-phone")).toStdString();
    setup.apps.push_back(devicesim::moviePlayerApp());
    const int phone = simulator.addDevice(setup);
    // Set before start(), because a process takes its environment over when it is launched.
    app.setEnvironment(QStringLiteral("USBMUXD_SOCKET_ADDRESS"), QStringLiteral("UNIX:") + socket);

    const QString source =
        placeInVideos(app, test::testClip(QStringLiteral("journey-transfer.mp4"), 480, 270, 3.0),
                      QStringLiteral("evening train.mp4"));
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row").toStdString();
    app.click(place::kFirstConvertRow);
    app.click(place::kConvert);
    // The output is read right after this, so the row has to be finished first; otherwise a
    // half-written file could become the reference.
    ASSERT_TRUE(app.waitForWindow(firstRowFinished, 60000))
        << app.shoot("not-finished").toStdString();
    const QString converted = app.home() + QStringLiteral("/Desktop/evening train.mp4");
    const QByteArray bytes = contents(converted);
    // An empty reference would make the later comparisons meaningless, since an empty copy would
    // equal it.
    ASSERT_FALSE(bytes.isEmpty()) << app.shoot("no-output").toStdString();
    // The finished row is handed over here, before the Transfer page is opened; the first row
    // clicked there is this file.
    app.click(place::kTransferTo);

    ASSERT_TRUE(openPage(app, place::kTransferPage)) << app.shoot("no-page").toStdString();
    app.click(place::kFirstTransferRow);
    app.click(place::kToDevice);
    // The simulated device keeps its files in a folder of this computer, so the test reads the
    // arrived copy directly. The bundle id is that of the app put into the setup above.
    const QString onDevice = QString::fromStdString(simulator.documentsFolder(
                                 phone, devicesim::moviePlayerApp().bundleId)) +
                             QStringLiteral("/evening train.mp4");
    // The box serves as the sign that the copy has ended; the file on the device is compared only
    // after it.
    ASSERT_TRUE(dismissBox(app, QStringLiteral("Transfer to Device")))
        << app.shoot("no-device-box").toStdString();
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not the contents of
    // two videos.
    EXPECT_TRUE(contents(onDevice) == bytes)
        << "on the device: " << contents(onDevice).size() << " of " << bytes.size() << " bytes";

    // Back again: the device's videos into the output folder, next to the original.
    app.click(place::kToComputer);
    const QString dialog = QStringLiteral("Transfer videos from device to computer");
    ASSERT_TRUE(app.waitForTitle(dialog)) << app.shoot("no-device-dialog").toStdString();
    // The option is chosen before the transfer starts; the check of the Library near the end rests
    // on it.
    app.clickIn(dialog, QPoint(116, 509)); // Add to the Library
    app.clickIn(dialog, QPoint(610, 509)); // Transfer All
    ASSERT_TRUE(app.waitForTitle(QStringLiteral("Transfer to Computer"), 30000))
        << app.shoot("no-computer-box").toStdString();
    // The converted file still holds the plain name on the Desktop, so the returning copy gets
    // "(1)". The plain name is compared again below to show that it was not overwritten.
    const QString back = app.home() + QStringLiteral("/Desktop/evening train(1).mp4");
    EXPECT_TRUE(test::waitFor([&] { return contents(back) == bytes; }))
        << "back: " << contents(back).size() << " of " << bytes.size() << " bytes "
        << app.shoot("not-back").toStdString();
    EXPECT_TRUE(contents(converted) == bytes) << "the original was touched";

    // The arrival is in the Library: its video view, empty before, counts one video
    // ("Video (1)" in the navigation, which the open windows leave uncovered).
    ASSERT_TRUE(openPage(app, place::kLibraryPage)) << app.shoot("no-page").toStdString();
    EXPECT_TRUE(app.waitForWindow(
        [](const QImage& window) {
            return areaDiffers(window, QRect(82, 180, 24, 15), qRgb(0xff, 0xff, 0xff), 0.05);
        },
        30000))
        << app.shoot("not-in-library").toStdString();

    // The program's output is looked at after quitting, so that messages printed while it closes
    // count as well.
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
}

// Killed while a video comes from the device, the program leaves its hidden copy; the
// next start removes it, and a hidden file of the user's named like it stays.
TEST(TransferJourney, ACopyFromTheDeviceKilledHalfWayLeavesNothingAtTheNextStart)
{
    AppDriver app(QStringLiteral("transfer-kill"));
    // The socket and the device folder have names of their own, so this test does not meet what
    // the test above left in the shared scratch folder.
    const QString socket = test::scratchFolder() + QStringLiteral("/journey-kill-mux");
    devicesim::DeviceSimulator simulator(socket.toStdString());
    std::string why;
    ASSERT_TRUE(simulator.start(&why)) << why;
    devicesim::DeviceSetup setup;
    setup.root =
        QString(test::scratchFolder() + QStringLiteral("/journey-kill-phone")).toStdString();
    setup.apps.push_back(devicesim::moviePlayerApp());
    const int phone = simulator.addDevice(setup);
    app.setEnvironment(QStringLiteral("USBMUXD_SOCKET_ADDRESS"), QStringLiteral("UNIX:") + socket);
    // A long film: its copy takes some seconds.
    const QString onDevice = QString::fromStdString(simulator.documentsFolder(
                                 phone, devicesim::moviePlayerApp().bundleId)) +
                             QStringLiteral("/film.mov");
    // Opening a file for writing does not make its folders, so they are made first.
    QDir().mkpath(QFileInfo(onDevice).path());
    {
        // The inner block closes the film before the program starts. The cast comes before the
        // shift because 3 << 30 is 3,221,225,472 bytes, too large for a 32-bit int; resize sets
        // that length without the test writing any data.
        QFile film(onDevice);
        ASSERT_TRUE(film.open(QIODevice::WriteOnly));
        ASSERT_TRUE(film.resize(qint64(3) << 30));
    }
    const QString desktop = app.home() + QStringLiteral("/Desktop");
    const QString usersOwn = desktop + QStringLiteral("/.ombrix-copy-mine");
    {
        QFile file(usersOwn);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    // Lists the Desktop afresh at each call. QDir::Hidden is needed because names that begin with
    // a dot are otherwise left out.
    const auto copies = [&] {
        return QDir(desktop).entryList({QStringLiteral(".ombrix-copy-*")},
                                       QDir::Files | QDir::Hidden);
    };

    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kTransferPage)) << app.shoot("no-page").toStdString();
    app.click(place::kToComputer);
    const QString dialog = QStringLiteral("Transfer videos from device to computer");
    ASSERT_TRUE(app.waitForTitle(dialog)) << app.shoot("no-device-dialog").toStdString();
    app.clickIn(dialog, QPoint(610, 509)); // Transfer All
    // Two matches mean the user's file and the program's copy. Their order depends on the copy's
    // name, so the one that is not the user's is picked, and a size above zero shows that its data
    // has begun to arrive.
    ASSERT_TRUE(test::waitFor([&] {
        const QStringList now = copies();
        return now.size() == 2 &&
               QFileInfo(desktop + QLatin1Char('/') +
                         (now.at(0) == QStringLiteral(".ombrix-copy-mine") ? now.at(1) : now.at(0)))
                       .size() > 0;
    })) << app.shoot("no-copy").toStdString();
    app.kill();
    // A finished copy would no longer stand under its hidden name, and the restart would then have
    // nothing to remove.
    ASSERT_EQ(copies().size(), 2) << "the copy ended before the kill";

    ASSERT_TRUE(app.start()) << app.shoot("no-restart").toStdString();
    // Read once, without waiting: the leftover has to be gone by the time start() returns. The
    // joined names show in the failure message which file stayed.
    EXPECT_EQ(copies().join(QLatin1Char(' ')).toStdString(), ".ombrix-copy-mine");
    EXPECT_EQ(contents(usersOwn), QByteArray("the user's own"));
    // The interrupted film must not stand under its final name either, where it would pass for a
    // whole one.
    EXPECT_FALSE(QFileInfo::exists(desktop + QStringLiteral("/film.mov")));
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
}
