// Finding and playing as a new user does it: the Library page that the program opens
// with, Scan Folder, the search field, a double click on the video, the player, the
// music view and its panel, and quitting.
#include "journeys/journey_steps.h"

#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace ombrix::journeys;
namespace test = ombrix::test;

namespace {

// How many pixels of the screen change in a second: a moving picture changes
// thousands, a panel whose time runs a few dozen.
int changesInASecond(const AppDriver& app)
{
    const QImage first = app.screen();
    QThread::msleep(1100);
    return changedPixels(first, app.screen());
}

} // namespace

TEST(LibraryJourney, AVideoFoundBySearchPlaysThenASongAndTheProgramEndsWell)
{
    AppDriver app(QStringLiteral("library"));
    const QString clip = test::testClip(QStringLiteral("journey-library.mp4"), 640, 360, 12.0);
    placeInVideos(app, clip, QStringLiteral("city lights.mp4"));
    placeInVideos(app, clip, QStringLiteral("mountain trail.mp4"));
    const QString song =
        test::generatedClip(QStringLiteral("journey-library.mp3"),
                            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=20")});
    ASSERT_TRUE(QFile::copy(song, app.home() + QStringLiteral("/Music/morning tone.mp3")));

    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    // The program opens on the Library page, whose video view is empty until a scan.
    const QImage empty = app.window();
    const QRgb paper = empty.pixel(place::kFirstTilePicture.center());
    EXPECT_FALSE(areaDiffers(empty, place::kFirstTilePicture, paper, 0.05));
    app.shoot(QStringLiteral("empty"));

    app.click(place::kScanFolder);
    ASSERT_TRUE(app.waitForWindow([&](const QImage& shot) {
        return areaDiffers(shot, place::kFirstTilePicture, paper, 0.5) &&
               areaDiffers(shot, place::kSecondTilePicture, paper, 0.5);
    })) << app.shoot("no-tiles").toStdString();
    app.shoot(QStringLiteral("full"));

    // Only the video whose name holds the text stays, in the first place.
    app.click(place::kLibrarySearch);
    app.type(QStringLiteral("trail"));
    ASSERT_TRUE(app.waitForWindow([&](const QImage& shot) {
        return areaDiffers(shot, place::kFirstTilePicture, paper, 0.5) &&
               !areaDiffers(shot, place::kSecondTilePicture, paper, 0.05);
    })) << app.shoot("not-searched").toStdString();
    app.shoot(QStringLiteral("searching"));

    const QString player = QStringLiteral("mountain trail.mp4");
    app.doubleClick(place::kFirstTile);
    ASSERT_TRUE(app.waitForTitle(player)) << app.shoot("no-player").toStdString();
    EXPECT_TRUE(test::waitFor([&] { return changesInASecond(app) > 3000; }, 10000))
        << app.shoot("player-still").toStdString();
    app.shoot(QStringLiteral("playing"));
    ASSERT_TRUE(app.closeWindow(player)) << app.shoot("player-stays").toStdString();

    // The music view: its scan, and the song playing in the music panel.
    app.click(place::kLibraryMusic);
    app.click(place::kScanFolder);
    ASSERT_TRUE(app.waitForWindow([&](const QImage& shot) {
        return areaDiffers(shot, place::kFirstTilePicture, paper, 0.5);
    })) << app.shoot("no-song").toStdString();
    const QImage beforeSong = app.screen();
    app.doubleClick(place::kFirstTile);
    ASSERT_TRUE(test::waitFor([&] { return changedPixels(beforeSong, app.screen()) > 20000; }))
        << app.shoot("no-panel").toStdString();
    EXPECT_TRUE(test::waitFor([&] { return changesInASecond(app) > 20; }, 10000))
        << app.shoot("song-still").toStdString();
    app.shoot(QStringLiteral("music-playing"));

    app.click(place::kLibraryComputer);
    app.shoot(QStringLiteral("computer"));

    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
}

TEST(LibraryJourney, QuittingWhileAScanProbesManyVideosEndsWell)
{
    AppDriver app(QStringLiteral("library-quit"));
    const QString clip = test::testClip(QStringLiteral("journey-library-hd.mp4"), 1280, 720, 4.0);
    const QString folder = app.home() + QStringLiteral("/Videos/holidays");
    QDir().mkpath(folder);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(QFile::link(clip, folder + QStringLiteral("/day %1.mp4").arg(i)));

    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    const QImage before = app.window();
    const QRgb paper = before.pixel(place::kFirstTilePicture.center());
    app.click(place::kScanFolder);
    // Quit once the scan has found the files (their count shows) and their probe runs.
    const QRect count(84, 178, 50, 18);
    ASSERT_TRUE(app.waitForWindow([&](const QImage& shot) {
        return changedPixels(before.copy(count), shot.copy(count)) > 20;
    })) << app.shoot("no-count").toStdString();
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());

    // The next run scans them all.
    ASSERT_TRUE(app.start());
    app.click(place::kScanFolder);
    EXPECT_TRUE(app.waitForWindow(
        [&](const QImage& shot) { return areaDiffers(shot, place::kFirstTilePicture, paper, 0.5); },
        120000))
        << app.shoot("no-tiles").toStdString();
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit-again").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
}
