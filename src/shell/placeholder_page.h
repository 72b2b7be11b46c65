// An empty page that holds the place of a page not built yet.
#pragma once

#include <QWidget>

class PlaceholderPage : public QWidget
{
public:
    PlaceholderPage(const QString& name, QWidget* parent);
};
