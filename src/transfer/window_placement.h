// Where the page's own windows (boxes, chooser, lists) appear: over the window that
// asked for them, in front.
#pragma once

class QWidget;

void showOver(QWidget* window, const QWidget* owner);
