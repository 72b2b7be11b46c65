// The Download page: Add URL, Start All and Pause All over the two lists (Downloading
// and Finished) and their bar. It hands each new address to the Downloading list and
// passes on the count of running tasks and the files for the Convert and Transfer
// pages.
#pragma once

#include <QWidget>

#include <memory>

class QDownloadAddURLDialog;
class QDownloadDownloadWidget;
class QDownloadFinishedWidget;
class QDownloadNavWidget;
class QImageButton;
class QStackedWidget;

class QDownloadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDownloadWidget(QWidget* parent = nullptr);
    ~QDownloadWidget() override;

    // Brings back the stored tasks; the window calls it once it is built.
    void InitDownlodTask();
    // Stops every task and saves where each stopped, for the end of the program.
    bool MainWindowExit();
    // Whether a task analyses or downloads now, which quitting would stop.
    bool isDownloading() const;
    // Closes the page's own windows (the add dialog, the format chooser), which are not
    // its children, so that the run ends with the main window.
    void closeWindows();

    QDownloadDownloadWidget* downloadingList() const { return m_downloadWidget; }
    QDownloadFinishedWidget* finishedList() const { return m_finishWidget; }
    QDownloadNavWidget* navigation() const { return m_downloadNavWidget; }
    QDownloadAddURLDialog* addDialog() const { return m_addDialog.get(); }
    QImageButton* addButton() const { return m_btnAddURL; }
    QImageButton* startAllButton() const { return m_btnStartAll; }
    QImageButton* pauseAllButton() const { return m_btnPauseAll; }

signals:
    void emitSendDownloadingCount(int count);
    void emitVideoPathToConvertWidget(const QString& path);
    void emitToTransferWidgetVideoPath(const QString& path);

public slots:
    void SlotShowDownloadWidget();
    void SlotShowFinishedWidget();
    void SlotOnBtnAddURL();
    void SlotOnBtnStartAll();
    void SlotOnBtnPauseAll();
    void SlotReviceURL(const QString& url, const QString& savePath, const QString& relevantFile);
    void SlotDownCount(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImageButton* m_btnAddURL;
    QImageButton* m_btnStartAll;
    QImageButton* m_btnPauseAll;
    QDownloadNavWidget* m_downloadNavWidget;
    QStackedWidget* m_tabWidget;
    QDownloadDownloadWidget* m_downloadWidget;
    QDownloadFinishedWidget* m_finishWidget;
    std::unique_ptr<QDownloadAddURLDialog> m_addDialog;
};
