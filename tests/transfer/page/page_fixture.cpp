/*
 * Gives each Transfer page test its own scratch folder, a simulated usbmuxd on a socket there, and
 * a page shown against it. The socket address enters the environment before the simulator starts
 * and the page begins detecting devices. Teardown ends the page first, then device detection, then
 * the simulator. Unplugging, and plugging in a device that is not on the network, wait until the
 * page's own device count has followed.
 */
#include "page_fixture.h"

#include "foundation/widgets/message_dialog.h"
#include "support/test_environment.h"
#include "support/wait.h"
#include "transfer/add_to_device_dialog.h"
#include "transfer/distinguish_iphone.h"
#include "transfer/import_folder_copy.h"
#include "transfer/transfer_left_widget.h"
#include "transfer/transfer_video_bar.h"
#include "transfer/transfer_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

#include <cstdlib>

namespace ombrix::test {

TransferPageTest::TransferPageTest()
{
    // Counts over the whole process: page-1, page-2 and so on, so no two tests in one run share a
    // folder or socket.
    static int counter = 0;
    m_folder = scratchFolder().toStdString() + "/page-" + std::to_string(++counter);
    QDir().mkpath(QString::fromStdString(m_folder));
    const std::string socket = m_folder + "/usbmuxd.sock";
    ::setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + socket).c_str(), 1);
    m_simulator = std::make_unique<devicesim::DeviceSimulator>(socket);
    std::string error;
    EXPECT_TRUE(m_simulator->start(&error)) << error;
    m_page = std::make_unique<QTransferWidget>();
    m_page->resize(1000, 476);
    m_page->show();
    m_page->InitDistingueIOS();
}

TransferPageTest::~TransferPageTest()
{
    m_page.reset();
    // The device listener outlives a page: ended here, it does not carry this test's
    // devices into the next one, whose simulator may give a new device the same id.
    QDistinguishiPhone::GetInstance()->StopDetectIOS();
    m_simulator->stop();
    // A test that makes the import folder takes it away with what it copied there.
    QDir(importFolder()).removeRecursively();
}

int TransferPageTest::plugDevice(const std::string& name, bool sharingApp, bool network)
{
    devicesim::DeviceSetup setup;
    setup.name = name;
    setup.network = network;
    static int devices = 0;
    setup.root = m_folder + "/device-" + std::to_string(++devices);
    if (sharingApp)
        setup.apps.push_back(devicesim::moviePlayerApp());
    // Read before the device is added; a later reading might already include it, and the wait
    // below would then expect one too many. A network device is not waited for.
    const int before = m_page->deviceCount();
    const int slot = m_simulator->addDevice(setup);
    if (!network) {
        EXPECT_TRUE(waitFor([&] { return m_page->deviceCount() == before + 1; })) << name;
    }
    return slot;
}

void TransferPageTest::unplugDevice(int slot)
{
    const int before = m_page->deviceCount();
    m_simulator->unplug(slot);
    EXPECT_TRUE(waitFor([&] { return m_page->deviceCount() == before - 1; }));
}

void TransferPageTest::listAndSelect(const QStringList& paths)
{
    // New rows go to the end, so the old count is the index of the first new one: with 3 rows
    // listed, row 3 is clicked.
    const int before = m_page->m_barWidget->rows().size();
    m_page->m_barWidget->addImportFile(paths);
    ASSERT_GT(m_page->m_barWidget->rows().size(), before);
    QTransferVideoBar* row = m_page->m_barWidget->rows().at(before);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(400, 50));
    ASSERT_EQ(m_page->m_barWidget->currentRow(), row);
}

QString TransferPageTest::localFile(const QString& name, qint64 size, quint32 seed)
{
    const QString path = QString::fromStdString(m_folder) + QStringLiteral("/local/") + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pattern(size, seed));
    return path;
}

// Call this before the step that opens the box. A box of another class leaves its object name as
// the warning.
void TransferPageTest::expectWarning()
{
    answerNextModal([this] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* message = qobject_cast<QMessageDialog*>(box))
            m_lastWarning = message->messageLabel()->text();
        else
            m_lastWarning = box->objectName();
        ++m_warnings;
        auto* ok = box->findChild<QAbstractButton*>(QStringLiteral("m_btnOK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pattern(qint64 size, quint32 seed)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    QRandomGenerator random(seed);
    // One draw per byte, so with the same seed a shorter pattern is the start of a longer one.
    for (char& c : bytes)
        c = char(random.generate());
    return bytes;
}

QStringList namesIn(const QString& folder)
{
    // Hidden and system entries count too, so a dot file or dangling link left behind shows up;
    // subfolders do not.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace ombrix::test
