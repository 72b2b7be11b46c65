/*
 * Paints a button by hand from its kind and its enabled, pressed and hover state. The constructor
 * fixes the font, and both sizeHint and paintEvent measure the caption with it, so the two must
 * agree on icon size and gap. The enter and leave events only keep m_hover and ask for a repaint.
 */
#include "icon_button.h"

#include "look.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace nebrisk {

IconButton::IconButton(const QString& icon, const QString& caption, Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_kind(kind)
{
    setText(caption);
    // An IconOnly button paints no caption, so the tool tip is where its text is seen.
    setToolTip(caption);
    setCursor(Qt::PointingHandCursor);
    setFont(look::font(kind == Primary ? 18 : 13, kind == Primary ? QFont::Medium : QFont::Normal));
}

QSize IconButton::sizeHint() const
{
    if (m_kind == IconOnly)
        return {28, 25};
    const int iconSize = m_kind == Primary ? 24 : 16;
    // The 30 is the 6 pixel gap between icon and caption plus 12 pixels of margin on either side.
    return {QFontMetrics(font()).horizontalAdvance(text()) + iconSize + 30,
            m_kind == Primary ? 52 : 25};
}

void IconButton::enterEvent(QEvent* event)
{
    m_hover = true;
    // m_hover is known only to this class, so the repaint has to be asked for here.
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one pixel outline on pixel centres: it stays sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = isEnabled();
    QColor fill, edge, fore;
    if (m_kind == Primary) {
        // The order matters: disabled beats pressed, and pressed beats hover, as the mouse is
        // normally over a button being pressed.
        fill = enabled ? (isDown()  ? look::night
                          : m_hover ? look::accent.lighter(112)
                                    : look::accent)
                       : look::line;
        edge = fill;
        fore = enabled ? look::white : look::muted;
    } else {
        fill = !enabled   ? look::paper
               : isDown() ? look::selection
               : m_hover  ? look::paper
                          : look::white;
        edge = m_hover && enabled ? look::accent : look::line;
        fore = enabled ? look::ink : look::muted.lighter(130);
    }
    p.setPen(edge);
    p.setBrush(fill);
    p.drawRoundedRect(box, m_kind == Primary ? 6 : 4, m_kind == Primary ? 6 : 4);

    const int iconSize = m_kind == Primary ? 24 : 16;
    const QFontMetrics metrics(font());
    const int captionWidth = m_kind == IconOnly ? 0 : metrics.horizontalAdvance(text());
    const int gap = m_kind == IconOnly ? 0 : 6;
    // Centres icon, gap and caption as one group. An IconOnly button 28 wide starts its 16 pixel
    // icon at 6.
    const int left = (width() - iconSize - gap - captionWidth) / 2;
    p.setPen(m_kind == Primary || !enabled ? fore : look::accent);
    p.setFont(look::iconFont(iconSize));
    p.drawText(QRect(left, 0, iconSize, height()), Qt::AlignCenter, m_icon);
    if (m_kind != IconOnly) {
        p.setPen(fore);
        p.setFont(font());
        // Two spare pixels keep rounding in the measured width from clipping the last letter.
        p.drawText(QRect(left + iconSize + gap, 0, captionWidth + 2, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

} // namespace nebrisk
