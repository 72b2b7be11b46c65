/*
 * Puts small generated media where the Library looks for them, presses tiles with the mouse and
 * reads back what the grid draws. Before each test the Videos and Music folders are emptied, so a
 * test places its files and then scans or imports. Media clips are generated under a name that
 * tells their variant, and copyTo puts copies of them in place. What is drawn is judged by the
 * tiles' positions after a forced layout, not by the order of the grid's own list.
 */
#include "library_fixture.h"

#include "library/library_music_widget.h"
#include "library/library_video_widget.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QtTest/QTest>

#include <algorithm>

namespace ombrix::test {
namespace {

// QFile::copy does not overwrite, so an older file at the path is removed first. A failed copy is
// recorded and the path still returned; ASSERT cannot be used in a function that returns a value.
QString copyTo(const QString& source, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(source, path)) << qPrintable(path);
    return path;
}

// Afterwards the folder exists and is empty, whether or not it was there before.
void emptyFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

// Runs ahead of the members of a derived fixture, so a view kept as a member is built when both
// folders are already empty.
LibraryTest::LibraryTest()
{
    emptyFolder(videosFolder());
    emptyFolder(musicFolder());
}

LibraryTest::~LibraryTest() = default;

QString LibraryTest::placeVideo(const QString& path, double seconds)
{
    // The length is part of the name, so that 2 seconds ("library-2.mp4") and another length do
    // not share one clip.
    const QString clip = testClip(QStringLiteral("library-%1.mp4").arg(seconds), 480, 270, seconds);
    return copyTo(clip, path);
}

QString LibraryTest::placeSong(const QString& path)
{
    const QString song = generatedClip(QStringLiteral("library-song.mp3"),
                                       {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                        QStringLiteral("-i"), QStringLiteral("sine=d=2"),
                                        QStringLiteral("-metadata"), QStringLiteral("title=Tone")});
    return copyTo(song, path);
}

QString LibraryTest::placeSongWithCover(const QString& path, const QString& colour)
{
    // The picture is drawn once for each colour and used again by later calls.
    const QString cover = scratchFolder() + QStringLiteral("/cover-%1.png").arg(colour);
    if (!QFileInfo::exists(cover)) {
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(QColor(colour));
        EXPECT_TRUE(picture.save(cover));
    }
    // Input 0 is the tone and input 1 the picture, and both are mapped into the song. The picture
    // is copied without encoding and marked attached_pic, which makes it a cover in the tags.
    // Songs of one colour are copies of one file, so their covers are identical.
    const QString song = generatedClip(
        QStringLiteral("library-song-%1.mp3").arg(colour),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=d=2"), QStringLiteral("-i"), cover, QStringLiteral("-map"),
         QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"), QStringLiteral("-c:v"),
         QStringLiteral("copy"), QStringLiteral("-disposition:v"), QStringLiteral("attached_pic"),
         QStringLiteral("-id3v2_version"), QStringLiteral("3"), QStringLiteral("-metadata"),
         QStringLiteral("album=") + colour});
    return copyTo(song, path);
}

QString LibraryTest::placeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    // Opening for writing creates the file; it is closed, with nothing written, when the function
    // returns.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

QString LibraryTest::freshFolder(const QString& name)
{
    const QString folder = scratchFolder() + QLatin1Char('/') + name;
    emptyFolder(folder);
    return folder;
}

QString LibraryTest::videosFolder()
{
    // The view itself is asked, so the tests place their files exactly where its scan looks.
    return QLibraryVideoWidget::videoFolder();
}

QString LibraryTest::musicFolder()
{
    return QLibraryMusicWidget::musicFolder();
}

QList<QVideoIconWidget*> LibraryTest::drawnTiles(const TileGrid* grid)
{
    // Where the tiles stand is what the user sees: a window that was never shown lays
    // nothing out, so the grid's window is shown first.
    QWidget* window = grid->window();
    if (!window->isVisible()) {
        window->resize(1000, 476);
        window->show();
    }
    // Qt puts layout work off into posted events. They are delivered now, otherwise the positions
    // read below could be those from before a sort or a search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QList<QVideoIconWidget*> shown;
    for (QVideoIconWidget* tile : grid->tiles()) {
        // Leaves out tiles that are hidden, as after a search, but keeps those scrolled out of
        // sight.
        if (tile->isVisibleTo(grid->content()))
            shown.append(tile);
    }
    // The row decides first, then the place in it: a tile at x 140, y 0 comes before one at x 0, y
    // 120.
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint p = a->pos(), q = b->pos();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    // Comparing neighbours is enough, because the sort puts tiles with equal positions side by
    // side. The start value lies outside the places a layout gives.
    QPoint last(-1, -1);
    for (const QVideoIconWidget* tile : shown) {
        // Two tiles in one place would hide one another.
        EXPECT_NE(tile->pos(), last) << tile->shownName().toStdString();
        last = tile->pos();
    }
    return shown;
}

QStringList LibraryTest::drawnNames(const TileGrid* grid)
{
    QStringList names;
    for (const QVideoIconWidget* tile : drawnTiles(grid))
        names.append(tile->shownName());
    return names;
}

QStringList LibraryTest::fileNamesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

void LibraryTest::press(QWidget* widget, Qt::MouseButton button)
{
    QTest::mousePress(widget, button, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseRelease(widget, button, Qt::NoModifier, QPoint(60, 60));
}

void LibraryTest::doubleClick(QWidget* widget)
{
    // As a window system sends it: a click, then the second press as a double click.
    press(widget);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
}

} // namespace ombrix::test
