#include "measured_length.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace strovex {

namespace {

constexpr int kBufferSize = 1 << 16;
// Back from the end, as far as it takes to hold the start of the last cluster: a
// recorder's clusters hold a few seconds, a few megabytes of 1080p at most.
constexpr int64_t kWindows[] = {1 << 20, 4 << 20, 16 << 20};
// Two packets of a stream further apart than this do not follow on from each other.
constexpr int64_t kRunLeap = 2 * int64_t(AV_TIME_BASE);

struct Run
{
    int64_t last = AV_NOPTS_VALUE; // time of the stream's last packet, microseconds
    int64_t end = AV_NOPTS_VALUE;  // where its run of packets ends
};

// A reader of its own over the file: it reads by position, so the file offset that
// the source's reader moves stays where that one left it.
struct Reader
{
    int fd;
    int64_t size;
    int64_t position = 0;
};

int readAt(void* opaque, uint8_t* buffer, int size)
{
    auto* r = static_cast<Reader*>(opaque);
    for (;;) {
        const ssize_t n = ::pread(r->fd, buffer, static_cast<size_t>(size), r->position);
        if (n > 0) {
            r->position += n;
            return static_cast<int>(n);
        }
        if (n == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* r = static_cast<Reader*>(opaque);
    if (whence & AVSEEK_SIZE)
        return r->size;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += r->position;
        break;
    case SEEK_END:
        offset += r->size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    r->position = offset;
    return offset;
}

int refuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

} // namespace

bool canMeasureFromEnd(const AVInputFormat* format)
{
    // Only containers whose packets carry their times. Those that count time from the
    // bytes (WAV, AU, MP3, ADTS) answer a seek by bytes with times counted from where
    // it landed, and AVI counts its frames from the start or its index.
    static constexpr std::string_view kTimed[] = {"matroska,webm", "asf",    "ogg",  "flv",
                                                  "nut",           "mpegts", "mpeg", "flac"};
    return format && std::find(std::begin(kTimed), std::end(kTimed),
                               std::string_view(format->name)) != std::end(kTimed);
}

int64_t measuredEnd(int fd, const AVInputFormat* format)
{
    struct stat st
    {};
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0)
        return AV_NOPTS_VALUE;
    Reader reader{fd, st.st_size};
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    IoContext io(avio_alloc_context(buffer, kBufferSize, 0, &reader, readAt, nullptr, seekTo));
    if (!io) {
        av_free(buffer);
        return AV_NOPTS_VALUE;
    }
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx)
        return AV_NOPTS_VALUE;
    ctx->pb = io.get();
    ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    ctx->io_open = refuseOtherFiles;
    ctx->protocol_whitelist = av_strdup("none");
    if (avformat_open_input(&ctx, nullptr, format, nullptr) < 0)
        return AV_NOPTS_VALUE; // ctx is freed
    InputContext input(ctx);
    // Containers of packets of one size (ASF) are read from the start of a packet: one
    // found by searching from the middle of another may be no packet at all.
    const int64_t dataStart = avio_tell(ctx->pb);
    const int64_t packetSize = ctx->packet_size;
    Packet packet(av_packet_alloc());
    if (!packet)
        return AV_NOPTS_VALUE;
    for (const int64_t window : kWindows) {
        int64_t from = std::max<int64_t>(dataStart, st.st_size - window);
        if (packetSize > 0)
            from = dataStart + (from - dataStart) / packetSize * packetSize;
        if (av_seek_frame(ctx, -1, from, AVSEEK_FLAG_BYTE) < 0)
            return AV_NOPTS_VALUE;
        // Each stream ends where its last run of packets that follow on from each other
        // ends: a time garbled among the last packets (or the first, in a short file)
        // leaps away from its neighbours and says nothing of the end.
        std::map<int, Run> runs;
        while (av_read_frame(ctx, packet.get()) >= 0) {
            const AVStream* s = ctx->streams[packet->stream_index];
            const int64_t t = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (t != AV_NOPTS_VALUE) {
                const int64_t at = av_rescale_q(t, s->time_base, AV_TIME_BASE_Q);
                const int64_t e = at + av_rescale_q(std::max<int64_t>(0, packet->duration),
                                                    s->time_base, AV_TIME_BASE_Q);
                Run& run = runs[packet->stream_index];
                const bool leaps =
                    run.last == AV_NOPTS_VALUE || std::llabs(at - run.last) > kRunLeap;
                run.end = leaps ? e : std::max(run.end, e);
                run.last = at;
            }
            av_packet_unref(packet.get());
        }
        int64_t end = AV_NOPTS_VALUE;
        for (const auto& [index, run] : runs)
            end = std::max(end, run.end);
        if (end != AV_NOPTS_VALUE || from == dataStart)
            return end;
    }
    return AV_NOPTS_VALUE;
}

} // namespace strovex
