/*
 * Adapts the row arithmetic of flowLayout to Qt's layout interface. doLayout turns each item into
 * a FlowItem; heightForWidth uses it only to measure, while setGeometry also places the items.
 * m_items holds the order and owns the items, and adding or taking one invalidates the layout so
 * that Qt lays it out again.
 */
#include "foundation/widgets/flow_layout.h"

#include "foundation/widgets/flow_geometry.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

// Deletes the layout items only; the widgets they wrap belong to their parent widget and live on.
FlowLayout::~FlowLayout()
{
    qDeleteAll(m_items);
}

// A layout is redone only when it is told that its items changed: without that, items
// taken out and added back in another order would keep the places of the old order.
void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Ownership passes to the caller. Null for an index past the end lets a loop of takeAt(0) empty
// the layout and stop.
QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpacing >= 0 ? m_hSpacing : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpacing >= 0 ? m_vSpacing : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// A nested layout takes the spacing of the layout around it, and one set on a widget asks that
// widget's style. On -1, flowItem turns to the style of the item's own widget.
int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout*>(owner)->spacing();
}

FlowItem FlowLayout::flowItem(QLayoutItem* item) const
{
    FlowItem f;
    f.size = item->sizeHint();
    f.horizontal = horizontalSpacing();
    f.vertical = verticalSpacing();
    if (QWidget* widget = item->widget()) {
        QStyle* style = widget->style();
        if (f.horizontal == -1)
            f.horizontal = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                Qt::Horizontal);
        if (f.vertical == -1)
            f.vertical = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                              Qt::Vertical);
    }
    return f;
}

int FlowLayout::doLayout(const QRect& rect, bool measureOnly) const
{
    QVector<FlowItem> items;
    items.reserve(m_items.size());
    for (QLayoutItem* item : m_items)
        items.append(flowItem(item));
    QVector<QRect> placed;
    const int height =
        flowLayout(items, rect, contentsMargins(), m_reverse, measureOnly ? nullptr : &placed);
    if (!measureOnly)
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setGeometry(placed[i]);
    return height;
}

int FlowLayout::heightForWidth(int width) const
{
    // The row arithmetic reads only the rectangle's position and width, so a height of 0 does no
    // harm.
    return doLayout(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    // Room for the largest single item, as the rows can break between any two. Doubling left and
    // top takes the opposite margins to be equal.
    return size + QSize(2 * margins.left(), 2 * margins.top());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}
