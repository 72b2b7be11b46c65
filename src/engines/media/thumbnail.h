// A picture of the source frame near a position, as a bitmap block: 54 bytes of
// header, then top-down rows of 4-byte pixels (B, G, R, unused).
#pragma once

#include "media_source.h"

#include <cstdint>
#include <vector>

namespace strovex {

// Size 0 x 0 means the source frame's size. False when the input has no picture there.
bool takeThumbnail(MediaSource& source, int64_t position, int width, int height,
                   std::vector<uint8_t>& bitmap);

// Writes the 54-byte header of a top-down 32-bit bitmap in front of its pixels.
void writeBitmapHeader(uint8_t* header, int width, int height);

} // namespace strovex
