/*
 * Runs a single chooser dialog: a row of tab buttons, a bar below it and one tile page per tag, of
 * which one is shown at a time. A press on a tile is remembered as path and name; a double click
 * hides the dialog, emits both and saves. Stars live as separate copies on the favourites,
 * category and search pages, so SynctheFavorite() carries the changes of the current page to the
 * others before a page change and before SaveXML(). Losing activation closes the dialog as a
 * cancel, which emits no pick but still saves the stars.
 */
#include "formats/choosers/format_widget.h"

#include "formats/choosers/format_btn_widget.h"
#include "formats/choosers/format_item.h"
#include "formats/choosers/format_item_widget.h"
#include "formats/data/device_catalogue.h"
#include "formats/formats_log.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QEvent>
#include <QGridLayout>

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

// Both change together: getFormatWidget() sets them and the destructor resets them, so after a
// dialog is deleted by its parent the next call makes a new one.
FormatWidget* FormatWidget::m_myself = nullptr;
bool FormatWidget::m_hasInit = false;

namespace {

constexpr int kWidth = 340;
constexpr int kDragBand = 30;

} // namespace

QRect chooserGeometryBeside(const QRect& listOnScreen, int chooserWidth)
{
    // The right edges line up to within a pixel, and 40 pixels of the list stay free below. A list
    // at x = 100, 500 by 600, and a width of 340 give x = 261 and height 560.
    return QRect(listOnScreen.left() + listOnScreen.width() - chooserWidth + 1, listOnScreen.top(),
                 chooserWidth, listOnScreen.height() - 40);
}

FormatWidget* FormatWidget::getFormatWidget(QWidget* parent)
{
    if (!m_hasInit) {
        // The parent counts on the call that creates the dialog; later calls ignore theirs.
        m_myself = new FormatWidget(parent);
        m_hasInit = true;
    }
    return m_myself;
}

FormatWidget::FormatWidget(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    m_Layout = new QVBoxLayout(this);
    m_Layout->setSpacing(0);
    // The top margin equals the drag band, which keeps tabs and pages out of it: a press there
    // reaches the dialog instead of a child.
    m_Layout->setContentsMargins(7, kDragBand, 7, 7);
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(26, 119, 137));
    setPalette(colours);
    resize(kWidth, 485);
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);
    installEventFilter(this);

    auto* tabs = new QGridLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    m_btnFavotite = new QImageButton(this);
    m_btnFormat = new QImageButton(this);
    m_btnDevice = new QImageButton(this);
    m_btnSearch = new QImageButton(this);
    for (auto [button, name] : {std::pair{m_btnFavotite, "m_btnFavotite"},
                                {m_btnFormat, "m_btnFormat"},
                                {m_btnDevice, "m_btnDevice"},
                                {m_btnSearch, "m_btnSearch"}})
        button->setObjectName(QLatin1String(name));
    tabs->addWidget(m_btnFavotite, 0, 0);
    tabs->addWidget(m_btnFormat, 0, 1);
    tabs->addWidget(m_btnDevice, 0, 2);
    tabs->addWidget(m_btnSearch, 0, 3);
    m_Layout->addLayout(tabs);
    m_addLayout = new QVBoxLayout;
    m_addLayout->setSpacing(0);
    m_addLayout->setContentsMargins(0, 0, 0, 0);
    m_Layout->addLayout(m_addLayout);
    m_btnOK = new QImageButton(this);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setGeometry(140, 470, 75, 23);
    m_btnCancel = new QImageButton(this);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setGeometry(240, 470, 75, 23);

    m_btnWidget = new FormatBtnWidget(this);
    m_addLayout->addWidget(m_btnWidget);
    // The order counts: InitConnect() needs the bar made above, and ChangeItemWidget() needs the
    // pages and the current page that InitItemWidget() sets. The signal comes after the
    // connections, or the bar would miss it.
    InitBtn();
    InitItemWidget();
    InitConnect();
    emit emitClickedFavotite();
    ChangeItemWidget(TagFavorite);
    activateTab(m_btnFavotite);
}

FormatWidget::~FormatWidget()
{
    if (m_myself == this) {
        m_myself = nullptr;
        m_hasInit = false;
    }
}

void FormatWidget::Init()
{
    auto* bar = new FormatBtnWidget(this);
    m_addLayout->addWidget(bar);
    m_btnWidget = bar;
}

void FormatWidget::InitBtn()
{
    m_btnFavotite->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/Favorite_btn.png")));
    m_btnFormat->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/Format_btn.png")));
    m_btnDevice->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/Device_btn.png")));
    m_btnSearch->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/sreach_btn.png")));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/button_OK.png")));
    m_btnCancel->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/button_Cancel.png")));
    m_btnOK->setEnabled(false);
    // With both hidden, a double click does the work of OK, and loss of activation that of Cancel.
    m_btnOK->hide();
    m_btnCancel->hide();
}

void FormatWidget::InitItemWidget()
{
    DeviceCatalogue catalogue;
    catalogue.load(DeviceCatalogue::path());
    for (int tag = 0; tag < kChooserPages; ++tag) {
        auto* page = new FormatItemWidget(this);
        m_itemWidgets[size_t(tag)] = page;
        connect(page, &FormatItemWidget::emitItemPress, this, &FormatWidget::ItemPress);
        connect(page, &FormatItemWidget::emitDoubleClick, this, &FormatWidget::OnBtnOK);
        // The search page copies the tiles of the category pages, so its tag must come after
        // theirs in the loop.
        if (tag == TagSearch) {
            for (int category = 0; category < kCategoryPages; ++category)
                m_allItems += m_itemWidgets[size_t(category)]->getItemList();
            page->InitSearchWidget(m_allItems);
        } else {
            page->setInit(categoryName(ItemBtnTag(tag)), catalogue);
        }
        m_addLayout->addWidget(page);
        page->hide();
    }
    m_curItemWidget = m_itemWidgets[TagFavorite];
    m_curItemWidget->show();
}

void FormatWidget::InitConnect()
{
    connect(m_btnDevice, &QPushButton::clicked, this, &FormatWidget::OnBtnDevice);
    connect(m_btnFavotite, &QPushButton::clicked, this, &FormatWidget::OnBtnFavotite);
    connect(m_btnFormat, &QPushButton::clicked, this, &FormatWidget::OnBtnFormat);
    connect(m_btnSearch, &QPushButton::clicked, this, &FormatWidget::OnBtnSearch);
    connect(m_btnOK, &QPushButton::clicked, this, &FormatWidget::OnBtnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &FormatWidget::OnBtnCancel);
    connect(this, &FormatWidget::emitClickedFormat, m_btnWidget, &FormatBtnWidget::ClickedFormat);
    connect(this, &FormatWidget::emitClickedSearch, m_btnWidget, &FormatBtnWidget::ClickedSearch);
    connect(this, &FormatWidget::emitClickedFavotite, m_btnWidget,
            &FormatBtnWidget::ClickedFavotite);
    connect(this, &FormatWidget::emitClickedDevice, m_btnWidget, &FormatBtnWidget::ClickedDevice);
    connect(m_btnWidget, &FormatBtnWidget::emitClick, this, &FormatWidget::ChangeItemWidget);
    connect(m_btnWidget, &FormatBtnWidget::emitTextChanged, this, &FormatWidget::SearchText);
}

QImageButton* FormatWidget::tabButton(ItemBtnTag tag) const
{
    switch (tag) {
    case TagFavorite:
        return m_btnFavotite;
    case TagSearch:
        return m_btnSearch;
    default:
        return isFormatCategory(tag) ? m_btnFormat : m_btnDevice;
    }
}

void FormatWidget::showBeside(const QWidget* list)
{
    const QRect onScreen(list->mapToGlobal(QPoint(0, 0)), list->size());
    const QRect place = chooserGeometryBeside(onScreen, width());
    move(place.topLeft());
    resize(place.size());
    show();
    raise();
    // Loss of activation is what closes the dialog, so it has to become active first.
    activateWindow();
}

void FormatWidget::activateTab(QImageButton* tab)
{
    for (QImageButton* button : {m_btnFavotite, m_btnFormat, m_btnDevice, m_btnSearch})
        button->setEnabled(button != tab);
}

void FormatWidget::OnBtnFavotite()
{
    emit emitClickedFavotite();
    ChangeItemWidget(TagFavorite);
    activateTab(m_btnFavotite);
}

void FormatWidget::OnBtnFormat()
{
    // No page change here, unlike the favourites and search tabs: it comes when the bar emits
    // emitClick, which is connected to ChangeItemWidget().
    emit emitClickedFormat();
    activateTab(m_btnFormat);
}

void FormatWidget::OnBtnDevice()
{
    emit emitClickedDevice();
    activateTab(m_btnDevice);
}

void FormatWidget::OnBtnSearch()
{
    emit emitClickedSearch();
    ChangeItemWidget(TagSearch);
    activateTab(m_btnSearch);
}

void FormatWidget::ChangeItemWidget(ItemBtnTag tag)
{
    // Has to come before the switch, because it reads the changes from m_curItemWidget, still the
    // page being left.
    SynctheFavorite();
    m_curItemWidget->hide();
    m_curItemWidget = m_itemWidgets[tag];
    m_curItemWidget->show();
    // Carries the pick over by path: a tile for it is selected on the new page and other
    // selections there are cleared. Nothing is emitted, so m_filePath and m_itemName stay.
    m_curItemWidget->ItemPress(m_filePath, QString(), true);
}

void FormatWidget::ItemPress(const QString& filePath, const QString& itemName)
{
    m_filePath = filePath;
    m_itemName = itemName;
    m_btnOK->setEnabled(true);
}

void FormatWidget::SearchText(const QString& text)
{
    qCDebug(lcFormats) << "search" << text;
    m_itemWidgets[TagSearch]->SearchItem(text);
}

void FormatWidget::OnBtnOK()
{
    hide();
    emit emitChooseItemPath(m_filePath);
    emit emitChooseFormat(m_itemName);
    qCDebug(lcFormats) << "chosen" << m_filePath << m_itemName;
    SynctheFavorite();
    SaveXML();
}

void FormatWidget::OnBtnCancel()
{
    hide();
    SynctheFavorite();
    SaveXML();
}

QList<FormatItem*> FormatWidget::takeMarkedTiles()
{
    QList<FormatItem*> marked;
    for (FormatItem* tile : m_curItemWidget->getItemList()) {
        if (tile->getFavoriteChange()) {
            // Cleared as it is read, or the next sync would apply the same toggle again and undo
            // it.
            tile->setFavoriteChange(false);
            marked.append(tile);
        }
    }
    return marked;
}

void FormatWidget::toggleFavorites(const QStringList& paths, const QList<ItemBtnTag>& pages)
{
    for (ItemBtnTag tag : pages) {
        for (FormatItem* tile : m_itemWidgets[tag]->getItemList()) {
            // setBtnState() toggles without marking, so the next sync does not send the change
            // back. Since it toggles, the copies must agree before the call, and the page where
            // the star was pressed must not be among the pages given.
            if (paths.contains(tile->getfilePath()))
                tile->setBtnState();
        }
    }
}

void FormatWidget::SynctheFavorite()
{
    if (m_curItemWidget == m_itemWidgets[TagFavorite]) {
        FavoriteToOthers();
        return;
    }
    // A star set on the search page shows on the category pages too; one set on a
    // category page, on the search page.
    QList<ItemBtnTag> pages{TagSearch};
    if (m_curItemWidget == m_itemWidgets[TagSearch]) {
        pages.clear();
        for (int tag = 0; tag < kCategoryPages; ++tag)
            pages.append(ItemBtnTag(tag));
    }
    markedToFavorites(pages);
}

void FormatWidget::FavoriteToOthers()
{
    FormatItemWidget* favorites = m_itemWidgets[TagFavorite];
    const QList<FormatItem*> tiles = favorites->getItemList();
    QStringList paths;
    for (const FormatItem* tile : tiles) {
        // A mark here means the star was pressed an odd number of times, so the tile leaves the
        // page.
        if (tile->getFavoriteChange())
            paths.append(tile->getfilePath());
    }
    if (paths.isEmpty())
        return;
    favorites->removeLayoutWidget();
    // Runs from the end, so the indexes still to come match the page's own list: removing 4 first
    // leaves 1 where it was.
    for (int i = tiles.size() - 1; i >= 0; --i) {
        if (tiles.at(i)->getFavoriteChange())
            favorites->removeItem(i);
    }
    favorites->refresh();
    QList<ItemBtnTag> others;
    for (int tag = 0; tag < kChooserPages; ++tag) {
        if (tag != TagFavorite)
            others.append(ItemBtnTag(tag));
    }
    toggleFavorites(paths, others);
}

void FormatWidget::markedToFavorites(const QList<ItemBtnTag>& pages)
{
    const QList<FormatItem*> marked = takeMarkedTiles();
    if (marked.isEmpty())
        return;
    FormatItemWidget* favorites = m_itemWidgets[TagFavorite];
    favorites->removeLayoutWidget();
    QStringList paths;
    for (const FormatItem* tile : marked) {
        // addItem() toggles by path, which serves both directions: a star just lit adds a copy,
        // one just put out removes the existing tile.
        favorites->addItem(tile);
        paths.append(tile->getfilePath());
    }
    favorites->refresh();
    toggleFavorites(paths, pages);
}

void FormatWidget::SaveXML()
{
    QHash<QString, std::vector<bool>> flags;
    for (int tag = 0; tag < kCategoryPages; ++tag)
        flags.insert(categoryName(ItemBtnTag(tag)), m_itemWidgets[size_t(tag)]->favoriteFlags());
    // Both callers sync first: until then a star pressed on the current page has not reached the
    // favourites page listed here.
    QVector<CatalogueTile> favorites;
    for (const FormatItem* tile : m_itemWidgets[TagFavorite]->getItemList())
        favorites.append({tile->getfilePath(), tile->getItemName(), true});
    DeviceCatalogue catalogue;
    catalogue.save(DeviceCatalogue::path(), flags, favorites);
}

bool FormatWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        // A choice hides the chooser before it loses activation; that close is saved.
        if (isVisible())
            OnBtnCancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormatWidget::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    // The offset from the window's corner to the pointer. With the window at (100, 100), a press
    // at (150, 110) gives (50, 10); as 10 is less than 30 the drag counts, and moving to (170,
    // 130) puts the window at (120, 120).
    m_dragPos = event->globalPos() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void FormatWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed && m_dragPos.y() < kDragBand)
        move(event->globalPos() - m_dragPos);
    QWidget::mouseMoveEvent(event);
}

void FormatWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_bPressed = false;
    QWidget::mouseReleaseEvent(event);
}

void FormatWidget::paintEvent(QPaintEvent*)
{
    // showBeside() changes the height, so the buttons are set from the bottom edge here, in place
    // of the constructor's positions: y = 450 at a height of 485.
    m_btnOK->move(150, height() - 35);
    m_btnCancel->move(240, height() - 35);
    QPainter painter(this);
    painter.drawPixmap(rect(), resourcePixmap(QStringLiteral("/image/Format_Dlg/bg_format.png")));
    painter.fillRect(QRect(7, 59, width() - 14, 1), QColor(178, 204, 217));
}
