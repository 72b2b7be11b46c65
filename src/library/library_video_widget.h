// The Video tab of the Library page: the videos of the user's Videos folder, of the
// last import and of the last hand-off from the Transfer page, probed for length and
// thumbnail and shown as tiles that play, delete, show their folder, filter and sort.
#pragma once

#include "library/media_records.h"
#include "library/tile_sort.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class LibrarySortMenu;
class QAction;
class QHBoxLayout;
class QMenu;
class QVideoIconWidget;
class TileGrid;

class QLibraryVideoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLibraryVideoWidget(QWidget* parent = nullptr);
    ~QLibraryVideoWidget() override;

    void Init();
    void InitMenu();
    // Probes every record, then shows them all as tiles.
    void GetVideoInfo();
    void SetIconWidget();
    void searchVideo(const QString& text);

    // The folder the scan walks: the user's Videos folder.
    static QString videoFolder();
    // The import dialog's filter.
    static QString importFilter();

    const QList<VideoRecord>& records() const { return m_videoList; }
    const QList<VideoRecord>& importList() const { return m_importList; }
    const QList<VideoRecord>& transferList() const { return m_transferList; }
    TileGrid* grid() const { return m_grid; }
    QVideoIconWidget* currentIcon() const { return m_currentIcon; }
    QMenu* contextMenu() const { return m_contextMenu; }
    LibrarySortMenu* sortMenu() const { return m_sortMenu; }
    QString lastVideoPath() const { return m_lastVideoPath; }

    // Adds `paths` as the import would, without the dialog.
    void importFiles(const QStringList& paths);

signals:
    void emitSendVideoCount(int count);
    void emitGetVideoInfoHadEnd();

public slots:
    void SlotBeginToRetrievalVideo();
    void SlotStartToAddVideo();
    void SlotTransferVideoPathList(const QStringList& videoPathList);
    void SlotChangeMouseState();
    void SlotPlayVideo();
    void SlotShowVideoMenu();
    void SlotOnMenuDeleteVideo();
    void SlotOnMenuShowLocation();
    void SlotOnVideoMenuSortedName();
    void SlotOnVideoMenuSortedData();
    void SlotOnVideoMenuSortedType();
    void SlotOnVideoMenuSortedSize();
    void SlotOnVideoMenuSortedLength();
    void SlotOnVideoMenuSetSortIsAscending();
    void SlotOnVideoMenuSetSortIsDescending();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void sortBy(SortKey key);
    void afterListChange();
    VideoRecord recordOf(const QVideoIconWidget* tile) const;

    QList<VideoRecord> m_videoList;
    QList<VideoRecord> m_importList;
    QList<VideoRecord> m_transferList;
    QHBoxLayout* m_mainLayout;
    TileGrid* m_grid;
    QVideoIconWidget* m_currentIcon = nullptr;
    QMenu* m_contextMenu;
    LibrarySortMenu* m_sortMenu;
    bool m_isAscending = true;
    bool m_isDescending = false;
    QString m_lastVideoPath = QStringLiteral(".");
    // While the delete question is open, a rebuild of the tiles waits for its answer.
    bool m_asking = false;
    bool m_rebuildWaiting = false;
};
