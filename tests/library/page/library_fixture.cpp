#include "library_fixture.h"

#include "library/library_music_widget.h"
#include "library/library_video_widget.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QtTest/QTest>

namespace ombrix::test {
namespace {

QString copyTo(const QString& source, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(source, path)) << qPrintable(path);
    return path;
}

void emptyFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

LibraryTest::LibraryTest()
{
    emptyFolder(videosFolder());
    emptyFolder(musicFolder());
}

LibraryTest::~LibraryTest() = default;

QString LibraryTest::placeVideo(const QString& path, double seconds)
{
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

QString LibraryTest::placeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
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
    return QLibraryVideoWidget::videoFolder();
}

QString LibraryTest::musicFolder()
{
    return QLibraryMusicWidget::musicFolder();
}

QStringList LibraryTest::laidOutNames(const TileGrid* grid)
{
    QStringList names;
    for (const QVideoIconWidget* tile : grid->laidOut())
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

} // namespace ombrix::test
