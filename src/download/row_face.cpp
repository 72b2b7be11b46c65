#include "download/row_face.h"

#include "foundation/desktop/colours.h"

#include <QPainter>

void paintRowFace(QPainter& painter, const QRect& row, int mouseState)
{
    // White, a touch of the selection colour under the pointer, the selection colour
    // with an accent edge when pressed; a line between rows.
    using namespace ombrix::colours;
    const QColor fills[] = {white, mix(white, selection, 0.6), selection};
    painter.fillRect(row, fills[qBound(0, mouseState, 2)]);
    if (mouseState == 2)
        painter.fillRect(row.x(), row.y(), 3, row.height(), accent);
    painter.fillRect(row.x(), row.bottom(), row.width(), 1, line);
}
