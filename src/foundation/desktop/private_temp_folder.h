// A folder for this user's temporary files that no other user can enter.
#pragma once

#include <QString>

namespace desktop {

// "$XDG_RUNTIME_DIR/ombrix" when the desktop gives a runtime folder, else
// "/tmp/ombrix-<uid>"; made on first use, 0700. When that place is unusable (another
// user's folder, a link, a file) a fresh folder of our own is made under /tmp.
// Empty when nothing could be made.
QString privateTempFolder();

// Makes or checks `path` as a private folder: a real folder (not a link) owned by this
// user with no rights for others, which it sets when they were wider. False when the
// folder cannot be made or is not ours.
bool ensurePrivateFolder(const QString& path);

// Where privateTempFolder() tries first, for `runtimeFolder` as XDG_RUNTIME_DIR gives it.
QString preferredTempFolder(const QString& runtimeFolder);

} // namespace desktop
