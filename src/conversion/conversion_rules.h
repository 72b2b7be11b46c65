// The Convert row's small rules: the names it shows and writes, its destination size
// estimate, and its progress and remaining-time texts.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace conversion {

// The name shown for `name` with the output extension `extension` in place of its own;
// a name without "." keeps its whole name ("clip" gives "clip.mp4"). An empty
// extension leaves the name as it is.
QString nameWithExtension(const QString& name, const QString& extension);

// The base of a file name: up to its last "."; the whole name when it has none.
QString baseOf(const QString& name);

// Whether something lies at a path.
using PathTaken = std::function<bool(const QString& path)>;

// The first free output path in `folder` for `title` (a file name with or without an
// extension) with `extension`: "movie.mp4", then "movie1.mp4", "movie2.mp4". A "//"
// from a folder that ends in "/" is made single. An empty extension gives "movie.".
QString freeOutputPath(const QString& folder, const QString& title, const QString& extension,
                       const PathTaken& taken);

// The estimated output size of `lengthUs` at the given bit rates (kbit/s), as
// "8.23MB"; a picture adds 2% for the container.
QString estimatedSize(int64_t lengthUs, unsigned videoKbps, unsigned audioKbps, bool audioOnly);

// "Remaining:hh:mm:ss" for a step at `position` of `duration` after `elapsedSeconds`.
QString remainingText(int64_t duration, int64_t position, uint64_t elapsedSeconds);

// Whole percent of `position` in `duration`, 0 to 100.
int percentOf(int64_t duration, int64_t position);

// The size of the source frame w x h shown at its display aspect ax:ay (0 when the
// file gives none): 720 x 576 at 16:9 is 1024 x 576.
QSize displayedFrame(unsigned width, unsigned height, int aspectX, int aspectY);

} // namespace conversion
