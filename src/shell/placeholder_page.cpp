/*
 * Makes an empty widget that is identified by its object name.
 */
#include "shell/placeholder_page.h"

PlaceholderPage::PlaceholderPage(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}
