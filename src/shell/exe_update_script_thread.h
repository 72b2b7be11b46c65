// Installs a downloaded update package on a thread of its own: checks it against its
// published digest, then runs the bundle's update script on it. A package that fails
// the check is deleted and never run.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class ExeUpdateScriptThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    ~ExeUpdateScriptThread() override { wait(); }

    QString m_packagePath;
    QString m_digestAddress; // HTTPS address of the package's SHA-256 digest
    QString m_scriptPath;    // the bundle's "update_script.sh"
    QString m_bundleFolder;  // what the script installs over
    QString m_homeFolder;

    enum Outcome { NotRun, NoPackage, Rejected, NoScript, Ran };
    Outcome outcome() const { return m_outcome.load(); }

protected:
    void run() override;

private:
    std::atomic<Outcome> m_outcome{NotRun};
};
