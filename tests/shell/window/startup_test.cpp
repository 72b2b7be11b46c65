// The staged program starts into its window and prints nothing.
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

// A copy of the program beside this process's private Resources, so that the run
// reads and writes nothing of the build's.
QString privateProgram()
{
    const QString bundle = QFileInfo(resourceFolder()).path();
    for (const char* part : {"bin", "lib"}) {
        const QString from = QStringLiteral(OMBRIX_BUNDLE_DIR "/") + QLatin1String(part);
        QDirIterator it(from, QDir::Files);
        QDir().mkpath(bundle + QLatin1Char('/') + QLatin1String(part));
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to =
                bundle + QLatin1Char('/') + QLatin1String(part) + QLatin1Char('/') + it.fileName();
            QFile::remove(to);
            QFile::copy(file, to);
        }
    }
    return bundle + QStringLiteral("/bin/ombrix");
}

} // namespace

TEST(Startup, ANormalRunPrintsNothing)
{
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // a session without one: still quiet
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(privateProgram(), {});
    ASSERT_TRUE(app.waitForStarted());
    // Up and idle for a moment, then ended from outside like a logout would.
    EXPECT_FALSE(app.waitForFinished(1500)) << "the program ended by itself";
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(5000));
    EXPECT_EQ(app.readAll(), QByteArray());
}
