// One row of the Downloading list and the owner of one download task from the page
// address to the finished file: it has the page analysed, names the output and the
// segment files, fetches them one after the other, has them joined, and shows the
// task's progress with Pause, Play and Restart.
#pragma once

#include "download/output_names.h"
#include "download/task_document.h"
#include "foundation/widgets/list_row.h"

#include <QString>
#include <QStringList>

#include <memory>

class DownloadingDownThread;
class QDownloadURLAnalysis;
class QImageButton;
class QImageWidget;
class QLabel;
class QMovie;
class RetractLabel;
class qSliderCtrl;
struct PageAnalysis;

class QDownloadBar : public ListRow
{
    Q_OBJECT

public:
    enum State {
        Failed = 1,
        Created = 2,
        Analysing = 3,
        AnalysisPaused = 4,
        Downloading = 5, // also while the files are joined
        DownloadPaused = 6
    };

    explicit QDownloadBar(QWidget* parent = nullptr);
    // A running analysis or join ends by itself and its result is dropped.
    ~QDownloadBar() override;

    // Starts a new task: the page at url, saved into savePath.
    void setURL(const QString& url, const QString& savePath);
    void SetConverterFormat(const QString& format) { m_converterFormat = format; }
    QString GetConverterFormat() const { return m_converterFormat; }

    // A stored task that was never analysed: failed, analysed again by Restart.
    void InitTaskUrl(const QString& url, const QString& savePath);
    // A stored task with its plan: paused where it stopped, going on with Play.
    void InitAnylisisUrl(const DownloadTaskRecord& task);
    // After either of the two: a stored task that had failed shows its failure again,
    // and Restart does what it did before the program ended.
    void restoreFailure(const DownloadTaskRecord& task);

    QString getURL() const { return m_url; }
    QStringList getAnylisisUrl() const { return m_addresses; }
    QStringList getPathList() const { return m_paths; }
    QString getFileName() const { return m_videoPath; }
    QString saveFolder() const { return m_saveFolder; }
    qint64 getTotalSize() const { return m_fileSize; }
    qint64 getReviceFileSize() const { return m_receiveSize + m_lastReported; }
    // What the task document keeps of the task.
    DownloadTaskRecord taskRecord() const;

    int getProgressState() const { return m_state; }

    void setPause() { SlotOnBtnPause(); }
    void setStart() { SlotOnBtnPlay(); }
    bool IsPause() const { return m_state == AnalysisPaused || m_state == DownloadPaused; }
    bool IsStarting() const { return m_state == Analysing || m_state == Downloading; }

    // Stops the task's work and removes what it downloaded (its files of the save folder
    // that are not finished output).
    void DeleteAllDownload();
    // Stops for the end of the program: a download pauses, an analysis is dropped.
    bool MainWindowExit();

    // Paths in use by the other tasks, which this one's names must avoid.
    void setTakenTest(ombrix::download::TakenTest taken) { m_taken = std::move(taken); }
    bool usesPath(const QString& path) const;

    // The reason of the last failure, in words for a person.
    QString failureReason() const { return m_failureReason; }
    QString shownName() const;
    QString sizeText() const;
    int percent() const { return m_percent; }
    QImageButton* pauseButton() const { return m_btnPause; }
    QImageButton* playButton() const { return m_btnPlay; }
    QImageButton* restartButton() const { return m_btnReStart; }
    QImageButton* closeButton() const { return m_btnClose; }

signals:
    void emitDelete();
    void emitDowningOK(const QString& filePath);
    // What the task document keeps of the task changed: the analysis gave it its files,
    // a file was finished, the task failed or was restarted.
    void emitPlanMade();

public slots:
    void SlotOnBtnClose();
    void SlotOnBtnPause();
    void SlotOnBtnPlay();
    void SlotOnBtnRestart();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The row's face with its two small icons, drawn rather than held as labels: a
    // list of thousands of rows holds as few widgets as it can.
    void paintEvent(QPaintEvent* event) override;

private:
    void AnalysisOK(const PageAnalysis& result);
    void combinOK(int result, const QString& path);
    void downOK(int result);
    void UpdateSize(qlonglong size);

    void ensureWorker();
    void runAnalysis();
    void analysisFailed(const QString& message, bool box);
    bool planSegments(const QStringList& urls, const QString& extension);
    void fileFinished(const QString& path);
    bool askToRetry(const QString& error);
    void dropPlan();
    bool finished(int index) const;
    bool madeHere(const QString& path) const;
    bool heldName(const QString& path) const;
    void removeTaskFiles();
    void goOnFrom(int index);
    void startDownload(int index);
    void pauseDownload();
    void joinFiles();
    void fail(const QString& reason);
    void setState(int state);
    void showProgress(qint64 done, qint64 speed);
    bool taken(const QString& path) const;

    QImageWidget* m_iconWidget;
    QLabel* m_labAnalysisMovie = nullptr; // with m_movie
    QString m_webIcon;                    // resource path of the icon before the name
    RetractLabel* m_labURL;
    qSliderCtrl* m_downloadSlider;
    QLabel* m_labProgrocess;
    RetractLabel* m_labSize;
    QImageButton* m_btnPause;
    QImageButton* m_btnPlay;
    QImageButton* m_btnReStart;
    QImageButton* m_btnClose;
    QLabel* m_labFailText;
    QMovie* m_movie = nullptr; // made when the row first analyses

    int m_state = Created;
    bool m_needsAnalysis = false;
    bool m_canResume = false;
    QString m_url;
    QString m_saveFolder;
    QString m_videoPath;
    QString m_displayName;
    qint64 m_fileSize = 0;
    qint64 m_receiveSize = 0; // on the disk when the current request set began
    qint64 m_lastReported = 0;
    int m_percent = 0;
    QStringList m_paths;
    QStringList m_addresses;
    QStringList m_stamps; // of each file of m_paths that the task finished, else empty
    int m_current = 0;
    int m_scratchNumber = 1;
    int m_noMediaTries = 0; // segments fetched again because they were no media
    QString m_converterFormat;
    RequestHeaders m_headers;
    QString m_failureReason;
    ombrix::download::TakenTest m_taken;
    std::unique_ptr<DownloadingDownThread> m_downloader;
    std::unique_ptr<QDownloadURLAnalysis> m_worker; // last: it goes first
};
