#include "thumbnail.h"

#include "decoder.h"
#include "picture_chain.h"

#include <algorithm>
#include <cstring>

namespace strovex {

namespace {

// Decoding on from the first frame towards the position stops after this much media.
constexpr int64_t kDecodeOnLimit = 2 * AV_TIME_BASE;

void put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

int64_t frameTime(const MediaSource& source, const AVStream* stream, const AVFrame* frame)
{
    const int64_t ts = frame->best_effort_timestamp;
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                : toMicroseconds(ts, stream->time_base) - source.startTime();
}

// The first picture from where the source stands. A key packet is decoded alone: the
// decoder is drained right after it, so no frame behind it is decoded for its sake.
Frame firstPicture(MediaSource& source, int index, int64_t* time)
{
    AVStream* stream = source.stream(index);
    CodecContext decoder = openDecoder(stream, 1);
    if (!decoder)
        return nullptr;
    Packet packet = makePacket();
    Frame frame = makeFrame();
    int others = 0;
    for (bool ended = false; !ended;) {
        bool drain = false;
        if (source.read(packet.get()) < 0) {
            ended = drain = true;
        } else if (packet->stream_index != index) {
            av_packet_unref(packet.get());
            if (++others > 20000)
                return nullptr; // a stream that never gives a picture
            continue;
        } else {
            drain = packet->flags & AV_PKT_FLAG_KEY;
            avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
        }
        if (drain)
            avcodec_send_packet(decoder.get(), nullptr);
        if (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            *time = frameTime(source, stream, frame.get());
            return frame;
        }
        if (drain)
            avcodec_flush_buffers(decoder.get()); // a key packet that gave nothing
    }
    return nullptr;
}

// The last picture at or before `target`, decoding from the start on the cores. Only
// that picture is shown, so frames that no other frame refers to are not decoded.
Frame pictureBefore(MediaSource& source, int index, int64_t target)
{
    AVStream* stream = source.stream(index);
    CodecContext decoder = openDecoder(stream, 0);
    if (!decoder)
        return nullptr;
    source.seek(0);
    decoder->skip_frame = AVDISCARD_NONREF;
    Packet packet = makePacket();
    Frame frame = makeFrame();
    Frame chosen;
    int others = 0;
    for (bool ended = false; !ended;) {
        if (source.read(packet.get()) < 0) {
            avcodec_send_packet(decoder.get(), nullptr);
            ended = true;
        } else if (packet->stream_index != index) {
            av_packet_unref(packet.get());
            if (++others > 20000)
                break;
            continue;
        } else {
            avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
        }
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const int64_t t = frameTime(source, stream, frame.get());
            if (chosen && t != AV_NOPTS_VALUE && t > target)
                return chosen;
            chosen = refFrame(frame.get());
            av_frame_unref(frame.get());
        }
    }
    return chosen;
}

// The frame to show for `position`: the key frame at or before it. When that is the
// file's first frame, which often is no picture of the file, decoding goes on towards
// the position for a while.
Frame decodeAt(MediaSource& source, int index, int64_t position)
{
    source.seek(position > 0 && source.canSeek() ? position : 0);
    int64_t t = AV_NOPTS_VALUE;
    Frame key = firstPicture(source, index, &t);
    const bool atFirstFrame = t == AV_NOPTS_VALUE || t <= 0;
    if (!key || !atFirstFrame || position <= 0 || t >= position)
        return key;
    const int64_t target = std::min(position, std::max<int64_t>(t, 0) + kDecodeOnLimit);
    Frame later = pictureBefore(source, index, target);
    return later ? std::move(later) : std::move(key);
}

} // namespace

void writeBitmapHeader(uint8_t* h, int width, int height)
{
    std::memset(h, 0, 54);
    const uint32_t pixels = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, 54 + pixels);
    put32(h + 10, 54);
    put32(h + 14, 40);
    put32(h + 18, static_cast<uint32_t>(width));
    put32(h + 22, static_cast<uint32_t>(-height)); // negative: rows from the top
    put16(h + 26, 1);
    put16(h + 28, 32);
    put32(h + 34, pixels);
}

bool takeThumbnail(MediaSource& source, int64_t position, int width, int height,
                   std::vector<uint8_t>& bitmap)
{
    const int index = source.videoStream();
    if (index < 0)
        return false;
    const SourceVideo video = describeVideo(source.stream(index));
    if (width <= 0 || height <= 0) {
        width = video.frameWidth();
        height = video.frameHeight();
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;
    Frame frame = decodeAt(source, index, position);
    if (!frame)
        return false;
    PictureTarget target;
    target.width = width;
    target.height = height;
    target.format = AV_PIX_FMT_BGRA;
    target.fullRange = true;
    target.deinterlace = false;
    PictureChain chain(video, target);
    if (!chain.push(frame.get()) || !chain.push(nullptr))
        return false;
    Frame picture = chain.pull();
    if (!picture || picture->width != width || picture->height != height)
        return false;
    bitmap.resize(54 + static_cast<size_t>(width) * height * 4);
    writeBitmapHeader(bitmap.data(), width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.data() + 54 + static_cast<size_t>(y) * width * 4,
                    picture->data[0] + static_cast<ptrdiff_t>(y) * picture->linesize[0],
                    static_cast<size_t>(width) * 4);
    return true;
}

} // namespace strovex
