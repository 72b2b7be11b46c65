// The Music tab of the Library page: the music files of the user's Music folder and of
// the last import, read on a worker thread and shown as tiles that play in the music
// panel, delete, show their folder, filter and sort.
#pragma once

#include "library/media_records.h"
#include "library/tile_sort.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class LibrarySortMenu;
class QAction;
class QGetMusicInfoThread;
class QHBoxLayout;
class QMenu;
class QVideoIconWidget;
class TileGrid;

class QLibraryMusicWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLibraryMusicWidget(QWidget* parent = nullptr);
    ~QLibraryMusicWidget() override;

    void Init();
    void InitMenu();
    // Reads every record on the worker; a request while a run is in progress starts
    // one more run when it ends.
    void GetMusicInfo();
    void SearchMusic(const QString& text);

    static QString musicFolder();
    static QString importFilter();

    const QList<MusicRecord>& records() const { return m_musicInfoList; }
    const QList<MusicRecord>& importList() const { return m_addMusicInfoList; }
    TileGrid* grid() const { return m_grid; }
    QVideoIconWidget* currentIcon() const { return m_currentIcon; }
    QMenu* contextMenu() const { return m_contextMenu; }
    LibrarySortMenu* sortMenu() const { return m_sortMenu; }
    QString lastMusicPath() const { return m_lastMusicPath; }
    // No run in progress and none waiting.
    bool isIdle() const;

    // Adds `paths` as the import would, without the dialog.
    void importFiles(const QStringList& paths);

signals:
    void emitMusicCount(int count);

public slots:
    void SlotBeginToRetrievalMusic();
    void SlotStartToAddMusic();
    void SetMusicIconWidget();
    void SlotMusicChangeMouseState();
    void SlotShowMenu();
    void SlotOnMenuPlayMusic();
    void SlotMusicWasDelete();
    void SlotOnMenuShowLocation();
    void SlotOnMenuSortedName();
    void SlotOnMenuSortedData();
    void SlotOnMenuSortedType();
    void SlotOnMenuSortedSize();
    void SlotOnMenuSortedLength();
    void SlotSetSortIsAscending();
    void SlotSetSortIsDescending();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void runFinished();
    void sortBy(SortKey key);
    MusicRecord recordOf(const QVideoIconWidget* tile) const;

    QHBoxLayout* m_mainLayout;
    TileGrid* m_grid;
    QList<MusicRecord> m_musicInfoList;
    QList<MusicRecord> m_addMusicInfoList;
    QVideoIconWidget* m_currentIcon = nullptr;
    QMenu* m_contextMenu;
    LibrarySortMenu* m_sortMenu;
    bool m_isAscending = true;
    bool m_isDescending = false;
    std::unique_ptr<QGetMusicInfoThread> m_getMusicInfoThread;
    bool m_runAgain = false;
    QString m_lastMusicPath = QStringLiteral(".");
    bool m_asking = false;
    bool m_rebuildWaiting = false;
};
