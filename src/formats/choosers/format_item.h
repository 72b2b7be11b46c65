// One tile of the device-format chooser: the format's picture, its name and a
// favourite star. A press selects it, a double click chooses it.
#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QWidget>

class FormatItemButton;
class RetractLabel;

// 0 normal, 1 the pointer over the tile, 2 selected.
enum QFormatItemState { ItemNormal = 0, ItemHover = 1, ItemSelected = 2 };
Q_DECLARE_METATYPE(QFormatItemState)

class FormatItem : public QWidget
{
    Q_OBJECT

public:
    explicit FormatItem(QWidget* parent = nullptr);

    // `path` is the icon's path under the Resources folder, the tile's identity.
    void setIcon(const QString& path);
    void setBgImage(const QString& path);
    void setItemName(const QString& name);
    // true lights the star; false leaves it as it is.
    void setFavorite(bool favorite);
    // Toggles the favourite as a press on the star would, without marking the change.
    void setBtnState();
    void setItemState(QFormatItemState state);
    void setFavoriteChange(bool changed) { m_bFavoriteChange = changed; }

    QString getfilePath() const { return m_filePath; }
    QString getItemName() const { return m_itemName; }
    bool getFavorite() const { return m_bFavorite; }
    bool getFavoriteChange() const { return m_bFavoriteChange; }
    QFormatItemState getItemState() const { return m_itemState; }
    FormatItemButton* star() const { return m_btnFav; }
    RetractLabel* nameLabel() const { return m_labName; }

signals:
    void emitItemPress(const QString& filePath, const QString& itemName, bool all);
    void emitItemDoubleClick();

public slots:
    void BtnPress();
    void BtnEnter();
    void BtnLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RetractLabel* m_labName = nullptr;
    FormatItemButton* m_btnFav = nullptr;
    QString m_filePath;
    QPixmap m_icon;
    QPixmap m_bgPixmap;
    QString m_itemName;
    QFormatItemState m_itemState = ItemNormal;
    bool m_bFavorite = false;
    bool m_bFavoriteChange = false;
};
