// The list on the left of the Transfer page: one row per local file, one selected row
// that the transfer buttons act on, a context menu, and the one way in for files (the
// add button, other pages and drops), which adds them one by one under a progress box.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class FileAddRun;
class QMenu;
class QScrollArea;
class QTransferVideoBar;
class QVBoxLayout;
class QVideoInfoWidget;

class QTransferLeftWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTransferLeftWidget(QWidget* parent = nullptr);
    ~QTransferLeftWidget() override;

    const QList<QTransferVideoBar*>& rows() const { return m_videoBarList; }
    QTransferVideoBar* currentRow() const { return m_currentBar; }
    QMenu* menu() const { return m_menu; }
    QVideoInfoWidget* infoWindow() const { return m_videoInfoDlg.get(); }

signals:
    void seedIsAddVideo(bool hasRows);
    void seedVideoThatTransferToDevice(const QString& path);
    // A row's file was renamed on it.
    void emitFileRenamed(const QString& from, const QString& to);

public slots:
    // Adds the paths not listed yet (a path twice in `fileNames` gives two rows) while a
    // modal progress box shows each; returns when the box has closed.
    void addImportFile(const QStringList& fileNames);
    void AddNewVideoBar(const QString& videoFilePath);
    // The rows of the file at `from` take its new path `to`.
    void fileRenamed(const QString& from, const QString& to);
    void StopAddFile();
    void respondMouseStateEmit();
    void respondVideoPlayEmit(const QString& videoPath);
    void respondDeleteEmit();
    void DeleteAllVideoItem();
    void SlotTransferVideoToiTunes();
    void SlotTransferVideoToDevice();
    void respondShowTreeMenu();
    void SlotOnMenuPreview();
    void SlotOnMenuRemove();
    void SlotOnMenuClear();
    void SlotOnMenuRename();
    void SlotOnMenuLocation();
    void SlotOnMenuFileInfoAction();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void removeRow(QTransferVideoBar* row);

    QScrollArea* scrollArea;
    QWidget* m_scrollWidget;
    QVBoxLayout* m_listLayout;
    QList<QTransferVideoBar*> m_videoBarList;
    QTransferVideoBar* m_currentBar = nullptr;
    QMenu* m_menu;
    FileAddRun* m_fileAdd;
    std::unique_ptr<QVideoInfoWidget> m_videoInfoDlg;
};
