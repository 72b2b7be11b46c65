// The pictures: every one the code names is made, at its size, with distinct frames.
#include "source_scan.h"
#include "support/test_environment.h"

#include "gif_writer.h"
#include "kinds.h"
#include "picture_table.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace ombrix::artwork;
using namespace ombrix::test;

namespace {

// The source tree's root, fixed when the test is compiled; both the picture tables and the scanned
// sources are found from it.
const QString kSource = QStringLiteral(OMBRIX_SOURCE_DIR);

// Drops the table errors on purpose of its callers' simplicity: TablesReadWithoutErrors reads the
// same folder and reports them.
QVector<PictureRow> allRows()
{
    QVector<TableError> errors;
    return readTables(kSource + QStringLiteral("/tools/artwork/tables"), errors);
}

// An unknown kind counts as one frame instead of dereferencing null; TablesReadWithoutErrors is
// the test that fails for it.
int framesOf(const PictureRow& row)
{
    const Kind* kind = findKind(row.kind);
    return kind ? frameCount(row, *kind) : 1;
}

// Pixels whose colour differs clearly between two frames.
int differingPixels(const QImage& a, const QImage& b)
{
    // The loops follow the size of `a`, so `b` must be at least as large. The caller cuts both
    // frames to the same size.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The largest difference of the four channels decides, not their sum. Grey 100 against
            // 124 differs by 24 and is not counted; against 125 it is. Alpha takes part, so a
            // frame that only fades also counts as different.
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > 24)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(Artwork, TablesReadWithoutErrors)
{
    QVector<TableError> errors;
    const auto rows = readTables(kSource + QStringLiteral("/tools/artwork/tables"), errors);
    for (const TableError& e : errors)
        ADD_FAILURE() << qPrintable(e.origin) << ": " << qPrintable(e.message);
    // Guards the loops over rows here and in the other tests, which would pass without checking
    // anything if the tables gave no rows.
    EXPECT_FALSE(rows.isEmpty());
    for (const PictureRow& row : rows)
        EXPECT_NE(findKind(row.kind), nullptr)
            << qPrintable(row.origin) << " " << qPrintable(row.kind);
}

TEST(Artwork, EveryPictureTheCodeNamesIsMadeByATable)
{
    QSet<QString> made;
    for (const PictureRow& row : allRows())
        made.insert(row.path);
    // The sources are searched as text for picture literals, so a path is checked even if no test
    // ever runs the code that loads it.
    const PictureScan scan = scanSources(kSource + QStringLiteral("/src"));
    for (const SourceLiteral& path : scan.paths)
        EXPECT_TRUE(made.contains(path.text))
            << qPrintable(path.file) << ":" << path.line << " asks for " << qPrintable(path.text)
            << ", which no table in tools/artwork/tables makes";
    // A piece of a path cannot be looked up among the made pictures, so each one is a failure in
    // itself.
    for (const SourceLiteral& piece : scan.fragments)
        ADD_FAILURE() << qPrintable(piece.file) << ":" << piece.line
                      << " builds a picture path from \"" << qPrintable(piece.text)
                      << "\"; name whole picture paths as literals, so that they can be checked";
}

TEST(Artwork, EveryRowIsStagedAtItsSize)
{
    const QString resources = stagedResourceFolder();
    for (const PictureRow& row : allRows()) {
        // Row paths begin with a slash, so they are appended to the folder without a separator.
        const QString file = resources + row.path;
        QImageReader reader(file);
        // An unreadable picture ends the whole test here, since size and frame count would mean
        // nothing for it; the size checks below let the loop go on.
        ASSERT_TRUE(reader.canRead()) << qPrintable(row.origin) << ": " << qPrintable(file);
        const int frames = framesOf(row);
        // A GIF stores its frames as separate images, each of the row's size. Other pictures carry
        // them side by side in one strip: an 80x25 row with four frames must be 320x25.
        if (row.isGif()) {
            EXPECT_EQ(reader.size(), row.size) << qPrintable(row.origin);
            EXPECT_EQ(reader.imageCount(), frames) << qPrintable(row.origin);
        } else {
            EXPECT_EQ(reader.size(), QSize(row.size.width() * frames, row.size.height()))
                << qPrintable(row.origin);
        }
    }
}

TEST(Artwork, FourFrameStripsHaveVisiblyDifferentFrames)
{
    const QString resources = stagedResourceFolder();
    for (const PictureRow& row : allRows()) {
        if (row.isGif() || framesOf(row) != 4)
            continue;
        const QImage strip(resources + row.path);
        ASSERT_FALSE(strip.isNull()) << qPrintable(row.origin);
        const int w = row.size.width(), h = row.size.height();
        // The threshold is half a percent of the frame's area, but at least 8 pixels: 80x25 needs
        // 2000 / 200 = 10, while 40x25 would give 5 and so needs 8.
        const int needed = std::max(8, w * h / 200);
        const char* names[] = {"normal", "hover", "pressed", "disabled"};
        // Compares each of the six pairs once. Frame `a` starts at x = a * w, and `names` follows
        // the order of the frames in the strip.
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                const int d =
                    differingPixels(strip.copy(a * w, 0, w, h), strip.copy(b * w, 0, w, h));
                EXPECT_GE(d, needed)
                    << qPrintable(row.origin) << " " << qPrintable(row.path) << ": frames "
                    << names[a] << " and " << names[b] << " look alike";
            }
        }
    }
}

TEST(SourceScan, FindsWholePathsAndFlagsPiecesOfPaths)
{
    // The sample holds quotes in comments, adjacent literals that the compiler joins, a raw
    // string, and a quote as a character literal that must not open a string. The rest separates
    // pieces of picture paths from texts that merely look similar, such as a bare extension or a
    // file filter.
    const QString source = QStringLiteral(R"cpp(
        // "/images/in_a_comment.png" is not code
        /* nor "/images/block.png" */
        auto a = QStringLiteral("/images/main/btn_add.png");
        auto b = "/images/" "joined.gif";
        auto c = u8R"x(/image/raw.png)x";
        char q = '"'; auto d = QString("/images/after_quote.png");
        auto e = QStringLiteral("/images/main/") + name + QStringLiteral(".png");
        auto f = folder + QStringLiteral("main/btn_ok.png");
        auto j = QStringLiteral("MP4.png");
        auto g = tr("Pictures (*.png *.gif)");
        auto h = QStringLiteral("/format/image/") + icon;
        auto i = QStringLiteral(".png");
    )cpp");
    const PictureScan scan = scanLiterals(stringLiterals(source));
    QStringList paths, pieces;
    for (const auto& l : scan.paths)
        paths << l.text;
    for (const auto& l : scan.fragments)
        pieces << l.text;
    EXPECT_EQ(paths, (QStringList{"/images/main/btn_add.png", "/images/joined.gif",
                                  "/image/raw.png", "/images/after_quote.png"}));
    // "MP4.png", the file filter, "/format/image/" and ".png" are expected in neither list.
    EXPECT_EQ(pieces, (QStringList{"/images/main/", "main/btn_ok.png"}));
    EXPECT_EQ(scan.paths.at(0).line, 4);
}

TEST(Tables, RowsAndTheirErrors)
{
    const QString dir = scratchFolder() + QStringLiteral("/tables");
    QDir().mkpath(dir);
    // ASSERT_TRUE returns from this lambda alone, not from the test. The QFile closes as the
    // lambda ends, so the text is on disk before readTables runs.
    auto writeTable = [&](const QString& name, const QString& text) {
        QFile f(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    };
    writeTable(
        QStringLiteral("a.tsv"),
        QStringLiteral("# comment\n"
                       "/images/a.png\tplain\t80x25\tadd\tAdd File\tfont=12 body=\"two words\"\n"
                       "/images/b.png\tpanel\t10x10\t-\t-\n"
                       "/images/c.png\tpanel\t10by10\t-\t-\n"
                       "images/d.png\tpanel\t10x10\t-\t-\n"
                       "/images/e.png\tpanel\t10x10\n"
                       "/images/f.png\tpanel\t10x10\t-\t-\tbroken=\"open\n"));
    // Repeats a path from a.tsv, to show that duplicates are found across files and charged to the
    // later one.
    writeTable(QStringLiteral("b.tsv"), QStringLiteral("/images/a.png\tpanel\t5x5\t-\t-\n"));
    QVector<TableError> errors;
    const auto rows = readTables(dir, errors);
    // Has to stop the test on failure, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).caption, QStringLiteral("Add File"));
    EXPECT_EQ(rows.at(0).icon, QStringLiteral("add"));
    EXPECT_EQ(rows.at(0).option(QStringLiteral("body")), QStringLiteral("two words"));
    EXPECT_EQ(rows.at(0).intOption(QStringLiteral("font"), 0), 12);
    // A "-" in the table stands for an empty field.
    EXPECT_TRUE(rows.at(1).icon.isEmpty());
    QStringList where;
    for (const TableError& e : errors)
        where << e.origin;
    // Line numbers count the comment line too, so the first bad row is a.tsv:4. The order also
    // matters: a.tsv is read before b.tsv, and the next check relies on the duplicate coming last.
    EXPECT_EQ(where, (QStringList{"a.tsv:4", "a.tsv:5", "a.tsv:6", "a.tsv:7", "b.tsv:1"}));
    EXPECT_TRUE(errors.last().message.contains(QStringLiteral("already made by a.tsv:2")));
}

TEST(Kinds, UnfittingCaptionsAndUnknownOptionsAreProblems)
{
    PictureRow row;
    row.path = QStringLiteral("/images/x.png");
    row.kind = QStringLiteral("plain");
    row.size = QSize(40, 25);
    row.caption = QStringLiteral("A caption far too long for forty pixels");
    Problems problems;
    const Rendered r = render(row, problems);
    EXPECT_EQ(problems.size(), 4) << "one for each frame";
    // Four frames of 40 px stand side by side, 160 in all; a picture of full size comes back even
    // though the caption does not fit.
    EXPECT_EQ(r.frames.first().size(), QSize(160, 25));
    row.caption = QStringLiteral("OK");
    // Emptied so that the short caption is judged without the four problems from before.
    problems.clear();
    render(row, problems);
    EXPECT_TRUE(problems.isEmpty());
    // The misspelt key must be reported, while "note2at" is accepted although the row has no
    // "note2".
    row.options.insert(QStringLiteral("iconszie"), QStringLiteral("12"));
    row.options.insert(QStringLiteral("note2at"), QStringLiteral("0,0,4,4"));
    render(row, problems);
    EXPECT_EQ(problems, QStringList{QStringLiteral("unknown option \"iconszie\"")});
}

TEST(Kinds, EveryNoteOfAPanelIsDrawn)
{
    // A dialog's background may carry more captions than nine; none may go missing.
    PictureRow row;
    row.path = QStringLiteral("/images/x.png");
    row.kind = QStringLiteral("panel");
    row.size = QSize(240, 120);
    row.options.insert(QStringLiteral("fill"), QStringLiteral("white"));
    // Places the notes in a grid of four columns, 60 px wide and 40 px apart downwards. Note 11
    // has index 10, so it goes to column 2 and row 2, at 120,80; its bottom edge of 100 stays
    // within the 120-px panel.
    for (int i = 1; i <= 11; ++i) {
        const QString key = QStringLiteral("note%1").arg(i);
        row.options.insert(key, QStringLiteral("Bit rate:"));
        row.options.insert(
            key + QStringLiteral("at"),
            QStringLiteral("%1,%2,60,20").arg((i - 1) % 4 * 60).arg((i - 1) / 4 * 40));
    }
    // Checks that options of a note with a two-digit number are known too; otherwise it would turn
    // up in `problems`.
    row.options.insert(QStringLiteral("note11weight"), QStringLiteral("medium"));
    Problems problems;
    const QImage image = render(row, problems).frames.first();
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QLatin1Char('\n')));
    for (int i = 1; i <= 11; ++i) {
        // The same grid as above: both formulas must change together, or the count looks in the
        // wrong place.
        const QRect area((i - 1) % 4 * 60, (i - 1) / 4 * 40, 60, 20);
        int inked = 0;
        // Adds 1 for each pixel darker than grey 160. The panel is filled with white, so an area
        // whose note was not drawn stays near zero.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inked += qGray(image.pixel(x, y)) < 160;
        EXPECT_GT(inked, 20) << "note" << i << " is not drawn";
    }
}

TEST(GifWriter, FramesReadBackExactly)
{
    // The first colour is fully transparent, the other four opaque.
    const QVector<QRgb> colours = {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                   qRgb(0, 0, 255), qRgb(255, 255, 255)};
    // A noisy large frame fills the code table, so the writer must widen its codes and
    // start the table again; the small frames check transparency and colour order.
    QVector<QImage> frames;
    for (int f = 0; f < 3; ++f) {
        QImage image(211, 157, QImage::Format_ARGB32);
        // A fixed seed gives the same noise on each run, so a failure can be repeated.
        quint32 seed = 12345u + static_cast<quint32>(f);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The unsigned product wraps at 32 bits, which is well defined in C++. The index
                // below is taken from the upper bits, as the low bits of such a generator repeat
                // quickly.
                seed = seed * 1103515245u + 12345u;
                // Frame 0 is noise; the others are stripes 20 px wide, shifted by one colour per
                // frame. In frame 1, x 0 to 19 gets colour 1 and x 80 to 99 gets (4 + 1) % 5 = 0,
                // the transparent one.
                image.setPixel(x, y, colours.at(f == 0 ? (seed >> 16) % 5 : (x / 20 + f) % 5));
            }
        }
        frames.append(image);
    }
    const QString file = scratchFolder() + QStringLiteral("/round.gif");
    ASSERT_TRUE(writeGif(file, frames, colours, 100));
    QImageReader reader(file);
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.nextImageDelay(), 100);
    for (int f = 0; f < 3; ++f) {
        // Each read() gives the next frame, so the loop must run in writing order. A failed read
        // gives a null image, whose size of 0x0 stops the test at the next line.
        const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(back.size(), frames.at(f).size()) << "frame " << f;
        int wrong = 0;
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x) {
                const QRgb want = frames.at(f).pixel(x, y);
                const QRgb got = back.pixel(x, y);
                // For a transparent pixel the alpha alone is compared, since the colour beneath it
                // is not visible; an opaque one must match exactly.
                if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

TEST(Artwork, TheTransferPageCallsEachRoadByOneName)
{
    QMap<QString, PictureRow> rows;
    for (const PictureRow& row : allRows())
        rows.insert(row.path, row);
    // A path missing from the tables yields a default row with an empty path, which the check
    // reports. EXPECT is needed here because ASSERT cannot be used in a function that returns a
    // value.
    auto wording = [&rows](const char* path) -> QString {
        const PictureRow row = rows.value(QLatin1String(path));
        EXPECT_FALSE(row.path.isEmpty()) << path;
        return row.caption + QLatin1Char(' ') + row.option(QStringLiteral("body")) +
               QLatin1Char(' ') + row.option(QStringLiteral("note1"));
    };
    // The captions say what the box titles and warnings say.
    EXPECT_EQ(rows.value(QStringLiteral("/images/transfer/btn_to_itunes.png")).caption,
              QStringLiteral("To iTunes"));
    EXPECT_EQ(rows.value(QStringLiteral("/images/transfer/btn_to_Devices.png")).caption,
              QStringLiteral("To Devices"));
    EXPECT_EQ(rows.value(QStringLiteral("/images/transfer/btn_to_Computer.png")).caption,
              QStringLiteral("To Computer"));
    // Caption, body and first note are searched together, as the word may stand in whichever of
    // them the picture's kind draws.
    for (const char* path : {"/images/transfer/Transfer_to_itunes.gif",
                             "/images/transfer/transfer_to_itunes_computer.png"})
        EXPECT_TRUE(wording(path).contains(QLatin1String("iTunes"))) << path;
    // The reverse check: no picture of this page may use the other names for the same road, in
    // upper or lower case.
    for (const PictureRow& row : rows) {
        if (!row.path.startsWith(QLatin1String("/images/transfer/")))
            continue;
        const QString text =
            QString(row.caption + QLatin1Char(' ') + row.option(QStringLiteral("body")));
        EXPECT_FALSE(text.contains(QLatin1String("import folder"), Qt::CaseInsensitive))
            << row.origin.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("music library"), Qt::CaseInsensitive))
            << row.origin.toStdString();
    }
}
