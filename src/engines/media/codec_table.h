// The engine's codec ids and the FFmpeg encoder that makes each.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace strovex {

struct EncoderChoice
{
    const AVCodec* codec = nullptr; // null: the id is known but nothing encodes it
    unsigned tag = 0;               // a codec tag to write instead of the usual one
    bool known = false;
};

// The encoder for one of the STROVEX_CODEC_ ids.
EncoderChoice encoderFor(int codecId);

// The engine's id of an FFmpeg codec, for telling whether a stream would change.
AVCodecID avCodecFor(int codecId);

} // namespace strovex
