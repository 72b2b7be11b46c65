// The Downloading tab of the Download page: one task row per page address being
// analysed or downloaded, with its context menu, and the keeper of the task document
// through which unfinished tasks survive a restart.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QDownloadBar;
class QMenu;
class QScrollArea;
class QVBoxLayout;

class QDownloadDownloadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDownloadDownloadWidget(QWidget* parent = nullptr);
    ~QDownloadDownloadWidget() override;

    // Brings back the tasks of the task document, failed or paused; nothing starts.
    void InitDownloadTask();
    // Stops every task and saves where each one stopped.
    bool MainWindowExit();
    // Whether a task analyses or downloads now: a paused or failed one does not.
    bool isDownloading() const;
    void RestartAllDownloadTask();
    void PauseAllDownloadTask();

    const QList<QDownloadBar*>& rows() const { return m_barList; }
    QDownloadBar* currentRow() const { return m_curBar; }
    QMenu* menu() const { return m_menu; }
    // Fills the menu for the current row, as a right click shows it.
    void prepareMenu();

signals:
    void emitDowningCount(int count);
    // A finished task: its file, page address and output profile.
    void emitOkBarInfo(const QString& filePath, const QString& url, const QString& format);

public slots:
    void StartToAnalysisURL(const QString& url, const QString& savePath,
                            const QString& converFormat);
    void SlotOnMenuPause();
    void SlotOnMenuRemove();
    void SlotOnMenuClear();
    void SlotOnMenuCopyURL();
    void SlotOnMenuGoToSourcePage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row is laid out at once but shown only once it comes near the view: a list of
    // thousands of restored tasks builds and shows only the rows that are seen.
    QDownloadBar* addRow();
    void revealRowsInView();
    void removeRow(QDownloadBar* row);
    void respondMouseStateEmit(QDownloadBar* row);
    void respondDowningOKEmit(QDownloadBar* row, const QString& filePath);
    void respondDeleteEmit(QDownloadBar* row);
    void showTreeMenu();
    void reportCount();

    QScrollArea* m_scrollArea;
    QWidget* m_scrollWidget;
    QVBoxLayout* m_barLayout;
    QList<QDownloadBar*> m_barList;
    QDownloadBar* m_curBar = nullptr;
    QMenu* m_menu;
    QAction* m_actPause;
    QAction* m_actRemove;
    QAction* m_actClear;
    QAction* m_actCopyURL;
    QAction* m_actGoToSource;
};
