// Finds the labels whose text does not fit the room they are given.
#pragma once

#include <QStringList>

class QWidget;

namespace ombrix::test {

// Every visible QLabel below `root` (itself included) whose text needs more width or
// height than the label has, described as "name \"text\": needs WxH, has WxH".
// Word-wrapping labels are measured at their own width.
QStringList clippedLabels(const QWidget* root);

} // namespace ombrix::test
