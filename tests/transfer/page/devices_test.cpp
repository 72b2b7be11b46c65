// The device side of the Transfer page against the device library and a simulated
// usbmuxd: detection and the chooser, copies to a device and from one, and transfers
// that break off.

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/file_size_limit.h"
#include "support/wait.h"
#include "transfer/add_to_computer_dialog.h"
#include "transfer/add_to_device_dialog.h"
#include "transfer/add_to_itunes_dialog.h"
#include "transfer/device_info_bar.h"
#include "transfer/device_transfer_to_computer_bar.h"
#include "transfer/transfer_left_widget.h"
#include "transfer/transfer_widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ombrix::test;

namespace {

QStringList markedRows(const QAddToDeviceDialog* chooser)
{
    QStringList names;
    for (const QDeviceInfoBar* row : chooser->rows()) {
        if (row->getCheck())
            names.append(row->GetBarIOSInfo()->name);
    }
    return names;
}

QString documentsOf(const devicesim::DeviceSimulator& simulator, int slot)
{
    return QString::fromStdString(
        simulator.documentsFolder(slot, devicesim::moviePlayerApp().bundleId));
}

} // namespace

class DevicePageTest : public TransferPageTest
{
protected:
    // A video in the device's camera folder.
    QByteArray cameraVideo(int slot, const QString& name, qint64 size, quint32 seed)
    {
        const QString folder = QString::fromStdString(m_simulator->mediaFolder(slot)) +
                               QStringLiteral("/DCIM/100APPLE");
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = pattern(size, seed);
        file.write(bytes);
        return bytes;
    }

    QString outputFolder()
    {
        const QString folder = QString::fromStdString(m_folder) + QStringLiteral("/out");
        QDir().mkpath(folder);
        m_page->m_outPath->setText(folder);
        return folder;
    }

    // Lists the only device's videos and switches the hand-off to the Library on.
    QAddToComputerDialog* listVideos(bool toLibrary)
    {
        m_page->SlotOnBtnToComputer();
        QAddToComputerDialog* list = m_page->deviceVideoList();
        EXPECT_NE(list, nullptr);
        if (list && toLibrary)
            list->noButton()->click();
        return list;
    }
};

TEST_F(DevicePageTest, DevicesComeAndGoWithExactlyOneRowMarked)
{
    EXPECT_FALSE(m_page->m_btnToComputer->isEnabled());
    plugDevice("Ada");
    EXPECT_TRUE(m_page->m_btnToComputer->isEnabled());
    EXPECT_TRUE(m_page->m_outPath->isEnabled());
    const int grace = plugDevice("Grace");
    QAddToDeviceDialog* chooser = m_page->deviceChooser();
    ASSERT_EQ(chooser->rows().size(), 2);
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Ada")});
    EXPECT_EQ(chooser->rows().at(1)->label()->getName(), QStringLiteral("Grace's iPhone"));

    // Two devices: the road asks which. The user's mark stays when a third arrives.
    m_page->SlotOnBtnToComputer();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_FALSE(chooser->isTransferToDevice());
    QTest::mouseClick(chooser->rows().at(1)->radioButton(), Qt::LeftButton);
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Grace")});
    plugDevice("Linus");
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Grace")});

    // A device over Wi-Fi is not listed.
    plugDevice("Faraway", true, true);
    // Unplugging the marked device hands the mark to the first row left.
    unplugDevice(grace);
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Ada")});
    EXPECT_EQ(m_page->deviceCount(), 2);
    EXPECT_TRUE(m_page->m_btnToComputer->isEnabled());

    // OK sends the one marked device, once.
    QSignalSpy chosen(chooser, &QAddToDeviceDialog::emitSendDeviceInfoThatTransferVideoToComputer);
    chooser->okButton()->click();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(DevicePageTest, WithoutADeviceTheRoadsSayWhatIsMissing)
{
    listAndSelect({localFile(QStringLiteral("clip.mp4"), 100, 1)});
    expectWarning();
    m_page->SlotOnBtnToDevices();
    EXPECT_EQ(m_lastWarning, QStringLiteral("QNotDeviceConnectDialog"));
    EXPECT_EQ(m_page->importBox(), nullptr);

    const int only = plugDevice("Ada");
    unplugDevice(only);
    EXPECT_FALSE(m_page->m_btnToComputer->isEnabled());
}

// The notice that no device is connected goes once one is, and the road goes on.
TEST_F(DevicePageTest, TheNoDeviceNoticeGoesWhenADeviceComesAndTheRoadGoesOn)
{
    const int slot = plugDevice("Ada");
    unplugDevice(slot);
    const QByteArray bytes = pattern(300'007, 4);
    listAndSelect({localFile(QStringLiteral("trip.mp4"), bytes.size(), 4)});
    bool noticed = false;
    bool leftOpen = false;
    answerNextModal([&] {
        QWidget* notice = QApplication::activeModalWidget();
        ASSERT_NE(notice, nullptr);
        noticed = notice->objectName() == QStringLiteral("QNotDeviceConnectDialog");
        m_simulator->plug(slot);
        QTimer::singleShot(10000, notice, [&leftOpen, notice] {
            leftOpen = true;
            notice->close();
        });
    });
    m_page->m_btnToDevices->click();
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(leftOpen) << "the notice stayed with the device connected";
    ASSERT_TRUE(waitFor([&] { return !m_page->deviceBusy(); }, 30000));
    ASSERT_NE(m_page->importBox(), nullptr);
    EXPECT_TRUE(m_page->importBox()->isFinished());
    EXPECT_EQ(readAll(documentsOf(*m_simulator, slot) + QStringLiteral("/trip.mp4")), bytes);
}

// The device that the user marked goes for a moment, a loose cable: once it is back, it
// is marked again, and the video goes to it, not to the device that stood in for it.
TEST_F(DevicePageTest, TheChooserLeftOpenMarksTheUsersDeviceAgainWhenItComesBack)
{
    const int ada = plugDevice("Ada");
    const int grace = plugDevice("Grace");
    const QByteArray bytes = pattern(200'003, 5);
    listAndSelect({localFile(QStringLiteral("dive.mp4"), bytes.size(), 5)});
    QAddToDeviceDialog* chooser = m_page->deviceChooser();
    m_page->m_btnToDevices->click();
    ASSERT_TRUE(chooser->isVisible());
    QTest::mouseClick(chooser->rows().at(1)->radioButton(), Qt::LeftButton);
    ASSERT_EQ(markedRows(chooser), QStringList{QStringLiteral("Grace")});

    unplugDevice(grace);
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Ada")});
    // With no device left there is nothing to choose: OK says so by its look.
    unplugDevice(ada);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_FALSE(chooser->okButton()->isEnabled());
    m_simulator->plug(ada);
    ASSERT_TRUE(waitFor([&] { return chooser->rows().size() == 1; }));
    EXPECT_TRUE(chooser->okButton()->isEnabled());
    m_simulator->plug(grace);
    ASSERT_TRUE(waitFor([&] { return chooser->rows().size() == 2; }));
    EXPECT_EQ(markedRows(chooser), QStringList{QStringLiteral("Grace")});

    chooser->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return !m_page->deviceBusy(); }, 30000));
    EXPECT_EQ(m_warnings, 0) << m_lastWarning.toStdString();
    EXPECT_EQ(readAll(documentsOf(*m_simulator, grace) + QStringLiteral("/dive.mp4")), bytes);
    EXPECT_TRUE(namesIn(documentsOf(*m_simulator, ada)).isEmpty());
}

// A request that waits for a running import goes to its device as it is now: one that
// was unplugged and plugged back in meanwhile still takes it.
TEST_F(DevicePageTest, AWaitingRequestReachesItsDeviceAfterAReplug)
{
    plugDevice("Ada");
    const int grace = plugDevice("Grace");
    QAddToDeviceDialog* chooser = m_page->deviceChooser();
    listAndSelect({localFile(QStringLiteral("long.mp4"), 160 << 20, 6)});
    m_page->m_btnToDevices->click();
    ASSERT_TRUE(chooser->isVisible());
    chooser->okButton()->click();
    ASSERT_TRUE(m_page->deviceBusy());

    const QByteArray bytes = pattern(100'019, 7);
    listAndSelect({localFile(QStringLiteral("short.mp4"), bytes.size(), 7)});
    m_page->m_btnToDevices->click();
    QTest::mouseClick(chooser->rows().at(1)->radioButton(), Qt::LeftButton);
    chooser->okButton()->click();
    ASSERT_EQ(m_page->waitingRequests(), 1);

    unplugDevice(grace);
    m_simulator->plug(grace);
    ASSERT_TRUE(waitFor([&] { return chooser->rows().size() == 2; }));
    ASSERT_TRUE(m_page->deviceBusy()) << "the first import ended before the replug";
    // A failure is told in a box; it is noted and answered for as long as this test runs.
    QStringList told;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&told] {
        if (auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget())) {
            told << box->messageLabel()->text();
            box->okButton()->click();
        }
    });
    boxes.start(20);
    ASSERT_TRUE(
        waitFor([&] { return !m_page->deviceBusy() && m_page->waitingRequests() == 0; }, 60000));
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readAll(documentsOf(*m_simulator, grace) + QStringLiteral("/short.mp4")), bytes);
}

TEST_F(DevicePageTest, ImportsByteForByteAndARequestDuringAnImportWaits)
{
    const int slot = plugDevice("Ada");
    const QByteArray bytes = pattern(6'000'011, 3);
    const QString clip = localFile(QStringLiteral("trip.mp4"), bytes.size(), 3);
    listAndSelect({clip});

    // The only device is taken without asking.
    m_page->m_btnToDevices->click();
    EXPECT_FALSE(m_page->deviceChooser()->isVisible());
    ASSERT_TRUE(m_page->deviceBusy());
    EXPECT_EQ(m_page->importBox()->mode(), ToDevice);
    m_page->SlotTransferVideoToDevice(m_page->deviceChooser()->rows().first()->GetBarIOSInfo());
    EXPECT_EQ(m_page->waitingRequests(), 1);

    ASSERT_TRUE(
        waitFor([&] { return !m_page->deviceBusy() && m_page->waitingRequests() == 0; }, 30000));
    EXPECT_TRUE(m_page->importBox()->isFinished());
    const QString documents = documentsOf(*m_simulator, slot);
    EXPECT_EQ(namesIn(documents),
              (QStringList{QStringLiteral("trip(1).mp4"), QStringLiteral("trip.mp4")}));
    EXPECT_EQ(readAll(documents + QStringLiteral("/trip.mp4")), bytes);
    EXPECT_EQ(readAll(documents + QStringLiteral("/trip(1).mp4")), bytes);
}

TEST_F(DevicePageTest, AFailedImportClosesTheBoxAndSaysWhy)
{
    plugDevice("Ada", false);
    listAndSelect({localFile(QStringLiteral("clip.mp4"), 1000, 1)});
    expectWarning();
    m_page->SlotOnBtnToDevices();
    ASSERT_TRUE(waitFor([&] { return m_warnings == 1; }, 20000));
    EXPECT_TRUE(m_lastWarning.startsWith(QLatin1String("The video was not copied to the device.")))
        << m_lastWarning.toStdString();
    EXPECT_FALSE(m_page->importBox()->isVisible());
    EXPECT_FALSE(m_page->importBox()->isFinished());
    EXPECT_NE(m_page->importBox()->directionMovie()->state(), QMovie::Running)
        << "the hidden box still animates";

    // Unplugged in the middle: told so, and nothing half-written stays on the device.
    const int slot = plugDevice("Grace");
    m_page->deviceChooser()->rows().last()->radioButton()->click();
    m_simulator->unplugAfter(slot, 2'000'000);
    listAndSelect({localFile(QStringLiteral("long.mp4"), 16'000'000, 2)});
    expectWarning();
    m_page->SlotOnBtnToDevices();
    ASSERT_TRUE(m_page->deviceChooser()->isVisible());
    m_page->deviceChooser()->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return m_warnings == 2; }, 30000));
    EXPECT_TRUE(m_lastWarning.startsWith(QLatin1String("The video was not copied to the device.")))
        << m_lastWarning.toStdString();
    // What the broken import left is hidden, and the next import sweeps it away.
    for (const QString& name : namesIn(documentsOf(*m_simulator, slot)))
        EXPECT_TRUE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

TEST_F(DevicePageTest, CopiesFromTheDeviceAndHandsTheArrivalsToTheLibrary)
{
    const int slot = plugDevice("Ada");
    const QByteArray first = cameraVideo(slot, QStringLiteral("IMG_0001.MOV"), 2'500'000, 1);
    const QByteArray second = cameraVideo(slot, QStringLiteral("IMG_0002.MOV"), 700'001, 2);
    const QString out = outputFolder();
    QFile taken(out + QStringLiteral("/IMG_0002.MOV"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();

    QSignalSpy library(m_page.get(), &QTransferWidget::emitSendTransferVideoToLibrary);
    QAddToComputerDialog* list = listVideos(true);
    ASSERT_EQ(list->rows().size(), 2);
    EXPECT_TRUE(list->yesButton()->isVisible());
    list->transferAllButton()->click();
    ASSERT_TRUE(waitFor([&] { return library.size() == 1; }, 30000));
    EXPECT_TRUE(m_page->copyBox()->isFinished());
    EXPECT_TRUE(m_page->copyBox()->openFolderButton()->isVisible());
    const QStringList handed = library.at(0).at(0).toStringList();
    EXPECT_EQ(handed, (QStringList{out + QStringLiteral("/IMG_0001.MOV"),
                                   out + QStringLiteral("/IMG_0002(1).MOV")}));
    EXPECT_EQ(readAll(handed.at(0)), first);
    EXPECT_EQ(readAll(handed.at(1)), second);
    EXPECT_EQ(readAll(out + QStringLiteral("/IMG_0002.MOV")), QByteArray("mine"));

    // With the switch off, a row's own button copies and nothing goes to the Library.
    list->yesButton()->click();
    list->rows().first()->copyButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return !m_page->deviceBusy() && m_page->copyBox()->isFinished(); }, 30000));
    EXPECT_EQ(readAll(out + QStringLiteral("/IMG_0001(1).MOV")), first);
    EXPECT_EQ(library.size(), 1);

    // The list animates while it is shown, and not once it is closed.
    EXPECT_EQ(list->movie()->state(), QMovie::Running);
    list->SlotOnBtnCancel();
    EXPECT_NE(list->movie()->state(), QMovie::Running);
}

// The list that stays open follows its device: it empties when the device goes and
// lists it again when the same device comes back, under the new connection.
TEST_F(DevicePageTest, TheOpenVideoListFollowsItsDeviceOutAndBackIn)
{
    const int slot = plugDevice("Ada");
    QList<QByteArray> videos;
    for (int i = 1; i <= 3; ++i)
        videos.append(cameraVideo(slot, QStringLiteral("IMG_000%1.MOV").arg(i), 400'000, i));
    const QString out = outputFolder();
    QAddToComputerDialog* list = listVideos(false);
    ASSERT_EQ(list->rows().size(), 3);
    ASSERT_TRUE(list->isVisible());

    unplugDevice(slot);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("0 Videos"));
    EXPECT_FALSE(list->transferAllButton()->isEnabled());
    // Another device that comes meanwhile is not taken for it.
    const int other = plugDevice("Grace");
    cameraVideo(other, QStringLiteral("IMG_0100.MOV"), 1000, 9);
    EXPECT_TRUE(list->rows().isEmpty());

    m_simulator->plug(slot);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 3; }));
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("3 Videos"));
    list->transferAllButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return !m_page->deviceBusy() && m_page->copyBox()->isFinished(); }, 30000));
    EXPECT_EQ(m_warnings, 0) << m_lastWarning.toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(readAll(out + QStringLiteral("/IMG_000%1.MOV").arg(i)), videos.at(i - 1)) << i;
}

TEST_F(DevicePageTest, ACopyFromTheDeviceThatBreaksOffKeepsOnlyWhatArrived)
{
    const int slot = plugDevice("Ada");
    cameraVideo(slot, QStringLiteral("IMG_0001.MOV"), 300'000, 1);
    cameraVideo(slot, QStringLiteral("IMG_0002.MOV"), 12'000'000, 2);
    const QString out = outputFolder();
    QSignalSpy library(m_page.get(), &QTransferWidget::emitSendTransferVideoToLibrary);
    QAddToComputerDialog* list = listVideos(true);
    ASSERT_EQ(list->rows().size(), 2);

    // The first arrives, the device goes in the middle of the second.
    m_simulator->unplugAfter(slot, 2'000'000);
    expectWarning();
    list->transferAllButton()->click();
    ASSERT_TRUE(waitFor([&] { return m_warnings == 1; }, 30000));
    EXPECT_TRUE(m_lastWarning.startsWith(QLatin1String("1 of 2 videos were copied")))
        << m_lastWarning.toStdString();
    EXPECT_FALSE(m_page->copyBox()->isVisible());
    ASSERT_EQ(library.size(), 1);
    EXPECT_EQ(library.at(0).at(0).toStringList(),
              QStringList{out + QStringLiteral("/IMG_0001.MOV")});
    EXPECT_EQ(namesIn(out), QStringList{QStringLiteral("IMG_0001.MOV")});
    // The device that went is taken off the page.
    EXPECT_TRUE(waitFor([&] { return m_page->deviceCount() == 0; }));
}

TEST_F(DevicePageTest, AFullDiskFailsTheCopyAndNothingGoesToTheLibrary)
{
    const int slot = plugDevice("Ada");
    cameraVideo(slot, QStringLiteral("IMG_0001.MOV"), 3'000'000, 1);
    const QString out = outputFolder();
    QSignalSpy library(m_page.get(), &QTransferWidget::emitSendTransferVideoToLibrary);
    QAddToComputerDialog* list = listVideos(true);
    ASSERT_EQ(list->rows().size(), 1);
    {
        const FileSizeLimit full(1'000'000);
        expectWarning();
        list->transferAllButton()->click();
        ASSERT_TRUE(waitFor([&] { return m_warnings == 1; }, 30000));
    }
    EXPECT_TRUE(m_lastWarning.startsWith(QLatin1String("0 of 1 videos were copied")))
        << m_lastWarning.toStdString();
    EXPECT_TRUE(library.isEmpty());
    EXPECT_TRUE(namesIn(out).isEmpty());
}

TEST_F(DevicePageTest, QuittingDuringACopyStopsItAndLeavesNothingHalfWritten)
{
    const int slot = plugDevice("Ada");
    cameraVideo(slot, QStringLiteral("IMG_0001.MOV"), 64 << 20, 1);
    const QString out = outputFolder();
    QAddToComputerDialog* list = listVideos(false);
    ASSERT_EQ(list->rows().size(), 1);
    list->transferAllButton()->click();
    ASSERT_TRUE(m_page->deviceBusy());
    // Waits until bytes move, then the page goes as it does when the window closes.
    ASSERT_TRUE(waitFor([&] { return m_simulator->bytesMoved(slot) > 0; }));
    m_page.reset();
    EXPECT_LT(m_simulator->bytesMoved(slot), quint64(64 << 20));
    EXPECT_TRUE(namesIn(out).isEmpty()) << namesIn(out).join(QLatin1Char(' ')).toStdString();
}

TEST_F(DevicePageTest, QuittingDuringAnImportStopsItAndLeavesNoVisibleFile)
{
    const int slot = plugDevice("Ada");
    listAndSelect({localFile(QStringLiteral("long.mp4"), 64 << 20, 4)});
    m_page->SlotOnBtnToDevices();
    ASSERT_TRUE(m_page->deviceBusy());
    ASSERT_TRUE(waitFor([&] { return m_simulator->bytesMoved(slot) > 0; }));
    m_page.reset();
    EXPECT_LT(m_simulator->bytesMoved(slot), quint64(64 << 20));
    for (const QString& name : namesIn(documentsOf(*m_simulator, slot)))
        EXPECT_TRUE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}
