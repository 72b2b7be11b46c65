/*
 * Lets a package reach the update script only after passing its checks in order: file present,
 * version newer, signature valid, script present. Each failure ends the run with its own outcome
 * or Rejected.
 */
#include "shell/exe_update_script_thread.h"

#include "shell/installer_log.h"
#include "shell/package_signature.h"
#include "shell/update_versions.h"

#include <QFile>
#include <QProcess>

void ExeUpdateScriptThread::run()
{
    if (!QFile::exists(m_packagePath)) {
        m_outcome = NoPackage;
        return;
    }
    if (update_versions::compareVersion(m_version, update_versions::kOwnVersion) <= 0) {
        qCDebug(installerLog) << "the update package is no newer than the program: deleted";
        QFile::remove(m_packagePath);
        m_outcome = Rejected;
        return;
    }
    if (!package_signature::verify(m_packagePath, m_version, m_signatureAddress, m_publicKey)) {
        qCDebug(installerLog) << "the update package fails its signature: deleted";
        QFile::remove(m_packagePath);
        m_outcome = Rejected;
        return;
    }
    // The package is not deleted on this path; that is left to whoever handles the thread's end.
    if (!QFile::exists(m_scriptPath)) {
        m_outcome = NoScript;
        return;
    }
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("/bin/sh"),
                 {m_scriptPath, m_packagePath, m_bundleFolder, m_homeFolder});
    // Waits without a time limit. Ran means only that this point was reached: the script's exit
    // code is logged, not reported.
    script.waitForFinished(-1);
    qCDebug(installerLog) << "update script ended with" << script.exitCode() << script.readAll();
    m_outcome = Ran;
}
