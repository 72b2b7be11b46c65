// Encoders set up for the output: values an encoder cannot take move to the nearest
// that it can, and every encoder uses the cores.
#pragma once

#include "av_handles.h"
#include "picture_geometry.h"

#include <string>

namespace strovex {

struct VideoPlan
{
    const AVCodec* codec = nullptr;
    unsigned tag = 0;
    int width = 0, height = 0;
    Rational pixelAspect;
    AVRational frameRate{25, 1};
    int kbps = 0; // 0: constant high quality
    AVColorSpace space = AVCOL_SPC_BT709;
    AVColorPrimaries primaries = AVCOL_PRI_BT709;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_BT709;
};

struct AudioPlan
{
    const AVCodec* codec = nullptr;
    int sampleRate = 44100;
    int channels = 2;
    int kbps = 0;
};

// Moves size, frame rate and pixel aspect to what the codec allows.
void fitVideo(VideoPlan& plan);
// The pixel format the encoder gets: 8-bit 4:2:0 where it allows.
AVPixelFormat encoderPixelFormat(const AVCodec* codec, bool* fullRange);
// Moves rate and channels to what the codec and the container allow.
void fitAudio(AudioPlan& plan, const AVOutputFormat* container);

CodecContext openVideoEncoder(const VideoPlan& plan, bool globalHeader, std::string* error);
CodecContext openAudioEncoder(const AudioPlan& plan, bool globalHeader, std::string* error);

} // namespace strovex
