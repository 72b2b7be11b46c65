/*
 * Loads a subtitle file into memory, settles its encoding, then has FFmpeg demux and decode it
 * into timed ASS event lines. UTF-16 text with a byte-order mark is first converted and served to
 * the demuxer from an in-memory file; other files are opened by their own path. The bytes in
 * memory serve the size check and charset detection, whose result must be set as an option before
 * the decoder is opened. Header and lines reach the caller through one output structure.
 */
#include "subtitle_file.h"

#include "decoder.h"
#include "media_source.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <uchardet.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace strovex {

namespace {

// 32 MiB, or 33,554,432 bytes; a file of exactly this size is still accepted.
constexpr size_t kLargestSubtitleFile = 32 << 20;

// Expects a code point that is no surrogate, which the caller sees to. U+20AC takes the three-byte
// branch and comes out as E2 82 AC.
void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | c >> 18);
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The text after a UTF-16 byte-order mark as UTF-8, a unit that pairs with none as
// U+FFFD; empty when `bytes` has no such mark.
std::string utf8FromMarkedUtf16(const std::string& bytes)
{
    // compare() clips to the length of the string, so input shorter than the mark is merely
    // unequal.
    const bool little = bytes.compare(0, 2, "\xFF\xFE") == 0;
    if (!little && bytes.compare(0, 2, "\xFE\xFF") != 0)
        return {};
    // The caller keeps i + 1 inside the string. Going through unsigned char stops bytes from 0x80
    // up from being sign-extended into the other half.
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<uint32_t>(little ? a | b << 8 : a << 8 | b);
    };
    std::string out;
    out.reserve(bytes.size());
    // Starts behind the mark; an odd byte at the end is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        // The bound on i + 3 makes sure that the second unit is whole. D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600, and the extra step of i passes over the low half.
        if (c >= 0xd800 && c < 0xdc00 && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xdc00 && low < 0xe000) {
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }
        }
        // A joined pair is 0x10000 or more by now, so only a lone surrogate falls in this range.
        appendUtf8(out, c >= 0xd800 && c < 0xe000 ? 0xfffd : c);
    }
    return out;
}

// A file in memory, named by its descriptor, that a reader opens as any other.
class MemoryFile
{
public:
    explicit MemoryFile(const std::string& bytes)
        : m_fd(memfd_create("subtitles", MFD_CLOEXEC))
    {
        // A short write counts as failure too, so ok() never vouches for a truncated text.
        if (m_fd >= 0 &&
            ::write(m_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~MemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Good only while this object lives. Opening the path gives a fresh file position at the
    // start, although the write left m_fd's own at the end.
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

std::string detectEncoding(const std::string& bytes)
{
    // A byte-order mark says it all; UTF-16 reaches the reader as UTF-8.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
        bytes.compare(0, 2, "\xFE\xFF") == 0)
        return {};
    uchardet_t detector = uchardet_new();
    if (!detector)
        return {};
    uchardet_handle_data(detector, bytes.data(), bytes.size());
    uchardet_data_end(detector);
    // The name belongs to the detector, so it is copied before the detector is deleted.
    std::string charset = uchardet_get_charset(detector);
    uchardet_delete(detector);
    for (char& c : charset)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // ASCII is a subset of UTF-8, so neither needs a conversion; empty also stands for a charset
    // that could not be told.
    if (charset.empty() || charset == "ASCII" || charset == "UTF-8")
        return {};
    return charset;
}

// Lines are appended to `out` and the result tells whether it holds any at the end, so pass an
// empty one. A false return may still leave the header filled.
bool readSubtitleFile(const std::string& path, SubtitleText& out)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        // Reading stops soon after the limit is passed, so a huge file is not loaded whole. One
        // that cannot be opened leaves `bytes` empty and fails the check below.
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
               bytes.size() <= kLargestSubtitleFile)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    if (bytes.empty() || bytes.size() > kLargestSubtitleFile)
        return false;
    // Not every reader knows UTF-16 (MicroDVD's and SubViewer's find no line in it): such
    // a text is read as its UTF-8 twin.
    const std::string utf8 = utf8FromMarkedUtf16(bytes);
    // Declared before the source, so the descriptor is closed only after the source is gone.
    std::unique_ptr<MemoryFile> twin;
    if (!utf8.empty()) {
        twin = std::make_unique<MemoryFile>(utf8);
        if (!twin->ok())
            return false;
    }
    std::string error;
    auto source =
        MediaSource::openFile(twin ? twin->path() : path, &error, MediaSource::Content::Subtitles);
    if (!source || source->subtitleStreams().empty())
        return false;
    const std::string encoding = detectEncoding(twin ? utf8 : bytes);
    const int index = source->subtitleStreams().front();
    AVStream* stream = source->stream(index);
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    CodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return false;
    decoder->pkt_timebase = stream->time_base;
    AVDictionary* options = nullptr;
    if (!encoding.empty()) {
        av_dict_set(&options, "sub_charenc", encoding.c_str(), 0);
    }
    const int r = avcodec_open2(decoder.get(), codec, &options);
    av_dict_free(&options);
    if (r < 0)
        return false;
    // The decoder owns its header and has it only once opened, hence the copy here.
    if (decoder->subtitle_header)
        out.header.assign(reinterpret_cast<const char*>(decoder->subtitle_header),
                          static_cast<size_t>(decoder->subtitle_header_size));
    Packet packet = makePacket();
    while (source->read(packet.get()) >= 0) {
        if (packet->stream_index == index) {
            AVSubtitle subtitle{};
            int got = 0;
            if (avcodec_decode_subtitle2(decoder.get(), &subtitle, &got, packet.get()) >= 0 &&
                got) {
                // A subtitle file counts from the start of the media, not from its first line.
                const int64_t start = toMicroseconds(packet->pts, stream->time_base) +
                                      int64_t(subtitle.start_display_time) * 1000;
                // Display times, in milliseconds from the packet's time, win over the packet's
                // duration: 200 to 2700 gives 2,500,000. If neither is positive, the line gets
                // three seconds.
                int64_t duration = toMicroseconds(packet->duration, stream->time_base);
                if (subtitle.end_display_time > subtitle.start_display_time)
                    duration =
                        int64_t(subtitle.end_display_time - subtitle.start_display_time) * 1000;
                // Rectangles without ASS text, such as bitmaps, are skipped; those of one packet
                // share start and duration.
                for (unsigned i = 0; i < subtitle.num_rects; ++i)
                    if (subtitle.rects[i]->ass)
                        out.lines.push_back(
                            {subtitle.rects[i]->ass, start, duration > 0 ? duration : 3000000});
                avsubtitle_free(&subtitle);
            }
        }
        av_packet_unref(packet.get());
    }
    return !out.lines.empty();
}

} // namespace strovex
