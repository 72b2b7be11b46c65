// The button kinds: four frames each, normal, hover, pressed, disabled. On page
// buttons, tabs and navigation buttons the disabled frame is the current page's look.
#include "kinds.h"

#include "foundation/desktop/colours.h"

#include <QPainterPath>

namespace ombrix::artwork {
namespace {

using namespace ombrix::colours;

// A missing or unknown value takes the caller's default: dark for icon buttons and tabs, light for
// the other kinds here.
bool onDark(const PictureRow& row, bool fallback)
{
    const QString on = row.option(QStringLiteral("on"));
    if (on == QLatin1String("dark"))
        return true;
    if (on == QLatin1String("light"))
        return false;
    return fallback;
}

// A one-pixel pen is centred on its path, so the outline is moved in by half a pixel to stay
// inside `r`. An invalid or fully transparent border means none, which lets callers pass
// Qt::transparent for states without an edge.
void fillRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill,
                 const QColor& border = QColor())
{
    p.save();
    if (border.isValid() && border.alpha() > 0) {
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    }
    p.restore();
}

// The sizes go in steps with the button height: a 30 pixel button gets 13 pixel text and a 16
// pixel icon, and from 44 on it is 18 and 24. These are defaults only, since labelStyle lets the
// row's options win.
LabelStyle buttonLabel(const PictureRow& row, double height, const QColor& text, const QColor& icon)
{
    LabelStyle s;
    s.fontSize = height >= 44 ? 18 : (height >= 26 ? 13 : 12);
    s.iconSize = height >= 44 ? 24 : (height >= 26 ? 16 : 14);
    s.weight = QFont::Medium;
    s.text = text;
    s.icon = icon;
    return labelStyle(row, s);
}

} // namespace

// `state` indexes arrays of four here and in the other kinds, so it must stay within 0 to 3. The
// unnamed frame count isn't needed, as the order of states is fixed.
void drawPrimary(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
                 Problems& problems)
{
    const bool dark = onDark(row, false);
    const QColor base = colourOption(row, QStringLiteral("fill"), accent);
    // The disabled fill fades towards the ground the button stands on, night or paper, which is
    // why the row has to say which one it is.
    const QColor fills[4] = {base, mix(base, white, 0.14), mix(base, night, 0.28),
                             dark ? mix(base, night, 0.55) : mix(base, paper, 0.55)};
    const QColor text = state == 3 ? mix(white, base, 0.25) : white;
    fillRounded(p, f, row.intOption(QStringLiteral("radius"), 4), fills[state]);
    if (state == 1) // a light edge on hover, so the frame differs in shape too
        fillRounded(p, f.adjusted(1, 1, -1, -1), row.intOption(QStringLiteral("radius"), 4),
                    Qt::transparent, mix(base, white, 0.35));
    // The pressed label sits one pixel lower, so the button seems to sink.
    drawLabel(p, f.translated(0, state == 2 ? 1 : 0), row, buttonLabel(row, f.height(), text, text),
              problems);
}

// On dark the colours are fixed; `offfill` and `tint` are read only for the light look.
void drawPlain(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
               Problems& problems)
{
    const bool dark = onDark(row, false);
    QColor fill, border, text;
    if (dark) {
        const QColor base = mix(plum, white, 0.1);
        const QColor fills[4] = {base, mix(plum, white, 0.18), night, mix(plum, night, 0.4)};
        fill = fills[state];
        // Only the pressed frame has an edge on dark. For the others fillRounded sees alpha 0 and
        // takes its borderless path.
        border = state == 2 ? lavender : Qt::transparent;
        text = state == 3 ? muted : white;
    } else {
        const QColor fills[4] = {white, selection, mix(selection, lavender, 0.35),
                                 colourOption(row, QStringLiteral("offfill"), paper)};
        const QColor borders[4] = {line, lavender, accent, line};
        fill = fills[state];
        border = borders[state];
        const QColor tint = colourOption(row, QStringLiteral("tint"), ink);
        // Disabled text ignores the tint, and pressed text moves halfway from it to the accent.
        text = state == 3 ? mix(muted, paper, 0.4) : (state == 2 ? mix(tint, accent, 0.5) : tint);
    }
    fillRounded(p, f, row.intOption(QStringLiteral("radius"), 4), fill, border);
    drawLabel(p, f, row, buttonLabel(row, f.height(), text, text), problems);
}

// A fill with any opacity makes a round button with a white icon. Without one the icon stands
// alone and gets a rounded plate only under the pointer or while pressed.
void drawIconButton(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
                    Problems& problems)
{
    const bool dark = onDark(row, true);
    const QColor fill = colourOption(row, QStringLiteral("fill"), Qt::transparent);
    QColor icon;
    if (fill.alpha() > 0) {
        // A filled round button, such as the player's play button.
        const QColor fills[4] = {fill, mix(fill, white, 0.15), mix(fill, night, 0.28),
                                 mix(fill, dark ? night : paper, 0.55)};
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(fills[state]);
        // The circle takes the shorter side and is centred: in a 60x40 frame it is 40 across and
        // starts 10 from the left.
        const double d = std::min(f.width(), f.height());
        p.drawEllipse(QRectF(f.center().x() - d / 2, f.center().y() - d / 2, d, d));
        p.restore();
        icon = state == 3 ? mix(white, fill, 0.4) : white;
    } else {
        const QColor icons[4] = {dark ? side : muted, dark ? white : accent,
                                 dark ? lavender : mix(accent, night, 0.3),
                                 dark ? mix(side, night, 0.6) : mix(muted, paper, 0.6)};
        // `fg` recolours only the normal frame; the others keep their state colours so that they
        // can still be told apart. An `iconfg` option, applied later by labelStyle, replaces the
        // icon colour in all four.
        icon = colourOption(row, QStringLiteral("fg"), icons[0]);
        if (state != 0)
            icon = icons[state];
        if (state == 1 || state == 2) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(dark ? (state == 1 ? mix(night, white, 0.08) : plum)
                            : (state == 1 ? selection : mix(selection, lavender, 0.4)));
            p.drawRoundedRect(f, 4, 4);
            p.restore();
        }
    }
    LabelStyle s = buttonLabel(row, f.height(), icon, icon);
    // Here the icon follows the shorter side instead of the height steps of buttonLabel: 40 pixels
    // give 28. The row's own size still wins, so it is read again.
    s.iconSize = row.intOption(QStringLiteral("iconsize"),
                               static_cast<int>(std::min(f.width(), f.height()) * 0.72));
    s.padding = row.intOption(QStringLiteral("pad"), 2);
    drawLabel(p, f, row, s, problems);
}

// A stacked tab, with its icon above the caption, differs from a row tab in font and icon size and
// has no bar unless the row asks for one.
void drawTab(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
             Problems& problems)
{
    const bool dark = onDark(row, true);
    const bool stacked = row.option(QStringLiteral("layout")) == QLatin1String("stack");
    // The current tab's bar: along the bottom edge, the left edge, or none.
    const QString bar = row.option(QStringLiteral("bar"),
                                   stacked ? QStringLiteral("none") : QStringLiteral("bottom"));
    QColor fill, text, icon;
    if (dark) {
        const QColor fills[4] = {Qt::transparent, mix(night, plum, 0.55), mix(plum, night, 0.2),
                                 plum};
        const QColor texts[4] = {mix(line, night, 0.12), white, lavender, white};
        fill = fills[state];
        text = texts[state];
        // Only the current tab's icon can differ from its text: lavender when stacked on dark.
        icon = state == 3 ? (stacked ? lavender : white) : text;
    } else {
        const QColor fills[4] = {Qt::transparent, selection, mix(selection, lavender, 0.35), white};
        const QColor texts[4] = {muted, ink, accent, accent};
        fill = fills[state];
        text = texts[state];
        icon = text;
    }
    // A transparent fill paints nothing, so a resting tab shows whatever is beneath it.
    p.fillRect(f, fill);
    // The bar is 3 pixels thick and lies inside the frame: with a height of 50 it covers 47 to 50.
    // Values other than bottom and left draw none.
    if (state == 3 && bar == QLatin1String("bottom"))
        p.fillRect(QRectF(f.left(), f.bottom() - 3, f.width(), 3), dark ? lavender : accent);
    else if (state == 3 && bar == QLatin1String("left"))
        p.fillRect(QRectF(f.left(), f.top(), 3, f.height()), dark ? lavender : accent);
    LabelStyle s;
    s.fontSize = stacked ? 13 : 15;
    s.iconSize = stacked ? 26 : 20;
    s.weight = QFont::Medium;
    s.text = text;
    s.icon = icon;
    s.stacked = stacked;
    drawLabel(p, f, row, labelStyle(row, s), problems);
}

void drawToggle(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
                Problems& problems)
{
    // The `state` option says whether the switch is on, while the `state` parameter is the pointer
    // frame. A switch therefore needs two rows to show both positions.
    const bool on = row.option(QStringLiteral("state")) == QLatin1String("on");
    const bool dark = onDark(row, false);
    // The switch stops growing at 20 pixels high and is then 36 wide; the caption starts 10 pixels
    // after that width.
    const double h = std::min(f.height(), 20.0);
    const double w = h * 1.8;
    const QRectF track(f.left() + 1, f.center().y() - h / 2, w, h);
    QColor trackColour = on ? accent : (dark ? mix(plum, white, 0.2) : mix(muted, white, 0.45));
    // Hover lightens a switch that is on and darkens one that is off; pressing darkens both.
    if (state == 1)
        trackColour = on ? mix(accent, white, 0.25) : mix(trackColour, night, 0.25);
    else if (state == 2)
        trackColour = mix(trackColour, night, 0.3);
    p.save();
    // The opacity covers track, shadow and knob together. It ends with the restore, so the caption
    // is not faded and shows the state by its muted colour.
    if (state == 3)
        p.setOpacity(0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, h / 2, h / 2);
    const double knob = h - 4;
    const double grow = state == 2 ? 3 : 0;
    // A pressed knob gets 3 pixels wider towards the middle. When on, its left edge moves back by
    // the same amount, so the right edge stays 2 pixels inside the track.
    const double x = on ? track.right() - 2 - knob - grow : track.left() + 2;
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(QRectF(x, track.top() + 2.6, knob + grow, knob), knob / 2, knob / 2);
    p.setBrush(white);
    p.drawRoundedRect(QRectF(x, track.top() + 2, knob + grow, knob), knob / 2, knob / 2);
    p.restore();
    if (!row.caption.isEmpty()) {
        LabelStyle s;
        s.fontSize = 13;
        s.text = state == 3 ? muted : (dark ? white : ink);
        s.icon = s.text;
        s.align = Qt::AlignLeft | Qt::AlignVCenter;
        s.padding = 0;
        drawLabel(p, f.adjusted(w + 10, 0, 0, 0), row, labelStyle(row, s), problems);
    }
}

// The order matters: ground and edges first, then the bottom line, then the holes cut through
// both, and the label last so that no hole can cut into it.
void drawRowStrip(QPainter& p, const QRectF& f, int state, int, const PictureRow& row,
                  Problems& problems)
{
    const bool dark = onDark(row, false);
    QColor fill;
    if (dark) {
        const QColor fills[4] = {plum, mix(plum, white, 0.07), mix(plum, accent, 0.35),
                                 mix(plum, night, 0.5)};
        fill = fills[state];
    } else {
        const QColor fills[4] = {white, mix(white, selection, 0.5), selection, paper};
        fill = fills[state];
    }
    if (row.option(QStringLiteral("outline")) == QLatin1String("on")) {
        // A card: its edge tells the states apart, the line at rest, lavender under
        // the pointer, the accent while pressed, none when disabled.
        const QColor edges[4] = {dark ? night : line, lavender, accent, Qt::transparent};
        // The thicker edge marks hover and press. Insetting by half the width keeps either stroke
        // inside the frame.
        const double width = state == 1 || state == 2 ? 2 : 1;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(edges[state].alpha() > 0 ? QPen(edges[state], width) : QPen(Qt::NoPen));
        p.setBrush(fill);
        const double in = width / 2;
        p.drawRoundedRect(f.adjusted(in, in, -in, -in), 6, 6);
        p.restore();
    } else {
        // A row: its left edge tells the states apart, lavender under the pointer, the
        // accent while pressed (the selected row), the line colour when disabled.
        p.fillRect(f, fill);
        const QColor edges[4] = {Qt::transparent, dark ? mix(plum, lavender, 0.6) : lavender,
                                 dark ? lavender : accent, dark ? night : line};
        if (edges[state].alpha() > 0)
            p.fillRect(
                QRectF(f.left(), f.top(), row.intOption(QStringLiteral("edge"), 4), f.height()),
                edges[state]);
    }
    // The bottom line is on unless the row gives `line` another value, and it applies to cards as
    // well as rows.
    if (row.option(QStringLiteral("line"), QStringLiteral("bottom")) == QLatin1String("bottom"))
        p.fillRect(QRectF(f.left(), f.bottom() - 1, f.width(), 1), dark ? night : line);
    // Windows through which a picture that the widget draws underneath shows.
    p.save();
    // Clear mode erases what it covers; in the normal mode a transparent fill would change
    // nothing. The target needs an alpha channel, and the mode must be restored before the label
    // or the text would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // Holes are given from the frame's own corner, as in "10,5,80,45", and moved to where the
    // frame lies, so the four frames get the same hole.
    for (const QRectF& r : parseRects(row.option(QStringLiteral("hole"))))
        p.fillRect(r.translated(f.topLeft()), Qt::transparent);
    p.restore();
    LabelStyle s;
    s.text = state == 3 ? muted : (dark ? white : ink);
    s.icon = dark ? lavender : accent;
    s.align = Qt::AlignLeft | Qt::AlignVCenter;
    s.padding = 12;
    drawLabel(p, f, row, labelStyle(row, s), problems);
}

} // namespace ombrix::artwork
