// One address fetched into one local file with libcurl, appending to what the file
// already holds so that a cut download resumes where it stopped. Success means that
// the file holds exactly the remote size; a server that ignores the range starts the
// file over, and an error answer never reaches the file.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>

class FirewareDownImpl : public QObject
{
    Q_OBJECT

public:
    // `stop` is raised by another thread to end the download early.
    explicit FirewareDownImpl(const std::atomic<bool>& stop);

    // The whole download, blocking: the remote size, then one resumed transfer. False
    // when stopped, or when the file does not end up holding the remote size. The
    // outcome also goes out as downloadComplete.
    bool startDownload(const QString& url, const QString& path);

    // Why the last download failed, in words for the user; empty after a success or
    // a stop.
    QString failure() const { return m_failure; }

    // The remote size from a HEAD request; 0 when the request fails or answers an
    // error, -1 when the server sends no length. A raised `stop` ends the request
    // early; `error` takes what went wrong, and `refused` is set when the address or a
    // redirect leads to a scheme that no transfer takes (from https to plain http), which
    // no second try mends.
    static qint64 getDownloadFileSize(const QString& url, const std::atomic<bool>* stop = nullptr,
                                      QString* error = nullptr, bool* refused = nullptr);

    // How many times, one second apart, the size is asked for before giving up.
    static constexpr int kSizeAttempts = 5;

signals:
    // Bytes in the file, counted from its start, and the remote size.
    void downloadProgress(qlonglong curSize, qlonglong totalSize);
    void downloadComplete(bool isSuccess);

private:
    qint64 waitForSize(const QString& url);
    bool download(const QString& url, const QString& path, qint64 remoteSize);

    bool fail(const QString& why);

    const std::atomic<bool>& m_stop;
    QString m_failure;
};
