/*
 * Lets the host handle the view as a plain QWidget, without knowing its class.
 */
#include "nebrisk.h"

#include "authoring_view.h"

QWidget* CreateNebrisk(INebriskCallback* callback)
{
    return new nebrisk::AuthoringView(callback);
}

void ReleaseNebrisk(QWidget* view)
{
    delete view;
}

bool IsNebriskWorking(const QWidget* view)
{
    // Null for a null or foreign widget, which then counts as idle.
    const auto* authoring = qobject_cast<const nebrisk::AuthoringView*>(view);
    return authoring && authoring->isWorking();
}

void StopNebrisk(QWidget* view)
{
    if (auto* authoring = qobject_cast<nebrisk::AuthoringView*>(view))
        authoring->stopAndWait();
}
