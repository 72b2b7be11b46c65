/*
 * Takes an update through three stages, each started by the end of the one before, except that the
 * download waits for startUpdate(). A check asks for the version text, compares it with the
 * program's own, and asks for the notes only when it is newer; checkFinished then tells the
 * listener to read the result flags. startUpdate() builds the package path from the version that
 * the last check left, and runs the download thread. A full progress report passes that path on to
 * the script thread, whose end deletes the package and emits updateFinished. One five-second timer
 * watches the network during the feed requests.
 */
#include "shell/check_update_in_networktxt.h"

#include "foundation/desktop/private_temp_folder.h"
#include "foundation/util/zelo_util.h"
#include "shell/download_update_thread.h"
#include "shell/exe_update_script_thread.h"
#include "shell/installer_log.h"
#include "shell/package_signature.h"
#include "shell/transfer_trust.h"
#include "shell/update_versions.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// Placed between the version and "_temp" in the package's file name.
const QString kPackageNameText = QStringLiteral("-linux");
// 1 << 20 is 1,048,576 bytes; a longer reply is cut there, not refused.
constexpr qint64 kMaxFeedText = 1 << 20;

// The text of a feed reply: its bytes up to the first zero byte, as Latin-1.
QString feedText(QNetworkReply* reply)
{
    QByteArray body = reply->read(kMaxFeedText);
    const int zero = body.indexOf('\0');
    if (zero >= 0)
        body.truncate(zero);
    return QString::fromLatin1(body);
}

// The feed decides what is installed: it is read over https only.
bool isHttps(const QString& address)
{
    return QUrl(address).scheme() == QLatin1String("https");
}

} // namespace

// Shared by all checkers, and replaced only by a version reply that succeeds: after a failed
// request the earlier text is still here.
QString CCheckUpdateInNetworktxt::m_newVersion;

ICheckUpdateOpr* CreateCheckUpdateObj()
{
    return new CCheckUpdateInNetworktxt();
}

void FreeCheckUpdateObj(ICheckUpdateOpr* checker)
{
    // The interface's destructor is protected and not virtual, so the delete must go through the
    // concrete class. This holds only for objects made by CreateCheckUpdateObj; null is harmless.
    delete static_cast<CCheckUpdateInNetworktxt*>(checker);
}

CCheckUpdateInNetworktxt::CCheckUpdateInNetworktxt(QObject* parent)
    : QObject(parent)
    , m_addresses(WebAddresses::read(QZeloUtil::getResourcePath()))
    , m_checkNetworkTimer(new QTimer(this))
{
    m_checkNetworkTimer->setInterval(5000);
    connect(m_checkNetworkTimer, &QTimer::timeout, this,
            &CCheckUpdateInNetworktxt::onCheckNetworkTimer);
}

CCheckUpdateInNetworktxt::~CCheckUpdateInNetworktxt()
{
    // Only the download is cut short. A running update script is left to end, and the destructor
    // blocks until it has.
    if (m_downloadThread)
        m_downloadThread->stopDownload();
    // The threads are children; their destructors wait for them.
}

int CCheckUpdateInNetworktxt::compareVersion(const QString& a, const QString& b)
{
    return update_versions::compareVersion(a, b);
}

QString CCheckUpdateInNetworktxt::getVersionInfo(const QString& notes)
{
    return update_versions::getVersionInfo(notes);
}

void CCheckUpdateInNetworktxt::setCallback(IUpdateCallback*)
{
    m_callback = nullptr; // the checker keeps no callback
}

void CCheckUpdateInNetworktxt::removeCallback()
{
    m_callback = nullptr;
}

// True means that the manager's finished handler will run later and has to end the check. False
// means that no reply will come, so the caller must emit checkFinished itself.
bool CCheckUpdateInNetworktxt::send(QNetworkAccessManager* manager, const QString& address)
{
    if (!isHttps(address)) {
        qCDebug(installerLog) << "not an https address:" << address;
        return false;
    }
    // The braces matter: with round brackets this line would declare a function.
    QNetworkRequest request{QUrl(address)};
    // A feed that has moved is followed, but never from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    const std::pair<const char*, const char*> headers[] = {
        {"User-Agent", "Mozilla/5.0 (X11; Linux x86_64; rv:7.0.1) Gecko/20100101 Firefox/7.0.1"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Language", "zh-cn,zh;q=0.5"},
        {"Accept-Encoding", "deflate"},
        {"Accept-Charset", "utf-8;q=0.7,*;q=0.7"},
        {"Connection", "keep-alive"},
    };
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // An authority file replaces the default certificate authorities for this request; without
    // one, Qt's defaults stay in force.
    const QString authorities = transfer_trust::authorityFile();
    if (!authorities.isEmpty()) {
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(authorities));
        request.setSslConfiguration(ssl);
    }
    // Starting a running timer restarts it, so the five seconds count from this request. Each
    // reply handler stops it.
    m_checkNetworkTimer->start();
    manager->get(request);
    return true;
}

void CCheckUpdateInNetworktxt::startCheckHaveUpdate()
{
    m_updateFound = false;
    m_notesReady = false;
    m_updating = 0;
    // Replies are children of their manager, so this also drops a version request still under way,
    // and its answer can't be taken for the new one's.
    delete m_versionManager;
    m_versionManager = nullptr;
    // This return emits no checkFinished. A refused address, in contrast, emits it before this
    // call returns, so listeners must be connected beforehand.
    if (m_addresses.updateVersion.isEmpty())
        return;
    m_versionManager = new QNetworkAccessManager(this);
    connect(m_versionManager, &QNetworkAccessManager::finished, this,
            &CCheckUpdateInNetworktxt::versionReplyFinished);
    if (!send(m_versionManager, m_addresses.updateVersion))
        emit checkFinished();
}

void CCheckUpdateInNetworktxt::versionReplyFinished(QNetworkReply* reply)
{
    m_checkNetworkTimer->stop();
    // The reply is still read below, and its manager is still delivering it, so it may only go
    // once control is back in the event loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(installerLog) << "version request failed:" << reply->errorString();
        emit checkFinished();
        return;
    }
    m_newVersion = feedText(reply).trimmed();
    m_haveUpdate = compareVersion(m_newVersion, update_versions::kOwnVersion) > 0;
    // With a newer version but no notes address the check ends here, with updateFound() true and
    // notesReady() false.
    if (!m_haveUpdate || m_addresses.updateNotes.isEmpty()) {
        m_updateFound = m_haveUpdate;
        emit checkFinished();
        return;
    }
    m_updateFound = true;
    // Made once and kept: a second connect on the same manager would run the handler twice for
    // each reply.
    if (!m_notesManager) {
        m_notesManager = new QNetworkAccessManager(this);
        connect(m_notesManager, &QNetworkAccessManager::finished, this,
                &CCheckUpdateInNetworktxt::versionInfoReplyFinished);
    }
    if (!send(m_notesManager, m_addresses.updateNotes))
        emit checkFinished();
}

// A failed notes request does not take back the update: updateFound() stays true and notesReady()
// false. Look at notesReady() before notesHtml(), which may still hold the text of an earlier
// check.
void CCheckUpdateInNetworktxt::versionInfoReplyFinished(QNetworkReply* reply)
{
    m_checkNetworkTimer->stop();
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
        m_notesHtml = getVersionInfo(feedText(reply));
        m_notesReady = true;
    } else {
        qCDebug(installerLog) << "notes request failed:" << reply->errorString();
    }
    emit checkFinished();
}

void CCheckUpdateInNetworktxt::startUpdate()
{
    // Only a version text goes into the file name: the reply comes from the network.
    const QString version = update_versions::isVersion(m_newVersion) ? m_newVersion : QString();
    // When the version text is rejected, the name is just "RoderedudAru-linux_temp.tar.gz". Both
    // arguments go in with a single arg() call, so a "%2" within the folder's name is not
    // replaced.
    m_packagePath =
        QStringLiteral("%1/%2.tar.gz")
            .arg(desktop::privateTempFolder(), QStringLiteral("RoderedudAru") + version +
                                                   kPackageNameText + QStringLiteral("_temp"));
    m_updating = 1;
    m_stopped = false;
    // The package comes over https or not at all (a redirect never leaves https either).
    if (!isHttps(m_addresses.updatePackage) || desktop::privateTempFolder().isEmpty()) {
        qCDebug(installerLog) << "no package fetched from" << m_addresses.updatePackage;
        return;
    }
    if (!m_downloadThread) {
        m_downloadThread = new DownloadUpdateThread(this);
        m_downloadThread->setNetworkCheckHost(m_addresses.networkCheckHost);
        connect(m_downloadThread, &DownloadUpdateThread::downloadProgress, this,
                &CCheckUpdateInNetworktxt::onDownloadProgress);
        connect(m_downloadThread, &DownloadUpdateThread::connectInternetError, this,
                &CCheckUpdateInNetworktxt::onConnectInternetError);
        connect(this, &CCheckUpdateInNetworktxt::signStopUpdate, m_downloadThread,
                &DownloadUpdateThread::stopDownload);
    }
    // start() on a running thread returns without doing anything, so the new download would be
    // lost unless the old run ends first. This blocks the caller, in steps of up to 50 ms.
    while (m_downloadThread->isRunning()) {
        m_downloadThread->stopDownload();
        m_downloadThread->wait(50);
    }
    // Every start downloads to the path of this call.
    m_downloadThread->m_url = m_addresses.updatePackage;
    m_downloadThread->m_localPath = m_packagePath;
    m_downloadThread->start();
}

void CCheckUpdateInNetworktxt::onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    // The second test keeps a report of 0 of 0 from counting as complete; 5000 of 5000 does. The
    // report is emitted on the worker thread and queued to this one, so httpFinished() runs on the
    // checker's thread.
    if (bytesRead == totalBytes && totalBytes > 0)
        httpFinished();
}

void CCheckUpdateInNetworktxt::httpFinished()
{
    // A full report may already be queued when stopUpdate() is called; this keeps it from starting
    // the installation.
    if (m_stopped)
        return;
    if (!m_scriptThread) {
        m_scriptThread = new ExeUpdateScriptThread(this);
        connect(m_scriptThread, &QThread::finished, this,
                &CCheckUpdateInNetworktxt::onExeUpdateScriptFinished);
    }
    // The script thread reads its fields without a lock, so they must not change while it runs. A
    // repeated full report ends here.
    if (m_scriptThread->isRunning())
        return;
    const QString resources = QZeloUtil::getResourcePath();
    m_scriptThread->m_packagePath = m_packagePath;
    m_scriptThread->m_version = m_newVersion;
    m_scriptThread->m_signatureAddress =
        package_signature::signatureAddress(m_addresses.updatePackage);
    m_scriptThread->m_publicKey = package_signature::publicKey(m_addresses.updateSigningKey);
    m_scriptThread->m_scriptPath = resources + QStringLiteral("/update_script.sh");
    // cleanPath works on the text alone: "/opt/app/Resources/.." becomes "/opt/app".
    m_scriptThread->m_bundleFolder = QDir::cleanPath(resources + QStringLiteral("/.."));
    const QStringList homes = QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
    // value(0) gives an empty string if the list is empty, where at(0) would not be allowed.
    m_scriptThread->m_homeFolder = homes.value(0);
    m_scriptThread->start();
}

void CCheckUpdateInNetworktxt::onExeUpdateScriptFinished()
{
    // Runs whatever the outcome was; if the thread has already deleted the package, the removal
    // merely fails. The path comes from the thread because a later startUpdate() may have changed
    // m_packagePath. Listeners learn the result from the outcome of scriptThread().
    QFile::remove(m_scriptThread->m_packagePath);
    emit updateFinished();
}

void CCheckUpdateInNetworktxt::stopUpdate()
{
    // The download thread object lives on this thread, so its stop has been requested by the time
    // emit returns. A script that is already running goes on.
    emit signStopUpdate();
    m_stopped = true;
}

void CCheckUpdateInNetworktxt::onConnectInternetError()
{}

void CCheckUpdateInNetworktxt::onCheckNetworkTimer()
{
    if (!m_addresses.networkCheckHost.isEmpty())
        QHostInfo::lookupHost(m_addresses.networkCheckHost, this,
                              &CCheckUpdateInNetworktxt::onLookUpHost);
}

void CCheckUpdateInNetworktxt::onLookUpHost(const QHostInfo& host)
{
    QMutexLocker locker(&m_mutex);
    // Successful look-ups do not reset the count: fail, fail, success, fail reaches three. The
    // third failure only ends the watch; the request itself goes on and its handler still ends the
    // check.
    if (host.error() != QHostInfo::NoError && ++m_failCount >= 3) {
        m_failCount = 0;
        m_checkNetworkTimer->stop();
    }
}
