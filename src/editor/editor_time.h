// Times as the editor shows and takes them: the "hh:mm:ss" of the position display
// and the time edits of the trim panel, and the fitting of a picture into a window.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QTime>

#include <cstdint>

namespace editor {

// "hh:mm:ss" of whole seconds of `milliseconds`.
QString clockText(uint64_t milliseconds);
// The position, and " / " with the total when the total is known.
QString playTimeText(uint64_t positionMs, uint64_t totalMs);

// The time of an edit for `microseconds`, to the millisecond.
QTime editTime(uint64_t microseconds);
uint64_t editMicroseconds(const QTime& time);

// The largest rectangle of the picture's proportions centred in `window`; empty for a
// picture without a size.
QRect fitPicture(QSize picture, QSize window);

} // namespace editor
