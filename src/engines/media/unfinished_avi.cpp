#include "unfinished_avi.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace strovex {

namespace {

// As far into the media as chunk headers are counted; past it the count is
// extrapolated by the bytes, which is exact for the short recordings that pipes make.
constexpr int64_t kCountedSpan = int64_t(32) << 20;
constexpr uint32_t kUnknownSize = 0xffffffffu;

struct StreamCount
{
    bool video = false;
    uint32_t scale = 0, rate = 0, sampleSize = 0;
    int64_t chunks = 0, bytes = 0;
};

uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readAt(int fd, int64_t at, unsigned char* into, size_t n)
{
    return ::pread(fd, into, n, at) == static_cast<ssize_t>(n);
}

bool isId(const unsigned char* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

// The stream headers of the list `hdrl` that spans [from, to).
std::vector<StreamCount> streamsOf(int fd, int64_t from, int64_t to)
{
    std::vector<StreamCount> streams;
    unsigned char h[12];
    for (int64_t at = from; at + 8 <= to && readAt(fd, at, h, 12);) {
        const uint32_t size = le32(h + 4);
        if (isId(h, "LIST") && isId(h + 8, "strl")) {
            at += 12; // the stream's own chunks follow, strh first
            continue;
        }
        if (isId(h, "strh") && size >= 48) {
            unsigned char s[48];
            if (!readAt(fd, at + 8, s, sizeof s))
                break;
            StreamCount c;
            c.video = isId(s, "vids");
            c.scale = le32(s + 20);
            c.rate = le32(s + 24);
            c.sampleSize = le32(s + 44);
            streams.push_back(c);
        }
        at += 8 + int64_t(size) + (size & 1);
    }
    return streams;
}

// The stream that a chunk of media belongs to ("01wb" is stream 1), or -1.
int streamOfChunk(const unsigned char* id)
{
    if (!std::isdigit(id[0]) || !std::isdigit(id[1]) || !std::isalpha(id[2]) ||
        !std::isalpha(id[3]))
        return -1;
    return (id[0] - '0') * 10 + (id[1] - '0');
}

} // namespace

int64_t unfinishedAviLength(int fd)
{
    struct stat st
    {};
    unsigned char h[12];
    if (fd < 0 || fstat(fd, &st) != 0 || !readAt(fd, 0, h, 12) || !isId(h, "RIFF") ||
        !isId(h + 8, "AVI "))
        return -1;
    const uint32_t riffSize = le32(h + 4);
    if (riffSize != 0 && riffSize != kUnknownSize)
        return -1;
    const int64_t fileSize = st.st_size;
    std::vector<StreamCount> streams;
    int64_t at = 12;
    int64_t moviStart = -1;
    // The lists in front of the media, whose sizes the writer knew.
    while (moviStart < 0 && at + 12 <= fileSize && readAt(fd, at, h, 12)) {
        const uint32_t size = le32(h + 4);
        if (isId(h, "LIST") && isId(h + 8, "hdrl"))
            streams = streamsOf(fd, at + 12, std::min<int64_t>(fileSize, at + 8 + int64_t(size)));
        else if (isId(h, "LIST") && isId(h + 8, "movi"))
            moviStart = at + 12;
        if (moviStart < 0)
            at += 8 + int64_t(size) + (size & 1);
    }
    if (moviStart < 0 || streams.empty())
        return -1;
    // The media: a chunk of a stream, "rec " lists that group them, the index chunks of
    // long files and further RIFF parts ("AVIX") with their own movi lists.
    at = moviStart;
    while (at + 8 <= fileSize && at - moviStart < kCountedSpan && readAt(fd, at, h, 8)) {
        const uint32_t size = le32(h + 4);
        if (isId(h, "LIST") || isId(h, "RIFF")) {
            at += 12;
            continue;
        }
        if (isId(h, "idx1"))
            break;
        const int stream = streamOfChunk(h);
        if (stream >= 0 && stream < static_cast<int>(streams.size())) {
            ++streams[stream].chunks;
            streams[stream].bytes += std::min<int64_t>(size, fileSize - at - 8);
        } else if (!std::isalnum(h[0]) || !std::isalnum(h[1])) {
            break; // no chunk: the file is damaged from here
        }
        at += 8 + int64_t(size) + (size & 1);
    }
    const double counted = static_cast<double>(std::min(at, fileSize) - moviStart);
    const double share =
        at - moviStart >= kCountedSpan && counted > 0 ? (fileSize - moviStart) / counted : 1.0;
    int64_t length = -1;
    for (const StreamCount& s : streams) {
        if (s.scale == 0 || s.rate == 0)
            continue;
        // A stream of samples of one size counts its bytes; any other, its chunks.
        const double units = !s.video && s.sampleSize > 0
                                 ? static_cast<double>(s.bytes) / s.sampleSize
                                 : static_cast<double>(s.chunks);
        const double seconds = units * share * s.scale / s.rate;
        length = std::max(length, static_cast<int64_t>(seconds * 1e6 + 0.5));
    }
    return length;
}

} // namespace strovex
