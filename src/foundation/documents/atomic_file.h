// Replacing a file's whole content in one step, so that a reader, a crash or a killed
// process finds the old content or the new one and never a part of either.
#pragma once

#include <QByteArray>
#include <QString>

namespace ombrix::documents {

// The hidden name beside `path` under which a replacement is written before it takes the
// file's place (".<name>.saving"). A save that was killed can leave it behind; the next
// save of the same file clears it. Nothing reads it.
QString replacementPath(const QString& path);

// Writes `bytes` as the new content of `path`: into a file beside it that is named only
// once every byte is on the disk, then renamed over it. A link is followed to the file it
// names; the old file's permissions are kept. On failure the old content is untouched,
// nothing is left beside it, and `error` (when given) says why.
bool replaceFileContent(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace ombrix::documents
