// "Location" shows the folder of the current file, whatever characters its name holds.
#include "foundation/desktop/desktop_opener.h"
#include "library/library_music_widget.h"
#include "library/library_video_widget.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library_fixture.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

using namespace ombrix::test;

namespace {

// An opener that writes its arguments into `record`, one a line.
QString recordingOpener(const QString& record)
{
    // The script writes to a ".part" file and then renames it. The record thus appears under its
    // own name in one step, and a test waiting for that name cannot read half of it.
    const QString script = scratchFolder() + QStringLiteral("/record-open.sh");
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              "'%1.part'\nmv '%1.part' '%1'\n")
                   .arg(record)
                   .toUtf8());
    file.close();
    // The script is started as a program, so its owner needs the right to execute it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

QString takeRecord(const QString& record)
{
    // When nothing was opened in time the result is an empty string, which fails the caller's
    // comparison with the folder.
    if (!waitFor([&] { return QFileInfo::exists(record); }))
        return QString();
    QFile file(record);
    file.open(QIODevice::ReadOnly);
    // Trimming takes off the last line break. A second argument would stay as a further line and
    // fail the comparison.
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    // Removed so that the next call waits for a new record and does not take this one again.
    QFile::remove(record);
    return text;
}

} // namespace

TEST_F(LibraryTest, LocationShowsTheFolderOfTheCurrentFileWhateverItsNameHolds)
{
    const QString record = scratchFolder() + QStringLiteral("/opened.txt");
    desktop::setOpenerProgram(recordingOpener(record));
    // Read as part of a URL, "#" would begin a fragment, "?" a query, and "%20" would turn into a
    // space. The path has to reach the opener with these characters unchanged.
    const QString folder = freshFolder(QStringLiteral("odd #1 ?x=y%20"));

    QLibraryVideoWidget videos;
    videos.importFiles({placeVideo(folder + QStringLiteral("/clip.mp4"))});
    // Both conditions are needed: the tile is pressed next, and the probe must have ended.
    ASSERT_TRUE(waitFor([&] { return !videos.isProbing() && videos.grid()->count() == 1; }));
    press(videos.grid()->tileAt(0));
    videos.SlotOnMenuShowLocation();
    EXPECT_EQ(takeRecord(record), folder);

    QLibraryMusicWidget music;
    music.importFiles({placeSong(folder + QStringLiteral("/song.mp3"))});
    ASSERT_TRUE(waitFor([&] { return music.isIdle() && music.grid()->count() == 1; }));
    press(music.grid()->tileAt(0));
    music.SlotOnMenuShowLocation();
    EXPECT_EQ(takeRecord(record), folder);
    // The opener is set for the whole process, so it is put back for the tests that follow.
    desktop::setOpenerProgram(QStringLiteral("xdg-open"));
}
