// Installs a downloaded update package on a thread of its own: checks that its version
// is newer than the program's and that its detached signature of that version and the
// package holds for the program's own public key, then runs the bundle's update script
// on it. Otherwise the package is deleted and never run.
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
    QString m_version;          // the version that the feed names for the package
    QString m_signatureAddress; // HTTPS address of the package's detached signature
    QByteArray m_publicKey;     // the publisher's Ed25519 key; empty: nothing installs
    QString m_scriptPath;       // the bundle's "update_script.sh"
    QString m_bundleFolder;     // what the script installs over
    QString m_homeFolder;

    enum Outcome { NotRun, NoPackage, Rejected, NoScript, Ran };
    Outcome outcome() const { return m_outcome.load(); }

protected:
    void run() override;

private:
    std::atomic<Outcome> m_outcome{NotRun};
};
