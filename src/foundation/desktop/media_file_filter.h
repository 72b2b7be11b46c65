// The file dialog filter of the media files that the pages take in: every supported
// kind first, then each kind by name, then all files; each pattern in both cases.
#pragma once

#include <QString>

namespace desktop {

QString mediaFileFilter();

} // namespace desktop
