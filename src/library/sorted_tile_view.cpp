/*
 * Sorting follows one path: a menu entry or the page calls sortTiles, the derived view supplies
 * the keys, sortedOrder turns them into tile indices and the grid lays those out; then the music
 * panel is told and the tilesSorted hook runs. The indices refer to list order, which a sort
 * leaves alone. Two flags let a derived view put off a rebuild while the delete question is open.
 */
#include "library/sorted_tile_view.h"

#include "foundation/desktop/desktop_opener.h"
#include "library/file_deletion.h"
#include "library/library_log.h"
#include "library/play_hand.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>

SortedTileView::SortedTileView(const QString& name, const QString& emptyPicture, QWidget* parent)
    : QWidget(parent)
    , m_mainLayout(new QHBoxLayout(this))
    , m_grid(new TileGrid(this))
    , m_contextMenu(new QMenu(this))
    , m_sortMenu(new LibrarySortMenu(m_contextMenu))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Form"));
    m_mainLayout->setObjectName(QStringLiteral("m_mainLayout"));
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_grid);
    m_grid->setEmptyPicture(emptyPicture);
    m_sortMenu->connectEntries(
        this, [this](SortKey key) { sortTiles(key); },
        [this](bool ascending) { setSortDirection(ascending); });
}

SortedTileView::~SortedTileView() = default;

void SortedTileView::sortTiles(SortKey key)
{
    m_sortMenu->tickKey(key);
    const SortKeys keys = tileSortKeys();
    // The order is made of tile indices, so there must be one key per tile. When the counts differ
    // the tiles stay as they are, but the key remains ticked for a later sort.
    if (keys.count() != m_grid->count())
        return;
    const QVector<int> order = sortedOrder(keys, key, m_isAscending);
    m_grid->arrange(order);
    tilesRearranged();
    tilesSorted(key, static_cast<int>(order.size()));
}

void SortedTileView::setSortDirection(bool ascending)
{
    m_sortMenu->tickDirection(ascending);
    // Set before the sort below, which reads it. With no key ticked the direction is just kept for
    // the next sort.
    m_isAscending = ascending;
    m_isDescending = !ascending;
    if (const auto key = m_sortMenu->tickedKey())
        sortTiles(*key);
}

void SortedTileView::tilesSorted(SortKey, int)
{}

void SortedTileView::selectSenderTile()
{
    // sender() is set only inside a slot that a signal called, so this has to be called from one.
    // A sender that is no tile leaves no current tile.
    auto* tile = qobject_cast<QVideoIconWidget*>(sender());
    if (m_currentIcon && m_currentIcon != tile)
        m_currentIcon->SetMouseState();
    m_currentIcon = tile;
}

bool SortedTileView::deleteWithQuestion(bool music, const QString& path,
                                        const std::function<bool(const QVideoIconWidget*)>& isTile)
{
    m_asking = true;
    const DeleteOutcome outcome =
        path.isEmpty() ? DeleteOutcome::Cancelled : askAndDelete(music, path);
    // Lowered whatever the answer was, or holdRebuild() would go on putting rebuilds off.
    m_asking = false;
    if (outcome != DeleteOutcome::Deleted)
        return false;
    const QVector<QVideoIconWidget*>& tiles = m_grid->tiles();
    for (int i = 0; i < tiles.size(); ++i) {
        if (isTile(tiles[i])) {
            m_grid->removeAt(i);
            break;
        }
    }
    // The removed tile is about to be destroyed and may be the current one; a pointer left here
    // would be used by the next selectSenderTile().
    m_currentIcon = nullptr;
    return true;
}

bool SortedTileView::holdRebuild()
{
    // Assigned, not accumulated: a call made once the question is closed clears the wait and lets
    // the rebuild go ahead.
    m_rebuildWaiting = m_asking;
    return m_asking;
}

QList<MusicRecord> SortedTileView::songsAsDrawn() const
{
    QList<MusicRecord> songs;
    for (const QVideoIconWidget* tile : m_grid->laidOut()) {
        // Passes over layout items that are no tiles, video tiles and music tiles without a
        // record.
        if (tile && tile->GetIsMusicIcon() && tile->GetMusicInfo())
            songs.append(tile->GetMusicInfo());
    }
    return songs;
}

void SortedTileView::tilesRearranged()
{
    followInMusicPanel(this, songsAsDrawn());
}

void SortedTileView::showFolderOf(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!desktop::showFolder(folder))
        qCDebug(libraryLog) << "could not show" << folder;
}
