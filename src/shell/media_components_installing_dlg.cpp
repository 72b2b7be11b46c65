#include "shell/media_components_installing_dlg.h"

#include "foundation/desktop/colours.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/util/zelo_util.h"
#include "shell/download_update_thread.h"
#include "shell/installer_log.h"
#include "shell/media_components.h"
#include "shell/unzip_thread.h"
#include "shell/web_addresses.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

void Ui::MediaComponentsInstallingDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("MediaComponentsInstallingDlg"));
    dialog->setFixedSize(612, 190);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x26, 0x37, 0x3c));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(0);
    layout->setContentsMargins(50, 30, 50, 30);
    auto row = [&](int spacing) {
        auto* widget = new QWidget(dialog);
        auto* h = new QHBoxLayout(widget);
        h->setSpacing(spacing);
        h->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
        return h;
    };
    auto newLabel = [dialog](const char* name, const QString& text, int pixels) {
        auto* l = new QLabel(text, dialog);
        l->setObjectName(QLatin1String(name));
        l->setFont(desktop::pixelFont(pixels));
        return l;
    };

    QHBoxLayout* title = row(0);
    label = newLabel("label", QStringLiteral("Installing Media componets, please wait"), 16);
    m_lbEllipsis = newLabel("m_lbEllipsis", QStringLiteral("..."), 16);
    title->addWidget(label);
    title->addWidget(m_lbEllipsis);
    title->addStretch();
    layout->addStretch();

    QHBoxLayout* progress = row(0);
    m_pgbDownloadProgress = new QProgressBar(dialog);
    m_pgbDownloadProgress->setObjectName(QStringLiteral("m_pgbDownloadProgress"));
    m_pgbDownloadProgress->setFixedSize(450, 6);
    m_pgbDownloadProgress->setTextVisible(false);
    m_pgbDownloadProgress->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; border-radius: 0px; background-color: rgb(221, 221, 221); }"
        "QProgressBar::chunk { background-color: rgb(54, 178, 95); width: 1px; }"));
    m_lbDownloadProgress = newLabel("m_lbDownloadProgress", QStringLiteral("0 %"), 13);
    m_lbDownloadProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lbDownloadProgress->setMinimumWidth(44);
    progress->addWidget(m_pgbDownloadProgress);
    progress->addSpacing(10);
    progress->addWidget(m_lbDownloadProgress);
    progress->addStretch();
    layout->addSpacing(20);

    QHBoxLayout* current = row(10);
    label_2 = newLabel("label_2", QStringLiteral("Current downloading:"), 13);
    label_2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_lbDownloadName = newLabel("m_lbDownloadName", QStringLiteral("Driver.zip"), 13);
    current->addWidget(label_2);
    // The name, or the reason of a failure, takes the rest of the row.
    current->addWidget(m_lbDownloadName, 1);
    layout->addSpacing(5);

    label_4 =
        newLabel("label_4",
                 QStringLiteral(
                     "After installing, the program will be compatible with Media automatically."),
                 13);
    label_4->setWordWrap(true);
    layout->addWidget(label_4);

    m_btnOK = new QPushButton(QStringLiteral("OK"), dialog);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setFont(desktop::pixelFont(13));
    m_btnOK->setFixedSize(100, 30);
    m_btnOK->hide();
    QHBoxLayout* buttons = row(0);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    QObject::connect(m_btnOK, &QPushButton::clicked, dialog, &QDialog::close);
}

bool MediaComponentsInstallingDlg::isNeedDonwload()
{
    const QString missing = media_components::firstMissing(media_components::componentsFolder());
    if (missing.isEmpty())
        return false;
    qCDebug(installerLog) << "nopath:" << missing;
    return true;
}

bool MediaComponentsInstallingDlg::checkMediaComponents()
{
    if (!isNeedDonwload())
        return true;
    const WebAddresses addresses = WebAddresses::read(QZeloUtil::getResourcePath());
    if (addresses.componentsArchive.isEmpty())
        return false;
    {
        MediaComponentsInstallingDlg dialog(addresses.componentsArchive,
                                            addresses.networkCheckHost);
        dialog.startDownLoad();
        dialog.exec();
    }
    return !isNeedDonwload();
}

MediaComponentsInstallingDlg::MediaComponentsInstallingDlg(const QString& archiveAddress,
                                                           const QString& checkHost,
                                                           QWidget* parent)
    : QDialog(parent)
    , m_archiveAddress(archiveAddress)
    , m_checkHost(checkHost)
    , m_zipPath(media_components::archivePath())
    , m_unzipDir(media_components::unpackFolder())
    , m_ellipsisTimer(new QTimer(this))
{
    // The first install finds none of these folders.
    QDir().mkpath(QDir::cleanPath(m_unzipDir));
    m_ui.setupUi(this);
    setWindowTitle(QStringLiteral("RoderedudAru"));
    m_ellipsisTimer->setInterval(500);
    connect(m_ellipsisTimer, &QTimer::timeout, this,
            &MediaComponentsInstallingDlg::onEllipsisTimer);
}

MediaComponentsInstallingDlg::~MediaComponentsInstallingDlg()
{
    if (m_downloadThread)
        m_downloadThread->stopDownload();
    // The threads' own destructors wait for them.
}

void MediaComponentsInstallingDlg::startDownLoad()
{
    showValue(0);
    // The components are libraries the program's media work runs on: they come over
    // https or not at all (a redirect never leaves https either).
    if (QUrl(m_archiveAddress).scheme() != QLatin1String("https")) {
        qCDebug(installerLog) << "not an https address:" << m_archiveAddress;
        showFailure(QStringLiteral("The components are fetched over https only, and \"%1\" is "
                                   "no https address.")
                        .arg(m_archiveAddress),
                    NextTry::Refused);
        return;
    }
    if (!m_downloadThread) {
        m_downloadThread = std::make_unique<DownloadUpdateThread>();
        m_downloadThread->m_url = m_archiveAddress;
        m_downloadThread->m_localPath = m_zipPath;
        m_downloadThread->setNetworkCheckHost(m_checkHost);
        connect(m_downloadThread.get(), &DownloadUpdateThread::downloadProgress, this,
                &MediaComponentsInstallingDlg::onDownloadProgress);
        connect(m_downloadThread.get(), &DownloadUpdateThread::downloadComplete, this,
                &MediaComponentsInstallingDlg::onDownloadComplete);
        connect(m_downloadThread.get(), &DownloadUpdateThread::connectInternetError, this,
                &MediaComponentsInstallingDlg::onConnectInternetError);
    }
    while (m_downloadThread->isRunning()) {
        m_downloadThread->stopDownload();
        m_downloadThread->wait(50);
    }
    m_ellipsisTimer->start();
    m_downloadThread->start();
}

int MediaComponentsInstallingDlg::progressValue(qlonglong received, qlonglong total)
{
    if (received <= 0 || total <= 0)
        return 0;
    const double value = std::trunc(static_cast<double>(received) * 100.0 / total);
    return value < 0 ? 0 : static_cast<int>(value);
}

void MediaComponentsInstallingDlg::showValue(int value)
{
    m_ui.m_pgbDownloadProgress->setValue(qBound(0, value, 100));
    m_ui.m_lbDownloadProgress->setText(QStringLiteral("%1 %").arg(value));
}

void MediaComponentsInstallingDlg::onDownloadProgress(qlonglong received, qlonglong total)
{
    showValue(progressValue(received, total));
}

void MediaComponentsInstallingDlg::onDownloadComplete(bool isSuccess)
{
    if (!isSuccess) {
        // The partial archive stays; the next visit resumes it.
        qCDebug(installerLog) << "the components download failed";
        const QString why = m_downloadThread->failure();
        if (why.isEmpty())
            close(); // stopped: nothing to tell
        else
            showFailure(why);
        return;
    }
    if (m_unzipThread)
        return;
    showValue(100);
    m_unzipThread = std::make_unique<UnzipThread>();
    m_unzipThread->m_unzipDir = m_unzipDir;
    m_unzipThread->m_zipFile = m_zipPath;
    connect(m_unzipThread.get(), &QThread::finished, this,
            &MediaComponentsInstallingDlg::onUnzipFinished);
    m_unzipThread->start();
}

void MediaComponentsInstallingDlg::onConnectInternetError()
{
    // Only a hint: the transfer itself decides, and fails on its own when it must.
    qCDebug(installerLog) << "the network check host does not answer";
}

void MediaComponentsInstallingDlg::onUnzipFinished()
{
    if (!m_unzipThread->succeeded()) {
        showFailure(m_unzipThread->failure());
        return;
    }
    showValue(100);
    m_ellipsisTimer->stop();
    close();
}

void MediaComponentsInstallingDlg::showFailure(const QString& why, NextTry next)
{
    m_failure =
        why.isEmpty() ? QStringLiteral("The components were not found after unpacking.") : why;
    m_ellipsisTimer->stop();
    m_ui.m_lbEllipsis->hide();
    m_ui.label->setText(QStringLiteral("The media components could not be installed."));
    QPalette warning = m_ui.label->palette();
    warning.setColor(QPalette::WindowText, ombrix::colours::failure);
    m_ui.label->setPalette(warning);
    m_ui.label_2->setText(QStringLiteral("Why:"));
    m_ui.m_lbDownloadName->setText(m_failure);
    m_ui.m_lbDownloadName->setWordWrap(true);
    // A piece of the archive stays only when the transfer broke off; a damaged archive
    // is deleted. An address refused as it stands is refused at every visit.
    if (next == NextTry::Refused)
        m_ui.label_4->setText(
            QStringLiteral("Nothing is fetched until the address in WebAddresses.xml is "
                           "an https one."));
    else
        m_ui.label_4->setText(
            QFileInfo(m_zipPath).size() > 0
                ? QStringLiteral("The next visit to the Transfer page tries again, from where it "
                                 "stopped.")
                : QStringLiteral(
                      "The next visit to the Transfer page tries again, from the start."));
    m_ui.m_btnOK->show();
    m_ui.m_btnOK->setFocus();
    setFixedSize(612, 240); // room for the reason and the button
}

void MediaComponentsInstallingDlg::onEllipsisTimer()
{
    static const char* const steps[] = {".", "..", "..."};
    m_ui.m_lbEllipsis->setText(QLatin1String(steps[m_ellipsisCount]));
    m_ellipsisCount = (m_ellipsisCount + 1) % 3;
}

void MediaComponentsInstallingDlg::showEvent(QShowEvent* event)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String("MainWindow")) {
            const QRect main = window->frameGeometry();
            const QRect own = frameGeometry();
            move((main.left() + main.right()) / 2 - own.width() / 2,
                 (main.top() + main.bottom()) / 2 - own.height() / 2);
            break;
        }
    }
    QDialog::showEvent(event);
}
