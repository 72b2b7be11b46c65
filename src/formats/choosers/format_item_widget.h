// One page of the device-format chooser: its tiles in three columns, filled from one
// category of the catalogue; as the favourites page it gains and loses tiles, and as
// the search page it shows the tiles whose names hold a text.
#pragma once

#include <QScrollArea>

#include <array>
#include <vector>

class DeviceCatalogue;
class FormatItem;
class QImageWidget;
class QVBoxLayout;

class FormatItemWidget : public QScrollArea
{
    Q_OBJECT

public:
    explicit FormatItemWidget(QWidget* parent = nullptr);

    // Fills the page from the category element `category` ("Favorite" for the
    // favourites page).
    void setInit(const QString& category, const DeviceCatalogue& catalogue);
    // Fills the search page with copies of `tiles`.
    void InitSearchWidget(const QList<FormatItem*>& tiles);
    // Shows the tiles whose name, up to its "---", holds `text` in any case.
    void SearchItem(const QString& text);

    // The favourites page's toggle: a tile with the icon path of `tile` goes; without
    // one, a copy of `tile` comes.
    void addItem(const FormatItem* tile);
    void removeItem(int index);
    void removeLayoutWidget();
    void refresh();

    // The favourite flags of the tiles, in page order.
    std::vector<bool> favoriteFlags() const;

    QList<FormatItem*> getItemList() const { return m_itemList; }
    QList<FormatItem*> shownItems() const { return m_showList; }
    QString getType() const { return m_type; }
    // The column a tile stands in, or -1.
    int columnOf(const FormatItem* tile) const;

signals:
    void emitItemPress(const QString& filePath, const QString& itemName);
    void emitDoubleClick();

public slots:
    void ItemPress(const QString& filePath, const QString& itemName, bool all);

private:
    FormatItem* createItem(const QString& filePath, const QString& itemName, bool favorite);
    void placeInColumn(FormatItem* tile, int position);

    QImageWidget* m_scrollAreaWidget = nullptr;
    std::array<QVBoxLayout*, 3> m_columns{};
    QList<FormatItem*> m_itemList;
    QList<FormatItem*> m_showList;
    QString m_type;
};
