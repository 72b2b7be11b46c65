// The length of a file whose container states none, measured as players do: from the
// time at which its last packets end.
#pragma once

#include "av_handles.h"

#include <cstdint>

namespace strovex {

// Where the last packet of the file open as `fd` ends, in microseconds of the stream
// clock, read by a reader of its own from the last few megabytes with `format`'s
// demuxer: AV_NOPTS_VALUE when those bytes tell no time. Reads at most 21 MiB and
// leaves the file offset of `fd` alone.
int64_t measuredEnd(int fd, const AVInputFormat* format);

// True when `format` keeps times of its own that a reader finds again from any place in
// the file (Matroska's clusters, ASF's packets): a measure from the end means something.
bool canMeasureFromEnd(const AVInputFormat* format);

} // namespace strovex
