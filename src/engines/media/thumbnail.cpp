#include "thumbnail.h"

#include "decoder.h"
#include "picture_chain.h"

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

// The frame to show for `position`: the key frame at or before it, decoding on for a
// while when that is the file's first frame (which often is no picture of the file).
Frame decodeAt(MediaSource& source, int index, int64_t position)
{
    AVStream* stream = source.stream(index);
    CodecContext decoder = openDecoder(stream, 1);
    if (!decoder)
        return nullptr;
    if (position > 0 && source.canSeek())
        source.seek(position);
    else
        source.seek(0);
    Packet packet = makePacket();
    Frame frame = makeFrame();
    Frame chosen;
    int64_t firstTime = AV_NOPTS_VALUE;
    bool ended = false;
    int packets = 0;
    while (!ended) {
        int r = source.read(packet.get());
        if (r < 0) {
            avcodec_send_packet(decoder.get(), nullptr);
            ended = true;
        } else {
            ++packets;
            const bool ours = packet->stream_index == index;
            if (ours)
                avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
            if (!ours) {
                if (packets > 20000)
                    break; // a stream that never gives a picture
                continue;
            }
        }
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const int64_t ts = frame->best_effort_timestamp;
            const int64_t t = ts == AV_NOPTS_VALUE
                                  ? AV_NOPTS_VALUE
                                  : toMicroseconds(ts, stream->time_base) - source.startTime();
            if (!chosen) {
                chosen = refFrame(frame.get());
                firstTime = t;
                const bool atFirstFrame = t == AV_NOPTS_VALUE || t <= 0;
                if (!atFirstFrame || position <= 0 || t >= position)
                    return chosen;
            } else if (t != AV_NOPTS_VALUE) {
                if (t > position || t - firstTime > kDecodeOnLimit)
                    return chosen;
                chosen = refFrame(frame.get());
            }
            av_frame_unref(frame.get());
        }
    }
    return chosen;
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
