#include "foundation/desktop/desktop_look.h"
#include "foundation/desktop/private_temp_folder.h"
#include "foundation/widgets/resource_picture.h"
#include "shell/main_window.h"
#include "shell/system_quit.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLoggingCategory>

#include <scratch.h>

#include <csignal>

int main(int argc, char* argv[])
{
    // A file that reaches the size limit fails its write, which the code reports; it must
    // not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Qt wants a runtime folder of the user's own; a session without one gets ours.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = desktop::privateTempFolder();
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // The X connection reports a request about a window that closed a moment before
    // (a box dismissed while the pointer moves over it): harmless, and nothing a user
    // can act on, so a normal run does not print it. QT_LOGGING_RULES still turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.warning=false"));
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(resourceFile(QStringLiteral("/images/app_icon.png"))));
    desktop::applyDesktopLook(app);
    // What an earlier run was writing when it was killed goes, before any page looks.
    scratch::sweep();
    int result = 0;
    {
        MainWindow window;
        window.show();
        // A shutdown, a logout or Ctrl+C end the program as closing the window does.
        SystemQuit systemQuit;
        QObject::connect(&systemQuit, &SystemQuit::quitRequested, &window,
                         &MainWindow::quitBySystem);
        result = QApplication::exec();
    } // the window and its pages go before the application object
    return result;
}
