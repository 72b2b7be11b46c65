/*
 * Shows one of four side-by-side frames according to its state and turns mouse events into
 * signals, leaving the meaning of a press to its owner: the button does not change its own state.
 */
#include "formats/choosers/format_item_button.h"

#include <QMouseEvent>
#include <QPainter>

FormatItemButton::FormatItemButton(QWidget* parent)
    : QPushButton(parent)
{}

void FormatItemButton::setBtnImage(const QString& path)
{
    m_pixmap = QPixmap(path);
    // An 80 by 20 strip makes a 20 by 20 button; a picture that does not load gives size zero.
    setFixedSize(m_pixmap.width() / 4, m_pixmap.height());
}

void FormatItemButton::setItemButtonState(ItemButtonState state)
{
    m_state = state;
    update();
}

void FormatItemButton::mousePressEvent(QMouseEvent* event)
{
    // The press stays with the star: it neither clicks nor reaches the tile.
    if (event->button() == Qt::LeftButton)
        emit emitMousePress();
    event->accept();
}

void FormatItemButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepted here so that the release does not travel on to the tile either.
    event->accept();
}

void FormatItemButton::enterEvent(QEvent*)
{
    setCursor(Qt::PointingHandCursor);
    emit emitMouseEnter();
}

void FormatItemButton::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
    emit emitMouseLeave();
}

void FormatItemButton::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    const int frame = m_pixmap.width() / 4;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap, QRect(int(m_state) * frame, 0, frame, m_pixmap.height()));
}
