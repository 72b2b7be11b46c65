/*
 * Joins the file list, the device detection and the copy boxes into one page, and runs the copies
 * to and from devices one at a time. A request to a device goes from the button to the list, comes
 * back with the selected path, passes through chooseDevice() and ends in a DeviceJob; a request
 * from a device first lists its videos in a dialog. enqueue() and startNextJob() feed
 * m_deviceWorker, and importEnded() or copyEnded() closes the job through jobEnded(), which starts
 * the next. The queue and m_jobRunning are used on the page's thread only, so they need no lock.
 */
#include "transfer/transfer_widget.h"

#include "foundation/desktop/desktop_opener.h"
#include "foundation/desktop/media_file_filter.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/window_placement.h"
#include "transfer/add_to_computer_dialog.h"
#include "transfer/add_to_device_dialog.h"
#include "transfer/add_to_itunes_dialog.h"
#include "transfer/device_info_bar.h"
#include "transfer/distinguish_iphone.h"
#include "transfer/not_device_connect_dialog.h"
#include "transfer/transfer_left_widget.h"
#include "transfer/transfer_log.h"

#include <zelomanager.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>

namespace {

const QColor panelColour(166, 173, 197);
// The band behind the tool row: its buttons and its margins.
constexpr int kToolRowHeight = 37;

} // namespace

// What a copy job hands back. The worker fills its own instance, and the queued call carries a
// copy of it to the page, so the two threads share no result.
struct QTransferWidget::CopyOutcome
{
    QStringList saved; // the local paths of the copies that arrived, in request order
    int requested = 0;
    ZeloStatus status; // why the copy stopped early, when it did
};

QTransferWidget::QTransferWidget(QWidget* parent)
    : QWidget(parent)
    , m_addToDeviceDlg(std::make_unique<QAddToDeviceDialog>())
{
    setupUi(this);
    // Nothing is listed and no device is known yet. SlotSetBtnState() turns the remove button on
    // with the first row, and setDeviceControls() turns on the others.
    m_btnRemove->setEnabled(false);
    m_btnToComputer->setEnabled(false);
    m_outPath->setEnabled(false);
    m_btnSelectPath->setEnabled(false);
    m_btnOpenPath->setEnabled(false);

    connect(m_btnAddURL, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnAddURL);
    connect(m_btnRemove, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnRemove);
    connect(m_btnSelectPath, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnSelectPath);
    connect(m_btnOpenPath, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnOpenPath);
    connect(m_btnToiTunes, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnToiTunes);
    connect(m_btnToDevices, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnToDevices);
    connect(m_btnToComputer, &QPushButton::clicked, this, &QTransferWidget::SlotOnBtnToComputer);
    connect(m_barWidget, &QTransferLeftWidget::seedIsAddVideo, this,
            &QTransferWidget::SlotSetBtnState);
    connect(this, &QTransferWidget::emitTransferVideoToiTunes, m_barWidget,
            &QTransferLeftWidget::SlotTransferVideoToiTunes);
    connect(this, &QTransferWidget::emitTransferVideoToDevice, m_barWidget,
            &QTransferLeftWidget::SlotTransferVideoToDevice);
    connect(m_barWidget, &QTransferLeftWidget::seedVideoThatTransferToDevice, this,
            &QTransferWidget::SlotSaveVideoThatTransferToDevice);
    connect(m_barWidget, &QTransferLeftWidget::emitFileRenamed, this,
            &QTransferWidget::emitVideoRenamed);

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Creates the folder if it is missing, so that the default output path can be opened and
    // written to.
    QDir().mkpath(desktop);
    m_outPath->setText(desktop);

    connect(m_addToDeviceDlg.get(), &QAddToDeviceDialog::emitConnectDevicesSize, this,
            &QTransferWidget::SlotGetConnectDevicesNumber);
    connect(m_addToDeviceDlg.get(), &QAddToDeviceDialog::emitSendSelectIOSDeviceInfo, this,
            &QTransferWidget::SlotTransferVideoToDevice);
    connect(m_addToDeviceDlg.get(),
            &QAddToDeviceDialog::emitSendDeviceInfoThatTransferVideoToComputer, this,
            &QTransferWidget::SlotDeviceTransferVideoToComputer);
}

QTransferWidget::~QTransferWidget()
{
    // The waiting jobs go first, then the running one is stopped. A report still queued for this
    // page is dropped when the page goes.
    m_pending.clear();
    m_deviceWorker.stop();
}

// --- the page --------------------------------------------------------------------------

void QTransferWidget::SlotOnBtnAddURL()
{
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QString(), QZeloUtil::getResourcePath(),
                                      desktop::mediaFileFilter(), nullptr, QFileDialog::ReadOnly);
    m_barWidget->addImportFile(paths);
}

void QTransferWidget::SlotAddVideoPathFromDownloadWidget(const QString& videoPath)
{
    m_barWidget->addImportFile(QStringList{videoPath});
}

// A rename made elsewhere comes in here, while one made on a row leaves through emitVideoRenamed.
// The list's fileRenamed() emits nothing, so the two directions do not feed each other.
void QTransferWidget::SlotVideoPathRenamed(const QString& from, const QString& to)
{
    m_barWidget->fileRenamed(from, to);
}

void QTransferWidget::SlotOnBtnRemove()
{
    QMessageDialog box;
    box.ShowMessages(QStringLiteral("         Are you sure you want to remove all videos?"), true);
    if (box.exec() != QMessageDialog::Accepted)
        return;
    m_barWidget->DeleteAllVideoItem();
    m_btnRemove->setEnabled(false);
}

void QTransferWidget::SlotOnBtnSelectPath()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Save to"), QStringLiteral("."),
                                          QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // A cancelled dialog returns an empty string, and the former folder stays.
    if (!folder.isEmpty())
        m_outPath->setText(folder);
}

void QTransferWidget::SlotOnBtnOpenPath()
{
    const QString folder = outputFolder();
    // The path is the text of an edit field, so it may name no folder, or one that has gone. The
    // copy box's open-folder button ends up here too.
    if (QFileInfo(folder).isDir()) {
        desktop::showFolder(folder);
        return;
    }
    showWarningBox(QStringLiteral("                Invalid path"));
}

void QTransferWidget::SlotOnBtnToiTunes()
{
    emit emitTransferVideoToiTunes();
}

void QTransferWidget::SlotSetBtnState(bool isAdd)
{
    m_btnRemove->setEnabled(isAdd);
}

QString QTransferWidget::outputFolder() const
{
    return m_outPath->text();
}

void QTransferWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width() - m_rightWidget->width(), kToolRowHeight),
                       resourcePixmap(QStringLiteral("/images/transfer/tool_row_bg.png")));
    const QRect panel(width() - m_rightWidget->width(), 0, m_rightWidget->width(), height());
    painter.fillRect(panel, panelColour);
    // Drawn at its own size from the panel's corner; the fill above covers what a taller or wider
    // panel leaves free. With a page 900 wide and a right part of 260, the panel starts at x 640.
    const QPixmap background =
        resourcePixmap(QStringLiteral("/images/transfer/transfer_right_bg.png"));
    painter.drawPixmap(panel.topLeft(), background);
}

void QTransferWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_btnToiTunes->move(33, 61);
    m_btnToDevices->move(33, 132);
    m_btnToComputer->move(33, 255);
    m_btnSelectPath->move(187, 380);
    m_btnOpenPath->move(221, 380);
}

// --- devices -----------------------------------------------------------------------------

void QTransferWidget::InitDistingueIOS()
{
    // A second call would connect the same slots again, and each device would then be handled
    // twice.
    if (m_detection)
        return;
    m_detection = QDistinguishiPhone::GetInstance();
    connect(m_detection, &QDistinguishiPhone::emitDeviceConnected, this,
            &QTransferWidget::SlotiOSConnected);
    connect(m_detection, &QDistinguishiPhone::emitSendConnctIOSInfo, this,
            &QTransferWidget::SlotGetIOSInfo);
    connect(m_detection, &QDistinguishiPhone::emitSendNotConnectIOSInfo, this,
            &QTransferWidget::SlotDeleteIOSInfo);
    // Started after the connections, so that no device reported from here on is missed.
    m_detection->InitDetectIOS();
}

void QTransferWidget::SlotGetIOSInfo(int mode, int devInfo)
{
    IZeloManager* manager = GetZeloManager(mode, devInfo);
    // Stored before the device is asked for its details. A device that gives none has a manager
    // but no record, and so is not offered in the device dialog.
    m_managers.insert(devInfo, manager);
    DeviceInfo info;
    const ZeloStatus status = manager->GetDeviceInfo(info);
    if (!status.ok()) {
        qCDebug(transferLog) << "device" << devInfo << "gives no name:" << status.text.c_str();
        return;
    }
    auto record = std::make_unique<QiphoneInfo>();
    record->deviceId = devInfo;
    record->mode = mode;
    record->name = QString::fromStdString(info.name);
    record->device = QString::fromStdString(info.kind);
    record->udid = QString::fromStdString(info.udid);
    const QiphoneInfo* row = record.get();
    // The dialog gets a plain pointer, so the record has to outlive its use there. It lives on the
    // heap: when m_records grows, only the owning pointers move. SlotDeleteIOSInfo() leaves the
    // record in place.
    m_records.push_back(std::move(record));
    m_addToDeviceDlg->SetIOSInfoList({row});
    // The video list left open while its device was away lists it again.
    if (m_listedDeviceGone && !row->udid.isEmpty() && row->udid == m_listedUdid &&
        m_addToComputerDlg && m_addToComputerDlg->isVisible())
        listDeviceVideos(*row);
}

// Takes the device off the dialog and, if its videos are the ones listed, empties that list.
// m_listedUdid is kept, because SlotGetIOSInfo() recognises the returning device by it. The flag
// makes a repeated report harmless to the list.
void QTransferWidget::SlotDeleteIOSInfo(int mode, int devinfo)
{
    m_addToDeviceDlg->DeleteConnectIOSInfo(mode, devinfo);
    if (devinfo == m_currentDevice && !m_listedDeviceGone) {
        m_listedDeviceGone = true;
        // Its videos are out of reach until it comes back.
        if (m_addToComputerDlg)
            m_addToComputerDlg->SetDeviceMediaInfoList({});
    }
}

void QTransferWidget::SlotGetConnectDevicesNumber(int number)
{
    m_deviceCount = number;
}

void QTransferWidget::SlotiOSConnected(bool isConnect)
{
    m_connected = isConnect;
    setDeviceControls();
}

void QTransferWidget::setDeviceControls()
{
    // Either sign is enough: after a report of no connection, a count of 1 still keeps the
    // controls on.
    const bool enable = m_connected || m_deviceCount > 0;
    m_btnToComputer->setEnabled(enable);
    m_outPath->setEnabled(enable);
    m_btnSelectPath->setEnabled(enable);
    m_btnOpenPath->setEnabled(enable);
}

// Finds the device for a request in either direction; the dialog's signals, connected in the
// constructor, then carry the choice on. The direction is set before the dialog is opened or asked
// for its selection. With a single device the dialog is not opened here.
void QTransferWidget::chooseDevice(bool toDevice)
{
    switch (deviceRoute(m_deviceCount)) {
    case DeviceRoute::NoDevice: {
        QNotDeviceConnectDialog notice;
        // The notice goes once the user has connected a device, and the road goes on.
        connect(m_addToDeviceDlg.get(), &QAddToDeviceDialog::emitConnectDevicesSize, &notice,
                [&notice](int devices) {
                    if (devices > 0)
                        notice.accept();
                });
        // Returns when a device has come or the user has closed the notice. The count decides, not
        // the way it was closed: above 0 the choice is made again with the new count, at 0 the
        // request ends here. The notice is the context of the connection above, which therefore
        // ends with it.
        notice.exec();
        if (m_deviceCount > 0)
            chooseDevice(toDevice);
        return;
    }
    case DeviceRoute::AskUser:
        m_addToDeviceDlg->SetIsTransferToDeviceOrComputer(toDevice);
        showOver(m_addToDeviceDlg.get(), this);
        return;
    case DeviceRoute::OnlyDevice:
        m_addToDeviceDlg->SetIsTransferToDeviceOrComputer(toDevice);
        m_addToDeviceDlg->SeedSelectIOSInfo();
        return;
    }
}

// --- to a device ---------------------------------------------------------------------------

void QTransferWidget::SlotOnBtnToDevices()
{
    emit emitTransferVideoToDevice();
}

void QTransferWidget::SlotSaveVideoThatTransferToDevice(const QString& path)
{
    // Kept because the choice of device arrives later, in a signal that carries the device alone.
    m_importPath = path;
    chooseDevice(true);
}

void QTransferWidget::SlotTransferVideoToDevice(const QiphoneInfo* info)
{
    if (!info || m_importPath.isEmpty())
        return;
    DeviceJob job;
    job.import = true;
    job.deviceId = info->deviceId;
    job.udid = info->udid;
    // The job takes its own copy of the path, so picking another video later does not change a job
    // that waits.
    job.importPath = m_importPath;
    enqueue(std::move(job));
}

// --- from a device -----------------------------------------------------------------------

void QTransferWidget::SlotOnBtnToComputer()
{
    ShowComputerDlg();
}

void QTransferWidget::ShowComputerDlg()
{
    chooseDevice(false);
}

void QTransferWidget::SlotDeviceTransferVideoToComputer(const QiphoneInfo* info)
{
    if (info && listDeviceVideos(*info))
        showOver(m_addToComputerDlg.get(), this);
}

// Asks the device for its videos and puts them in the dialog, without showing it: the caller does
// that, and a device that has returned finds the dialog open already. Returns false if the device
// has no manager or the listing fails.
bool QTransferWidget::listDeviceVideos(const QiphoneInfo& info)
{
    // Set before anything can fail, so these three describe the device asked for last, even if its
    // list could not be read.
    m_currentDevice = info.deviceId;
    m_listedUdid = info.udid;
    m_listedDeviceGone = false;
    IZeloManager* manager = m_managers.value(info.deviceId);
    if (!manager)
        return false;
    std::vector<MediaGroup> groups;
    const ZeloStatus status = manager->GetMediaManager()->GetMediaList(groups);
    if (!status.ok()) {
        showWarningBox(QStringLiteral("The videos of %1 cannot be listed. %2")
                           .arg(info.name, QString::fromStdString(status.text)));
        return false;
    }
    // Made with the first list that succeeds and then reused, so the two connections are made
    // once.
    if (!m_addToComputerDlg) {
        m_addToComputerDlg = std::make_unique<QAddToComputerDialog>();
        connect(m_addToComputerDlg.get(),
                &QAddToComputerDialog::SendVideoPathThaDeviceTransferToComputer, this,
                &QTransferWidget::SlotTransferDeviceVideoToComputer);
        connect(m_addToComputerDlg.get(), &QAddToComputerDialog::SendIsTransferToLibraryOrNot, this,
                &QTransferWidget::SlotIsTransferToLibraryOrNot);
    }
    m_addToComputerDlg->SetDeviceMediaInfoList(deviceVideos(groups));
    return true;
}

void QTransferWidget::SlotTransferDeviceVideoToComputer(const QStringList& videoPathlist,
                                                        const QStringList& videoNamelist)
{
    // Paths and names belong together by index, so lists of different length cannot be paired, and
    // the request is ignored.
    if (videoPathlist.isEmpty() || videoPathlist.size() != videoNamelist.size())
        return;
    DeviceJob job;
    job.import = false;
    job.deviceId = m_currentDevice;
    job.udid = m_listedUdid;
    job.devicePaths = videoPathlist;
    job.names = videoNamelist;
    // The folder is fixed at the time of the request; an edit of the output path while the job
    // waits does not reach it.
    job.folder = outputFolder();
    enqueue(std::move(job));
}

void QTransferWidget::SlotIsTransferToLibraryOrNot(bool isTransfer)
{
    // Read when a copy ends, not when it is requested, so the latest answer counts for a copy that
    // is still running.
    m_addToLibrary = isTransfer;
}

// --- the device worker ----------------------------------------------------------------------

void QTransferWidget::enqueue(DeviceJob job)
{
    m_pending.push_back(std::move(job));
    // Tests the flag and not the worker: a job counts as running until its end has been handled on
    // this thread, which is later than the end of its task.
    if (!m_jobRunning)
        startNextJob();
}

// Takes jobs in the order they came until one has started. A job whose device has no manager is
// passed over and the next one is tried.
void QTransferWidget::startNextJob()
{
    while (!m_pending.empty() && !m_jobRunning) {
        DeviceJob job = m_pending.front();
        m_pending.pop_front();
        // A device unplugged and plugged in again while the request waited is the same one.
        for (const QDeviceInfoBar* row : m_addToDeviceDlg->rows()) {
            const QiphoneInfo* listed = row->GetBarIOSInfo();
            // A job made for device 3 finds the same udid listed as device 5 and goes to 5.
            // Without a udid the job keeps its number, because two empty ones would match devices
            // that have nothing in common.
            if (listed && !job.udid.isEmpty() && listed->udid == job.udid)
                job.deviceId = listed->deviceId;
        }
        IZeloManager* manager = m_managers.value(job.deviceId);
        if (!manager)
            continue;
        // Set before the start, and it also ends the loop: the single worker takes one job at a
        // time.
        m_jobRunning = true;
        if (job.import)
            startImport(job, manager);
        else
            startCopy(job, manager);
    }
}

void QTransferWidget::startImport(const DeviceJob& job, IZeloManager* manager)
{
    // A fresh box for each import; one left from an earlier import is destroyed here.
    m_importDlg = std::make_unique<QAddToiTunesDialog>();
    m_importDlg->SetTransferVideoPath(job.importPath);
    m_importDlg->SetIsWhichDlg(ToDevice);
    showOver(m_importDlg.get(), this);

    IMediaManager* media = manager->GetMediaManager();
    // File names go to the library in the system's own encoding, as bytes.
    const std::string path = QFile::encodeName(job.importPath).toStdString();
    // The task holds the path by value, since the job is gone once startNextJob() moves on. The
    // callback ignores both numbers and serves only to end the import when the worker is told to
    // stop.
    m_deviceWorker.start([this, media, path] {
        const ZeloStatus status = media->ImportFiles(
            {path}, [this](std::uint64_t, std::uint64_t) { return !m_deviceWorker.stopping(); });
        QMetaObject::invokeMethod(
            this, [this, status] { importEnded(status); }, Qt::QueuedConnection);
    });
}

void QTransferWidget::importEnded(const ZeloStatus& status)
{
    // The task may still be returning after it posted this report, and jobEnded() may start the
    // next one on the same worker.
    m_deviceWorker.wait();
    if (status.ok()) {
        // The box is finished before jobEnded(), because a waiting import would replace
        // m_importDlg there.
        m_importDlg->TransferFinish();
        jobEnded();
        return;
    }
    m_importDlg->hide();
    // A waiting request goes on while the user reads why this one failed.
    jobEnded();
    showWarningBox(QStringLiteral("The video was not copied to the device. %1")
                       .arg(QString::fromStdString(status.text)));
}

// Copies the chosen videos one after another on the worker, with one box for the whole job. The
// box is kept between jobs, so its open-folder button is connected once.
void QTransferWidget::startCopy(const DeviceJob& job, IZeloManager* manager)
{
    if (!m_copyDlg) {
        m_copyDlg = std::make_unique<QAddToiTunesDialog>();
        connect(m_copyDlg.get(), &QAddToiTunesDialog::emitOnBtnOpenFolderClick, this,
                &QTransferWidget::SlotOnBtnOpenPath);
    }
    m_copyDlg->SetIsWhichDlg(ToComputer);
    showOver(m_copyDlg.get(), this);

    IFileManager* files = manager->GetFileManager();
    m_deviceWorker.start([this, files, job] {
        CopyOutcome outcome;
        outcome.requested = job.devicePaths.size();
        const std::string folder = QFile::encodeName(job.folder).toStdString();
        for (int i = 0; i < job.devicePaths.size(); ++i) {
            std::string saved;
            // The first failure ends the job, and its status is the one reported. If the second of
            // three fails, saved holds one path, requested is 3, and the message says 1 of 3.
            outcome.status = files->CopyToComputer(
                job.devicePaths.at(i).toStdString(), folder, job.names.at(i).toStdString(), saved,
                [this](std::uint64_t, std::uint64_t) { return !m_deviceWorker.stopping(); });
            if (!outcome.status.ok())
                break;
            outcome.saved.append(QFile::decodeName(QByteArray::fromStdString(saved)));
        }
        QMetaObject::invokeMethod(
            this, [this, outcome] { copyEnded(outcome); }, Qt::QueuedConnection);
    });
}

void QTransferWidget::copyEnded(const CopyOutcome& outcome)
{
    // The worker has to be free before jobEnded() below can start another task on it.
    m_deviceWorker.wait();
    if (outcome.status.ok()) {
        m_copyDlg->TransferFinish();
    } else {
        m_copyDlg->hide();
    }
    // Only what arrived whole goes on to the Library.
    if (m_addToLibrary && !outcome.saved.isEmpty())
        emit emitSendTransferVideoToLibrary(outcome.saved);
    // Comes before the message, so that a waiting job does not stand still until the user has
    // closed the box.
    jobEnded();
    if (!outcome.status.ok()) {
        showWarningBox(QStringLiteral("%1 of %2 videos were copied to the computer. %3")
                           .arg(outcome.saved.size())
                           .arg(outcome.requested)
                           .arg(QString::fromStdString(outcome.status.text)));
    }
}

void QTransferWidget::jobEnded()
{
    // Cleared first, because startNextJob() starts nothing while it is set.
    m_jobRunning = false;
    startNextJob();
}
