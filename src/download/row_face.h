// The face of a row of the Download page's lists, as the mouse leaves it: normal, under
// the pointer, pressed (the list's current row).
#pragma once

#include <QRect>

class QPainter;

void paintRowFace(QPainter& painter, const QRect& row, int mouseState);
