// The scrolling grid of tiles that each library view shows: the tiles in list order,
// and the order and filter in which they stand in the grid's flow layout. An empty
// grid shows what to do next.
#pragma once

#include <QPixmap>
#include <QScrollArea>
#include <QVector>

class FlowLayout;
class QVideoIconWidget;

class TileGrid : public QScrollArea
{
    Q_OBJECT

public:
    explicit TileGrid(QWidget* parent = nullptr);
    ~TileGrid() override;

    // The picture shown while the grid has no tile.
    void setEmptyPicture(const QString& resourcePath);

    const QVector<QVideoIconWidget*>& tiles() const { return m_tiles; }
    int count() const { return static_cast<int>(m_tiles.size()); }
    int indexOf(const QVideoIconWidget* tile) const;
    // Tile `index` of the list, which must exist.
    QVideoIconWidget* tileAt(int index) const { return m_tiles.at(index); }

    // Appends a tile at the end of the list and of the layout.
    void append(QVideoIconWidget* tile);
    // Takes every tile out and schedules its deletion.
    void clear();
    // Takes tile `index` out and schedules its deletion.
    void removeAt(int index);

    // Lays the tiles out in `order` (list positions), each shown; a tile missing from
    // `order` is hidden and out of the layout.
    void arrange(const QVector<int>& order);
    // Shows, in list order, the tiles whose shown name holds `text` ignoring case.
    void filter(const QString& text);
    // The tiles as the layout holds them now, for checking an order.
    QVector<QVideoIconWidget*> laidOut() const;

    FlowLayout* flowLayout() const { return m_flowLayout; }
    QWidget* content() const { return m_content; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content;
    FlowLayout* m_flowLayout;
    QVector<QVideoIconWidget*> m_tiles;
    QPixmap m_empty;
};
