// Where a folder choice for a disc begins: where the desktop mounts removable media.
#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// "/media/<user>" and "/run/media/<user>" for this user, then "/media".
QStringList removableMediaFolders();

// The first of `candidates` that exists, else the home folder.
QString discStartFolder(const QStringList& candidates = removableMediaFolders());

} // namespace desktop
