/*
 * Sets up a throwaway bundle, home and X display, runs the program there, and steers it with
 * short-lived xdotool and import processes. start() brings up Xvfb and openbox on its first call,
 * then polls for the main window and keeps its id in m_window. The mouse calls and captures of the
 * main window address that id, while findWindow() skips it to reach the other windows. So start()
 * has to succeed before input or captures mean anything. Printed output gathers in m_output across
 * runs, and failures to bring up the screen are reported there too.
 */
#include "journeys/app_driver.h"

#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace ombrix::journeys {
namespace {

const QString kTitle = QStringLiteral("Lumbrisa Ombrix");

} // namespace

// The tree is cleared here and not in the destructor, so the files of a finished journey stay on
// disk until a driver of the same name is built.
AppDriver::AppDriver(const QString& name)
    : m_name(name)
{
    const QString root = test::scratchFolder() + QStringLiteral("/journey-") + name;
    m_bundle = root + QStringLiteral("/bundle");
    m_home = root + QStringLiteral("/home");
    QDir(root).removeRecursively();
    // The program is copied so that its own folder, and so its Resources, is private;
    // the libraries are shared (the program finds them next to itself).
    test::copyTree(QStringLiteral(OMBRIX_BUNDLE_DIR "/bin"), m_bundle + QStringLiteral("/bin"));
    // resources() is derived from m_bundle, which therefore has to be set before this call.
    test::copyTree(QStringLiteral(OMBRIX_BUNDLE_DIR "/Resources"), resources());
    QFile::link(QStringLiteral(OMBRIX_BUNDLE_DIR "/lib"), m_bundle + QStringLiteral("/lib"));
    QFile::setPermissions(m_bundle + QStringLiteral("/bin/ombrix"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* folder : {"Desktop", "Videos", "Music", "Downloads", ".config", ".cache"})
        QDir().mkpath(m_home + QLatin1Char('/') + QLatin1String(folder));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

// The program ends first, while its display still exists; then the window manager, then the X
// server it is connected to.
AppDriver::~AppDriver()
{
    kill();
    for (QProcess* p : {&m_windowManager, &m_screen}) {
        p->terminate();
        // The wait also returns false for a process that was not running, and the kill is then
        // harmless.
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// The screen outlives a single run of the program: once m_display is set, later starts reuse it.
bool AppDriver::startScreen()
{
    if (!m_display.isEmpty())
        return true;
    // The server picks a free display and tells its number.
    m_screen.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Output channels stay separate for this process, so standard output carries the display
    // number and errors are read from the other channel.
    if (!m_screen.waitForStarted() ||
        !test::waitFor([this] { return m_screen.canReadLine(); }, 20000)) {
        m_output += "The X server did not start: " + m_screen.readAllStandardError() + '\n';
        return false;
    }
    // A line "5" with its newline becomes ":5".
    m_display = QLatin1Char(':') + QString::fromLatin1(m_screen.readLine().trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(QStringLiteral("openbox"), {});
    // Ready once the window manager has announced itself on the root window.
    QByteArray managerSaid;
    QByteArray said;
    const bool ready =
        m_windowManager.waitForStarted() &&
        test::waitFor(
            [this, &managerSaid, &said] {
                // A window manager started before the server took connections ends at
                // once; it is started again.
                if (m_windowManager.state() == QProcess::NotRunning) {
                    // Taken before the restart, so that the failure message can show what the
                    // ended runs printed.
                    managerSaid += m_windowManager.readAll();
                    m_windowManager.start(QStringLiteral("openbox"), {});
                    return false;
                }
                QProcess xprop;
                QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
                e.insert(QStringLiteral("DISPLAY"), m_display);
                xprop.setProcessEnvironment(e);
                xprop.setProcessChannelMode(QProcess::MergedChannels);
                xprop.start(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                if (!xprop.waitForFinished(5000))
                    return false;
                said = xprop.readAll();
                // xprop prints a window id when the property is set; without the property its
                // message lacks these words, and the poll goes on.
                return said.contains("window id");
            },
            60000);
    if (!ready)
        m_output += "The window manager did not announce itself on " + m_display.toLatin1() +
                    " (running: " +
                    QByteArray(m_windowManager.state() == QProcess::Running ? "yes" : "no") +
                    "); it said: " + managerSaid + m_windowManager.readAll() +
                    "; xprop said: " + said + '\n';
    return ready;
}

void AppDriver::setEnvironment(const QString& name, const QString& value)
{
    m_extra.insert(name, value);
}

bool AppDriver::start()
{
    if (!startScreen())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inserted before the fixed variables below, so a value from setEnvironment() cannot replace
    // the private display, home or XDG folders.
    env.insert(m_extra);
    // An inherited platform such as offscreen would give the program no X window for xdotool to
    // find.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), m_home + QStringLiteral("/.local/state"));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_home);
    m_process.start(m_bundle + QStringLiteral("/bin/ombrix"), {});
    if (!m_process.waitForStarted())
        return false;
    // Forgets the window of an earlier run, whose id would otherwise remain if this start times
    // out.
    m_window = 0;
    const bool up = test::waitFor(
        [this] {
            // The main window is the program's largest window: dialogs share its title.
            const QString ids = xdotool(
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(m_process.processId()), QStringLiteral("--name"), kTitle});
            int largest = 0;
            for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QImage shot = QImage::fromData(capture(id));
                // A failed capture is a null image with area 0, so it is not chosen. Between equal
                // areas the first one listed stays.
                if (shot.width() * shot.height() > largest) {
                    largest = shot.width() * shot.height();
                    m_window = id.toULongLong();
                }
            }
            // The area is compared, not the sides: 1280 by 720 gives 921600 and passes the 650000
            // needed, while a 600 by 400 dialog gives 240000 and the poll continues.
            return largest >= 1000 * 650;
        },
        60000);
    if (up)
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                 QString::number(m_window)});
    return up;
}

int AppDriver::quit(int timeoutMs)
{
    close();
    return waitForEnd(timeoutMs);
}

void AppDriver::close()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The key press below goes to the active window, so the main window must be active first.
    xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_window)});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
}

int AppDriver::waitForEnd(int timeoutMs)
{
    if (!test::waitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    // Collects what is still unread, so that a later start does not lose it. An exit with code 3
    // returns 3; an end through kill() counts as a crash and returns -1.
    output();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void AppDriver::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void AppDriver::sendSignal(int signal)
{
    // processId() is 0 when nothing runs, and ::kill with 0 would signal the test's own process
    // group.
    if (m_process.state() != QProcess::NotRunning)
        ::kill(pid_t(m_process.processId()), signal);
}

// Returns everything gathered since the driver was built, not just what is new since the last
// call.
QByteArray AppDriver::output()
{
    if (m_process.isOpen())
        m_output += m_process.readAll();
    return m_output;
}

// The position is relative to the main window, but the click goes to whatever lies on top at that
// point, such as a dialog covering it.
void AppDriver::click(QPoint at, int button)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_window),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QString::number(button)});
}

void AppDriver::doubleClick(QPoint at)
{
    // Both clicks come from one xdotool call, which keeps them close enough together to count as a
    // double click.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_window),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
}

// False means that no such window was found; true says that the click was sent, not that it had an
// effect.
bool AppDriver::clickIn(const QString& title, QPoint at)
{
    const qulonglong id = findWindow(title);
    if (id == 0)
        return false;
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(id),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    return true;
}

bool AppDriver::closeWindow(const QString& title)
{
    const qulonglong id = findWindow(title);
    if (id == 0)
        return false;
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(id)});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    // Waits until no window matches, so a second window with a matching title keeps this from
    // succeeding.
    return test::waitFor([&] { return findWindow(title) == 0; });
}

bool AppDriver::doubleClickIn(const QString& title, QPoint at)
{
    const qulonglong id = findWindow(title);
    if (id == 0)
        return false;
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(id),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    return true;
}

void AppDriver::type(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
}

void AppDriver::key(const QString& keys)
{
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QImage AppDriver::window() const
{
    return QImage::fromData(capture(QString::number(m_window)));
}

QImage AppDriver::screen() const
{
    return QImage::fromData(capture(QStringLiteral("root")));
}

QImage AppDriver::windowNamed(const QString& title) const
{
    const qulonglong id = findWindow(title);
    return id == 0 ? QImage() : QImage::fromData(capture(QString::number(id)));
}

// xdotool treats the title as a pattern, so "Open" also matches "Open file". The main window is
// skipped even when it matches: with ids 10 and 14 and m_window 10, the result is 14.
qulonglong AppDriver::findWindow(const QString& title) const
{
    // Both conditions: without --all, xdotool takes a window that meets either.
    const QString ids =
        xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(m_process.processId()),
                 QStringLiteral("--name"), title});
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (id.toULongLong() != m_window)
            return id.toULongLong();
    return 0;
}

// The condition is called with a null image when a capture fails, so it has to cope with one.
bool AppDriver::waitForWindow(const std::function<bool(const QImage&)>& condition,
                              int timeoutMs) const
{
    return test::waitFor([&] { return condition(window()); }, timeoutMs);
}

bool AppDriver::waitForTitle(const QString& title, int timeoutMs) const
{
    return test::waitFor([&] { return findWindow(title) != 0; }, timeoutMs);
}

QString AppDriver::shoot(const QString& name) const
{
    const QString folder = QDir::currentPath() + QStringLiteral("/journey-shots");
    QDir().mkpath(folder);
    const QString path =
        folder + QLatin1Char('/') + m_name + QLatin1Char('-') + name + QStringLiteral(".png");
    // Captures the whole screen, so open dialogs are in the picture. Driver "play" and name "end"
    // give play-end.png, replacing an earlier shot of that name.
    screen().save(path);
    return path;
}

// Takes a window id or "root". A timeout or a tool that cannot start yields empty bytes, which
// callers turn into a null image.
QByteArray AppDriver::capture(const QString& window) const
{
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    import.setProcessEnvironment(env);
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!import.waitForFinished(20000))
        return {};
    // Standard output alone is read, since warnings mixed in would spoil the PNG data.
    return import.readAllStandardOutput();
}

QString AppDriver::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    // The result is not checked: callers get whatever was printed, and empty text reads as no
    // window found.
    tool.waitForFinished(20000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

bool areaDiffers(const QImage& image, const QRect& area, QRgb colour, double share)
{
    const QRect inside = area.intersected(image.rect());
    // Covers a null image and an area wholly outside; without it the final comparison would be 0
    // >= 0 and report a difference.
    if (inside.isEmpty())
        return false;
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The three channel differences are summed: 10 in each makes 30 and is tolerated, 11,
            // 10 and 10 make 31 and count.
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(colour)) + qAbs(qGreen(p) - qGreen(colour)) +
                    qAbs(qBlue(p) - qBlue(colour)) >
                30)
                ++differing;
        }
    // The share applies to the clipped area: of a 10 by 10 area half outside the image, 50 pixels
    // remain, and 0.2 asks for 10 of them.
    return differing >= share * inside.width() * inside.height();
}

} // namespace ombrix::journeys
