// The base of the library's three views: a scrolling grid of tiles with a context menu
// whose Sort submenu, or the page's Sort menu for the view on show, stands the tiles
// in order by one key, either way. The view's lists keep their own order. The tile
// pressed last is the current one, which the menu acts on.
#pragma once

#include "library/media_records.h"
#include "library/tile_sort.h"

#include <QWidget>

#include <functional>

class LibrarySortMenu;
class QHBoxLayout;
class QMenu;
class QVideoIconWidget;
class TileGrid;

class SortedTileView : public QWidget
{
    Q_OBJECT

public:
    ~SortedTileView() override;

    TileGrid* grid() const { return m_grid; }
    QMenu* contextMenu() const { return m_contextMenu; }
    LibrarySortMenu* sortMenu() const { return m_sortMenu; }
    QVideoIconWidget* currentIcon() const { return m_currentIcon; }

    // Ticks `key` alone in the view's menu and stands the tiles in its order, in the
    // view's direction; equal keys keep list order. Every tile shows again.
    void sortTiles(SortKey key);
    // Ticks the direction and sorts again by the ticked key, if one is.
    void setSortDirection(bool ascending);

protected:
    // A view named `name` whose empty grid shows the picture `emptyPicture`; the
    // entries of its Sort submenu sort it.
    SortedTileView(const QString& name, const QString& emptyPicture, QWidget* parent);

    // The keys of the tiles, one entry per tile in list order.
    virtual SortKeys tileSortKeys() const = 0;
    // Told after each sort.
    virtual void tilesSorted(SortKey key, int count);

    // Makes the tile that sent the signal the current one; the one before looks normal
    // again.
    void selectSenderTile();
    // Asks the music or the video delete question for `path` and, when the file went,
    // removes the first tile that `isTile` names; no tile is current after that. An
    // empty path asks nothing. While the question is open a rebuild of the tiles waits.
    bool deleteWithQuestion(bool music, const QString& path,
                            const std::function<bool(const QVideoIconWidget*)>& isTile);
    // True while the delete question is open: the view's rebuild then waits, and
    // rebuildWaits() says so once the question is answered.
    bool holdRebuild();
    bool rebuildWaits() const { return m_rebuildWaiting; }
    // The songs of the tiles drawn, in the order they stand: what the music panel walks
    // with Next and Previous. Tiles a search hides are not among them.
    QList<MusicRecord> songsAsDrawn() const;
    // Told after the tiles stand in another order or a search shows others: the music
    // panel, when it plays from this view, walks the songs as they stand now.
    void tilesRearranged();
    // Opens the folder that holds `file`.
    static void showFolderOf(const QString& file);

    QHBoxLayout* m_mainLayout;
    TileGrid* m_grid;
    QMenu* m_contextMenu;
    LibrarySortMenu* m_sortMenu;
    bool m_isAscending = true;
    bool m_isDescending = false;
    QVideoIconWidget* m_currentIcon = nullptr;

private:
    bool m_asking = false;
    bool m_rebuildWaiting = false;
};
