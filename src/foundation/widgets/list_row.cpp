#include "foundation/widgets/list_row.h"

#include "foundation/desktop/colours.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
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
    if (event->button() != Qt::RightButton)
        return;
    emit emitshowTreeMenu();
    // The list's menu takes the pointer while it is open, so the row hears no leave
    // when the pointer moves off it meanwhile: it looks again once the menu has gone.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        connect(menu, &QMenu::aboutToHide, this, &ListRow::followPointer,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void ListRow::followPointer()
{
    const bool under = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    for (QWidget* button : m_hoverButtons)
        button->setVisible(under);
    if (under && m_mouseState == Normal)
        setMouseState(Hover);
    else if (!under && m_mouseState == Hover)
        setMouseState(Normal);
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
