// The kinds of picture the tables can ask for, and the rendering of one row.
#pragma once

#include "drawing.h"
#include "picture_table.h"

#include <QImage>
#include <QVector>

namespace ombrix::artwork {

// Paints frame `index` of `count` into `frame` (the painter is clipped to it).
using DrawFrame = void (*)(QPainter& p, const QRectF& frame, int index, int count,
                           const PictureRow& row, Problems& problems);

struct Kind
{
    const char* name;
    int frames; // frames of a PNG unless the row sets frames=N; a GIF's frames come apart
    DrawFrame draw;
};

// The table of kinds, defined in kinds.cpp from the drawing functions below.
const Kind* findKind(const QString& name);
QStringList kindNames();

// Frames a row's picture holds: the kind's default or the row's frames=N.
int frameCount(const PictureRow& row, const Kind& kind);

struct Rendered
{
    QVector<QImage> frames; // one image for a PNG strip (all frames side by side)
    int delayMs = 80;       // between GIF frames
    QVector<QRgb> gifColours;
};

Rendered render(const PictureRow& row, Problems& problems);

// The kinds' drawing functions (button_kinds.cpp, surface_kinds.cpp, animation_kind.cpp).
void drawPrimary(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawPlain(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawIconButton(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawTab(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawToggle(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawRowStrip(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawTrack(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawPanel(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawDialog(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawFormatIcon(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
void drawAnimation(QPainter&, const QRectF&, int, int, const PictureRow&, Problems&);
QVector<QRgb> animationColours(const PictureRow& row);

} // namespace ombrix::artwork
