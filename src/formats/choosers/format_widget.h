// The device-format chooser: a popup, one per process, of eighteen pages of format
// tiles (format and device categories, favourites, search). A double click chooses a
// format; the favourites go back to "/format.xml" whenever it closes.
#pragma once

#include "formats/choosers/item_btn_tag.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>

class FormatBtnWidget;
class FormatItem;
class FormatItemWidget;
class QImageButton;
class QVBoxLayout;

// Where the chooser stands beside a list: its top at the list's top, its right edge
// one pixel past the list's, 40 px shorter than the list.
QRect chooserGeometryBeside(const QRect& listOnScreen, int chooserWidth);

class FormatWidget : public QWidget
{
    Q_OBJECT

public:
    // The chooser, made on the first call with `parent` as its owner.
    static FormatWidget* getFormatWidget(QWidget* parent);
    ~FormatWidget() override;

    // Places the chooser beside `list` (chooserGeometryBeside) and shows it.
    void showBeside(const QWidget* list);

    void SynctheFavorite();
    void SaveXML();
    void Init();
    void GetConvertFormat(const QString&) {}

    FormatItemWidget* page(ItemBtnTag tag) const { return m_itemWidgets[tag]; }
    FormatItemWidget* currentPage() const { return m_curItemWidget; }
    FormatBtnWidget* categoryBar() const { return m_btnWidget; }
    QImageButton* tabButton(ItemBtnTag tag) const;
    QImageButton* okButton() const { return m_btnOK; }
    QString chosenPath() const { return m_filePath; }
    QString chosenName() const { return m_itemName; }

signals:
    void emitClickedFormat();
    void emitClickedSearch();
    void emitClickedFavotite();
    void emitClickedDevice();
    void emitChooseItemPath(const QString& iconPath);
    void emitChooseFormat(const QString& itemName);

public slots:
    void OnBtnDevice();
    void OnBtnFavotite();
    void OnBtnFormat();
    void OnBtnSearch();
    void SearchText(const QString& text);
    void OnBtnOK();
    void OnBtnCancel();
    void ChangeItemWidget(ItemBtnTag tag);
    void ItemPress(const QString& filePath, const QString& itemName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    explicit FormatWidget(QWidget* parent);
    void InitBtn();
    void InitItemWidget();
    void InitConnect();
    void activateTab(QImageButton* tab);
    void FavoriteToOthers();
    // Adds the marked tiles of the current page to the favourites and toggles their
    // star on `pages` too.
    void markedToFavorites(const QList<ItemBtnTag>& pages);
    // The tiles of the current page whose star changed since the last synchronisation;
    // their marks are cleared.
    QList<FormatItem*> takeMarkedTiles();
    void toggleFavorites(const QStringList& paths, const QList<ItemBtnTag>& pages);

    QVBoxLayout* m_Layout = nullptr;
    QVBoxLayout* m_addLayout = nullptr;
    QImageButton* m_btnFavotite = nullptr;
    QImageButton* m_btnFormat = nullptr;
    QImageButton* m_btnDevice = nullptr;
    QImageButton* m_btnSearch = nullptr;
    QImageButton* m_btnOK = nullptr;
    QImageButton* m_btnCancel = nullptr;

    bool m_bPressed = false;
    QPoint m_dragPos;
    FormatBtnWidget* m_btnWidget = nullptr;
    FormatItemWidget* m_curItemWidget = nullptr;
    std::array<FormatItemWidget*, kChooserPages> m_itemWidgets{};
    QString m_filePath;
    QString m_itemName = QStringLiteral("MP4");
    QList<FormatItem*> m_allItems;

    static FormatWidget* m_myself;
    static bool m_hasInit;
};
