// The Finished tab of the Download page: one row per downloaded file, with the menu
// that plays, converts, renames, hands on, shows or removes it, and the keeper of the
// finished document from which the list comes back at every start.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QDownloadFinishedBar;
class QMenu;
class QScrollArea;
class QVBoxLayout;

class QDownloadFinishedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDownloadFinishedWidget(QWidget* parent = nullptr);
    ~QDownloadFinishedWidget() override;

    // Rebuilds the rows from the finished document.
    void InitVideoConbarList();

    const QList<QDownloadFinishedBar*>& rows() const { return m_barList; }
    QDownloadFinishedBar* currentRow() const { return m_curBar; }
    QMenu* menu() const { return m_menu; }
    // Fills the menu for the current row, as a right click shows it.
    void prepareMenu();

signals:
    void emitDownedCount(int count);
    void emitVideoPath(const QString& path);
    void emitSendVideoToConvertWidget(const QString& path);

public slots:
    void addNewItemBar(const QString& filePath, const QString& url, const QString& convFormat);
    void SlotOnMenuPlay();
    void SlotOnMenuConvert();
    void SlotOnMenuRename();
    void SlotOnMenuCopyURL();
    void SlotOnMenuGoToSourcePage();
    void SlotOnMenuDelete();
    void SlotOnMenuDeleteAll();
    void SlotOnMenuOpenFolder();
    void SlotOnMenuTransfer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDownloadFinishedBar* addRow(const QString& filePath, const QString& url,
                                 const QString& format);
    void respondMouseStateEmit(QDownloadFinishedBar* row);
    void respondDeleteEmit(QDownloadFinishedBar* row);
    void respondVideoPlayEmit(const QString& path);
    void respondShowTreeMenu();

    QScrollArea* m_scrollArea;
    QWidget* m_scrollWidget;
    QVBoxLayout* m_barLayout;
    QList<QDownloadFinishedBar*> m_barList;
    QDownloadFinishedBar* m_curBar = nullptr;
    QMenu* m_menu;
    QAction* m_actPlay;
    QAction* m_actConvert;
    QAction* m_actRename;
    QAction* m_actCopyURL;
    QAction* m_actGoToSource;
    QAction* m_actRemove;
    QAction* m_actClear;
    QAction* m_actOpenFolder;
    QAction* m_actTransfer;
};
