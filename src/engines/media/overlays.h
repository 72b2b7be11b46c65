// What is drawn onto the placed picture: subtitles first, then the two watermarks in
// their layer order. Positions are fractions of the output frame; text sizes count
// pixels of a 360-line frame, so everything looks the same at every output size.
#pragma once

#include "av_handles.h"
#include "conversion_settings.h"
#include "picture_geometry.h"

#include <memory>

namespace strovex {

class MediaSource;

class Overlays
{
public:
    // Null when there is nothing to draw. `source` gives embedded subtitle tracks;
    // `pieceStart` is where the cut lies in the source, for external subtitle times.
    static std::unique_ptr<Overlays> create(const ConversionSettings& settings, MediaSource* source,
                                            const PictureGeometry& geometry, int sourceWidth,
                                            int sourceHeight, int64_t pieceStart);
    virtual ~Overlays() = default;
    // The stream whose packets feed the subtitles, -1 for none or not yet met.
    virtual int subtitleStream() const = 0;
    // A packet of that stream, its time counted from the cut in microseconds.
    virtual void addSubtitlePacket(const AVPacket* packet, int64_t time) = 0;
    // The same for a stream met only in mid-stream, as a DVD's subtitles are.
    virtual void addSubtitlePacket(const AVStream* stream, const AVPacket* packet,
                                   int64_t time) = 0;
    // Closed captions carried in a video frame's side data.
    virtual void addCaptions(const AVFrame* frame, int64_t time) = 0;
    // Draws onto an output frame shown at `time` (microseconds from the cut).
    virtual void draw(AVFrame* frame, int64_t time) = 0;
    // Size of the drawn watermark boxes as fractions of the frame.
    virtual double textWidth() const = 0;
    virtual double textHeight() const = 0;
    virtual double imageWidth() const = 0;
    virtual double imageHeight() const = 0;
};

} // namespace strovex
