// The update checker: the feed's version text and release notes over HTTPS, the
// package through the resumable downloader, and the hand-over to the update script.
#pragma once

#include "shell/check_update_opr.h"
#include "shell/web_addresses.h"

#include <QHostInfo>
#include <QMutex>
#include <QObject>
#include <QString>

class DownloadUpdateThread;
class ExeUpdateScriptThread;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class CCheckUpdateInNetworktxt : public QObject, public ICheckUpdateOpr
{
    Q_OBJECT

public:
    // Reads the feed's addresses from the web-address document of the Resources folder.
    explicit CCheckUpdateInNetworktxt(QObject* parent = nullptr);
    // Stops the workers and waits for them.
    ~CCheckUpdateInNetworktxt() override;

    void setCallback(IUpdateCallback* callback) override;
    void removeCallback() override;
    // With no version address set, does nothing: no traffic. An address that is not
    // https is not asked; the check ends at once.
    void startCheckHaveUpdate() override;
    // Fetches the package only from an https address.
    void startUpdate() override;
    void stopUpdate() override;

    static int compareVersion(const QString& a, const QString& b);
    static QString getVersionInfo(const QString& notes);

    // The trimmed text of the last version reply.
    static QString newVersion() { return m_newVersion; }
    bool haveUpdate() const { return m_haveUpdate; }
    bool updateFound() const { return m_updateFound; }
    bool notesReady() const { return m_notesReady; }
    QString notesHtml() const { return m_notesHtml; }
    QString packagePath() const { return m_packagePath; }
    const DownloadUpdateThread* downloadThread() const { return m_downloadThread; }
    const ExeUpdateScriptThread* scriptThread() const { return m_scriptThread; }

signals:
    void signStopUpdate();
    // A check ended: after the version reply when nothing is newer, else after the
    // notes reply; also when a request failed.
    void checkFinished();
    // The script thread ended, with the package deleted.
    void updateFinished();

protected slots:
    void versionReplyFinished(QNetworkReply* reply);
    void versionInfoReplyFinished(QNetworkReply* reply);
    void httpFinished();
    void onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void onExeUpdateScriptFinished();
    void onConnectInternetError();
    void onCheckNetworkTimer();
    void onLookUpHost(const QHostInfo& host);

private:
    // Sends the request with the feed's headers; false, sending nothing, for an address
    // that is not https.
    bool send(QNetworkAccessManager* manager, const QString& address);

    static QString m_newVersion;

    WebAddresses m_addresses;
    QString m_packagePath;
    int m_updating = 0;
    IUpdateCallback* m_callback = nullptr;
    QNetworkAccessManager* m_versionManager = nullptr;
    QNetworkAccessManager* m_notesManager = nullptr;
    bool m_stopped = false;
    bool m_haveUpdate = false;
    bool m_updateFound = false;
    bool m_notesReady = false;
    QString m_notesHtml;
    ExeUpdateScriptThread* m_scriptThread = nullptr;
    DownloadUpdateThread* m_downloadThread = nullptr;
    QTimer* m_checkNetworkTimer;
    int m_failCount = 0;
    QMutex m_mutex; // guards m_failCount
};
