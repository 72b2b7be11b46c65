// The name that a disc's titles are called after on the Convert page.
#pragma once

#include <QString>

namespace conversion {

// The name of the disc at `dvdPath`: for an image, the volume name that it carries, or
// the base of its file name when it carries none; for a folder, the folder's own name,
// or its parent's when the folder is the disc's VIDEO_TS. Empty when nothing is left.
QString discName(const QString& dvdPath);

} // namespace conversion
