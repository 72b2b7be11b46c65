#include "foundation/widgets/list_row.h"

#include "foundation/desktop/colours.h"

#include <QMouseEvent>
#include <QPainter>

ListRow::ListRow(QWidget* parent)
    : QWidget(parent)
{}

void ListRow::setMouseState(MouseState state)
{
    m_mouseState = state;
    update();
}

void ListRow::setHoverButtons(std::initializer_list<QWidget*> buttons)
{
    m_hoverButtons.assign(buttons);
}

void ListRow::mousePressEvent(QMouseEvent* event)
{
    if (m_mouseState != Pressed)
        setMouseState(Pressed);
    emit emitMousePress();
    if (event->button() == Qt::RightButton)
        emit emitshowTreeMenu();
}

void ListRow::enterEvent(QEvent*)
{
    for (QWidget* button : m_hoverButtons)
        button->show();
    if (m_mouseState == Normal)
        setMouseState(Hover);
    setCursor(Qt::ArrowCursor);
}

void ListRow::leaveEvent(QEvent*)
{
    for (QWidget* button : m_hoverButtons)
        button->hide();
    if (m_mouseState == Hover)
        setMouseState(Normal);
}

void ListRow::paintEvent(QPaintEvent*)
{
    using namespace ombrix::colours;
    QPainter painter(this);
    const QColor fills[] = {white, mix(white, selection, 0.6), selection};
    painter.fillRect(rect(), fills[m_mouseState]);
    if (m_mouseState == Pressed)
        painter.fillRect(0, 0, 3, height(), accent);
    painter.fillRect(0, height() - 1, width(), 1, line);
}
