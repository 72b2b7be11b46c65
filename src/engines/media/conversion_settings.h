// What a settings handle holds: the output's codecs and rates, the picture edits, the
// stream choice, subtitles and watermarks. Converter, merger and player read the same.
#pragma once

#include <cstdint>
#include <string>

namespace strovex {

struct TextStyle
{
    std::string font; // empty: the default sans-serif face
    int alpha = 255;
    int scaleX = 100;
    int scaleY = 100;
    int size = 18; // pixels of a 360-line frame
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    uint32_t color = 0xFFFFFFFF;
    uint32_t shadowColor = 0x80000000;
    uint32_t outlineColor = 0xFF000000;
    double shadowOffset = 0.5;
    double outlineSize = 1.0;
};

struct PictureEdits
{
    double cropX = 0, cropY = 0, cropW = 1, cropH = 1; // fractions of the source frame
    int rotate = 0;                                    // clockwise degrees
    bool mirror = false;
    int aspectX = 0, aspectY = 0; // 0, 0 keeps the picture's own display aspect
    bool pad = true;
    uint32_t padColor = 0xFF000000;

    bool isIdentity() const
    {
        return cropX <= 0 && cropY <= 0 && cropW >= 1 && cropH >= 1 && rotate % 360 == 0 &&
               !mirror && aspectX == 0 && aspectY == 0;
    }
};

struct SubtitleChoice
{
    int track = -1; // embedded track, -1 none
    bool closedCaptions = false;
    std::string file; // external file, empty none
    TextStyle style;
    int64_t delay = 0; // microseconds

    bool any() const { return track >= 0 || closedCaptions || !file.empty(); }
};

struct Watermarks
{
    std::string text;
    TextStyle textStyle = [] {
        TextStyle s;
        s.size = 36;
        return s;
    }();
    double textX = 0, textY = 0; // top-left corner, fractions of the output frame
    bool textTopmost = true;
    std::string imagePath;
    int imageAlpha = 255;
    int imageScaleX = 100, imageScaleY = 100;
    double imageX = 0, imageY = 0;

    bool any() const { return !text.empty() || !imagePath.empty(); }
};

constexpr int kCodecUnset = -2; // never set: the container's usual codec
constexpr int kCodecNone = -1;  // no such stream in the output

struct ConversionSettings
{
    int videoCodec = kCodecUnset; // unset: the container's usual codec
    int audioCodec = kCodecUnset;
    int width = 0, height = 0; // 0 keeps the source
    // Display aspect of the whole output frame (4:3, 16:9); its pixels take the shape
    // that gives it. 0, 0: square pixels, or the source's at its own size.
    int frameAspectX = 0, frameAspectY = 0;
    int videoKbps = 0; // 0: constant high quality
    bool constantFrameRate = false;
    int frameRateNum = 0, frameRateDen = 1; // 0 keeps the source
    int channels = 0, sampleRate = 0, audioKbps = 0;
    int volume = 100;
    int program = 0;
    int audioTrack = 0;
    PictureEdits picture;
    SubtitleChoice subtitles;
    Watermarks watermarks;
};

} // namespace strovex
