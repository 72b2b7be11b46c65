#include "foundation/widgets/list_row.h"

#include "foundation/desktop/colours.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

const char* const kWatchName = "ListRowPointerWatch";

// Watches the widget that holds a list's rows. When it moves (a scroll) or a row moves
// in it (a row taken out or put in above), the rows under a pointer that stood still
// heard no enter or leave: once the list has settled, each row looks where the pointer
// is.
class PointerWatch : public QObject
{
public:
    explicit PointerWatch(QWidget* holder)
        : QObject(holder)
        , m_holder(holder)
    {
        setObjectName(QLatin1String(kWatchName));
        holder->installEventFilter(this);
    }

    static PointerWatch* of(QWidget* holder)
    {
        QObject* found =
            holder->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
        return found ? static_cast<PointerWatch*>(found) : new PointerWatch(holder);
    }

    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { look(); }, Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_holder && event->type() == QEvent::Move)
            schedule();
        return false;
    }

private:
    void look()
    {
        m_pending = false;
        const QPoint pointer = QCursor::pos();
        for (ListRow* row : m_holder->findChildren<ListRow*>(QString(), Qt::FindDirectChildrenOnly))
            row->followPointerAt(pointer);
    }

    QWidget* m_holder;
    bool m_pending = false;
};

// The part of `row` that shows, in its own coordinates: a scrolled list's viewport cuts
// off the rows, or their parts, that stand past its edges.
QRect shownPart(const QWidget* row)
{
    QRect shown = row->rect();
    for (const QWidget* outer = row->parentWidget(); outer && !shown.isEmpty();
         outer = outer->parentWidget()) {
        shown &= QRect(row->mapFrom(outer, QPoint(0, 0)), outer->size());
        if (outer->isWindow())
            break;
    }
    return shown;
}

} // namespace

ListRow::ListRow(QWidget* parent)
    : QWidget(parent)
{
    if (parent)
        PointerWatch::of(parent);
}

bool ListRow::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget())
        PointerWatch::of(parentWidget())->schedule();
    return QWidget::event(event);
}

void ListRow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (parentWidget())
        PointerWatch::of(parentWidget())->schedule();
}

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
    followPointerAt(QCursor::pos());
}

void ListRow::followPointerAt(const QPoint& pointer)
{
    const bool under = isVisible() && shownPart(this).contains(mapFromGlobal(pointer));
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
