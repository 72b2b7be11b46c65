#include "thumbnail.h"

#include "decoder.h"
#include "picture_chain.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace strovex {

namespace {

// Decoding on from the first frame towards the position stops after this much media.
constexpr int64_t kDecodeOnLimit = 2 * AV_TIME_BASE;
// A key frame this close before the position shows what is there, the file's first too.
constexpr int64_t kCloseEnough = AV_TIME_BASE;
// How much earlier a search starts again when it lands past the position; it doubles.
constexpr int64_t kSeekBack = AV_TIME_BASE;
// Times this close count as the same: a key frame's time told by the container may
// differ from its decoded one by rounding.
constexpr int64_t kSameTime = 1000;
// The spread of light, in 8-bit steps, below which a picture shows nothing.
constexpr double kBlankSpread = 6;
// Video packets read for a picture before the input is given up as showing none.
constexpr int kPacketLimit = 1500;
// Packets of other streams read in a row before the picture's stream is given up.
constexpr int kOtherPacketLimit = 20000;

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

int64_t timeOf(const MediaSource& source, const AVStream* stream, int64_t ts)
{
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                : toMicroseconds(ts, stream->time_base) - source.startTime();
}

// While a still is taken the demuxer hands over the picture's stream alone, and reads
// past the others where the container lets it.
class PictureStreamOnly
{
public:
    PictureStreamOnly(MediaSource& source, int index)
        : m_format(source.format())
    {
        for (unsigned i = 0; i < m_format->nb_streams; ++i) {
            m_saved.push_back(m_format->streams[i]->discard);
            if (static_cast<int>(i) != index)
                m_format->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    ~PictureStreamOnly()
    {
        for (unsigned i = 0; i < m_format->nb_streams && i < m_saved.size(); ++i)
            m_format->streams[i]->discard = m_saved[i];
    }
    PictureStreamOnly(const PictureStreamOnly&) = delete;
    PictureStreamOnly& operator=(const PictureStreamOnly&) = delete;

private:
    AVFormatContext* m_format;
    std::vector<AVDiscard> m_saved;
};

// True for a picture that shows nothing: black, one colour, the start of a fade. Its
// light is sampled on a grid; pictures of other layouts are taken as they are.
bool isBlank(const AVFrame* frame)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    if (!d || (d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL)) ||
        d->nb_components < 1 || d->comp[0].plane != 0 || frame->width <= 0 || frame->height <= 0)
        return false;
    const AVComponentDescriptor& luma = d->comp[0];
    const int wide = luma.depth > 8 ? 2 : 1;
    const double scale = 1.0 / (1 << (luma.depth - 8));
    constexpr int kGrid = 48;
    double sum = 0, squares = 0;
    for (int j = 0; j < kGrid; ++j) {
        const uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(frame->linesize[0]) *
                                                  ((2 * j + 1) * frame->height / (2 * kGrid));
        for (int i = 0; i < kGrid; ++i) {
            const uint8_t* p =
                row + luma.offset +
                static_cast<ptrdiff_t>(luma.step) * ((2 * i + 1) * frame->width / (2 * kGrid));
            const int raw = wide == 2 ? (p[0] | p[1] << 8) : p[0];
            const double v = (raw >> luma.shift) * scale;
            sum += v;
            squares += v * v;
        }
    }
    const double n = kGrid * kGrid, mean = sum / n;
    return squares / n - mean * mean < kBlankSpread * kBlankSpread;
}

// The picture for `position` from where the source stands, which is the key frame at
// or before it or the input's start. The first key packet's time decides: a key frame
// that is not the file's first, or lies close enough, is decoded alone, the decoder
// drained right after it so that no frame behind it is decoded for its sake. The
// file's first frame further away is a thumbnail too unless it shows nothing; then
// decoding goes on, skipping the frames that no other refers to, to the last picture
// at or before the position, two seconds of media at most.
//
// After a seek (`late` given) the packets before the first key frame refer to pictures
// that the decoder never had and are passed over, and a first key frame after the
// position ends the search with `*late` set, before anything is decoded. From the
// input's start every packet counts, so that a stream without marked key frames gives
// its first picture.
Frame decodeFromHere(MediaSource& source, int index, int64_t position, int threads, bool* late)
{
    AVStream* stream = source.stream(index);
    CodecContext decoder = openDecoder(stream, threads);
    if (!decoder)
        return nullptr;
    Packet packet = makePacket();
    Frame frame = makeFrame();
    Frame chosen;
    bool decided = false;
    int64_t target = AV_NOPTS_VALUE; // set: decoding may go on to this time
    int packets = 0, others = 0;
    for (bool ended = false; !ended;) {
        bool drain = false;
        if (source.read(packet.get()) < 0) {
            ended = drain = true;
        } else if (packet->stream_index != index) {
            av_packet_unref(packet.get());
            if (++others > kOtherPacketLimit)
                return nullptr; // a stream that never gives a picture
            continue;
        } else {
            others = 0;
            if (++packets > kPacketLimit && !chosen)
                return nullptr;
            const bool key = packet->flags & AV_PKT_FLAG_KEY;
            if (!decided && key) {
                const int64_t t = timeOf(source, stream,
                                         packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts);
                if (late && t != AV_NOPTS_VALUE && t > position + kSameTime) {
                    *late = true;
                    return nullptr;
                }
                decided = true;
                if (t != AV_NOPTS_VALUE && t <= kSameTime &&
                    position - std::max<int64_t>(t, 0) > kCloseEnough)
                    target = std::min(position, std::max<int64_t>(t, 0) + kDecodeOnLimit);
                drain = target == AV_NOPTS_VALUE;
            }
            if (decided || !late)
                avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
        }
        if (drain)
            avcodec_send_packet(decoder.get(), nullptr);
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            if (target == AV_NOPTS_VALUE || (!chosen && !isBlank(frame.get())))
                return refFrame(frame.get());
            const int64_t t = timeOf(source, stream, frame->best_effort_timestamp);
            if (chosen && t != AV_NOPTS_VALUE && t > target)
                return chosen;
            chosen = refFrame(frame.get());
            av_frame_unref(frame.get());
            // Past the key picture only the frames that others refer to lead on.
            decoder->skip_frame = AVDISCARD_NONREF;
        }
        if (drain && !ended)
            avcodec_flush_buffers(decoder.get()); // a key packet that gave nothing
    }
    return chosen;
}

Frame decodeAt(MediaSource& source, int index, const StillRequest& request)
{
    const PictureStreamOnly only(source, index);
    const int64_t position =
        source.canSeek() || request.asOpened ? std::max<int64_t>(request.position, 0) : 0;
    if (request.asOpened)
        return decodeFromHere(source, index, std::max<int64_t>(request.position, 0),
                              request.threads, nullptr);
    // Some demuxers land past the key frame at or before a time (a transport stream's
    // finds it by halving the file, by decoding times), and a file cut short ends
    // before the position: a search that meets its first key frame after the position,
    // or no picture at all, starts again further back, which finds the picture nearest
    // the position that can be had. One that lands late from the start fails, and the
    // input is read as opened.
    for (int64_t back = 0;; back = back > 0 ? 2 * back : kSeekBack) {
        const int64_t at = std::max<int64_t>(0, position - back);
        if (!source.seek(at))
            return nullptr;
        bool late = false;
        Frame frame = decodeFromHere(source, index, std::max<int64_t>(request.position, 0),
                                     request.threads, &late);
        if (at == 0 || (frame && !late))
            return frame;
    }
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

bool takeThumbnail(MediaSource& source, const StillRequest& request, std::vector<uint8_t>& bitmap)
{
    int width = request.width, height = request.height;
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
    Frame frame = decodeAt(source, index, request);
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
