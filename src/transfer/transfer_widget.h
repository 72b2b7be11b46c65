// The Transfer page: the transfer list with its add and remove buttons, and the three
// roads from the right panel: into the music library's import folder, to an iOS
// device, and from a device into the output folder (and on to the Library). Device
// requests run one at a time on the page's worker; one that arrives while another
// runs waits for it.
#pragma once

#include "foundation/util/task_thread.h"
#include "transfer/device_records.h"
#include "transfer/transfer_widget_form.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <memory>
#include <vector>

class IZeloManager;
class QAddToComputerDialog;
class QAddToDeviceDialog;
class QAddToiTunesDialog;
class QDistinguishiPhone;
struct ZeloStatus;

class QTransferWidget : public QWidget, public Ui::QTransferWidget
{
    Q_OBJECT

public:
    explicit QTransferWidget(QWidget* parent = nullptr);
    // Stops a running device copy through its progress callback, so that no part of a
    // file stays behind, and waits for it.
    ~QTransferWidget() override;

    // Starts device detection the first time the page is shown.
    void InitDistingueIOS();
    // The road to the computer: the chooser, the only device, or the notice.
    void ShowComputerDlg();

    QString outputFolder() const;
    int deviceCount() const { return m_deviceCount; }
    bool isConnected() const { return m_connected; }
    bool deviceBusy() const { return m_deviceWorker.running() || m_jobRunning; }
    int waitingRequests() const { return int(m_pending.size()); }
    QAddToDeviceDialog* deviceChooser() const { return m_addToDeviceDlg.get(); }
    QAddToComputerDialog* deviceVideoList() const { return m_addToComputerDlg.get(); }
    QAddToiTunesDialog* importBox() const { return m_importDlg.get(); }
    QAddToiTunesDialog* copyBox() const { return m_copyDlg.get(); }

signals:
    void emitTransferVideoToiTunes();
    void emitTransferVideoToDevice();
    void emitSendTransferVideoToLibrary(const QStringList& paths);
    // A listed file was renamed on its row.
    void emitVideoRenamed(const QString& from, const QString& to);

public slots:
    void SlotOnBtnAddURL();
    void SlotAddVideoPathFromDownloadWidget(const QString& videoPath);
    // A listed file was renamed elsewhere in the program.
    void SlotVideoPathRenamed(const QString& from, const QString& to);
    void SlotOnBtnRemove();
    void SlotOnBtnSelectPath();
    void SlotOnBtnOpenPath();
    void SlotOnBtnToiTunes();
    void SlotSetBtnState(bool isAdd);

    void SlotiOSConnected(bool isConnect);
    void SlotGetIOSInfo(int mode, int devInfo);
    void SlotDeleteIOSInfo(int mode, int devinfo);
    void SlotGetConnectDevicesNumber(int number);

    void SlotOnBtnToDevices();
    void SlotSaveVideoThatTransferToDevice(const QString& path);
    void SlotTransferVideoToDevice(const QiphoneInfo* info);

    void SlotOnBtnToComputer();
    void SlotDeviceTransferVideoToComputer(const QiphoneInfo* info);
    void SlotTransferDeviceVideoToComputer(const QStringList& videoPathlist,
                                           const QStringList& videoNamelist);
    void SlotIsTransferToLibraryOrNot(bool isTransfer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct DeviceJob
    {
        bool import = true;
        int deviceId = 0;
        QString udid;            // the device, should it come back under another id
        QString importPath;      // an import: the local file
        QStringList devicePaths; // a copy to the computer: what, under which names, where
        QStringList names;
        QString folder;
    };
    struct CopyOutcome;

    void chooseDevice(bool toDevice);
    // Fills the device video list with the device's videos; false when they cannot be
    // listed (the user is told why).
    bool listDeviceVideos(const QiphoneInfo& info);
    void setDeviceControls();
    void enqueue(DeviceJob job);
    void startNextJob();
    void startImport(const DeviceJob& job, IZeloManager* manager);
    void startCopy(const DeviceJob& job, IZeloManager* manager);
    void importEnded(const ZeloStatus& status);
    void copyEnded(const CopyOutcome& outcome);
    void jobEnded();

    bool m_connected = false;
    QDistinguishiPhone* m_detection = nullptr;
    std::unique_ptr<QAddToDeviceDialog> m_addToDeviceDlg;
    std::vector<std::unique_ptr<QiphoneInfo>> m_records;
    QMap<int, IZeloManager*> m_managers;
    int m_deviceCount = 0;

    QString m_importPath;
    std::unique_ptr<QAddToiTunesDialog> m_importDlg;

    int m_currentDevice = 0; // the device that the video list shows
    QString m_listedUdid;
    bool m_listedDeviceGone = false;
    std::unique_ptr<QAddToComputerDialog> m_addToComputerDlg;
    std::unique_ptr<QAddToiTunesDialog> m_copyDlg;
    bool m_addToLibrary = false;

    std::deque<DeviceJob> m_pending;
    bool m_jobRunning = false;
    TaskThread m_deviceWorker; // last: it goes first, before what a copy reports to
};
