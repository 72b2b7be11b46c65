// What the kinds share when they paint: fonts, named colours, icons and fitted captions.
#pragma once

#include "picture_table.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QStringList>

namespace ombrix::artwork {

// Complaints about a row that make the build fail, such as a caption that does not fit.
using Problems = QStringList;

// Loads Roboto and Material Icons; false when either is missing.
bool loadFonts(QString* error);

QFont textFont(double pixelSize, int weight = QFont::Normal);
QFont iconFont(double pixelSize);

// A palette name ("accent", "night", ...), "#rrggbb", "#aarrggbb" or "none".
QColor namedColour(const QString& text, const QColor& fallback);
QColor colourOption(const PictureRow& row, const QString& key, const QColor& fallback);

int weightOption(const PictureRow& row, int fallback);

struct LabelStyle
{
    double fontSize = 13;
    int weight = QFont::Normal;
    double iconSize = 18;
    QColor text;
    QColor icon;
    bool stacked = false; // icon above the caption instead of beside it
    Qt::Alignment align = Qt::AlignCenter;
    double padding = 6;
};

// Applies the row's options (font, weight, iconsize, layout, align, pad, fg, iconfg) on
// top of a kind's defaults.
LabelStyle labelStyle(const PictureRow& row, LabelStyle defaults);

// Draws the row's icon and caption in `box`. A caption is shrunk down to 9 px before
// it may overflow; one that still does not fit is a problem.
void drawLabel(QPainter& p, const QRectF& box, const PictureRow& row, const LabelStyle& style,
               Problems& problems);

void drawIcon(QPainter& p, const QRectF& box, const QString& name, double size,
              const QColor& colour);

// Reads "x,y,w,h" (several joined by ';' for `rects`).
bool parseRect(const QString& text, QRectF* rect);
QVector<QRectF> parseRects(const QString& text);

} // namespace ombrix::artwork
