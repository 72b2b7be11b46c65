// Unpacks the media components archive on a thread of its own and keeps the outcome.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class UnzipThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    ~UnzipThread() override { wait(); }

    QString m_unzipDir;
    QString m_zipFile;

    // Read once the thread has finished.
    bool succeeded() const { return m_succeeded.load(); }
    QString failure() const { return m_failure; }

protected:
    void run() override;

private:
    std::atomic<bool> m_succeeded{false};
    QString m_failure;
};
