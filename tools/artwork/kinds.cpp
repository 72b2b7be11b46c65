/*
 * Turns one table row into painted images. render looks up the row's kind, refuses unlisted
 * options, then calls the kind's drawing function once per frame. A GIF row yields separate images
 * with a delay and a colour list; any other row yields one strip. Faults in the row go into the
 * caller's problem list.
 */
#include "kinds.h"

#include <QRegularExpression>

namespace ombrix::artwork {
namespace {

// To add a kind: write its drawing function beside the others, declare it in kinds.h
// and give it a line here with its default number of frames.
const Kind kKinds[] = {
    {"primary", 4, drawPrimary},       {"plain", 4, drawPlain},
    {"iconbutton", 4, drawIconButton}, {"tab", 4, drawTab},
    {"toggle", 4, drawToggle},         {"strip", 4, drawRowStrip},
    {"track", 1, drawTrack},           {"panel", 1, drawPanel},
    {"dialog", 1, drawDialog},         {"formaticon", 1, drawFormatIcon},
    {"animation", 12, drawAnimation},
};

// Every option a kind reads; a row with any other is refused, so that a misspelt option
// does not pass unnoticed. Add a new kind's options here.
const char* const kOptions[] = {
    "align",    "band",     "bandfill", "bar",     "bg",        "body",   "bodyat",
    "bodyfont", "border",   "boxes",    "boxfill", "boxradius", "delay",  "edge",
    "fg",       "fg2",      "fill",     "font",    "foot",      "frames", "hole",
    "iconfg",   "iconsize", "layout",   "line",    "linecolor", "matte",  "offfill",
    "on",       "outline",  "pad",      "part",    "radius",    "state",  "style",
    "text",     "textfg",   "thick",    "tint",    "titleicon", "weight",
};

// Numbered notes are matched by pattern: note1 to note99, alone or followed by at, font, fg or
// weight. note0, note01 and note100 are refused.
bool knownOption(const QString& key)
{
    static const QRegularExpression note(QStringLiteral("^note[1-9][0-9]?(at|font|fg|weight)?$"));
    for (const char* option : kOptions) {
        if (key == QLatin1String(option))
            return true;
    }
    return note.match(key).hasMatch();
}

} // namespace

const Kind* findKind(const QString& name)
{
    for (const Kind& kind : kKinds) {
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

QStringList kindNames()
{
    QStringList names;
    for (const Kind& kind : kKinds)
        names.append(QLatin1String(kind.name));
    return names;
}

int frameCount(const PictureRow& row, const Kind& kind)
{
    // frames=0 or a negative number still gives one frame.
    return std::max(1, row.intOption(QStringLiteral("frames"), kind.frames));
}

Rendered render(const PictureRow& row, Problems& problems)
{
    Rendered out;
    const Kind* kind = findKind(row.kind);
    if (!kind) {
        problems.append(QStringLiteral("unknown kind \"%1\" (kinds: %2)")
                            .arg(row.kind, kindNames().join(QStringLiteral(", "))));
        return out;
    }
    for (auto it = row.options.constBegin(); it != row.options.constEnd(); ++it) {
        if (!knownOption(it.key()))
            problems.append(QStringLiteral("unknown option \"%1\"").arg(it.key()));
    }
    // Unknown options are all gathered first, so one run reports them together. The list must be
    // empty when render is called, or nothing is painted; callers must look at it before using
    // `frames`, which is empty here.
    if (!problems.isEmpty())
        return out;
    const int count = frameCount(row, *kind);
    const QSize frame = row.size;
    // Each frame gets a new painter, so no pen or transform carries over, and the clip keeps a
    // frame out of its neighbour. The box starts at `origin`, so drawing functions must place
    // everything relative to it.
    auto paint = [&](QImage& image, int index, QPointF origin) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(origin, QSizeF(frame));
        p.setClipRect(box);
        kind->draw(p, box, index, count, row, problems);
    };
    if (row.isGif()) {
        // delay=5 becomes 20 ms; a row without the option gets 80.
        out.delayMs = std::max(20, row.intOption(QStringLiteral("delay"), 80));
        out.gifColours = animationColours(row);
        for (int i = 0; i < count; ++i) {
            QImage image(frame, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            paint(image, i, QPointF(0, 0));
            out.frames.append(image);
        }
        return out;
    }
    // Four frames of 40x30 make a strip 160 wide, with frame 2 at x = 80. New QImage pixels are
    // uninitialised, hence the fill.
    QImage strip(frame.width() * count, frame.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int i = 0; i < count; ++i)
        paint(strip, i, QPointF(i * frame.width(), 0));
    out.frames.append(strip);
    return out;
}

} // namespace ombrix::artwork
