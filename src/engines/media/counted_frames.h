// Lengths that only a count of a stream's frames tells: raw MP3, ADTS (AAC) and MPEG
// video streams, whose headers state none, and IVF written through a pipe, whose header
// keeps the placeholder that its writer could not go back to fill in.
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

// The microseconds of the MPEG-1 or MPEG-2 video stream open as `fd`, counted in fields
// of its pictures (a picture of two fields, of one, or of three where a field repeats),
// or -1 when its start holds no sequence header. Counts the first 16 MiB and
// extrapolates beyond; leaves the file offset of `fd` alone.
int64_t countedMpegVideoLength(int fd);

// The microseconds from the first frame of the IVF file open as `fd` to the end of its
// last, or -1 when its header states its count of frames or it is no IVF. Walks the frame headers
// of the first 32 MiB and extrapolates beyond.
int64_t unfinishedIvfLength(int fd);

} // namespace strovex
