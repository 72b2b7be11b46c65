/*
 * Draws the arrow glyph over the finished combo box, so the base class must paint first; a
 * disabled box gets the muted colour.
 */
#include "arrow_combo_box.h"

#include "look.h"

#include <QPainter>

namespace nebrisk {

void ArrowComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QPainter p(this);
    p.setFont(look::iconFont(20));
    p.setPen(isEnabled() ? look::ink : look::muted);
    // The box is 20 wide and ends 4 short of the right edge.
    p.drawText(QRect(width() - 24, 0, 20, height()), Qt::AlignCenter,
               QStringLiteral("arrow_drop_down"));
}

} // namespace nebrisk
