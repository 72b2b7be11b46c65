// The modal box that fetches and unpacks the media components when one of them is
// missing, with the progress of the download.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class DownloadUpdateThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class UnzipThread;

namespace Ui {
struct MediaComponentsInstallingDlg
{
    QLabel* label = nullptr;
    QLabel* m_lbEllipsis = nullptr;
    QProgressBar* m_pgbDownloadProgress = nullptr;
    QLabel* m_lbDownloadProgress = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* m_lbDownloadName = nullptr;
    QLabel* label_4 = nullptr;
    QPushButton* m_btnOK = nullptr; // shown once the install has failed

    void setupUi(QDialog* dialog);
};
} // namespace Ui

class MediaComponentsInstallingDlg : public QDialog
{
    Q_OBJECT

public:
    // True when all eight components are there, after fetching them if one was
    // missing and the archive's address is set. With no address: false at once, with
    // no box and no traffic. GUI thread only; blocks while the box is open.
    static bool checkMediaComponents();
    // True when at least one of the eight files is missing.
    static bool isNeedDonwload();

    // `archiveAddress` is where the components archive is fetched from; `checkHost`
    // the host looked up to watch the network (empty: no watch).
    MediaComponentsInstallingDlg(const QString& archiveAddress, const QString& checkHost,
                                 QWidget* parent = nullptr);
    // Stops a download or waits for an unpack that still runs: a close during the
    // download leaves the partial archive for the next visit to resume.
    ~MediaComponentsInstallingDlg() override;

    void startDownLoad();

    // The percent the box shows for `received` of `total` bytes.
    static int progressValue(qlonglong received, qlonglong total);

    QProgressBar* progressBar() const { return m_ui.m_pgbDownloadProgress; }
    QLabel* progressLabel() const { return m_ui.m_lbDownloadProgress; }
    QLabel* ellipsisLabel() const { return m_ui.m_lbEllipsis; }
    // Whether the install failed, and why, as the box says it.
    bool hasFailed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    QPushButton* okButton() const { return m_ui.m_btnOK; }

protected slots:
    void onDownloadProgress(qlonglong received, qlonglong total);
    void onDownloadComplete(bool isSuccess);
    void onConnectInternetError();
    void onUnzipFinished();
    void onEllipsisTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showValue(int value);
    // The box stops, says that the install failed and why, and waits for OK.
    // What a failure's box says the next visit to the Transfer page does.
    enum class NextTry { Resumes, Refused };
    void showFailure(const QString& why, NextTry next = NextTry::Resumes);

    Ui::MediaComponentsInstallingDlg m_ui;
    QString m_archiveAddress;
    QString m_checkHost;
    QString m_zipPath;
    QString m_unzipDir;
    std::unique_ptr<DownloadUpdateThread> m_downloadThread;
    std::unique_ptr<UnzipThread> m_unzipThread;
    QTimer* m_ellipsisTimer;
    int m_ellipsisCount = 0;
    QString m_failure;
};
