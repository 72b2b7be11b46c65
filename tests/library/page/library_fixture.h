// What the Library page's tests share: media files placed in the private home's
// Videos and Music folders or in scratch folders, and pressing tiles.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QVideoIconWidget;
class QWidget;
class TileGrid;

namespace ombrix::test {

class LibraryTest : public ::testing::Test
{
protected:
    LibraryTest();
    ~LibraryTest() override;

    // A copy of a short generated clip at `path` (folders made as needed); the copies
    // share one encoding of each kind, so they are cheap.
    static QString placeVideo(const QString& path, double seconds = 2.0);
    static QString placeSong(const QString& path);
    // A song whose tags carry a cover of one `colour` (a colour name), as every track of
    // an album does.
    static QString placeSongWithCover(const QString& path, const QString& colour);
    // An empty file.
    static QString placeFile(const QString& path);
    // A fresh folder under the scratch folder.
    static QString freshFolder(const QString& name);

    static QString videosFolder();
    static QString musicFolder();

    // The shown names of the visible tiles in the order the grid draws them: row by
    // row from the top, each row from the left.
    static QList<QVideoIconWidget*> drawnTiles(const TileGrid* grid);
    static QStringList drawnNames(const TileGrid* grid);
    static QStringList fileNamesIn(const QString& folder);

    static void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(QWidget* widget);
};

} // namespace ombrix::test
