// The worker thread of a resumable download: it runs one download of `m_url` into
// `m_localPath`, relays its progress and outcome, and watches the network by looking
// up a host every five seconds while it runs.
#pragma once

#include <QHostInfo>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class QTimer;

class DownloadUpdateThread : public QThread
{
    Q_OBJECT

public:
    explicit DownloadUpdateThread(QObject* parent = nullptr);
    // Stops a running download and waits for the thread: a thread is never destroyed
    // while it runs.
    ~DownloadUpdateThread() override;

    // Set by the owner before a start; each start takes the values of that moment.
    QString m_url;
    QString m_localPath;

    // The host that the network watch looks up; empty: no watch.
    void setNetworkCheckHost(const QString& host) { m_checkHost = host; }
    // How often the watch looks the host up; five seconds unless set.
    void setNetworkCheckInterval(int milliseconds);
    // How the last finished run ended, and why it failed (empty after a success or a
    // stop).
    bool succeeded() const { return m_succeeded.load(); }
    QString failure() const;

signals:
    void downloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void connectInternetError();
    void downloadFinished();
    // The outcome of a run, after its last progress report.
    void downloadComplete(bool isSuccess);
    void startCheckNetworkTimer();

public slots:
    // Ends a running download soon; the partial file stays for a later resume. A stop
    // after start() always takes hold, even before the worker has begun.
    void stopDownload();
    void start(QThread::Priority priority = InheritPriority);

protected slots:
    void onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void onCheckNetworkTimer();
    void onLookUpHost(const QHostInfo& host);

protected:
    void run() override;

private:
    QTimer* m_checkNetworkTimer;
    QString m_checkHost;
    QString m_runUrl;  // the address and path of the running download,
    QString m_runPath; // copied at start()
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_succeeded{false};
    mutable QMutex m_mutex; // guards m_failCount and m_failure
    int m_failCount = 0;
    QString m_failure;
    // One look-up at a time: a slow name server would otherwise pile them up, and
    // their late answers would count against a watch that has already spoken.
    bool m_lookUpPending = false; // GUI thread only
};
