// A picture of the source frame near a position, as a bitmap block: 54 bytes of
// header, then top-down rows of 4-byte pixels (B, G, R, unused).
#pragma once

#include "media_source.h"

#include <cstdint>
#include <vector>

namespace strovex {

struct StillRequest
{
    int64_t position = 0; // microseconds from the start
    int width = 0;        // 0 x 0: the source frame's size
    int height = 0;
    // Decoder threads; 0 uses the cores. A list that probes many files side by side
    // asks for one, which costs least.
    int threads = 1;
    // Read from where the source stands, without a seek: for an input opened anew
    // because its demuxer could not find its way.
    bool asOpened = false;
};

// The still for `request`: the key frame at or before the position. When that is the
// file's first frame, further than a second before the position, and shows nothing
// (black, a fade), decoding goes on towards the position for at most two seconds of
// media. False when the input has no picture there, or when its seek failed, after
// which the source may stand anywhere.
bool takeThumbnail(MediaSource& source, const StillRequest& request, std::vector<uint8_t>& bitmap);

// Writes the 54-byte header of a top-down 32-bit bitmap in front of its pixels.
void writeBitmapHeader(uint8_t* header, int width, int height);

} // namespace strovex
