/*
 * Keeps the tiles in two orders: m_tiles in list order, which the callers' indices refer to, and
 * the flow layout, which holds the tiles on show in the order they stand. arrange() rebuilds the
 * layout from indices, and filter() goes through it too, so a filter puts the matches back in list
 * order and a later arrange() replaces its choice. With no tiles, an event filter paints a picture
 * on the content widget.
 */
#include "library/tile_grid.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/flow_layout.h"
#include "foundation/widgets/resource_picture.h"
#include "library/video_icon_widget.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

TileGrid::TileGrid(QWidget* parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_flowLayout(new FlowLayout(-1, -1, -1))
{
    setObjectName(QStringLiteral("scrollArea"));
    m_content->setObjectName(QStringLiteral("m_scrollAreaWidget"));
    m_content->setLayout(m_flowLayout);
    m_content->setAutoFillBackground(false);
    m_content->installEventFilter(this);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(m_content);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, ombrix::colours::paper);
    viewport()->setPalette(palette);
    verticalScrollBar()->setSingleStep(40);
}

TileGrid::~TileGrid() = default;

void TileGrid::setEmptyPicture(const QString& resourcePath)
{
    m_empty = resourcePixmap(resourcePath);
    m_content->update();
}

int TileGrid::indexOf(const QVideoIconWidget* tile) const
{
    // The cast only satisfies the list's element type; the tile is not changed. A tile that is not
    // in the list gives -1.
    return static_cast<int>(m_tiles.indexOf(const_cast<QVideoIconWidget*>(tile)));
}

void TileGrid::append(QVideoIconWidget* tile)
{
    m_tiles.append(tile);
    m_flowLayout->addWidget(tile);
    tile->show();
    // Only the first tile needs this repaint, which takes the empty picture away.
    if (m_tiles.size() == 1)
        m_content->update();
}

void TileGrid::clear()
{
    // Deleting a layout item does not delete its widget, so the tiles are dealt with separately
    // below.
    while (m_flowLayout->count() > 0)
        delete m_flowLayout->takeAt(0);
    for (QVideoIconWidget* tile : qAsConst(m_tiles)) {
        tile->hide();
        // Destruction waits for the event loop, so a tile whose signal led here can still finish
        // its call; hiding it takes it off the screen at once.
        tile->deleteLater();
    }
    m_tiles.clear();
    m_content->update();
}

void TileGrid::removeAt(int index)
{
    // value() gives null for an index out of range, so the -1 of indexOf() removes nothing.
    QVideoIconWidget* tile = m_tiles.value(index);
    if (!tile)
        return;
    m_flowLayout->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
    m_tiles.removeAt(index);
    if (m_tiles.isEmpty())
        m_content->update();
}

void TileGrid::arrange(const QVector<int>& order)
{
    QVector<bool> placed(m_tiles.size(), false);
    for (int index : order) {
        if (index >= 0 && index < m_tiles.size())
            placed[index] = true;
    }
    // Many tiles coming back are shown in one pass with the content widget, which
    // costs a fraction of showing each on its own.
    int coming = 0;
    // isHidden() asks about the tile's own state, not its parents', so tiles still count correctly
    // while the view itself is not on show.
    for (int i = 0; i < m_tiles.size(); ++i)
        coming += placed[i] && m_tiles[i]->isHidden() ? 1 : 0;
    const bool together = coming > 50 && m_content->isVisible();
    if (together)
        m_content->hide();
    while (m_flowLayout->count() > 0)
        delete m_flowLayout->takeAt(0);
    // Guards against an index given twice: with three tiles, the order 2, 0, 2 lays out tile 2,
    // then tile 0, and tile 1 is hidden.
    QVector<bool> added(m_tiles.size(), false);
    for (int index : order) {
        if (index < 0 || index >= m_tiles.size() || added[index])
            continue;
        added[index] = true;
        m_flowLayout->addWidget(m_tiles[index]);
    }
    // Tiles left out are hidden but stay in m_tiles, so indices keep their meaning and a later
    // order can bring them back.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setVisible(placed[i]);
    if (together)
        m_content->show();
}

void TileGrid::filter(const QString& text)
{
    QVector<int> order;
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Every name contains the empty text, so clearing the search shows all tiles again.
        if (m_tiles[i]->shownName().contains(text, Qt::CaseInsensitive))
            order.append(i);
    }
    arrange(order);
}

QVector<QVideoIconWidget*> TileGrid::laidOut() const
{
    QVector<QVideoIconWidget*> tiles;
    for (int i = 0; i < m_flowLayout->count(); ++i)
        tiles.append(qobject_cast<QVideoIconWidget*>(m_flowLayout->itemAt(i)->widget()));
    return tiles;
}

bool TileGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Paint && m_tiles.isEmpty() &&
        !m_empty.isNull()) {
        QPainter painter(m_content);
        const QRect area = viewport()->rect();
        // Centred in the viewport: a 200 by 100 picture in an 800 by 600 viewport is drawn from
        // (300, 250).
        QRect at(QPoint(0, 0), m_empty.size());
        at.moveCenter(area.center());
        painter.drawPixmap(at.topLeft(), m_empty);
    }
    return QScrollArea::eventFilter(watched, event);
}
