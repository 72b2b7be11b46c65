#include "library/sorted_tile_view.h"

#include "library/sort_menu.h"
#include "library/tile_grid.h"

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
}

SortedTileView::~SortedTileView() = default;

void SortedTileView::sortTiles(SortKey key)
{
    m_sortMenu->tickKey(key);
    const SortKeys keys = tileSortKeys();
    if (keys.count() != m_grid->count())
        return;
    const QVector<int> order = sortedOrder(keys, key, m_isAscending);
    m_grid->arrange(order);
    tilesSorted(key, static_cast<int>(order.size()));
}

void SortedTileView::setSortDirection(bool ascending)
{
    m_sortMenu->tickDirection(ascending);
    m_isAscending = ascending;
    m_isDescending = !ascending;
    if (const auto key = m_sortMenu->tickedKey())
        sortTiles(*key);
}

void SortedTileView::tilesSorted(SortKey, int)
{}
