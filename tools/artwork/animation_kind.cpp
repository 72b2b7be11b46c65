// The animation kind: looping waiting signs, written as GIF.
#include "kinds.h"

#include "foundation/desktop/colours.h"

#include <cmath>

namespace ombrix::artwork {

using namespace ombrix::colours;

namespace {

// The colour table and the drawing both read the background here, so they agree on its default. A
// row with "none" gets alpha 0, which both treat as a transparent animation.
QColor background(const PictureRow& row)
{
    return colourOption(row, QStringLiteral("bg"), paper);
}

QColor foreground(const PictureRow& row)
{
    return colourOption(row, QStringLiteral("fg"), accent);
}

} // namespace

// A GIF colour table holds at most 256 entries. The ramps add 96 + 79 + 79 = 254, or 255 with the
// transparent entry, so a longer ramp would soon run into the limit. The later ramps start at 1
// because their shade 0 is the base colour, which the first ramp has already added.
QVector<QRgb> animationColours(const PictureRow& row)
{
    // Shades from the background to the foreground and to the caption colour; a
    // transparent background gets its own entry and the shades blend onto a matte.
    const QColor bg = background(row);
    const bool clear = bg.alpha() == 0;
    const QColor base = clear ? colourOption(row, QStringLiteral("matte"), white) : bg;
    const QColor fg = foreground(row);
    const QColor second = colourOption(row, QStringLiteral("fg2"), lavender);
    const QColor text = colourOption(row, QStringLiteral("textfg"), muted);
    QVector<QRgb> table;
    // Added before the shades, the transparent entry has index 0.
    if (clear)
        table.append(qRgba(0, 0, 0, 0));
    for (int i = 0; i < 96; ++i)
        table.append(mix(base, fg, i / 95.0).rgb());
    for (int i = 1; i < 80; ++i)
        table.append(mix(base, second, i / 79.0).rgb());
    for (int i = 1; i < 80 && table.size() < 256; ++i)
        table.append(mix(base, text, i / 79.0).rgb());
    return table;
}

void drawAnimation(QPainter& p, const QRectF& f, int index, int count, const PictureRow& row,
                   Problems& problems)
{
    const QColor bg = background(row);
    const QColor fg = foreground(row);
    const QColor second = colourOption(row, QStringLiteral("fg2"), lavender);
    if (bg.alpha() > 0)
        p.fillRect(f, bg);
    // The phase runs from 0 to just below 1: with 8 frames the last is 0.875, and the next step is
    // frame 0 again, so the loop closes without a repeated frame. `count` must not be zero.
    const double phase = static_cast<double>(index) / count;
    QRectF area = f;
    if (!row.caption.isEmpty()) {
        LabelStyle s;
        s.text = colourOption(row, QStringLiteral("textfg"), muted);
        s.fontSize = 12;
        // The caption strip takes text only, so the icon is cleared in a copy of the row.
        PictureRow caption = row;
        caption.icon.clear();
        const double textHeight = 18;
        drawLabel(p, QRectF(f.left(), f.bottom() - textHeight, f.width(), textHeight), caption,
                  labelStyle(row, s), problems);
        // The sign is then centred in what is left above the caption.
        area.setBottom(f.bottom() - textHeight);
    }
    const QString style = row.option(QStringLiteral("style"), QStringLiteral("spinner"));
    p.save();
    if (style == QLatin1String("dots")) {
        // Centres lie 3r apart, so three dots span 8r and just fill the width at their largest.
        const double r = std::min(area.width() / 8, area.height() / 3);
        for (int i = 0; i < 3; ++i) {
            // Each dot peaks a sixth of a cycle after the one to its left: at phases 0, 1/6 and
            // 1/3. The wave stays within 0 and 1 and drives both colour and size.
            const double wave = 0.5 + 0.5 * std::cos(2 * M_PI * (phase - i / 6.0));
            p.setPen(Qt::NoPen);
            p.setBrush(mix(second, fg, wave));
            const double rr = r * (0.7 + 0.3 * wave);
            const QPointF c(area.center().x() + (i - 1) * r * 3, area.center().y());
            p.drawEllipse(c, rr, rr);
        }
    } else if (style == QLatin1String("bar")) {
        const double h = std::min(6.0, area.height());
        const QRectF track(area.left(), area.center().y() - h / 2, area.width(), h);
        p.setPen(Qt::NoPen);
        p.setBrush(second);
        p.drawRoundedRect(track, h / 2, h / 2);
        const double w = area.width() * 0.3;
        // The moving piece enters from beyond the left edge and leaves past the right one. With a
        // track 100 wide it goes from -30 towards 100, and the clip hides what lies outside.
        const double x = area.left() - w + (area.width() + w) * phase;
        p.setClipRect(track);
        p.setBrush(fg);
        p.drawRoundedRect(QRectF(x, track.top(), w, h), h / 2, h / 2);
    } else {
        const double d = std::min(area.width(), area.height()) - 4;
        const double pen = std::max(2.0, d / 9);
        // The ring is inset by half the pen so that the stroke stays within d. A 40x40 area gives
        // d 36, a pen of 4 and a ring 32 wide.
        const QRectF ring(area.center().x() - d / 2 + pen / 2, area.center().y() - d / 2 + pen / 2,
                          d - pen, d - pen);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(second, pen));
        p.drawEllipse(ring);
        p.setPen(QPen(fg, pen, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Adding
        // 90 degrees starts at the top, and the negative phase turns clockwise: a quarter of the
        // way through, the arc starts at three o'clock.
        const int start = static_cast<int>(-phase * 360 * 16);
        p.drawArc(ring, start + 90 * 16, -100 * 16);
    }
    p.restore();
}

} // namespace ombrix::artwork
