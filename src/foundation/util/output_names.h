// The names an output of the media engine goes by: while it is written it lies under a
// hidden name in its folder, "." + its file name + ".part", and it takes its own name
// only when it is whole.
#pragma once

#include <QString>

namespace ombrix {

QString partialOutputPath(const QString& output);

// Whether a new output may not take `path`: a file is there, or one is being written
// for it.
bool outputPathTaken(const QString& path);

} // namespace ombrix
