/*
 * Turns the text options of a picture row into fonts, colours and rectangles, and paints icons and
 * captions with them. The fonts have to be loaded before anything is drawn, because they are later
 * asked for by family name. A drawing kind fills a style with its own defaults, the row's options
 * are laid over it, and the label is then measured, shrunk if needed, placed and painted. An
 * option that can't be read falls back to a default, while a caption that doesn't fit is reported
 * as a problem and still drawn.
 */
#include "drawing.h"

#include "foundation/desktop/colours.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace ombrix::artwork {

// Stops at the first font that fails and writes `error` only then, so the pointer must be valid.
// Qt needs its application object before fonts can be added.
bool loadFonts(QString* error)
{
    // Debian's font packages; fontconfig finds them too, but loading them by file makes
    // a missing package an error here instead of a silent fallback face.
    const QStringList files = {
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/"
                       "MaterialIcons-Regular.ttf"),
    };
    for (const QString& file : files) {
        // A negative id means that the font could not be loaded. Other ids aren't kept, because
        // the fonts stay registered while the program runs.
        if (QFontDatabase::addApplicationFont(file) < 0) {
            *error = file + QStringLiteral(" is missing (packages fonts-roboto-unhinted and "
                                           "fonts-material-design-icons-iconfont)");
            return false;
        }
    }
    return true;
}

QFont textFont(double pixelSize, int weight)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont iconFont(double pixelSize)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

// The palette is asked before Qt, so "white" means the palette's white. Other texts go to Qt's own
// parser, which knows forms such as "#ff0000"; empty or unreadable text gives the fallback. "none"
// is a valid colour with alpha 0, which callers test for.
QColor namedColour(const QString& text, const QColor& fallback)
{
    static const QHash<QString, QColor> names = {
        {QStringLiteral("night"), colours::night},
        {QStringLiteral("plum"), colours::plum},
        {QStringLiteral("accent"), colours::accent},
        {QStringLiteral("lavender"), colours::lavender},
        {QStringLiteral("paper"), colours::paper},
        {QStringLiteral("white"), colours::white},
        {QStringLiteral("line"), colours::line},
        {QStringLiteral("selection"), colours::selection},
        {QStringLiteral("side"), colours::side},
        {QStringLiteral("ink"), colours::ink},
        {QStringLiteral("muted"), colours::muted},
        {QStringLiteral("success"), colours::success},
        {QStringLiteral("failure"), colours::failure},
        {QStringLiteral("none"), QColor(Qt::transparent)},
    };
    if (text.isEmpty())
        return fallback;
    if (names.contains(text))
        return names.value(text);
    const QColor parsed(text);
    return parsed.isValid() ? parsed : fallback;
}

QColor colourOption(const PictureRow& row, const QString& key, const QColor& fallback)
{
    return namedColour(row.option(key), fallback);
}

int weightOption(const PictureRow& row, int fallback)
{
    const QString weight = row.option(QStringLiteral("weight"));
    if (weight == QLatin1String("normal"))
        return QFont::Normal;
    if (weight == QLatin1String("medium"))
        return QFont::Medium;
    if (weight == QLatin1String("bold"))
        return QFont::Bold;
    return fallback;
}

// The style comes in by value, so the caller's defaults stay as they were. Sizes of zero or less
// count as unset, and an unknown layout or alignment keeps the default.
LabelStyle labelStyle(const PictureRow& row, LabelStyle s)
{
    const double font = row.intOption(QStringLiteral("font"), -1);
    if (font > 0)
        s.fontSize = font;
    s.weight = weightOption(row, s.weight);
    const double icon = row.intOption(QStringLiteral("iconsize"), -1);
    if (icon > 0)
        s.iconSize = icon;
    const QString layout = row.option(QStringLiteral("layout"));
    if (layout == QLatin1String("stack"))
        s.stacked = true;
    else if (layout == QLatin1String("row"))
        s.stacked = false;
    const QString align = row.option(QStringLiteral("align"));
    if (align == QLatin1String("left"))
        s.align = Qt::AlignLeft | Qt::AlignVCenter;
    else if (align == QLatin1String("right"))
        s.align = Qt::AlignRight | Qt::AlignVCenter;
    else if (align == QLatin1String("center"))
        s.align = Qt::AlignCenter;
    // Unlike the sizes, a padding of 0 is accepted. A fractional default loses its fraction here.
    s.padding = row.intOption(QStringLiteral("pad"), static_cast<int>(s.padding));
    s.text = colourOption(row, QStringLiteral("fg"), s.text);
    s.icon = colourOption(row, QStringLiteral("iconfg"), s.icon);
    return s;
}

// Material Icons turns a whole name such as "play_arrow" into one glyph by ligature, so the name
// is drawn as ordinary text.
void drawIcon(QPainter& p, const QRectF& box, const QString& name, double size,
              const QColor& colour)
{
    p.save();
    p.setFont(iconFont(size));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, name);
    p.restore();
}

void drawLabel(QPainter& p, const QRectF& box, const PictureRow& row, const LabelStyle& s,
               Problems& problems)
{
    const bool hasIcon = !row.icon.isEmpty();
    const bool hasText = !row.caption.isEmpty();
    if (!hasIcon && !hasText)
        return;
    // An empty caption still splits into one empty line, so the sizes below depend on hasText and
    // not on the number of lines.
    const QStringList lines = row.caption.split(QLatin1Char('\n'));
    const double gap = s.stacked ? 3 : 6;
    // Beside the text an icon takes width; above it, none. A 120 wide box with padding 8, a 16
    // pixel icon and the gap of 6 leaves 82 for the text.
    const double available =
        box.width() - 2 * s.padding - (hasIcon && !s.stacked ? s.iconSize + gap : 0);

    // Shrink the caption until its widest line fits.
    double size = s.fontSize;
    QFont font = textFont(size, s.weight);
    auto widest = [&lines](const QFont& f) {
        const QFontMetricsF metrics(f);
        double w = 0;
        for (const QString& line : lines)
            w = std::max(w, metrics.horizontalAdvance(line));
        return w;
    };
    // The size drops by half pixels but the font rounds to whole ones, so from 13 the first step
    // still measures 13 and the second 12. At 9 the loop gives up, which guarantees an end.
    while (hasText && widest(font) > available && size > 9) {
        size -= 0.5;
        font = textFont(size, s.weight);
    }
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    const double textWidth = hasText ? widest(font) : 0;
    const double textHeight = hasText ? lineHeight * lines.size() : 0;
    // Half a pixel of tolerance absorbs rounding. Height is only checked here and never makes the
    // caption shrink.
    if (hasText && (textWidth > available + 0.5 || textHeight > box.height() + 0.5))
        problems.append(QStringLiteral("caption \"%1\" does not fit in %2 x %3")
                            .arg(row.caption)
                            .arg(box.width())
                            .arg(box.height()));

    double contentWidth, contentHeight;
    if (s.stacked) {
        contentWidth = std::max(hasIcon ? s.iconSize : 0.0, textWidth);
        contentHeight = (hasIcon ? s.iconSize : 0) + (hasIcon && hasText ? gap : 0) + textHeight;
    } else {
        contentWidth = (hasIcon ? s.iconSize : 0) + (hasIcon && hasText ? gap : 0) + textWidth;
        contentHeight = std::max(hasIcon ? s.iconSize : 0.0, textHeight);
    }
    double left;
    // Only the horizontal part of the alignment places the block; vertically it is always centred.
    // Content too large for a centred box sticks out equally on both sides.
    if (s.align & Qt::AlignLeft)
        left = box.left() + s.padding;
    else if (s.align & Qt::AlignRight)
        left = box.right() - s.padding - contentWidth;
    else
        left = box.left() + (box.width() - contentWidth) / 2;
    const double top = box.top() + (box.height() - contentHeight) / 2;

    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    if (s.stacked) {
        if (hasIcon)
            drawIcon(p, QRectF(left, top, contentWidth, s.iconSize), row.icon, s.iconSize, s.icon);
        const double textTop = top + (hasIcon ? s.iconSize + gap : 0);
        p.setFont(font);
        p.setPen(s.text);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(left, textTop + i * lineHeight, contentWidth, lineHeight),
                       Qt::AlignHCenter | Qt::AlignVCenter, lines.at(i));
    } else {
        double x = left;
        if (hasIcon) {
            drawIcon(p, QRectF(x, top + (contentHeight - s.iconSize) / 2, s.iconSize, s.iconSize),
                     row.icon, s.iconSize, s.icon);
            x += s.iconSize + gap;
        }
        p.setFont(font);
        p.setPen(s.text);
        const double textTop = top + (contentHeight - textHeight) / 2;
        // Lines are centred among themselves only in a centred label. In a right-aligned one the
        // block moves right, but its lines still share a left edge.
        const Qt::Alignment lineAlign =
            (s.align & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        // The extra pixel of width leaves room for rounding in the measured text.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(x, textTop + i * lineHeight, textWidth + 1, lineHeight), lineAlign,
                       lines.at(i));
    }
    p.restore();
}

// Wants exactly four numbers, left, top, width and height, with spaces allowed around them. `rect`
// is written only on success, so a failed call leaves it unchanged.
bool parseRect(const QString& text, QRectF* rect)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toDouble(&ok);
        if (!ok)
            return false;
    }
    *rect = QRectF(v[0], v[1], v[2], v[3]);
    return true;
}

// Parts that don't parse are skipped without a report: "0,0,10,10;x" gives one rectangle, and an
// empty text gives none.
QVector<QRectF> parseRects(const QString& text)
{
    QVector<QRectF> rects;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QRectF r;
        if (parseRect(part, &r))
            rects.append(r);
    }
    return rects;
}

} // namespace ombrix::artwork
