// Where a flow layout puts its items: left to right in rows, a new row when the next
// item would pass the right edge, like words in a paragraph.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QVector>

struct FlowItem
{
    QSize size;         // the item's size hint
    int horizontal = 0; // gap to its right neighbour
    int vertical = 0;   // gap below its row when a new row starts at it
};

// Lays `items` out in `area` within `margins`, in order or from the last to the first.
// Returns the height used; `placed`, when given, receives each item's rectangle in the
// items' own order.
int flowLayout(const QVector<FlowItem>& items, const QRect& area, const QMargins& margins,
               bool reverse, QVector<QRect>* placed = nullptr);
