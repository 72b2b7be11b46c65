// The picture steps, in their one order: deinterlace, tone-map HDR, the rotation tag
// (giving the source frame), then crop, turn, mirror, aspect and placement in the
// output frame. Frames keep their timestamps; a change of size or layout in mid-stream
// rebuilds the steps for the same output.
#pragma once

#include "av_handles.h"
#include "picture_geometry.h"

#include <string>

namespace strovex {

// What the picture chain needs to know of a video stream.
struct SourceVideo
{
    int codedWidth = 0, codedHeight = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    Rational pixelAspect;
    AVRational timeBase{1, AV_TIME_BASE};
    int tagTurn = 0; // clockwise degrees asked by the file's rotation tag
    bool interlaced = false;
    bool hdr = false;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace space = AVCOL_SPC_UNSPECIFIED;
    AVRational frameRate{0, 1};

    // The source frame: the decoded frame with its rotation tag applied.
    int frameWidth() const { return tagTurn % 180 ? codedHeight : codedWidth; }
    int frameHeight() const { return tagTurn % 180 ? codedWidth : codedHeight; }
    Rational framePixelAspect() const
    {
        return tagTurn % 180 ? Rational{pixelAspect.den, pixelAspect.num} : pixelAspect;
    }
};

SourceVideo describeVideo(const AVStream* stream);

struct PictureTarget
{
    int width = 0, height = 0; // 0: the source frame's size
    AVPixelFormat format = AV_PIX_FMT_YUV420P;
    bool fullRange = false;
    bool deinterlace = true;
    Rational pixelAspect{0, 0}; // 0: what the output size implies
    int threads = 1;            // of the steps; 0: one a core
    // The frame asked, when the encoder's frame is larger: the picture is laid out in
    // it, and padded out to the encoder's. 0: the encoder's own.
    int askedWidth = 0, askedHeight = 0;
    PictureEdits edits;
};

class PictureChain
{
public:
    PictureChain(const SourceVideo& source, const PictureTarget& target);

    // Feeds one decoded frame; null flushes. False on a failure of the steps.
    bool push(const AVFrame* frame);
    // The next finished frame, or null.
    Frame pull();

    const PictureGeometry& geometry() const { return m_geometry; }
    int outputWidth() const { return m_geometry.outputWidth; }
    int outputHeight() const { return m_geometry.outputHeight; }
    Rational outputPixelAspect() const { return m_geometry.outputPixelAspect; }
    AVColorSpace outputSpace() const { return m_space; }
    AVColorPrimaries outputPrimaries() const { return m_primaries; }
    AVColorTransferCharacteristic outputTransfer() const { return m_transfer; }

private:
    // Where the picture goes in a `width` x `height` output frame.
    PictureGeometry layout(const SourceVideo& source, int width, int height,
                           Rational pixelAspect) const;
    bool build(int width, int height, AVPixelFormat format, Rational pixelAspect);
    std::string describe(int width, int height) const;
    // The step that thins a picture far larger than its place in the output, or none.
    static std::string thinningStep(const PictureGeometry& g);

    SourceVideo m_source;
    PictureTarget m_target;
    PictureGeometry m_geometry;
    AVColorSpace m_space = AVCOL_SPC_BT709;
    AVColorPrimaries m_primaries = AVCOL_PRI_BT709;
    AVColorTransferCharacteristic m_transfer = AVCOL_TRC_BT709;
    FilterGraph m_graph;
    AVFilterContext* m_in = nullptr;
    AVFilterContext* m_out = nullptr;
    int m_inWidth = 0, m_inHeight = 0;
    AVPixelFormat m_inFormat = AV_PIX_FMT_NONE;
    bool m_flushed = false;
};

} // namespace strovex
