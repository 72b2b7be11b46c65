/*
 * Lists the usual mount places of removable media, this user's own before the shared "/media", and
 * picks the first candidate that is a folder now, else the home folder.
 */
#include "foundation/desktop/disc_start_folder.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

QString userName()
{
    if (const passwd* entry = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

QStringList removableMediaFolders()
{
    const QString user = userName();
    QStringList folders;
    // With no name these would shrink to "/media/" and "/run/media/", so they are left out.
    if (!user.isEmpty())
        folders << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    folders << QStringLiteral("/media");
    return folders;
}

QString discStartFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace desktop
