/*
 * Keeps a list of tiles and spreads them over three column layouts, where the position modulo
 * three gives the column. m_itemList sets the order; m_showList holds the current hits on a search
 * page. Creating a tile does not place it, so setInit() places each one itself, a search places
 * its hits, and addItem() and removeItem() need a refresh() afterwards. A press reaches
 * ItemPress(), which passes it on and clears the other selections.
 */
#include "formats/choosers/format_item_widget.h"

#include "formats/choosers/format_item.h"
#include "formats/data/device_catalogue.h"
#include "formats/formats_log.h"

#include "foundation/widgets/image_widget.h"
#include "foundation/widgets/resource_picture.h"

#include <QGridLayout>
#include <QVBoxLayout>

FormatItemWidget::FormatItemWidget(QWidget* parent)
    : QScrollArea(parent)
{
    resize(484, 442);
    setWidgetResizable(true);
    setFrameStyle(QFrame::NoFrame);
    m_scrollAreaWidget = new QImageWidget;
    m_scrollAreaWidget->resize(482, 440);
    m_scrollAreaWidget->SetImageBackgroud(
        resourceFile(QStringLiteral("/image/Format_Dlg/bg_white.png")), false);
    auto* grid = new QGridLayout(m_scrollAreaWidget);
    grid->setSpacing(6);
    for (int column = 0; column < 3; ++column) {
        auto* holder = new QVBoxLayout;
        holder->setSpacing(6);
        m_columns[size_t(column)] = new QVBoxLayout;
        m_columns[size_t(column)]->setSpacing(6);
        holder->addLayout(m_columns[size_t(column)]);
        // The stretches keep the tiles at the top left.
        holder->addStretch(1);
        grid->addLayout(holder, 0, column);
    }
    grid->setColumnStretch(3, 1);
    setWidget(m_scrollAreaWidget);
}

FormatItem* FormatItemWidget::createItem(const QString& filePath, const QString& itemName,
                                         bool favorite)
{
    auto* tile = new FormatItem(m_scrollAreaWidget);
    tile->setIcon(filePath);
    tile->setItemName(itemName);
    tile->setFavorite(favorite);
    m_itemList.append(tile);
    connect(tile, &FormatItem::emitItemPress, this, &FormatItemWidget::ItemPress);
    connect(tile, &FormatItem::emitItemDoubleClick, this, &FormatItemWidget::emitDoubleClick);
    return tile;
}

void FormatItemWidget::placeInColumn(FormatItem* tile, int position)
{
    for (QVBoxLayout* column : m_columns)
        column->removeWidget(tile);
    m_columns[size_t(position % 3)]->addWidget(tile);
}

int FormatItemWidget::columnOf(const FormatItem* tile) const
{
    for (int column = 0; column < 3; ++column) {
        if (m_columns[size_t(column)]->indexOf(const_cast<FormatItem*>(tile)) >= 0)
            return column;
    }
    return -1;
}

void FormatItemWidget::setInit(const QString& category, const DeviceCatalogue& catalogue)
{
    m_type = category;
    for (const CatalogueTile& entry : catalogue.tiles(category)) {
        FormatItem* tile = createItem(entry.filePath, entry.itemName, entry.favorite);
        // createItem() has already appended the tile, hence the minus one: the fourth tile has
        // position 3 and goes to column 0.
        placeInColumn(tile, m_itemList.size() - 1);
    }
}

void FormatItemWidget::InitSearchWidget(const QList<FormatItem*>& tiles)
{
    for (const FormatItem* source : tiles)
        createItem(source->getfilePath(), source->getItemName(), source->getFavorite())->hide();
    // Marking all copies as shown lets the first search clear the page like any later one; the
    // empty text then matches every name.
    m_showList = m_itemList;
    SearchItem(QString());
}

void FormatItemWidget::SearchItem(const QString& text)
{
    // The old hits leave the columns before the list is rebuilt; afterwards nothing would tell
    // which tiles to take out.
    for (FormatItem* tile : qAsConst(m_showList)) {
        tile->hide();
        for (QVBoxLayout* column : m_columns)
            column->removeWidget(tile);
    }
    m_showList.clear();
    for (FormatItem* tile : qAsConst(m_itemList)) {
        if (DeviceCatalogue::shownName(tile->getItemName()).contains(text, Qt::CaseInsensitive))
            m_showList.append(tile);
    }
    for (int j = 0; j < m_showList.size(); ++j) {
        m_columns[size_t(j % 3)]->addWidget(m_showList.at(j));
        m_showList.at(j)->show();
    }
    update();
}

void FormatItemWidget::ItemPress(const QString& filePath, const QString& itemName, bool all)
{
    // The flag tells two callers apart: false comes from a tile that has selected itself and is
    // passed on; true comes from a page change, selects the tiles with this path and emits
    // nothing. Either way, selected tiles with another path go back to normal.
    if (!all)
        emit emitItemPress(filePath, itemName);
    for (FormatItem* tile : qAsConst(m_itemList)) {
        if (all && tile->getfilePath() == filePath)
            tile->setItemState(ItemSelected);
        if (tile->getItemState() == ItemSelected && tile->getfilePath() != filePath)
            tile->setItemState(ItemNormal);
    }
}

void FormatItemWidget::addItem(const FormatItem* tile)
{
    for (int i = 0; i < m_itemList.size(); ++i) {
        if (m_itemList.at(i)->getfilePath() == tile->getfilePath()) {
            removeItem(i);
            // The list has just changed under the loop, so it must stop here.
            return;
        }
    }
    createItem(tile->getfilePath(), tile->getItemName(), tile->getFavorite())->show();
}

void FormatItemWidget::removeItem(int index)
{
    if (index < 0 || index >= m_itemList.size()) {
        qCDebug(lcFormats) << "no tile" << index << "to remove";
        return;
    }
    FormatItem* tile = m_itemList.takeAt(index);
    // Dropped from the hits as well, or the next search would use a deleted tile.
    m_showList.removeAll(tile);
    for (QVBoxLayout* column : m_columns)
        column->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
}

void FormatItemWidget::removeLayoutWidget()
{
    // Rebuilds the columns from list order. With the second of five tiles gone, the remaining four
    // go to columns 0, 1, 2 and 0.
    for (int i = 0; i < m_itemList.size(); ++i)
        placeInColumn(m_itemList.at(i), i);
}

void FormatItemWidget::refresh()
{
    removeLayoutWidget();
    update();
}

std::vector<bool> FormatItemWidget::favoriteFlags() const
{
    std::vector<bool> flags;
    // The flags carry no path, so position is their link to the tiles; a category page must keep
    // the order setInit() read.
    for (const FormatItem* tile : m_itemList)
        flags.push_back(tile->getFavorite());
    return flags;
}
