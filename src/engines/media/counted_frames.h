// The length of a raw MP3 or ADTS (AAC) stream, which no header states: only a count of
// its frames tells it, as their sizes and sample counts vary.
#pragma once

#include <cstdint>

namespace strovex {

enum class RawAudio {
    Mpeg, // MPEG audio layers I to III
    Adts,
};

// The microseconds that the frames of the stream open as `fd` hold, or -1 when its start
// holds no frame. Counts the frame headers of the first 16 MiB and extrapolates beyond,
// so a long file costs no more; leaves the file offset of `fd` alone.
int64_t countedAudioLength(int fd, RawAudio kind);

} // namespace strovex
