/*
 * Walks the items once, keeping the next free position and the height of the current row; reverse
 * changes only which item comes next, so rows still fill from the left.
 */
#include "foundation/widgets/flow_geometry.h"

#include <algorithm>

int flowLayout(const QVector<FlowItem>& items, const QRect& area, const QMargins& margins,
               bool reverse, QVector<QRect>* placed)
{
    const int left = area.x() + margins.left();
    const int right = area.right() - margins.right();
    int x = left;
    int y = area.y() + margins.top();
    int rowHeight = 0;
    if (placed)
        placed->resize(items.size());
    for (int n = 0; n < items.size(); ++n) {
        const int i = reverse ? items.size() - 1 - n : n;
        const FlowItem& item = items[i];
        // A row with no height yet is not broken, so an item wider than the area stays in the row
        // it starts instead of leaving an empty one above.
        if (rowHeight > 0 && x + item.size.width() > right) {
            x = left;
            y += rowHeight + item.vertical;
            rowHeight = 0;
        }
        if (placed)
            (*placed)[i] = QRect(QPoint(x, y), item.size);
        x += item.size.width() + item.horizontal;
        rowHeight = std::max(rowHeight, item.size.height());
    }
    return y + rowHeight - area.y() + margins.bottom();
}
