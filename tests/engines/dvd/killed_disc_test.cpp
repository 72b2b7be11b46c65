// A disc maker killed half way leaves its hidden staging folder beside the image, with
// the titles encoded so far; the sweep of the next start removes it, and a hidden folder
// of the user's named like it stays.
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <scratch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

TEST(KilledDisc, ItsStagingFolderGoesAtTheNextSweepAndNothingOfTheUsers)
{
    const QString clip = ombrix::test::testClip(QStringLiteral("long.mp4"), 640, 360, 30.0);
    const QString folder = ombrix::test::scratchFolder() + QStringLiteral("/killed disc");
    // Clears what an earlier run left, so that the staging folder found below is this maker's.
    QDir(folder).removeRecursively();
    // The name fits the staging pattern and the file in it is named like a finished title, so the
    // sweep cannot go by either of these alone.
    const QString usersOwn = folder + QStringLiteral("/.DVD.iso-mine");
    ASSERT_TRUE(QDir().mkpath(usersOwn));
    {
        QFile file(usersOwn + QStringLiteral("/title_01.mpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    // Gives the first matching folder that is not the user's, or an empty string if there is none.
    const auto staging = [&]() -> QString {
        for (const QString& name : QDir(folder).entryList(
                 {QStringLiteral(".DVD.iso-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (folder + QLatin1Char('/') + name != usersOwn)
                return folder + QLatin1Char('/') + name;
        return QString();
    };

    QProcess maker;
    maker.start(QStringLiteral(OMBRIX_DISC_MAKER), {clip, folder + QStringLiteral("/DVD.iso")});
    ASSERT_TRUE(maker.waitForReadyRead(30000) && maker.readAll().startsWith("making"))
        << maker.readAllStandardError().toStdString();
    // Before the staging folder exists this looks at a path in the root, whose size is 0, so the
    // wait simply goes on. A size above 0 means a title is partly written.
    ASSERT_TRUE(ombrix::test::waitFor(
        [&] { return QFileInfo(staging() + QStringLiteral("/.title_01.mpg.part")).size() > 0; },
        60000));
    // On Unix kill() sends SIGKILL, which gives the maker no chance to tidy up.
    maker.kill();
    maker.waitForFinished();
    const QString left = staging();
    ASSERT_FALSE(left.isEmpty()) << "nothing was left to sweep";

    // At least one, because the sweep may also find folders of other makers.
    EXPECT_GE(scratch::sweep(), 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(staging().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/DVD.iso")));
    QFile mine(usersOwn + QStringLiteral("/title_01.mpg"));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("the user's own"));
}
