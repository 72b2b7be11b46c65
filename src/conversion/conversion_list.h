// The list on the left of the Convert page: its rows, the adding of files and disc
// titles under a progress box, the current row, the context menu, drops, and the
// conversion run, whose order the queue decides and whose engine work the rows do.
#pragma once

#include "conversion/conversion_queue.h"
#include "conversion/conversion_row.h"
#include "conversion/engine_step.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <deque>
#include <memory>

class FormatWidget;
class QAction;
class QGetDVDInfoThread;
class FileAddRun;
class QLoadingDlg;
class QMenu;
class QScrollArea;
class QTimer;

class QVBoxLayout;

class DownloadedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DownloadedWidget(QWidget* parent = nullptr);
    // Ends every row's work and a walk under way before the rows go.
    ~DownloadedWidget() override;

    const QList<VideoConvertBar*>& rows() const { return m_barList; }
    VideoConvertBar* currentRow() const { return m_pCurrentBar; }
    bool isRunning() const { return m_queue.running(); }
    QMenu* menu() const { return m_menu; }
    QAction* menuAction(const QString& text) const;
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QString converterFormat() const { return m_converterFormat; }

signals:
    void emitIsStartConverter(bool start);
    void seedIsAddItem(bool hasRows);
    void seedSettingChange();
    void emitSendVideoPathToTransferWidget(const QString& path);
    // A file written by a run of this list took a new name on one of its rows.
    void emitWrittenRenamed(const QString& from, const QString& to);

public slots:
    // Adds a row for each path not listed yet while a modal progress box shows each;
    // returns when the box has closed.
    void addImportFile(const QStringList& fileNames);
    // Adds a row for every video stream of every title of a disc folder or image.
    void addLoadDVD(const QString& path);
    // Dropped addresses: the local files among them are added, unless a run is under way.
    void addDroppedUrls(const QList<QUrl>& urls);
    void formatChangeSet(const QString& format);
    // A file that rows of this list wrote was renamed: they name it by its new path.
    void writtenRenamed(const QString& from, const QString& to);
    // The output folder or the merge switch changed.
    void outputChoiceChanged();
    // The current row on its own, or every row into one output.
    void OnStartToCoverter();
    void OnStartToMerger();
    void OnStopConvert();
    void StopAddFileThree();
    void respondMouseStateEmit();
    void respondShowTreeMenu();
    void respondDeleteEmit();
    void ActionDeleteALL();
    void respondConvert();
    void StartToConvertVideo(const QString&) {}

    void OnACtionPlay();
    void OnACtionConvert();
    void OnACtionRename();
    void OnACtionDelete();
    void OnACtionDeleteAll();
    void OnACtionImport();
    void OnACtionClearInvalidFile();
    void OnACtionCheckAll() {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class QGetDVDInfoThread;
    VideoConvertBar* makeRow();
    void addNewItemBar(const QString& path);
    void addWaitingFiles();
    void addDvdTitle(const DiscInfo& disc, int program, int videoIndex, int count);
    void dvdWalkEnded(bool opened);
    void removeRows(const QList<VideoConvertBar*>& rows);
    void startRun(bool merged);
    void execute(const conversion::Commands& commands);
    void carryOut(const conversion::QueueCommand& command);
    // Closes the merger once the engine has finished its output, unless the close
    // `close` was overtaken by a stop.
    void closeMergerWhenFinished(int close);
    void pieceEnded(bool ok);
    void mergedPieceFailed();
    void enableMenu(bool onRow);
    VideoConvertBar* rowOf(conversion::ItemId id) const;
    static conversion::ItemId idOf(const VideoConvertBar* row);

    QScrollArea* m_scrollArea;
    QWidget* m_scrollAreaWidget;
    QVBoxLayout* m_listLayout;
    QMenu* m_menu;
    QList<VideoConvertBar*> m_barList;
    VideoConvertBar* m_pCurrentBar = nullptr;
    VideoConvertBar* m_convertBar = nullptr; // the row whose chooser is open
    QString m_converterFormat = QStringLiteral("mp4");

    FileAddRun* m_fileAdd;
    QStringList m_waitingFiles;                 // handed in while another add ran
    std::unique_ptr<QLoadingDlg> m_pLoadingDlg; // of a disc's titles

    std::unique_ptr<QGetDVDInfoThread> m_pDVDThread;
    QString m_dvdPath;

    conversion::ConversionQueue m_queue;
    conversion::SharedMerger m_merger;
    static constexpr int kMergerFinishPoll = 20; // ms
    int m_mergerCloses = 0;                      // closes asked so far
    int m_closingMerger = 0;                     // the close being waited for, 0 none
    QString m_mergedOutput;                      // of the merged job that closed last
    std::deque<conversion::QueueCommand> m_pending;
    bool m_executing = false;
    FormatWidget* m_formatChooser = nullptr;
};
