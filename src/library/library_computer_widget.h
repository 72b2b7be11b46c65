// The Computer tab of the Library page: a folder browser that starts at the home
// folder and shows each opened folder's subfolders and playable files as tiles, with
// a history for Back and Forward. Media tiles play; the view deletes nothing.
#pragma once

#include "library/media_records.h"
#include "library/tile_sort.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QWidget>

class LibrarySortMenu;
class QAction;
class QHBoxLayout;
class QMenu;
class QVideoIconWidget;
class TileGrid;

class QLibraryComputerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLibraryComputerWidget(QWidget* parent = nullptr);
    ~QLibraryComputerWidget() override;

    void InitDir();
    void InitMenu();
    void Searchfile(const QString& text);

    const QStringList& history() const { return m_dirList; }
    int whichOne() const { return m_whichOne; }
    int goWhichOne() const { return m_goWhichOne; }
    TileGrid* grid() const { return m_grid; }
    QVideoIconWidget* currentIcon() const { return m_currentIcon; }
    QMenu* contextMenu() const { return m_contextMenu; }
    QAction* playAction() const { return m_actPlay; }
    LibrarySortMenu* sortMenu() const { return m_sortMenu; }
    const SortKeys& sortKeys() const { return m_keys; }
    const QList<MusicRecord>& musicRecords() const { return m_musicInfoList; }

signals:
    void emitShowDir(const QString& dir);

public slots:
    void SlotOpenFolder(const QString& folderName);
    void SlotBackToThePreDir();
    void SlotGoToTheNextDir();
    void SlotShowMenu();
    void SlotSetSelectIcon();
    void SlotOnMenuPlay();
    void SlotOnComputerMenuSortedName();
    void SlotOnComputerMenuSortedData();
    void SlotOnComputerMenuSortedType();
    void SlotOnComputerMenuSortedSize();
    void SlotOnComputerMenuSortedLength();
    void SlotOnComputerMenuSetSortIsAscending();
    void SlotOnComputerMenuSetSortIsDescending();

private:
    void addFolderTile(const QFileInfo& folder, int folderNumber);
    void addMediaTile(QVideoIconWidget* tile, const QFileInfo& file, int64_t length);
    void sortBy(SortKey key);

    QHBoxLayout* m_mainLayout;
    TileGrid* m_grid;
    QStringList m_dirList;
    bool m_isNavigating = false;
    int m_whichOne = 0;
    int m_goWhichOne = 0;
    QMenu* m_contextMenu;
    QAction* m_actPlay = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actLocation = nullptr;
    QAction* m_actChromecast = nullptr;
    LibrarySortMenu* m_sortMenu;
    bool m_isAscending = true;
    bool m_isDescending = false;
    QVideoIconWidget* m_currentIcon = nullptr;
    QList<MusicRecord> m_musicInfoList;
    SortKeys m_keys;
};
