// What the Transfer page's tests share: the page with device detection started, a
// simulated usbmuxd on a socket of the test's own, local files, and answering the
// page's warning boxes.
#pragma once

#include "device_simulator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class QTransferWidget;

namespace ombrix::test {

class TransferPageTest : public ::testing::Test
{
protected:
    TransferPageTest();
    ~TransferPageTest() override;

    // A device with a media folder and, when `sharingApp`, a movie player that takes
    // files; waits until the page lists it. Returns its slot.
    int plugDevice(const std::string& name, bool sharingApp = true, bool network = false);
    // Unplugs and waits until the page has taken its row away.
    void unplugDevice(int slot);
    // Adds local files to the list and selects the first new row.
    void listAndSelect(const QStringList& paths);

    // A file of `size` bytes of a pattern seeded by `seed`, under the scratch folder.
    QString localFile(const QString& name, qint64 size, quint32 seed);

    // Answers the next warning or notice with OK and keeps its text in m_lastWarning.
    void expectWarning();

    std::string m_folder;
    std::unique_ptr<devicesim::DeviceSimulator> m_simulator;
    std::unique_ptr<QTransferWidget> m_page;
    QString m_lastWarning;
    int m_warnings = 0;
};

QByteArray readAll(const QString& path);
QByteArray pattern(qint64 size, quint32 seed);
// The names in a folder, hidden ones included.
QStringList namesIn(const QString& folder);

} // namespace ombrix::test
