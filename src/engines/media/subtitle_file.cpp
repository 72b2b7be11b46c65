#include "subtitle_file.h"

#include "decoder.h"
#include "media_source.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <uchardet.h>

#include <cstdio>
#include <cstring>

namespace strovex {

namespace {

constexpr size_t kLargestSubtitleFile = 32 << 20;

} // namespace

std::string detectEncoding(const std::string& bytes)
{
    // A byte-order mark says it all. FFmpeg's text readers turn UTF-16 into UTF-8 as they
    // read it, so a text with either mark reaches the decoder as UTF-8.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
        bytes.compare(0, 2, "\xFE\xFF") == 0)
        return {};
    uchardet_t detector = uchardet_new();
    if (!detector)
        return {};
    uchardet_handle_data(detector, bytes.data(), bytes.size());
    uchardet_data_end(detector);
    std::string charset = uchardet_get_charset(detector);
    uchardet_delete(detector);
    for (char& c : charset)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (charset.empty() || charset == "ASCII" || charset == "UTF-8")
        return {};
    return charset;
}

bool readSubtitleFile(const std::string& path, SubtitleText& out)
{
    std::string error;
    auto source = MediaSource::openFile(path, &error, MediaSource::Content::Subtitles);
    if (!source || source->subtitleStreams().empty())
        return false;
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
               bytes.size() <= kLargestSubtitleFile)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    if (bytes.empty() || bytes.size() > kLargestSubtitleFile)
        return false;
    const std::string encoding = detectEncoding(bytes);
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
                int64_t duration = toMicroseconds(packet->duration, stream->time_base);
                if (subtitle.end_display_time > subtitle.start_display_time)
                    duration =
                        int64_t(subtitle.end_display_time - subtitle.start_display_time) * 1000;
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
