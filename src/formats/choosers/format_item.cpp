/*
 * Draws a tile from a state strip, an icon and a name label, and lays a star button over it. Tile
 * and star keep separate states: the star's signals drive the favourite flag and its frame, while
 * the tile's own mouse events drive hover and selection. A press selects the tile itself, but the
 * owner has to deselect the others through setItemState(). The icon path goes out with the press
 * signal, and the owner matches tiles by it.
 */
#include "formats/choosers/format_item.h"

#include "formats/choosers/format_item_button.h"
#include "formats/data/device_catalogue.h"

#include "foundation/desktop/interface_fonts.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"

#include <QMouseEvent>
#include <QPainter>

FormatItem::FormatItem(QWidget* parent)
    : QWidget(parent)
{
    qRegisterMetaType<QFormatItemState>("QFormatItemState");
    setFixedSize(85, 116);
    setToolTip(QStringLiteral("Double-click to select"));
    m_labName = new RetractLabel(this);
    m_labName->setGeometry(0, 94, 85, 16);
    m_labName->setFixedWidth(85);
    // A pixel size: the name is elided once, with the font it has now.
    m_labName->setFont(desktop::pixelFont(11));
    m_labName->setFocusPolicy(Qt::ClickFocus);
    m_labName->setAlignment(Qt::AlignCenter);
    m_labName->setWordWrap(true);
    m_btnFav = new FormatItemButton(this);
    m_btnFav->move(65, 70);
    m_btnFav->setBtnImage(resourceFile(QStringLiteral("/image/Format_Dlg/star_btn.png")));
    m_bgPixmap = resourcePixmap(QStringLiteral("/image/Format_Dlg/format_item.png"));
    connect(m_btnFav, &FormatItemButton::emitMousePress, this, &FormatItem::BtnPress);
    connect(m_btnFav, &FormatItemButton::emitMouseEnter, this, &FormatItem::BtnEnter);
    connect(m_btnFav, &FormatItemButton::emitMouseLeave, this, &FormatItem::BtnLeave);
}

void FormatItem::setIcon(const QString& path)
{
    m_filePath = path;
    m_icon = resourcePixmap(path);
}

void FormatItem::setBgImage(const QString& path)
{
    m_bgPixmap = resourcePixmap(path);
}

void FormatItem::setItemName(const QString& name)
{
    m_itemName = name;
    m_labName->setText(DeviceCatalogue::shownName(name));
}

void FormatItem::setFavorite(bool favorite)
{
    m_bFavorite = favorite;
    if (favorite)
        m_btnFav->setItemButtonState(StarOn);
}

void FormatItem::setBtnState()
{
    m_btnFav->setItemButtonState(m_bFavorite ? StarOff : StarOn);
    m_bFavorite = !m_bFavorite;
}

void FormatItem::setItemState(QFormatItemState state)
{
    m_itemState = state;
    update();
}

void FormatItem::BtnPress()
{
    setBtnState();
    // Flips rather than sets: two presses bring both the favourite and the mark back, so the owner
    // sees no change to pass on.
    m_bFavoriteChange = !m_bFavoriteChange;
}

void FormatItem::BtnEnter()
{
    // The hover frame is for stars that are off; a lit star looks the same with the pointer over
    // it.
    m_btnFav->setItemButtonState(m_bFavorite ? StarOn : StarHover);
}

void FormatItem::BtnLeave()
{
    m_btnFav->setItemButtonState(m_bFavorite ? StarOn : StarOff);
}

void FormatItem::enterEvent(QEvent*)
{
    if (m_itemState != ItemSelected)
        setItemState(ItemHover);
}

void FormatItem::leaveEvent(QEvent*)
{
    if (m_itemState != ItemSelected)
        setItemState(ItemNormal);
}

void FormatItem::mousePressEvent(QMouseEvent* event)
{
    // A second press on the selected tile emits nothing. The false tells
    // FormatItemWidget::ItemPress() that this is a user's pick to pass on, not a selection set
    // from outside.
    if (event->button() == Qt::LeftButton && m_itemState != ItemSelected) {
        setItemState(ItemSelected);
        emit emitItemPress(m_filePath, m_itemName, false);
    }
}

void FormatItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit emitItemDoubleClick();
}

void FormatItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(238, 238, 238));
    if (!m_bgPixmap.isNull()) {
        // One frame is a quarter of the strip: at 340 pixels wide a frame is 85, and ItemSelected
        // (2) starts at x = 170.
        const int frame = m_bgPixmap.width() / 4;
        painter.drawPixmap(QRect(0, 0, width(), m_bgPixmap.height() + 1), m_bgPixmap,
                           QRect(int(m_itemState) * frame, 0, frame, m_bgPixmap.height()));
    }
    if (!m_icon.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled to 61 by 79 whatever its own size; on the 85 pixel tile that starts at x = 12.
        painter.drawPixmap(QRect((width() - 61) / 2, 8, 61, 79), m_icon);
    }
}
