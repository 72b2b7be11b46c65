/*
 * Centres a window on the outer frame of its owner's top-level window, and only while it is still
 * hidden.
 */
#include "foundation/widgets/window_placement.h"

#include <QWidget>

void placeOver(QWidget* window, const QWidget* owner)
{
    const QWidget* top = owner ? owner->window() : nullptr;
    if (top && top->isVisible() && !window->isVisible()) {
        const QRect area = top->frameGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

void showOver(QWidget* window, const QWidget* owner)
{
    // Placing comes first, because placeOver leaves a visible window where it stands.
    placeOver(window, owner);
    window->show();
    window->raise();
    window->activateWindow();
}
