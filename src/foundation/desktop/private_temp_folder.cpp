/*
 * Finds or makes a private folder for temporary files, preferring a predictable place and falling
 * back to a random name under /tmp. The choice is made once per process.
 */
#include "foundation/desktop/private_temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

bool ensurePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // An existing entry is no failure yet; the checks below decide whether it can be used.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {};
    // lstat does not follow a link, so a link fails the folder test even when it leads to a folder
    // of this user.
    if (::lstat(name.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return true;
}

QString preferredTempFolder(const QString& runtimeFolder)
{
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder) &&
        QFileInfo(runtimeFolder).isDir())
        return QDir::cleanPath(runtimeFolder) + QStringLiteral("/ombrix");
    return QStringLiteral("/tmp/ombrix-%1").arg(::getuid());
}

QString privateTempFolder()
{
    // A failure is kept as well: once empty, the result stays empty until the program restarts.
    static const QString folder = [] {
        const QString preferred = preferredTempFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        if (ensurePrivateFolder(preferred))
            return preferred;
        // Someone else holds that name: take a fresh, unguessable one.
        QByteArray pattern("/tmp/ombrix-XXXXXX");
        if (::mkdtemp(pattern.data()))
            return QFile::decodeName(pattern);
        return QString();
    }();
    return folder;
}

} // namespace desktop
