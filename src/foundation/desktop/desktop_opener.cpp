#include "foundation/desktop/desktop_opener.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

namespace desktop {
namespace {

Q_LOGGING_CATEGORY(lcOpener, "ombrix.desktop.opener", QtWarningMsg)

QString& opener()
{
    static QString program = QStringLiteral("xdg-open");
    return program;
}

bool start(const QString& argument)
{
    QProcess process;
    process.setProgram(opener());
    process.setArguments({argument});
    // The opener and what it starts are not ours to report: a normal run prints nothing.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const bool started = process.startDetached();
    if (!started)
        qCDebug(lcOpener) << "could not start" << opener() << "for" << argument;
    return started;
}

} // namespace

QString openerProgram()
{
    return opener();
}

void setOpenerProgram(const QString& program)
{
    opener() = program;
}

bool showFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // Absolute, so that it cannot be mistaken for an option of the opener.
    return start(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool openAddress(const QUrl& address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        const QString local = address.toLocalFile();
        if (!QFileInfo::exists(local))
            return false;
        return start(QFileInfo(local).absoluteFilePath());
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return start(address.toString(QUrl::FullyEncoded));
}

} // namespace desktop
