/*
 * Tells a file's container by trying the cheapest and most specific test first: transport stream
 * sync bytes, then a walk over MP4 boxes, then FFmpeg's probe on the first 4096 bytes. The box
 * walk also separates fragmented MP4 from the ordinary kind. A file that cannot be opened counts
 * as unknown.
 */
#include "file_type.h"

#include "quavix.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace quavix {

namespace {

struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

struct Box
{
    // The fifth byte stays zero, so the four characters can be used as a C string.
    char type[5] = {};
    int64_t start = 0;
    int64_t size = 0; // whole box; 0: to the end of its parent
    int header = 8;
};

bool readBox(FILE* f, int64_t at, int64_t end, Box& box)
{
    unsigned char h[16];
    if (at + 8 > end || fseeko(f, at, SEEK_SET) != 0 || std::fread(h, 1, 8, f) != 8)
        return false;
    box.start = at;
    box.size = (int64_t(h[0]) << 24) | (int64_t(h[1]) << 16) | (int64_t(h[2]) << 8) | h[3];
    std::memcpy(box.type, h + 4, 4);
    box.header = 8;
    // A 32-bit size of 1 means that the real size follows as 64 bits, which makes the header 16
    // bytes long.
    if (box.size == 1) {
        if (std::fread(h + 8, 1, 8, f) != 8)
            return false;
        box.size = 0;
        for (int i = 8; i < 16; ++i)
            box.size = (box.size << 8) | h[i];
        box.header = 16;
    } else if (box.size == 0) {
        box.size = end - at;
    }
    // Box types are taken as printable ASCII; other bytes mean that this position holds no box,
    // which ends the walk.
    for (int i = 0; i < 4; ++i)
        if (box.type[i] < 0x20 || box.type[i] > 0x7e)
            return false;
    // A box at least as long as its header moves the callers' walks forward by 8 bytes or more
    // each time.
    return box.size >= box.header;
}

// MP4 kinds from the top-level boxes; UNKNOWN when the file is no box tree.
int mp4Kind(FILE* f, int64_t fileSize)
{
    Box box;
    if (!readBox(f, 0, fileSize, box))
        return QUAVIX_FILE_UNKNOWN;
    const std::string first = box.type;
    if (first != "ftyp" && first != "styp" && first != "moov" && first != "moof" && first != "sidx")
        return QUAVIX_FILE_UNKNOWN;
    int64_t at = 0;
    // The walk stops after 64 top-level boxes, at the end of the file or at the first unreadable
    // box. If no box has decided by then, the first box's type is enough to call it MP4.
    for (int n = 0; n < 64 && readBox(f, at, fileSize, box); ++n) {
        const std::string type = box.type;
        if (type == "moof" || type == "styp" || type == "sidx")
            return QUAVIX_FILE_FRAGMENT;
        if (type == "moov") {
            Box child;
            int64_t inner = box.start + box.header;
            const int64_t end = box.start + box.size;
            while (inner < end && readBox(f, inner, end, child)) {
                // An mvex box inside moov announces fragments, even when no moof has been met yet.
                if (std::strcmp(child.type, "mvex") == 0)
                    return QUAVIX_FILE_FRAGMENT;
                inner += child.size;
            }
            return QUAVIX_FILE_MP4;
        }
        at += box.size;
    }
    return QUAVIX_FILE_MP4;
}

} // namespace

int fileType(const char* path)
{
    File f(path ? std::fopen(path, "rb") : nullptr);
    if (!f)
        return QUAVIX_FILE_UNKNOWN;
    fseeko(f.get(), 0, SEEK_END);
    const int64_t size = ftello(f.get());
    // FFmpeg's probe may read past the data, so the buffer carries zeroed padding that buf_size
    // leaves out.
    std::vector<unsigned char> head(4096 + AVPROBE_PADDING_SIZE, 0);
    fseeko(f.get(), 0, SEEK_SET);
    const size_t n = std::fread(head.data(), 1, 4096, f.get());
    // Transport stream packets are 188 bytes long and start with 0x47, so the second sync byte is
    // at index 188 and needs 189 bytes read.
    if (n >= 189 && head[0] == 0x47 && head[188] == 0x47)
        return QUAVIX_FILE_TS;
    const int mp4 = mp4Kind(f.get(), size);
    if (mp4 != QUAVIX_FILE_UNKNOWN)
        return mp4;
    AVProbeData probe{};
    probe.filename = path;
    probe.buf = head.data();
    probe.buf_size = static_cast<int>(n);
    // A weak guess is no container: text can look a little like several formats.
    int score = AVPROBE_SCORE_RETRY;
    // Only a format that scores above the value passed in is returned.
    const AVInputFormat* format = av_probe_input_format2(&probe, 1, &score);
    if (format && std::strcmp(format->name, "mpegts") == 0)
        return QUAVIX_FILE_TS;
    return format ? QUAVIX_FILE_OTHER : QUAVIX_FILE_UNKNOWN;
}

} // namespace quavix
