// One page of the format chooser: the tiles of one catalogue in a wrapping layout.
// The page named "RECENT" also keeps the recent picks, newest shown first.
#pragma once

#include <QList>
#include <QWidget>

class FlowLayout;
class QKWFormatItem;

class QKWFormatTypeWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRecentLimit = 10;

    explicit QKWFormatTypeWidget(QWidget* parent = nullptr);
    ~QKWFormatTypeWidget() override;

    void setObjectName(const QString& name) { QObject::setObjectName(name); }

    // Fills the page from the catalogue document `file`; one that does not parse is
    // deleted.
    void GreateItem(const QString& file);
    // Connects a tile to the page as every tile of the page is.
    void adopt(QKWFormatItem* item);
    // Records a pick on the Recent page: a listed tile moves to the front, a new one
    // joins and pushes the oldest out when the list is full.
    void AddRecentItem(QKWFormatItem* item);
    bool saveRecentXML() const;

    // Lays the tiles out from the last to the first, so that the newest comes first.
    void setNewestFirst(bool newestFirst);

    QList<QKWFormatItem*> items() const { return m_itemList; }
    // The tiles in the order in which they are shown.
    QList<QKWFormatItem*> shownItems() const;

    static QString recentPath();

signals:
    void emitSelectFormatName(QKWFormatItem* formatItem);
    void emitSelectIconImage(const QString& iconImg);

public slots:
    void SlotChangeMouseState();

private:
    QList<QKWFormatItem*> m_itemList; // oldest first
    FlowLayout* m_flowLayout = nullptr;
    QKWFormatItem* m_pressedItem = nullptr;
    bool m_newestFirst = false;
};
