// Shows a folder or an address with the desktop's own opener (xdg-open).
#pragma once

#include <QString>
#include <QUrl>

namespace desktop {

// Opens `folder` in the file manager; a file shows the folder that holds it. False
// when there is no such file or folder or the opener cannot be started.
bool showFolder(const QString& path);

// Opens an http, https or file address in the program the desktop chooses for it.
// False for other schemes, an invalid address, or when the opener cannot be started.
bool openAddress(const QUrl& address);

// The opener program, "xdg-open" unless replaced (tests put a recorder here). It gets
// exactly one argument: an absolute path or a whole address, never through a shell.
QString openerProgram();
void setOpenerProgram(const QString& program);

} // namespace desktop
