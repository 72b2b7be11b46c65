// The context menu of the Download page's two lists, in the page's colours.
#pragma once

class QMenu;
class QWidget;

QMenu* makeListMenu(QWidget* parent);
