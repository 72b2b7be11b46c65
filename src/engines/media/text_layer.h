// Text drawn by libass onto frames: the lines of a subtitle track, or one watermark
// text. Sizes are counted on a 360-line frame and scaled to the output.
#pragma once

#include "conversion_settings.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <memory>
#include <string>

namespace strovex {

class TextLayer
{
public:
    TextLayer(int frameWidth, int frameHeight);
    ~TextLayer();
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;
    bool valid() const;

    // A watermark: `text` at the top-left corner (x, y), fractions of the frame.
    bool setWatermark(const std::string& text, const TextStyle& style, double x, double y);
    // A subtitle track: the ASS header that a subtitle decoder gives, then its lines.
    bool setTrackHeader(const std::string& header, const TextStyle& style);
    void addLine(const char* line, int64_t start, int64_t duration); // microseconds
    // Lines shown at `time` end there.
    void endLinesAt(int64_t time);
    // Draws what shows at `time` (microseconds); returns the box drawn, in pixels.
    void draw(AVFrame* frame, int64_t time, int* boxX = nullptr, int* boxY = nullptr,
              int* boxWidth = nullptr, int* boxHeight = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Text as libass shows it literally: line breaks become ASS breaks and override
// braces and backslash sequences lose their meaning.
std::string literalAssText(const std::string& text);

} // namespace strovex
