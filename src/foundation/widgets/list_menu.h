// The context menu of the pages' lists, in the interface's colours: an entry that does
// not apply reads dimmed, so that the user can tell it from one that does.
#pragma once

class QMenu;
class QWidget;

QMenu* makeListMenu(QWidget* parent);
