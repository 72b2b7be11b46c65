// The picture generator: paints every PNG and GIF of the interface from the tables.
//
//   ombrix_artwork <tables folder> <Resources folder>
//
// Tables. One table per source folder, tools/artwork/tables/<folder>.tsv, holding the
// pictures that folder's code asks for. UTF-8, one picture a line, '#' starts a
// comment line. Columns are separated by tabs (several tabs may align them):
//
//   path      as the code names it under Resources, e.g. /images/main/btn_add_file.png;
//             .png for pictures, .gif for animations. No two rows make one path.
//   kind      primary | plain | iconbutton | tab | toggle | strip | track | panel |
//             dialog | formaticon | animation
//   size      one frame, WxH. A PNG of four frames (normal, hover, pressed, disabled)
//             is drawn 4W wide; a GIF holds its frames one after another.
//   icon      a Material Icons ligature name (home, file_download, ...), or -
//   caption   the visible wording, or -. "\n" breaks a line. A caption that does not
//             fit even at 9 px fails the build.
//   options   the rest of the line: key=value pairs, separated by blanks or tabs; a
//             value with blanks is quoted: body="Delete the file?"
//
// Colours in options are palette names (night, plum, accent, lavender, paper, white,
// line, selection, side, ink, muted, success, failure, none) or #rrggbb.
//
// Options every labelled kind understands: font=PX, weight=normal|medium|bold,
// iconsize=PX, layout=row|stack (icon beside or above the caption),
// align=left|center|right, pad=PX, fg=COLOUR (text), iconfg=COLOUR, frames=N,
// on=dark|light (what the picture stands on; sets the shades).
//
// The kinds, and what else each understands:
//   primary     the one main action of a view: accent fill, white wording. fill, radius.
//   plain       white button with a line border (on=dark: plum). tint=COLOUR, radius,
//               offfill=COLOUR for the disabled frame on light.
//   iconbutton  an icon alone (dark by default); fill=COLOUR makes a filled circle.
//   tab         page button or tab; the disabled frame is the current look (plum with a
//               lavender bar on dark). bar=bottom|left|none.
//   toggle      a switch, state=on|off, with the caption to its right.
//   strip       a list row: white, hover (lavender edge), selected (accent edge), disabled
//               (line edge); edge=PX, the edge's width (4). line=bottom|none,
//               hole="x,y,w,h;..." for windows left transparent, outline=on for a
//               card whose edge shows the state.
//   track       a slider piece: part=groove|fill|handle|marker, fill, thick, radius.
//   panel       a flat surface: fill, border, radius, line=top|bottom|both, linecolor,
//               boxes="x,y,w,h;..." with boxfill, text=x,y,w,h for the caption's box,
//               note1="..." note1at=x,y,w,h note1font note1fg note1weight=medium
//               (note2 and on, without a gap): wording that the form has no label for.
//   dialog      a dialog background: the caption is its title in a band (band=PX,
//               bandfill); body="..." bodyat=x,y,w,h bodyfont foot=PX; the icon stands
//               left of the body (iconfg); boxes as for panel; fill, border.
//   formaticon  a format tile: fill, the icon above a bold caption.
//   animation   a looping GIF: style=spinner|dots|bar, frames=N, delay=MS, fg, fg2,
//               bg (none for transparent, then matte), caption under it.
//
// Adding a kind: write its drawing function (QPainter, one frame at a time) beside the
// others in button_kinds.cpp or surface_kinds.cpp, declare it in kinds.h and give it a
// line in the table of kinds.cpp; list any new option in kOptions there (a row with an
// option that no kind reads fails the build). Take its colours from the palette
// (foundation/desktop/colours.h) so the interface keeps one palette, and make its four
// frames visibly different: the artwork test checks that.
#include "gif_writer.h"
#include "kinds.h"
#include "picture_table.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace ombrix::artwork;

namespace {

void complain(const QString& origin, const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(origin), qPrintable(message));
}

// GIF has no partial transparency: pixels at least half covered are laid on the matte.
QImage flattenForGif(const QImage& frame, const QColor& matte)
{
    QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a < 128) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto blend = [a](int over, int under) { return (over * a + under * (255 - a)) / 255; };
            line[x] = qRgb(blend(qRed(c), matte.red()), blend(qGreen(c), matte.green()),
                           blend(qBlue(c), matte.blue()));
        }
    }
    return image;
}

bool write(const PictureRow& row, const Rendered& picture, const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    if (row.isGif()) {
        QVector<QImage> frames;
        const QColor matte = colourOption(row, QStringLiteral("matte"), Qt::white);
        for (const QImage& frame : picture.frames)
            frames.append(flattenForGif(frame, matte));
        return writeGif(file, frames, picture.gifColours, picture.delayMs);
    }
    QImageWriter writer(file, "png");
    writer.setCompression(9);
    return writer.write(picture.frames.first().convertToFormat(QImage::Format_ARGB32));
}

} // namespace

int main(int argc, char* argv[])
{
    // Painting needs no screen. A private runtime folder keeps the platform quiet.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ombrix_artwork <tables folder> <Resources folder>\n");
        return 2;
    }
    QString error;
    if (!loadFonts(&error)) {
        complain(QStringLiteral("fonts"), error);
        return 1;
    }
    QVector<TableError> errors;
    const QVector<PictureRow> rows = readTables(args.at(1), errors);
    for (const TableError& e : errors)
        complain(e.origin, e.message);
    int failed = errors.size();
    for (const PictureRow& row : rows) {
        Problems problems;
        const Rendered picture = render(row, problems);
        for (const QString& problem : problems)
            complain(row.origin, problem);
        if (!problems.isEmpty()) {
            ++failed;
            continue;
        }
        if (!write(row, picture, args.at(2) + row.path)) {
            complain(row.origin, QStringLiteral("cannot write ") + args.at(2) + row.path);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
