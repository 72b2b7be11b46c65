/*
 * Works out how long a raw audio, MPEG video or IVF file lasts, in microseconds, or gives -1 when
 * that cannot be told. Audio frames are followed from header to header through a block cache,
 * video is scanned for start codes, and IVF frames are walked by their stored sizes. Each count
 * stops after a fixed span and is then scaled up by file size, so the cost stays bounded but a
 * long file's result is an estimate. Reads use pread, so the descriptor's own position does not
 * move.
 */
#include "counted_frames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace strovex {

namespace {

constexpr int64_t kCountedSpan = int64_t(16) << 20;
// IVF frame headers are read one by one, a few bytes each, so more of them are walked.
constexpr int64_t kWalkedSpan = int64_t(32) << 20;
constexpr int kBlock = 1 << 16;
// A frame whose header cannot be read is looked for again this far on (damage, or a
// tag in the middle); past that the stream has ended.
constexpr int kResyncWindow = 4096;

struct Frame
{
    int bytes = 0;
    int samples = 0;
    int rate = 0;
};

// The MPEG audio frame whose header starts at `h`, or bytes 0.
Frame mpegFrame(const unsigned char* h)
{
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0)
        return {};
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((h[1] >> 1) & 3);
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return {};
    static constexpr int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    Frame f;
    // MPEG-2 halves the MPEG-1 rates and 2.5 quarters them: 44100 becomes 22050 or 11025.
    f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int kbps = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex];
    if (layer == 1) {
        f.samples = 384;
        f.bytes = (12000 * kbps / f.rate + padding) * 4;
    } else {
        f.samples = layer == 3 && !mpeg1 ? 576 : 1152;
        // Multiplied out before dividing, so that only the last fraction is lost: 1152 / 8 * 1000
        // * 128 / 44100 gives 417 bytes, or 418 with padding.
        f.bytes = f.samples / 8 * 1000 * kbps / f.rate + padding;
    }
    return f;
}

// The ADTS frame whose header starts at `h`, or bytes 0.
Frame adtsFrame(const unsigned char* h)
{
    // The mask passes over the MPEG version and checksum bits but wants both layer bits zero,
    // which tells ADTS from MPEG audio layers.
    if (h[0] != 0xff || (h[1] & 0xf6) != 0xf0)
        return {};
    static constexpr int kRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                       22050, 16000, 12000, 11025, 8000,  7350};
    const int rateIndex = (h[2] >> 2) & 0xf;
    if (rateIndex >= 13)
        return {};
    Frame f;
    f.rate = kRates[rateIndex];
    // The 13-bit size lies across three bytes and includes the header, so a value under 7 cannot
    // be a frame.
    f.bytes = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
    f.samples = 1024 * ((h[6] & 3) + 1);
    return f.bytes >= 7 ? f : Frame{};
}

// A frame that holds no sound but the stream's facts, which a decoder skips.
bool isInfoFrame(const unsigned char* frame, int size)
{
    const unsigned char* end = frame + size;
    for (const char* tag : {"Xing", "Info", "VBRI"})
        if (std::search(frame, end, tag, tag + 4) != end)
            return true;
    return false;
}

uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The file by blocks, so that a frame header costs no call of its own.
class Bytes
{
public:
    Bytes(int fd, int64_t size)
        : m_fd(fd)
        , m_size(size)
    {}
    // The `n` bytes at `at`, or null past the end.
    const unsigned char* at(int64_t at, int n)
    {
        if (at < 0 || at + n > m_size)
            return nullptr;
        // A refill starts at the wanted offset and invalidates pointers given out before, so a
        // caller must be done with one before asking for the next. A read shorter than the request
        // empties the cache and gives null, as past the end.
        if (at < m_start || at + n > m_start + static_cast<int64_t>(m_data.size())) {
            m_data.resize(static_cast<size_t>(std::min<int64_t>(kBlock, m_size - at)));
            const ssize_t got = ::pread(m_fd, m_data.data(), m_data.size(), at);
            if (got < n) {
                m_data.clear();
                return nullptr;
            }
            m_data.resize(static_cast<size_t>(got));
            m_start = at;
        }
        return m_data.data() + (at - m_start);
    }

private:
    int m_fd;
    int64_t m_size;
    int64_t m_start = 0;
    std::vector<unsigned char> m_data;
};

} // namespace

int64_t countedAudioLength(int fd, RawAudio kind)
{
    struct stat st
    {};
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0)
        return -1;
    Bytes bytes(fd, st.st_size);
    const int headerSize = kind == RawAudio::Mpeg ? 4 : 7;
    auto frameAt = [&](int64_t at) {
        const unsigned char* h = bytes.at(at, headerSize);
        return !h ? Frame{} : kind == RawAudio::Mpeg ? mpegFrame(h) : adtsFrame(h);
    };
    int64_t at = 0;
    // An ID3v2 tag's size has 7 bits in each byte and leaves out its 10-byte header and optional
    // footer: size bytes 0, 0, 2, 1 mean 257, so the search begins at 267.
    if (const unsigned char* tag = bytes.at(0, 10); tag && std::memcmp(tag, "ID3", 3) == 0)
        at = 10 +
             ((tag[6] & 0x7f) << 21 | (tag[7] & 0x7f) << 14 | (tag[8] & 0x7f) << 7 |
              (tag[9] & 0x7f)) +
             ((tag[5] & 0x10) ? 10 : 0);
    // The first frame is one whose successor follows where it says.
    const int64_t searchEnd = at + kResyncWindow;
    for (; at < searchEnd; ++at) {
        // One header can appear by chance in other data, so two in a row are asked for; a file
        // with a single frame therefore gives -1.
        const Frame f = frameAt(at);
        if (f.bytes > 0 && frameAt(at + f.bytes).bytes > 0)
            break;
    }
    if (at >= searchEnd)
        return -1;
    const int64_t first = at;
    double seconds = 0;
    bool checkedInfo = kind != RawAudio::Mpeg;
    while (at - first < kCountedSpan) {
        Frame f = frameAt(at);
        if (f.bytes == 0) {
            // Damage or a tag: the next frame within reach, else the end.
            const int64_t limit = at + kResyncWindow;
            while (++at < limit && (f = frameAt(at)).bytes == 0) {
            }
            if (f.bytes == 0)
                break;
        }
        if (!checkedInfo) {
            checkedInfo = true;
            // Only the first frame is looked at, and at most its first 256 bytes. An info frame's
            // time is left out, but its bytes still count as read.
            const unsigned char* whole = bytes.at(at, std::min(f.bytes, 256));
            if (whole && isInfoFrame(whole, std::min(f.bytes, 256))) {
                at += f.bytes;
                continue;
            }
        }
        seconds += double(f.samples) / f.rate;
        at += f.bytes;
    }
    if (seconds <= 0)
        return -1;
    // The search for a next frame can carry the offset past the end, so it is cut to the file
    // size. A 48 MiB stream whose first 16 MiB last 1000 s is taken as 3000 s.
    const int64_t counted = std::min<int64_t>(at, st.st_size) - first;
    if (at - first >= kCountedSpan && counted > 0)
        seconds *= double(st.st_size - first) / counted;
    return static_cast<int64_t>(seconds * 1e6 + 0.5);
}

int64_t countedMpegVideoLength(int fd)
{
    struct stat st
    {};
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0)
        return -1;
    const int64_t span = std::min<int64_t>(st.st_size, kCountedSpan);
    // Blocks overlap by the bytes that a start code and the fields read after it take.
    constexpr int kLookahead = 12;
    std::vector<unsigned char> block(kBlock + kLookahead);
    static constexpr double kRates[9] = {0,  24000.0 / 1001, 24, 25, 30000.0 / 1001, 30,
                                         50, 60000.0 / 1001, 60};
    double rate = 0;
    bool progressiveSequence = true; // MPEG-1 has no fields
    int64_t fields = 0;
    int picture = 0; // the fields of the picture read last, counted at the next or the end
    for (int64_t at = 0; at < span; at += kBlock) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), at);
        if (got <= 4)
            break;
        const int end = static_cast<int>(std::min<int64_t>(got, span - at + kLookahead));
        // A start code is taken only if it begins in this block's own 65536 bytes, so one lying in
        // the overlap is counted once, by the next block.
        for (int i = 0; i + 4 + 4 <= end && i < kBlock; ++i) {
            const unsigned char* p = block.data() + i;
            if (p[0] != 0 || p[1] != 0 || p[2] != 1)
                continue;
            const unsigned char* d = p + 4;
            if (p[3] == 0xb3 && rate == 0) {
                const int code = d[3] & 0xf;
                if (code >= 1 && code <= 8)
                    rate = kRates[code];
            } else if (p[3] == 0x00) {
                // An extension after the picture header may still change the field count from the
                // usual 2, so a picture is added only once the next one begins.
                fields += picture;
                picture = 2;
            } else if (p[3] == 0xb5 && (d[0] >> 4) == 1) {
                progressiveSequence = (d[1] >> 3) & 1;
            } else if (p[3] == 0xb5 && (d[0] >> 4) == 8 && picture) {
                const int structure = d[2] & 3;
                const bool topFirst = d[3] >> 7;
                const bool repeatFirst = (d[3] >> 1) & 1;
                // A lone field picture counts 1. In a progressive sequence a repeat shows the
                // whole frame two or three times, 4 or 6 fields; otherwise one field is repeated,
                // making 3.
                if (structure != 3)
                    picture = 1;
                else if (repeatFirst)
                    picture = progressiveSequence ? (topFirst ? 6 : 4) : 3;
            }
        }
    }
    fields += picture;
    if (rate == 0 || fields == 0)
        return -1;
    // Two fields make one frame time: pulldown pictures of 3, 2, 3 and 2 fields at 30000/1001 give
    // 10 fields, about 0.167 s.
    double seconds = fields / (2 * rate);
    if (span < st.st_size)
        seconds *= double(st.st_size) / span;
    return static_cast<int64_t>(seconds * 1e6 + 0.5);
}

int64_t unfinishedIvfLength(int fd)
{
    struct stat st
    {};
    unsigned char header[32];
    if (fd < 0 || fstat(fd, &st) != 0 || ::pread(fd, header, sizeof header, 0) != 32 ||
        std::memcmp(header, "DKIF", 4) != 0)
        return -1;
    const uint32_t count = le32(header + 24);
    const uint32_t rate = le32(header + 16), scale = le32(header + 20);
    // Only a header whose frame count is 0 or all ones is handled; a filled-in count gives -1.
    if ((count != 0 && count != 0xffffffffu) || rate == 0 || scale == 0)
        return -1;
    const int64_t first = std::max(32, header[6] | header[7] << 8);
    int64_t at = first;
    int64_t firstTime = 0, lastTime = 0, step = 0;
    int64_t frames = 0;
    unsigned char frame[12];
    while (at - first < kWalkedSpan && ::pread(fd, frame, sizeof frame, at) == 12) {
        const int64_t time =
            static_cast<int64_t>(le32(frame + 4)) | static_cast<int64_t>(le32(frame + 8)) << 32;
        // The smallest forward step between times stands in for the last frame's duration, which
        // the frame headers do not hold.
        if (frames == 0)
            firstTime = time;
        else if (time > lastTime && (step == 0 || time - lastTime < step))
            step = time - lastTime;
        lastTime = std::max(lastTime, time);
        ++frames;
        // Frame contents are not read, so a last frame cut short still counts. The 12 header bytes
        // keep the walk moving even when a frame is empty.
        at += 12 + static_cast<int64_t>(le32(frame));
    }
    if (frames == 0)
        return -1;
    // Times 0, 1 and 2 at rate 30 and scale 1 give (2 - 0 + 1) / 30 = 0.1 s. A single frame has no
    // step and counts as one tick.
    double seconds = double(lastTime - firstTime + std::max<int64_t>(step, 1)) * scale / rate;
    const int64_t walked = std::min<int64_t>(at, st.st_size) - first;
    if (at - first >= kWalkedSpan && walked > 0)
        seconds *= double(st.st_size - first) / walked;
    return static_cast<int64_t>(seconds * 1e6 + 0.5);
}

} // namespace strovex
