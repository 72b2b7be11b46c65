// The main() of every test program: a private home, then the QApplication, then the tests.
#include "support/test_environment.h"

#include "foundation/util/zelo_util.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char* argv[])
{
    // GoogleTest takes its own flags out of argv here, before QApplication reads what is left.
    testing::InitGoogleTest(&argc, argv);
    const QByteArray home = ombrix::test::homeFolder().toUtf8();
    // The environment is set before QApplication exists, so that paths and settings looked up from
    // its start on resolve inside the private home.
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", QByteArray(home + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", QByteArray(home + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", QByteArray(home + "/.cache").constData(), 1);
    setenv("XDG_STATE_HOME", QByteArray(home + "/.local/state").constData(), 1);
    const QByteArray runtime = home + "/.runtime";
    // The XDG rules require a runtime folder that only its owner can access.
    mkdir(runtime.constData(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    // Without an X display, use offscreen drawing; the final 0 keeps a platform the caller has
    // already chosen.
    if (!getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QZeloUtil::setResourcePath(ombrix::test::resourceFolder());
    return RUN_ALL_TESTS();
}
