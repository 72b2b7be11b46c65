// A decoder for one stream of a source, using the cores.
#pragma once

#include "av_handles.h"

namespace strovex {

// Null when the stream has no decoder or it does not open. `threads` 0 picks itself.
CodecContext openDecoder(const AVStream* stream, int threads = 0);

} // namespace strovex
