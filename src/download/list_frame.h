// The scrolling frame that the rows of the Download page's two lists stand in.
#pragma once

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// Lays `list` out as one scroll area, named `areaName`, whose widget `rows` holds
// `barLayout` at the top on the page's paper colour.
void buildScrollingList(QWidget* list, QScrollArea* area, const QString& areaName, QWidget* rows,
                        QVBoxLayout* barLayout);
