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
