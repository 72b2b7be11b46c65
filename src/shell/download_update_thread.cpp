/*
 * Splits a download between two threads. run() does the transfer on the worker, while the timer,
 * the host look-ups and the slots belong to the thread that owns this object. Signals cross
 * between them, m_stop carries the stop request, and the mutex covers the failure count and text.
 */
#include "shell/download_update_thread.h"

#include "shell/resumable_download.h"

#include <QMutexLocker>
#include <QTimer>

DownloadUpdateThread::DownloadUpdateThread(QObject* parent)
    : QThread(parent)
    , m_checkNetworkTimer(new QTimer(this))
{
    qRegisterMetaType<QHostInfo>("QHostInfo");
    m_checkNetworkTimer->setInterval(5000);
    connect(m_checkNetworkTimer, &QTimer::timeout, this,
            &DownloadUpdateThread::onCheckNetworkTimer);
    // A timer can only be started on its own thread, so run() asks for it through this signal.
    connect(this, &DownloadUpdateThread::startCheckNetworkTimer, m_checkNetworkTimer,
            qOverload<>(&QTimer::start));
    connect(this, &QThread::finished, m_checkNetworkTimer, &QTimer::stop);
    connect(this, &DownloadUpdateThread::downloadProgress, this,
            &DownloadUpdateThread::onDownloadProgress);
}

DownloadUpdateThread::~DownloadUpdateThread()
{
    m_stop = true;
    wait();
}

void DownloadUpdateThread::setNetworkCheckInterval(int milliseconds)
{
    m_checkNetworkTimer->setInterval(milliseconds);
}

void DownloadUpdateThread::start(QThread::Priority priority)
{
    if (isRunning())
        return;
    // Cleared here and not in run(), which could begin after a stopDownload() and wipe out its
    // request.
    m_stop = false;
    // The worker reads only these copies, so the owner may set the public fields for the next run
    // meanwhile.
    m_runUrl = m_url;
    m_runPath = m_localPath;
    QThread::start(priority);
}

void DownloadUpdateThread::stopDownload()
{
    // Because of the timer, this has to be called on the owner's thread.
    m_checkNetworkTimer->stop();
    m_stop = true;
}

void DownloadUpdateThread::run()
{
    {
        QMutexLocker locker(&m_mutex);
        m_failCount = 0;
    }
    if (!m_checkHost.isEmpty())
        emit startCheckNetworkTimer();
    FirewareDownImpl downloader(m_stop);
    // Direct, so each report leaves from the worker at once and ahead of downloadComplete.
    connect(&downloader, &FirewareDownImpl::downloadProgress, this,
            &DownloadUpdateThread::downloadProgress, Qt::DirectConnection);
    m_succeeded = downloader.startDownload(m_runUrl, m_runPath);
    {
        QMutexLocker locker(&m_mutex);
        m_failure = downloader.failure();
    }
    emit downloadComplete(m_succeeded.load());
}

QString DownloadUpdateThread::failure() const
{
    QMutexLocker locker(&m_mutex);
    return m_failure;
}

void DownloadUpdateThread::onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    if (bytesRead == totalBytes && totalBytes > 0) {
        m_checkNetworkTimer->stop();
        emit downloadFinished();
    }
}

void DownloadUpdateThread::onCheckNetworkTimer()
{
    if (m_checkHost.isEmpty() || m_lookUpPending)
        return;
    m_lookUpPending = true;
    QHostInfo::lookupHost(m_checkHost, this, &DownloadUpdateThread::onLookUpHost);
}

void DownloadUpdateThread::onLookUpHost(const QHostInfo& host)
{
    m_lookUpPending = false;
    // An answer that comes after the watch ended (stopped, finished or already said
    // the network is gone) has nothing to say.
    if (!m_checkNetworkTimer->isActive())
        return;
    QMutexLocker locker(&m_mutex);
    if (host.error() == QHostInfo::NoError)
        return;
    // Failures add up over the run, as a success does not reset them. At the default interval the
    // third can come after about fifteen seconds at the earliest.
    if (++m_failCount >= 3) {
        m_failCount = 0;
        m_checkNetworkTimer->stop();
        emit connectInternetError();
    }
}
