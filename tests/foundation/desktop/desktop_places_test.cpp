// Showing folders and addresses, the private temporary folder, the disc start folder
// and file filters.
#include "foundation/desktop/desktop_opener.h"
#include "foundation/desktop/disc_start_folder.h"
#include "foundation/desktop/file_filters.h"
#include "foundation/desktop/media_file_filter.h"
#include "foundation/desktop/private_temp_folder.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using ombrix::test::scratchFolder;
using ombrix::test::waitFor;

namespace {

// An opener that writes each argument it gets on a line of `record`.
QString recorder(const QString& record)
{
    // Every call writes the same script path, so the last recorder made decides which record is
    // written.
    const QString script = scratchFolder() + QStringLiteral("/record-open.sh");
    QFile f(script);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The arguments go to a .part file that mv then renames, so the record appears complete and a
    // waiting reader can't catch it half written. arg() fills in each %1, while the %s of printf
    // isn't a place marker and stays.
    f.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\n"
                       "mv '%1.part' '%1'\n")
            .arg(record)
            .toUtf8());
    // Closed before use, since Linux refuses to run a file that is still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Waits for the record, reads it and deletes it, so that the next call waits for a new one instead
// of reading this one again. A timeout gives a marker line, which shows up plainly in the failed
// comparison.
QStringList takeRecord(const QString& record)
{
    if (!waitFor([&] { return QFileInfo::exists(record); }))
        return {QStringLiteral("<nothing opened>")};
    QFile f(record);
    f.open(QIODevice::ReadOnly);
    const QStringList lines =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    QFile::remove(record);
    return lines;
}

// lstat() looks at a link itself and not at its target. If it fails, the zeroed struct gives mode
// 0, which equals none of the expected values.
int modeOf(const QString& path)
{
    struct stat st
    {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // Keeps the nine permission bits and drops the file type, so a private folder compares as
    // 0700.
    return static_cast<int>(st.st_mode & 0777);
}

} // namespace

TEST(DesktopOpener, PassesOneAbsoluteArgumentWithoutAShell)
{
    const QString record = scratchFolder() + QStringLiteral("/opened.txt");
    desktop::setOpenerProgram(recorder(record));
    // The name has a leading dash, a space, a semicolon and a command substitution: split or
    // expanded by a shell, it would no longer arrive as one unchanged line.
    const QString odd = scratchFolder() + QStringLiteral("/-a folder; $(touch x)");
    QDir().mkpath(odd);
    QFile file(odd + QStringLiteral("/clip.mp4"));
    file.open(QIODevice::WriteOnly);
    file.close();

    ASSERT_TRUE(desktop::showFolder(odd));
    EXPECT_EQ(takeRecord(record), QStringList{odd});
    ASSERT_TRUE(desktop::showFolder(odd + QStringLiteral("/clip.mp4")))
        << "a file shows its folder";
    EXPECT_EQ(takeRecord(record), QStringList{odd});

    // The space arrives encoded as %20 and the address stays one argument. The local file below
    // arrives as a plain path, without the file scheme.
    ASSERT_TRUE(desktop::openAddress(QUrl(QStringLiteral("https://example.org/a b?q=1"))));
    EXPECT_EQ(takeRecord(record), QStringList{QStringLiteral("https://example.org/a%20b?q=1")});
    ASSERT_TRUE(desktop::openAddress(QUrl::fromLocalFile(odd + QStringLiteral("/clip.mp4"))));
    EXPECT_EQ(takeRecord(record), QStringList{odd + QStringLiteral("/clip.mp4")});

    EXPECT_FALSE(QFileInfo::exists(odd + QStringLiteral("/x"))) << "no shell ran the name";
}

TEST(DesktopOpener, RefusesWhatItShouldNotOpen)
{
    // No opener may run in this test, so the record doubles as proof: it must still be missing at
    // the end.
    const QString record = scratchFolder() + QStringLiteral("/refused.txt");
    desktop::setOpenerProgram(recorder(record));
    EXPECT_FALSE(desktop::showFolder(QString()));
    EXPECT_FALSE(desktop::showFolder(scratchFolder() + QStringLiteral("/missing")));
    EXPECT_FALSE(desktop::openAddress(QUrl()));
    EXPECT_FALSE(desktop::openAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(desktop::openAddress(QUrl(QStringLiteral("smb://host/share"))));
    EXPECT_FALSE(desktop::openAddress(QUrl::fromLocalFile(QStringLiteral("/no/such/help.html"))));
    // With a program that doesn't exist even a good address must report failure, so the result
    // covers the start of the program and not only the check of the address.
    desktop::setOpenerProgram(scratchFolder() + QStringLiteral("/no-such-opener"));
    EXPECT_FALSE(desktop::openAddress(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_FALSE(QFileInfo::exists(record));
}

TEST(PrivateTempFolder, MadeOrMendedPrivateAndRefusedWhenNotOurs)
{
    const QString base = scratchFolder() + QStringLiteral("/private");
    QDir().mkpath(base);

    const QString fresh = base + QStringLiteral("/fresh");
    ASSERT_TRUE(desktop::ensurePrivateFolder(fresh));
    EXPECT_EQ(modeOf(fresh), 0700);

    const QString wide = base + QStringLiteral("/wide");
    // mkpath() is subject to the umask, so the chmod that follows is what makes the folder open to
    // everyone before the call has to narrow it.
    QDir().mkpath(wide);
    ::chmod(QFile::encodeName(wide).constData(), 0777);
    ASSERT_TRUE(desktop::ensurePrivateFolder(wide));
    EXPECT_EQ(modeOf(wide), 0700);

    const QString link = base + QStringLiteral("/link");
    // The link leads to a folder that was just accepted, so the refusal can only be due to the
    // link itself.
    QFile::link(fresh, link);
    EXPECT_FALSE(desktop::ensurePrivateFolder(link));

    const QString theirs = base + QStringLiteral("/theirs");
    QDir().mkpath(theirs);
    // Giving a folder to another user takes root rights on Linux; without them the test stops here
    // as failed.
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    EXPECT_FALSE(desktop::ensurePrivateFolder(theirs));

    const QString file = base + QStringLiteral("/file");
    // The temporary QFile creates the file and closes it again at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(desktop::ensurePrivateFolder(file));
    // Only the last level is created: a missing parent is a refusal, not a reason to build the
    // path.
    EXPECT_FALSE(desktop::ensurePrivateFolder(base + QStringLiteral("/no/parent")));
}

TEST(PrivateTempFolder, PrefersTheRuntimeFolder)
{
    // The user id in the name keeps the fallback folders of different users apart in the shared
    // /tmp.
    const QString uidFolder = QStringLiteral("/tmp/ombrix-%1").arg(::getuid());
    EXPECT_EQ(desktop::preferredTempFolder(QString()), uidFolder);
    // An empty, a relative and a missing runtime folder are all passed over for the fallback.
    EXPECT_EQ(desktop::preferredTempFolder(QStringLiteral("relative/run")), uidFolder);
    EXPECT_EQ(desktop::preferredTempFolder(scratchFolder() + QStringLiteral("/missing")),
              uidFolder);
    // The trailing slash is there to show that the result has one slash before the name, not two.
    EXPECT_EQ(desktop::preferredTempFolder(scratchFolder() + QStringLiteral("/")),
              scratchFolder() + QStringLiteral("/ombrix"));
    const QString folder = desktop::privateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST(DiscStartFolder, FirstMountFolderThatExistsElseHome)
{
    const QString media = scratchFolder() + QStringLiteral("/run-media-user");
    QDir().mkpath(media);
    const QString missing = scratchFolder() + QStringLiteral("/media-user");
    // The missing folder comes first in the list, so this also shows that the search goes on past
    // it.
    EXPECT_EQ(desktop::discStartFolder({missing, media}), media);
    EXPECT_EQ(desktop::discStartFolder({missing}), QDir::homePath());
    const QStringList defaults = desktop::removableMediaFolders();
    ASSERT_EQ(defaults.size(), 3);
    EXPECT_TRUE(defaults.at(0).startsWith(QStringLiteral("/media/")));
    EXPECT_TRUE(defaults.at(1).startsWith(QStringLiteral("/run/media/")));
}

TEST(FileFilters, MatchEitherCase)
{
    // Each extension gives a lower-case and an upper-case pattern, and a leading dot is dropped:
    // ".MOV" becomes *.mov *.MOV.
    EXPECT_EQ(desktop::fileFilter(QStringLiteral("Video Files"),
                                  {QStringLiteral("mp4"), QStringLiteral(".MOV")}),
              QStringLiteral("Video Files (*.mp4 *.MP4 *.mov *.MOV)"));

    // Even a case-sensitive listing finds both cases.
    const QString folder = scratchFolder() + QStringLiteral("/filters");
    QDir().mkpath(folder);
    for (const char* name : {"a.MP4", "b.mp4", "c.mp3", "d.mp4.part"})
        QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
    QDir dir(folder);
    // With CaseSensitive a single *.mp4 would miss a.MP4, so finding both proves that both
    // patterns are there. d.mp4.part stays out because a pattern must match the whole name.
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    dir.setNameFilters(desktop::filterPatterns({QStringLiteral("mp4")}));
    EXPECT_EQ(dir.entryList(), (QStringList{QStringLiteral("a.MP4"), QStringLiteral("b.mp4")}));

    // The media dialog's filter: everything supported first, each kind, all files last;
    // a camera's upper-case names are found under the first.
    const QStringList media = desktop::mediaFileFilter().split(QStringLiteral(";;"));
    // The count includes the first and the last entry, so adding or removing a kind of file means
    // changing it here.
    EXPECT_EQ(media.size(), 40);
    EXPECT_TRUE(media.first().startsWith(QLatin1String("All Supported Formats (")));
    EXPECT_EQ(media.last(), QStringLiteral("All files (*)"));
    for (const char* name : {"IMG_0001.MOV", "b.mp4", "c.mp3", "d.wmv", "e.ram"})
        QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
    QString first = media.first();
    // Cuts out what stands between the brackets: "Name (*.a *.b)" becomes "*.a *.b", ready to be
    // split at the spaces.
    first = first.mid(first.indexOf(QLatin1Char('(')) + 1).chopped(1);
    dir.setNameFilters(first.split(QLatin1Char(' ')));
    // Ignoring case puts IMG_0001.MOV after e.ram and makes the expected order independent of
    // upper-case names.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    EXPECT_EQ(dir.entryList(),
              (QStringList{QStringLiteral("a.MP4"), QStringLiteral("b.mp4"),
                           QStringLiteral("c.mp3"), QStringLiteral("d.wmv"),
                           QStringLiteral("e.ram"), QStringLiteral("IMG_0001.MOV")}));

    // Only the text after the last dot of the file name counts, in either case. A dot in a folder
    // name, an earlier dot as in clip.mov.txt, a bare "mov" and an empty ending are no match.
    struct Case
    {
        const char* name;
        bool video;
    } cases[] = {{"clip.MoV", true},      {"clip.mov", true}, {"/x.mov/readme", false},
                 {"clip.mov.txt", false}, {"mov", false},     {"clip.", false}};
    for (const Case& c : cases)
        EXPECT_EQ(desktop::hasExtension(QLatin1String(c.name),
                                        {QStringLiteral("mp4"), QStringLiteral("mov")}),
                  c.video)
            << c.name;
}
