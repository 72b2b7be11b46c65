// Drives a private copy of the staged program from outside, as a user would: a new
// home, a virtual screen with a window manager of its own (so journeys may run side by
// side), mouse and keys through xdotool, the window's pixels through a screen capture.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

#include <functional>

namespace ombrix::journeys {

class AppDriver
{
public:
    // A fresh copy of the bundle and a new, empty home; `name` keeps runs apart.
    explicit AppDriver(const QString& name);
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    // A variable of the program's environment, from the next start on.
    void setEnvironment(const QString& name, const QString& value);
    // Starts the program and waits for its main window. Starting again after quit()
    // keeps the home and the bundle's Resources, as a second run of the same user.
    bool start();
    // Closes the window as the window manager's close does, and waits for the end.
    // Returns the exit code, or -1 when the program did not end or crashed.
    int quit(int timeoutMs = 30000);
    // The window manager's close alone: the program may ask before it ends.
    void close();
    // Waits for the end; the exit code, or -1 when the program did not end or crashed.
    int waitForEnd(int timeoutMs = 30000);
    // Ends the program at once, as a power cut would.
    void kill();
    // Sends the program a signal, as the system does (SIGTERM at a shutdown).
    void sendSignal(int signal);

    QString home() const { return m_home; }
    QString resources() const { return m_bundle + QStringLiteral("/Resources"); }
    // What the program printed so far.
    QByteArray output();

    // Points are in the main window's own coordinates.
    void click(QPoint at, int button = 1);
    void doubleClick(QPoint at);
    // A click inside the program's top-level window named `title`, in its coordinates.
    bool clickIn(const QString& title, QPoint at);
    // Closes the program's top-level window named `title` as the window manager's
    // close does; true once it is gone.
    bool closeWindow(const QString& title);
    bool doubleClickIn(const QString& title, QPoint at);
    // Types into whatever has the focus (a dialog that is open, for example).
    void type(const QString& text);
    void key(const QString& keys);

    // The main window's pixels now.
    QImage window() const;
    // The whole screen, for dialogs that stand outside the main window.
    QImage screen() const;
    // The pixels of the program's top-level window named `title`, null when none.
    QImage windowNamed(const QString& title) const;
    // The window id of a top-level window of the program named `title`, 0 when none.
    qulonglong findWindow(const QString& title) const;
    // Waits until `condition` holds for a capture of the main window.
    bool waitForWindow(const std::function<bool(const QImage&)>& condition,
                       int timeoutMs = 20000) const;
    // Waits until a top-level window named `title` exists.
    bool waitForTitle(const QString& title, int timeoutMs = 20000) const;
    // Saves a capture of the screen under the test's output folder, for looking at a
    // failure afterwards; returns its path.
    QString shoot(const QString& name) const;

private:
    QString xdotool(const QStringList& arguments) const;
    QByteArray capture(const QString& window) const;
    bool startScreen();

    QString m_name;
    QString m_bundle;
    QString m_home;
    QProcess m_screen;
    QProcess m_windowManager;
    QString m_display;
    QProcess m_process;
    QProcessEnvironment m_extra;
    QByteArray m_output;
    qulonglong m_window = 0;
};

// True when the pixels of `area` differ from `colour` in at least `share` of them.
bool areaDiffers(const QImage& image, const QRect& area, QRgb colour, double share = 0.2);

} // namespace ombrix::journeys
