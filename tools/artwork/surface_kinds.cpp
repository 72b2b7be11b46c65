// The surface kinds: slider pieces, panels and bands, dialog backgrounds, format icons.
#include "kinds.h"

#include "foundation/desktop/colours.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace ombrix::artwork {
namespace {

using namespace ombrix::colours;

bool isDark(const PictureRow& row, bool fallback)
{
    const QString on = row.option(QStringLiteral("on"));
    return on.isEmpty() ? fallback : on == QLatin1String("dark");
}

// Draws `text` wrapped to `box` with the given alignment; a text that needs more height
// than the box has is a problem.
void drawWrapped(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                 const QColor& colour, Qt::Alignment align, Problems& problems)
{
    const QFontMetricsF metrics(font);
    const QRectF needed =
        metrics.boundingRect(box, static_cast<int>(align) | Qt::TextWordWrap, text);
    if (needed.height() > box.height() + 0.5 || needed.width() > box.width() + 0.5)
        problems.append(QStringLiteral("text \"%1\" does not fit in %2 x %3")
                            .arg(text)
                            .arg(box.width())
                            .arg(box.height()));
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, static_cast<int>(align) | Qt::TextWordWrap, text);
    p.restore();
}

void drawBoxes(QPainter& p, const PictureRow& row, const QPointF& origin, const QColor& fallback)
{
    const QColor fill = colourOption(row, QStringLiteral("boxfill"), fallback);
    const double radius = row.intOption(QStringLiteral("boxradius"), 4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    for (const QRectF& r : parseRects(row.option(QStringLiteral("boxes"))))
        p.drawRoundedRect(r.translated(origin), radius, radius);
    p.restore();
}

// Further wording that a form has no label for: note1="..." note1at=x,y,w,h and so on,
// numbered on without a gap; noteNweight=medium sets a heading.
void drawNotes(QPainter& p, const QRectF& f, const PictureRow& row, bool dark, Problems& problems)
{
    for (int i = 1;; ++i) {
        const QString key = QStringLiteral("note%1").arg(i);
        if (!row.options.contains(key))
            break;
        QRectF r;
        if (!parseRect(row.option(key + QStringLiteral("at")), &r)) {
            problems.append(key + QStringLiteral(" needs ") + key + QStringLiteral("at=x,y,w,h"));
            continue;
        }
        const bool heading = row.option(key + QStringLiteral("weight")) == QLatin1String("medium");
        const QFont font = textFont(row.intOption(key + QStringLiteral("font"), 12),
                                    heading ? QFont::Medium : QFont::Normal);
        drawWrapped(p, r.translated(f.topLeft()), row.option(key), font,
                    colourOption(row, key + QStringLiteral("fg"), dark ? side : muted),
                    Qt::AlignLeft | Qt::AlignTop, problems);
    }
}

} // namespace

void drawTrack(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
               Problems& problems)
{
    Q_UNUSED(problems);
    const bool dark = isDark(row, false);
    const QString part = row.option(QStringLiteral("part"), QStringLiteral("groove"));
    p.save();
    p.setPen(Qt::NoPen);
    if (part == QLatin1String("handle")) {
        // A round handle; its states ring it more strongly.
        const double d = std::min(f.width(), f.height()) - 2;
        const QRectF r(f.center().x() - d / 2, f.center().y() - d / 2, d, d);
        const QColor ring = colourOption(row, QStringLiteral("fill"), dark ? lavender : accent);
        const QColor rings[4] = {ring, mix(ring, white, 0.2), mix(ring, night, 0.25),
                                 mix(ring, dark ? night : paper, 0.6)};
        p.setBrush(rings[state]);
        p.drawEllipse(r);
        const double inner = state == 2 ? d * 0.3 : d * 0.5;
        p.setBrush(white);
        p.drawEllipse(QRectF(f.center().x() - inner / 2, f.center().y() - inner / 2, inner, inner));
    } else if (part == QLatin1String("marker")) {
        // A square trim marker with a stem.
        const QColor fills[4] = {white, lavender, accent, mix(white, night, 0.5)};
        p.setBrush(fills[state]);
        p.setPen(QPen(night, 1));
        const double s = std::min(f.width(), f.height()) - 1;
        p.drawRect(QRectF(f.center().x() - s / 2, f.center().y() - s / 2, s, s));
    } else {
        const QColor fallback = part == QLatin1String("fill")
                                    ? (dark ? lavender : accent)
                                    : (dark ? mix(plum, white, 0.12) : line);
        const QColor base = colourOption(row, QStringLiteral("fill"), fallback);
        const QColor fills[4] = {base, mix(base, white, 0.2), mix(base, night, 0.2),
                                 mix(base, dark ? night : paper, 0.5)};
        const double thick = row.intOption(QStringLiteral("thick"), static_cast<int>(f.height()));
        const QRectF bar(f.left(), f.center().y() - thick / 2, f.width(), thick);
        const double radius = row.intOption(QStringLiteral("radius"), static_cast<int>(thick / 2));
        p.setBrush(fills[state]);
        p.drawRoundedRect(bar, radius, radius);
    }
    p.restore();
}

void drawPanel(QPainter& p, const QRectF& f, int, int, const PictureRow& row, Problems& problems)
{
    const bool dark = isDark(row, false);
    const QColor fill = colourOption(row, QStringLiteral("fill"), dark ? night : paper);
    const QColor border = colourOption(row, QStringLiteral("border"), Qt::transparent);
    const double radius = row.intOption(QStringLiteral("radius"), 0);
    p.save();
    p.setPen(border.alpha() > 0 ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    if (radius > 0)
        p.drawRoundedRect(f.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    else
        p.drawRect(border.alpha() > 0 ? f.adjusted(0.5, 0.5, -0.5, -0.5) : f);
    p.restore();
    const QString lines = row.option(QStringLiteral("line"));
    const QColor lineColour = colourOption(row, QStringLiteral("linecolor"), dark ? plum : line);
    if (lines == QLatin1String("top") || lines == QLatin1String("both"))
        p.fillRect(QRectF(f.left(), f.top(), f.width(), 1), lineColour);
    if (lines == QLatin1String("bottom") || lines == QLatin1String("both"))
        p.fillRect(QRectF(f.left(), f.bottom() - 1, f.width(), 1), lineColour);
    drawBoxes(p, row, f.topLeft(), dark ? plum : white);

    LabelStyle s;
    s.text = dark ? white : ink;
    s.icon = dark ? lavender : muted;
    s.fontSize = 13;
    s = labelStyle(row, s);
    QRectF box = f;
    QRectF at;
    if (parseRect(row.option(QStringLiteral("text")), &at))
        box = at.translated(f.topLeft());
    drawLabel(p, box, row, s, problems);
    drawNotes(p, f, row, dark, problems);
}

void drawDialog(QPainter& p, const QRectF& f, int, int, const PictureRow& row, Problems& problems)
{
    const bool dark = isDark(row, false);
    const QColor fill = colourOption(row, QStringLiteral("fill"), dark ? night : white);
    const QColor border = colourOption(row, QStringLiteral("border"), dark ? plum : line);
    p.fillRect(f, fill);
    const double band = row.caption.isEmpty() ? row.intOption(QStringLiteral("band"), 0)
                                              : row.intOption(QStringLiteral("band"), 36);
    if (band > 0) {
        const QColor bandFill = colourOption(row, QStringLiteral("bandfill"), dark ? night : paper);
        p.fillRect(QRectF(f.left(), f.top(), f.width(), band), bandFill);
        if (bandFill != fill) // one surface needs no dividing line
            p.fillRect(QRectF(f.left(), f.top() + band - 1, f.width(), 1), border);
        LabelStyle s;
        s.fontSize = 15;
        s.weight = QFont::Medium;
        s.text = bandFill.lightness() < 128 ? white : ink;
        s.icon = bandFill.lightness() < 128 ? lavender : accent;
        PictureRow title = row;
        title.icon = row.option(QStringLiteral("titleicon"));
        drawLabel(p, QRectF(f.left(), f.top(), f.width(), band), title, labelStyle(row, s),
                  problems);
    }
    drawBoxes(p, row, f.topLeft(), dark ? plum : paper);
    if (border.alpha() > 0) {
        p.save();
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
        p.restore();
    }
    const QString body = row.option(QStringLiteral("body"));
    if (!body.isEmpty() || (!row.icon.isEmpty() && band > 0) ||
        (!row.icon.isEmpty() && row.caption.isEmpty())) {
        QRectF area;
        if (!parseRect(row.option(QStringLiteral("bodyat")), &area))
            area = QRectF(24, band + 12, f.width() - 48,
                          f.height() - band - row.intOption(QStringLiteral("foot"), 56) - 12);
        area.translate(f.topLeft());
        if (!row.icon.isEmpty()) {
            const double size = row.intOption(QStringLiteral("iconsize"), 40);
            drawIcon(p, QRectF(area.left(), area.center().y() - size / 2, size, size), row.icon,
                     size, colourOption(row, QStringLiteral("iconfg"), accent));
            area.setLeft(area.left() + size + 16);
        }
        const QFont font = textFont(row.intOption(QStringLiteral("bodyfont"), 14),
                                    weightOption(row, QFont::Normal));
        drawWrapped(
            p, area, body, font, colourOption(row, QStringLiteral("fg"), dark ? white : ink),
            row.icon.isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, problems);
    }
    drawNotes(p, f, row, dark, problems);
}

void drawFormatIcon(QPainter& p, const QRectF& f, int, int, const PictureRow& row,
                    Problems& problems)
{
    const QColor fill = colourOption(row, QStringLiteral("fill"), accent);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double radius = row.intOption(QStringLiteral("radius"), 4);
    p.drawRoundedRect(f, radius, radius);
    p.restore();
    const double h = f.height();
    const bool hasText = !row.caption.isEmpty();
    const QColor fg = colourOption(row, QStringLiteral("fg"), white);
    if (!row.icon.isEmpty()) {
        const double size = row.intOption(QStringLiteral("iconsize"),
                                          static_cast<int>(hasText ? h * 0.42 : h * 0.6));
        const QRectF iconBox = hasText ? QRectF(f.left(), f.top() + h * 0.1, f.width(), size) : f;
        drawIcon(p, iconBox, row.icon, size, fg);
    }
    if (hasText) {
        PictureRow text = row;
        text.icon.clear();
        LabelStyle s;
        s.fontSize = std::max(9.0, h * 0.22);
        s.weight = QFont::Bold;
        s.text = fg;
        s.padding = 2;
        const QRectF box =
            row.icon.isEmpty() ? f : QRectF(f.left(), f.top() + h * 0.56, f.width(), h * 0.38);
        drawLabel(p, box, text, labelStyle(row, s), problems);
    }
}

} // namespace ombrix::artwork
