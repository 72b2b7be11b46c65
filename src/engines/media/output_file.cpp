#include "output_file.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strovex {

namespace {

// The muxer may reopen its own file (to move the index to the front), nothing else.
int openOwnFileOnly(AVFormatContext* s, AVIOContext** pb, const char* url, int flags,
                    AVDictionary** options)
{
    if (!s->url || std::strcmp(url, s->url) != 0)
        return AVERROR(EPERM);
    return avio_open2(pb, url, flags, &s->interrupt_callback, options);
}

// An index entry takes at most this much for each packet: its size, time, order and
// decoding offset, its chunk and sync-sample entries.
constexpr int64_t kIndexBytesPerPacket = 64;
// Headers of the movie and of each track, besides their entries.
constexpr int64_t kIndexBytesFixed = 16384;
constexpr int64_t kIndexBytesPerStream = 2048;

int64_t tagBytes(const AVDictionary* tags)
{
    int64_t bytes = 0;
    const AVDictionaryEntry* e = nullptr;
    while ((e = av_dict_get(tags, "", e, AV_DICT_IGNORE_SUFFIX)))
        bytes += 32 + static_cast<int64_t>(std::strlen(e->key) + std::strlen(e->value));
    return bytes;
}

// Gives `from` the name `to` unless something has that name; false when it has.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so: a second link fails where the name is
    // taken, as the rename would.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat st
    {};
    return ::lstat(to.c_str(), &st) != 0 && errno == ENOENT &&
           ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string partialPathFor(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".part";
}

const AVOutputFormat* containerFor(const char* format, const std::string& path)
{
    static const struct
    {
        const char* name;
        const char* muxer;
    } aliases[] = {{"mkv", "matroska"}, {"wmv", "asf"},     {"wma", "asf"},
                   {"ts", "mpegts"},    {"m2ts", "mpegts"}, {"mpg", "mpeg"},
                   {"vob", "vob"},      {"m4a", "ipod"},    {"aac", "adts"},
                   {"m4v", "mp4"},      {"qt", "mov"},      {"3g2", "3g2"},
                   {"ogv", "ogg"},      {"oga", "ogg"},     {"mpeg1video", "mpeg1video"},
                   {"amr", "amr"},      {"flac", "flac"}};
    std::string name = format ? format : "";
    for (char& c : name)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    for (const auto& a : aliases)
        if (name == a.name)
            name = a.muxer;
    const AVOutputFormat* found =
        name.empty() ? nullptr : av_guess_format(name.c_str(), nullptr, nullptr);
    if (!found) {
        const size_t dot = path.rfind('.');
        if (dot != std::string::npos) {
            std::string extension = path.substr(dot + 1);
            for (const auto& a : aliases)
                if (extension == a.name)
                    return av_guess_format(a.muxer, nullptr, nullptr);
            found = av_guess_format(nullptr, ("x." + extension).c_str(), nullptr);
        }
    }
    return found;
}

OutputFile::~OutputFile()
{
    if (m_context) {
        if (m_context->pb)
            avio_closep(&m_context->pb);
        avformat_free_context(m_context);
    }
    abandon();
}

bool OutputFile::create(const std::string& path, const char* format, std::string* error)
{
    const AVOutputFormat* container = containerFor(format, path);
    if (!container) {
        *error = "The output format is unknown.";
        return false;
    }
    if (path.empty()) {
        *error = "No output path.";
        return false;
    }
    struct stat st
    {};
    if (::lstat(path.c_str(), &st) == 0) {
        *error = "The output exists already.";
        return false;
    }
    const std::string partial = partialPathFor(path);
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = errno == EEXIST ? "The output exists already." : "The output cannot be created.";
        return false;
    }
    ::close(fd);
    m_path = path;
    m_partial = partial;
    {
        std::lock_guard<std::mutex> lock(m_nameMutex);
        m_created = true;
        // A killed run leaves the partial file to the next start's sweep.
        m_record = scratch::Record(partial);
    }
    if (avformat_alloc_output_context2(&m_context, container, nullptr, nullptr) < 0) {
        *error = "Out of memory.";
        return false;
    }
    const std::string url = "file:" + partial;
    av_freep(&m_context->url);
    m_context->url = av_strdup(url.c_str());
    m_context->io_open = openOwnFileOnly;
    if (std::strcmp(container->name, "avi") == 0) {
        // AVI counts its frames from its first chunk and fills a gap in their times with
        // empty chunks. A shift of every time that a sound encoder's priming (before 0)
        // would bring is less than a frame, so it left a frame's gap, counted as a frame.
        m_context->avoid_negative_ts = AVFMT_AVOID_NEG_TS_DISABLED;
    }
    if (!(container->flags & AVFMT_NOFILE)) {
        // The file was made empty a moment ago. Truncating it again would make the file
        // system flush the whole output to disk on closing, as for a file rewritten in
        // place, and the conversion would wait for that.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "truncate", "0", 0);
        const int r = avio_open2(&m_context->pb, url.c_str(), AVIO_FLAG_WRITE, nullptr, &options);
        av_dict_free(&options);
        if (r < 0) {
            *error = "The output cannot be written.";
            return false;
        }
    }
    return true;
}

bool OutputFile::wantsGlobalHeader() const
{
    return m_context && (m_context->oformat->flags & AVFMT_GLOBALHEADER);
}

AVStream* OutputFile::addStream(const AVCodecContext* encoder)
{
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
        return nullptr;
    stream->time_base = encoder->time_base;
    stream->sample_aspect_ratio = encoder->sample_aspect_ratio;
    if (encoder->codec_type == AVMEDIA_TYPE_VIDEO)
        stream->avg_frame_rate = encoder->framerate;
    // A tag the container does not know for the codec is left to the container.
    if (stream->codecpar->codec_tag && m_context->oformat->codec_tag) {
        unsigned tag = 0;
        if (!av_codec_get_tag2(m_context->oformat->codec_tag, stream->codecpar->codec_id, &tag))
            stream->codecpar->codec_tag = 0;
    }
    return stream;
}

AVStream* OutputFile::addCopiedStream(const AVStream* source)
{
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, source->codecpar) < 0)
        return nullptr;
    stream->codecpar->codec_tag = 0;
    stream->time_base = source->time_base;
    stream->sample_aspect_ratio = source->sample_aspect_ratio;
    stream->avg_frame_rate = source->avg_frame_rate;
    stream->r_frame_rate = source->r_frame_rate;
    av_dict_copy(&stream->metadata, source->metadata, 0);
    for (int i = 0; i < source->nb_side_data; ++i) {
        const AVPacketSideData& sd = source->side_data[i];
        uint8_t* copy = av_stream_new_side_data(stream, sd.type, sd.size);
        if (copy)
            std::memcpy(copy, sd.data, sd.size);
    }
    stream->disposition = source->disposition;
    return stream;
}

bool OutputFile::takesCopied(const AVCodecParameters* source) const
{
    const bool lengthPrefixed =
        (source->codec_id == AV_CODEC_ID_H264 || source->codec_id == AV_CODEC_ID_HEVC) &&
        source->extradata_size > 0 && source->extradata[0] != 0;
    return !(lengthPrefixed && std::strcmp(m_context->oformat->name, "avi") == 0);
}

void OutputFile::copyTags(const AVDictionary* tags)
{
    const AVDictionaryEntry* e = nullptr;
    while ((e = av_dict_get(tags, "", e, AV_DICT_IGNORE_SUFFIX))) {
        // What the old file said of its own making does not describe the new one.
        if (std::strcmp(e->key, "encoder") == 0 || std::strcmp(e->key, "major_brand") == 0 ||
            std::strcmp(e->key, "minor_version") == 0 ||
            std::strcmp(e->key, "compatible_brands") == 0 || std::strcmp(e->key, "duration") == 0)
            continue;
        av_dict_set(&m_context->metadata, e->key, e->value, 0);
    }
}

void OutputFile::keepIndexRoom(int64_t packets, int64_t largest)
{
    m_roomPackets = packets;
    m_roomLargest = largest;
}

int64_t OutputFile::indexBound(int64_t packets) const
{
    int64_t bytes =
        kIndexBytesFixed + kIndexBytesPerPacket * packets + 2 * tagBytes(m_context->metadata);
    for (unsigned i = 0; i < m_context->nb_streams; ++i) {
        const AVStream* s = m_context->streams[i];
        bytes += kIndexBytesPerStream + s->codecpar->extradata_size + 2 * tagBytes(s->metadata);
        for (int j = 0; j < s->nb_side_data; ++j)
            bytes += 16 + static_cast<int64_t>(s->side_data[j].size);
    }
    return bytes;
}

bool OutputFile::writeHeader(std::string* error)
{
    AVDictionary* options = nullptr;
    const AVClass* muxerClass = m_context->oformat->priv_class;
    const bool hasIndex =
        muxerClass && av_opt_find(&muxerClass, "movflags", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
    if (hasIndex && m_roomPackets > 0 && m_context->pb &&
        av_opt_find(&muxerClass, "moov_size", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ)) {
        const int64_t room = indexBound(m_roomPackets);
        if (room <= m_roomLargest && room < INT_MAX / 2)
            m_room = room;
    }
    if (m_room > 0)
        av_dict_set_int(&options, "moov_size", m_room, 0);
    else if (hasIndex)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int r = avformat_write_header(m_context, &options);
    av_dict_free(&options);
    if (r < 0) {
        *error = "The container does not take these streams.";
        return false;
    }
    if (m_room > 0) {
        // The room follows the file type box; behind it come a placeholder and the
        // header of the media box.
        m_roomAt = avio_tell(m_context->pb) - m_room - 16;
        if (m_roomAt < 8 || m_roomAt > 4096) {
            *error = "The container does not take these streams.";
            return false;
        }
    }
    m_headerWritten = true;
    return true;
}

bool OutputFile::write(AVPacket* packet, AVRational base)
{
    AVStream* stream = m_context->streams[packet->stream_index];
    av_packet_rescale_ts(packet, base, stream->time_base);
    const int r = av_interleaved_write_frame(m_context, packet);
    ++m_packets;
    return r >= 0 && !(m_context->pb && m_context->pb->error < 0);
}

bool OutputFile::finish()
{
    if (!m_headerWritten)
        return false;
    if (m_room > 0 && indexBound(m_packets) > m_room) {
        // The input held more than its length promised, and the index might not fit its
        // room: the room becomes a free box and the index is moved to the front.
        AVIOContext* pb = m_context->pb;
        const int64_t end = avio_tell(pb);
        avio_seek(pb, m_roomAt, SEEK_SET);
        avio_wb32(pb, static_cast<unsigned>(m_room));
        avio_write(pb, reinterpret_cast<const unsigned char*>("free"), 4);
        avio_seek(pb, end, SEEK_SET);
        if (av_opt_set_int(m_context->priv_data, "moov_size", 0, 0) < 0 ||
            av_opt_set(m_context->priv_data, "movflags", "+faststart", 0) < 0)
            return false;
    }
    bool whole = av_write_trailer(m_context) >= 0;
    if (m_context->pb) {
        avio_flush(m_context->pb);
        whole = whole && m_context->pb->error >= 0;
        whole = avio_closep(&m_context->pb) >= 0 && whole;
    }
    if (!whole)
        return false;
    std::lock_guard<std::mutex> lock(m_nameMutex);
    if (!m_created || !renameNoReplace(m_partial, m_path))
        return false; // given up meanwhile, or the name was taken meanwhile
    m_named = true;
    m_record.forget();
    return true;
}

void OutputFile::discard()
{
    if (m_context && m_context->pb)
        avio_closep(&m_context->pb);
    abandon();
}

void OutputFile::abandon()
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    if (m_created && !m_named)
        ::unlink(m_partial.c_str());
    m_created = false;
    m_record.forget();
}

} // namespace strovex
