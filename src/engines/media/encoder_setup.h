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
    // The whole frame's display aspect when one was asked (0/0: none), and the
    // picture's own, which chooses the standard aspect of a DVD or DV frame.
    Rational frameAspect{0, 0};
    double pictureAspect = 0;
    bool dvd = false; // bound for a DVD: its players' limits on rate and buffer
    // Bound for a container that keeps no times of its own (AVI): pictures are shown in
    // the order they are stored, so none may be reordered.
    bool storedOrder = false;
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
    bool sampleRateFromSource = true; // false: the caller asked for this rate
    int channels = 2;
    int kbps = 0;
    bool kbpsFromSource = false; // the source's rate, kept where none was asked
};

// Moves size, frame rate and pixel aspect to what the codec allows, and gives the
// pixels the shape that the frame aspect asks.
void fitVideo(VideoPlan& plan);
// The pixel shape that gives a width x height frame the display aspect `frameAspect`.
Rational pixelAspectFor(Rational frameAspect, int width, int height);
// The pixel format the encoder gets: 8-bit 4:2:0 where it allows.
AVPixelFormat encoderPixelFormat(const AVCodec* codec, bool* fullRange);
// Moves rate and channels to what the codec and the container allow; a rate asked
// outright moves only for the encoders whose few rates are well known.
void fitAudio(AudioPlan& plan, const AVOutputFormat* container);

CodecContext openVideoEncoder(const VideoPlan& plan, bool globalHeader, std::string* error);
CodecContext openAudioEncoder(const AudioPlan& plan, bool globalHeader, std::string* error);

} // namespace strovex
