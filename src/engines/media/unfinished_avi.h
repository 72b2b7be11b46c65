// The length of an AVI whose writer could not go back to finish its header (one written
// through a pipe): its sizes and frame counts are placeholders, so its chunks tell.
#pragma once

#include <cstdint>

namespace strovex {

// The microseconds that the chunks of the AVI open as `fd` hold, when its header was
// never finished (its RIFF size left 0 or all ones); -1 for a finished AVI or another
// file. Counts the chunk headers of the first 32 MiB of media and extrapolates beyond,
// so a long file costs no more; leaves the file offset of `fd` alone.
int64_t unfinishedAviLength(int fd);

} // namespace strovex
