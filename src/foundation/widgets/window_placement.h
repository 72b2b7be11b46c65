// Where a page's own windows (boxes, chooser, lists, the editor, the music panel) appear:
// over the window that asked for them, in front. Placed by the program, not left to the
// window manager: a frameless window that the manager places may never be told where it
// stands, and the menus that it opens would open from the wrong place.
#pragma once

class QWidget;

// Centres a hidden `window` over the visible window of `owner`.
void placeOver(QWidget* window, const QWidget* owner);

// placeOver, then shows, raises and activates `window`.
void showOver(QWidget* window, const QWidget* owner);
