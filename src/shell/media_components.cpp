#include "shell/media_components.h"

#include "shell/installer_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace media_components {

QString unpackFolder()
{
    // Resolved in the text: the application-data folder itself need not exist.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                           QStringLiteral("/../corvalen")) +
           QLatin1Char('/');
}

QString archivePath()
{
    return unpackFolder() + QStringLiteral("Media.zip");
}

QString componentsFolder()
{
    return unpackFolder() + QStringLiteral("Media/");
}

const QStringList& componentNames()
{
    static const QStringList names = {
        QStringLiteral("libStrovex.dylib"),     QStringLiteral("libavfilter.3.dylib"),
        QStringLiteral("libavutil.52.dylib"),   QStringLiteral("libswresample.0.dylib"),
        QStringLiteral("libavcodec.55.dylib"),  QStringLiteral("libavformat.55.dylib"),
        QStringLiteral("libpostproc.52.dylib"), QStringLiteral("libswscale.2.dylib"),
    };
    return names;
}

QString firstMissing(const QString& folder)
{
    for (const QString& name : componentNames()) {
        const QString path = folder + name;
        if (!QFile::exists(path))
            return path;
    }
    return QString();
}

bool unpack(const QString& archive, const QString& folder, QString* why)
{
    auto fail = [&](const QString& reason) {
        qCDebug(installerLog) << "unpack failed:" << reason;
        if (why)
            *why = reason;
        QFile::remove(archive);
        return false;
    };
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        return fail(QStringLiteral("The unzip program is not installed."));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -o: replace what an earlier unpack left; -qq: nothing on the terminal.
    process.start(unzip, {QStringLiteral("-o"), QStringLiteral("-qq"), QStringLiteral("-d"), folder,
                          archive});
    if (!process.waitForStarted())
        return fail(QStringLiteral("The unzip program did not start."));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qCDebug(installerLog) << "unzip:" << QString::fromLocal8Bit(process.readAll()).trimmed();
        return fail(QStringLiteral("The downloaded archive is damaged: it cannot be unpacked."));
    }
    const QString missing = firstMissing(QDir(folder).filePath(QStringLiteral("Media")) + '/');
    if (!missing.isEmpty())
        return fail(
            QStringLiteral("The downloaded archive lacks %1.").arg(QFileInfo(missing).fileName()));
    return true;
}

} // namespace media_components
