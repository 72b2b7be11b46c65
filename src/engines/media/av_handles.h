// Owning handles for the FFmpeg objects the engine uses, so that every path out of a
// function frees what it made.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace strovex {

// For contexts opened for reading: avformat_close_input also closes the file that it opened. The
// function wants the address of a pointer so that it can null it; here that is the deleter's own
// copy.
struct InputContextDeleter
{
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecContextDeleter
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FilterGraphDeleter
{
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
struct ScaleContextDeleter
{
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct IoContextDeleter
{
    void operator()(AVIOContext* io) const
    {
        // avio_context_free does not free the buffer, so it goes first, while the context can
        // still be read. The pointer is taken from the context because FFmpeg may have replaced
        // the buffer it was given.
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

using InputContext = std::unique_ptr<AVFormatContext, InputContextDeleter>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;
using FilterGraph = std::unique_ptr<AVFilterGraph, FilterGraphDeleter>;
using ScaleContext = std::unique_ptr<SwsContext, ScaleContextDeleter>;
using IoContext = std::unique_ptr<AVIOContext, IoContextDeleter>;

// The handle is null when memory runs out, so callers must test it.
inline Frame makeFrame()
{
    return Frame(av_frame_alloc());
}
inline Packet makePacket()
{
    return Packet(av_packet_alloc());
}

// A new reference to `frame`, or null.
inline Frame refFrame(const AVFrame* frame)
{
    Frame f = makeFrame();
    // A reference shares the picture or sample buffers where they are counted. On failure the
    // empty frame is dropped, so callers have just null to check.
    if (f && av_frame_ref(f.get(), frame) < 0)
        f.reset();
    return f;
}

} // namespace strovex
