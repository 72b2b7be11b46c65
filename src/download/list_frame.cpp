/*
 * Nests the list's widgets from the outside in: the scroll area fills the list, and the row widget
 * inside it holds the bar layout above a stretch.
 */
#include "download/list_frame.h"

#include "foundation/desktop/colours.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

void buildScrollingList(QWidget* list, QScrollArea* area, const QString& areaName, QWidget* rows,
                        QVBoxLayout* barLayout)
{
    auto* main = new QHBoxLayout(list);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(area);
    area->setObjectName(areaName);
    area->setWidgetResizable(true);
    area->setFrameStyle(0);
    rows->setObjectName(QStringLiteral("m_scrollWidget"));
    QPalette palette = rows->palette();
    palette.setColor(QPalette::Window, ombrix::colours::paper);
    rows->setPalette(palette);
    rows->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(rows);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    barLayout->setSpacing(0);
    v->addLayout(barLayout);
    // Takes up the spare height, so that a few rows keep their own height.
    v->addStretch(1);
    // Comes last because QScrollArea expects the widget's layout to be in place already; the area
    // now owns rows.
    area->setWidget(rows);
}
