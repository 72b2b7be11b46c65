// A decoder for one stream of a source, using the cores.
#pragma once

#include "av_handles.h"

namespace strovex {

// Null when the stream has no decoder or it does not open. `threads` 0 picks itself:
// the cores, but no more threads than can each hold a picture of the stream's size in
// a few hundred megabytes.
CodecContext openDecoder(const AVStream* stream, int threads = 0);

// The bytes of one decoded picture of the video `stream`, at most 4 a pixel.
int64_t pictureBytes(const AVStream* stream);

// True when opening the input decoded pictures of the video `stream`: it learned their
// pixel format, which its decoder does not know from the stream's description alone.
bool pictureDecodedAtOpen(const AVStream* stream);

} // namespace strovex
