/*
 * Draws a row from the model's number, duration and display roles, using fixed distances from the
 * row's edges. The duration is measured before the name, because the name gets the width that is
 * left. Colours depend on whether the row is selected or under the mouse.
 */
#include "video_row_delegate.h"

#include "look.h"

#include <QFontMetrics>
#include <QPainter>

namespace nebrisk {

QSize VideoRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The badge's place in paint counts on this height: 12 above, 24 of badge, 12 below.
    return {option.rect.width(), 48};
}

void VideoRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // The view uses one painter for many rows, so pen, brush and font must be put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool hover = option.state & QStyle::State_MouseOver;
    painter->fillRect(r, selected ? look::selection : hover ? look::paper : look::white);
    if (selected)
        painter->fillRect(QRect(r.left(), r.top(), 3, r.height()), look::accent);
    painter->setPen(look::line);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    // The title number in a disc.
    const QRect badge(r.left() + 20, r.top() + 12, 24, 24);
    // Without this the badge would be outlined with the divider's pen.
    painter->setPen(Qt::NoPen);
    painter->setBrush(selected ? look::accent : look::selection);
    painter->drawEllipse(badge);
    painter->setPen(selected ? look::white : look::accent);
    painter->setFont(look::font(12, QFont::Medium));
    painter->drawText(badge, Qt::AlignCenter, index.data(NumberRole).toString());

    const QString duration = index.data(DurationRole).toString();
    painter->setFont(look::font(13));
    const int durationWidth = QFontMetrics(painter->font()).horizontalAdvance(duration) + 4;
    painter->setPen(look::muted);
    painter->drawText(QRect(r.right() - 20 - durationWidth, r.top(), durationWidth, r.height()),
                      Qt::AlignVCenter | Qt::AlignRight, duration);

    painter->setFont(look::font(14, QFont::Medium));
    painter->setPen(look::ink);
    // The name ends 20 pixels before the duration. In a row 400 wide with a duration of 40, it
    // runs from 59 to 319 and the duration starts at 339.
    const QRect nameBox(badge.right() + 16, r.top(),
                        r.right() - 40 - durationWidth - badge.right() - 16, r.height());
    // Cutting the middle keeps both the start of the name and its extension in view.
    const QString name =
        QFontMetrics(painter->font())
            .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, nameBox.width());
    painter->drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
}

} // namespace nebrisk
