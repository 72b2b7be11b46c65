#include "segment_join.h"

#include "file_type.h"
#include "quavix.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quavix {

namespace {

struct InputDeleter
{
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using Input = std::unique_ptr<AVFormatContext, InputDeleter>;

struct PacketDeleter
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

struct IoDeleter
{
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
using Io = std::unique_ptr<AVIOContext, IoDeleter>;

struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};

// The files of the list, read one after the other as one byte stream: transport-stream
// and fragmented-MP4 segments are cut from one stream and join up again that way.
class ChainedFiles
{
public:
    explicit ChainedFiles(std::vector<std::string> files)
        : m_files(std::move(files))
    {}

    static int read(void* opaque, uint8_t* buffer, int size)
    {
        return static_cast<ChainedFiles*>(opaque)->readSome(buffer, size);
    }

    bool failed() const { return m_failed; }

private:
    int readSome(uint8_t* buffer, int size)
    {
        while (true) {
            if (!m_current) {
                if (m_next == m_files.size())
                    return AVERROR_EOF;
                m_current.reset(std::fopen(m_files[m_next++].c_str(), "rb"));
                if (!m_current) {
                    m_failed = true;
                    return AVERROR(EIO);
                }
            }
            const size_t n = std::fread(buffer, 1, static_cast<size_t>(size), m_current.get());
            if (n > 0)
                return static_cast<int>(n);
            if (std::ferror(m_current.get())) {
                m_failed = true;
                return AVERROR(EIO);
            }
            m_current.reset();
        }
    }

    std::vector<std::string> m_files;
    size_t m_next = 0;
    std::unique_ptr<FILE, FileCloser> m_current;
    bool m_failed = false;
};

// Keeps every output stream's timestamps rising without gaps across inputs: a later
// input is moved to start where the earlier ones ended, and a jump inside one (a
// discontinuity of a stream cut in segments) is closed the same way.
class TimestampMender
{
public:
    explicit TimestampMender(size_t streams)
        : m_last(streams, AV_NOPTS_VALUE)
        , m_end(streams, AV_NOPTS_VALUE)
        , m_tb(streams, AVRational{1, 1})
    {}

    // Called before each input; its packets will be moved by the end of what came so far
    // minus start (both in microseconds).
    void beginInput(int64_t startUs)
    {
        m_shiftUs = endUs() == AV_NOPTS_VALUE ? -startUs : endUs() - startUs;
    }

    void mend(AVPacket* p, size_t s, AVRational tb)
    {
        const int64_t shift = av_rescale_q(m_shiftUs, AV_TIME_BASE_Q, tb);
        if (p->dts == AV_NOPTS_VALUE)
            p->dts = p->pts;
        if (p->dts == AV_NOPTS_VALUE)
            p->dts = m_last[s] == AV_NOPTS_VALUE ? 0 : m_last[s] + 1;
        if (p->pts == AV_NOPTS_VALUE)
            p->pts = p->dts;
        p->dts += shift;
        p->pts += shift;
        if (m_last[s] != AV_NOPTS_VALUE) {
            // Decoding times only rise within a stream: a step back past a little jitter, or
            // a leap far ahead, is a new timeline.
            const int64_t back = av_rescale_q(AV_TIME_BASE / 10, AV_TIME_BASE_Q, tb);
            const int64_t leap = av_rescale_q(10 * AV_TIME_BASE, AV_TIME_BASE_Q, tb);
            if (p->dts < m_last[s] - back || p->dts > m_end[s] + leap) {
                // A discontinuity: carry on from the end of this stream.
                const int64_t gap = m_end[s] - p->dts;
                p->dts += gap;
                p->pts += gap;
                m_shiftUs += av_rescale_q(gap, tb, AV_TIME_BASE_Q);
            } else if (p->dts <= m_last[s]) {
                const int64_t nudge = m_last[s] + 1 - p->dts;
                p->dts += nudge;
                p->pts = std::max(p->pts, p->dts);
            }
        }
        m_last[s] = p->dts;
        const int64_t end = p->dts + std::max<int64_t>(p->duration, 1);
        m_end[s] = m_end[s] == AV_NOPTS_VALUE ? end : std::max(m_end[s], end);
        m_tb[s] = tb;
    }

private:
    int64_t endUs() const
    {
        int64_t out = AV_NOPTS_VALUE;
        for (size_t s = 0; s < m_end.size(); ++s)
            if (m_end[s] != AV_NOPTS_VALUE)
                out = std::max(out == AV_NOPTS_VALUE ? std::numeric_limits<int64_t>::min() : out,
                               av_rescale_q(m_end[s], m_tb[s], AV_TIME_BASE_Q));
        return out;
    }

    std::vector<int64_t> m_last;
    std::vector<int64_t> m_end;
    std::vector<AVRational> m_tb;
    int64_t m_shiftUs = 0;
};

class Join
{
public:
    Join(std::string output, std::string temporary)
        : m_output(std::move(output))
        , m_temporary(std::move(temporary))
    {}

    ~Join()
    {
        if (m_out) {
            if (m_out->pb)
                avio_closep(&m_out->pb);
            avformat_free_context(m_out);
        }
        if (!m_done)
            std::remove(m_temporary.c_str());
    }

    bool add(AVFormatContext* in)
    {
        if (!m_out && !open(in))
            return false;
        // Streams of this input, by kind, in order, onto the output's streams of that kind.
        std::vector<int> map(in->nb_streams, -1);
        std::vector<bool> taken(m_kinds.size(), false);
        for (unsigned i = 0; i < in->nb_streams; ++i) {
            for (size_t o = 0; o < m_kinds.size(); ++o) {
                if (!taken[o] && m_kinds[o] == in->streams[i]->codecpar->codec_type) {
                    map[i] = static_cast<int>(o);
                    taken[o] = true;
                    break;
                }
            }
        }
        m_mender->beginInput(in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time);
        Packet packet(av_packet_alloc());
        if (!packet)
            return false;
        int r;
        while ((r = av_read_frame(in, packet.get())) >= 0) {
            const int o = packet->stream_index < static_cast<int>(map.size())
                              ? map[packet->stream_index]
                              : -1;
            if (o < 0) {
                av_packet_unref(packet.get());
                continue;
            }
            AVStream* out = m_out->streams[o];
            av_packet_rescale_ts(packet.get(), in->streams[packet->stream_index]->time_base,
                                 out->time_base);
            packet->stream_index = o;
            packet->pos = -1;
            m_mender->mend(packet.get(), static_cast<size_t>(o), out->time_base);
            if (av_interleaved_write_frame(m_out, packet.get()) < 0)
                return false;
            ++m_packets;
        }
        return r == AVERROR_EOF;
    }

    bool finish()
    {
        if (!m_out || m_packets == 0)
            return false;
        if (av_write_trailer(m_out) < 0)
            return false;
        const bool closed = avio_closep(&m_out->pb) >= 0;
        if (!closed || std::rename(m_temporary.c_str(), m_output.c_str()) != 0)
            return false;
        m_done = true;
        return true;
    }

private:
    bool open(AVFormatContext* in)
    {
        if (avformat_alloc_output_context2(&m_out, nullptr, nullptr, m_output.c_str()) < 0 ||
            !m_out)
            return false;
        for (unsigned i = 0; i < in->nb_streams; ++i) {
            const AVCodecParameters* p = in->streams[i]->codecpar;
            if (p->codec_type != AVMEDIA_TYPE_VIDEO && p->codec_type != AVMEDIA_TYPE_AUDIO)
                continue;
            if (avformat_query_codec(m_out->oformat, p->codec_id, FF_COMPLIANCE_NORMAL) == 0)
                continue;
            AVStream* s = avformat_new_stream(m_out, nullptr);
            if (!s || avcodec_parameters_copy(s->codecpar, p) < 0)
                return false;
            s->codecpar->codec_tag = 0;
            s->time_base = in->streams[i]->time_base;
            m_kinds.push_back(p->codec_type);
        }
        if (m_kinds.empty())
            return false;
        m_mender = std::make_unique<TimestampMender>(m_kinds.size());
        if (avio_open(&m_out->pb, m_temporary.c_str(), AVIO_FLAG_WRITE) < 0)
            return false;
        return avformat_write_header(m_out, nullptr) >= 0;
    }

    std::string m_output;
    std::string m_temporary;
    AVFormatContext* m_out = nullptr;
    std::vector<AVMediaType> m_kinds;
    std::unique_ptr<TimestampMender> m_mender;
    long long m_packets = 0;
    bool m_done = false;
};

Input openFile(const std::string& path)
{
    AVFormatContext* c = nullptr;
    if (avformat_open_input(&c, path.c_str(), nullptr, nullptr) < 0)
        return nullptr;
    Input in(c);
    if (avformat_find_stream_info(c, nullptr) < 0)
        return nullptr;
    return in;
}

} // namespace

std::vector<std::string> readJoinList(const std::string& listPath)
{
    std::vector<std::string> files;
    std::ifstream in(listPath, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    if (std::string(head, 5) != "file " && std::string(head, 8) != "ffconcat")
        return files; // not a list
    in.seekg(0);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.rfind("file ", 0) != 0)
            continue;
        std::string quoted = line.substr(5);
        std::string path;
        // Quoting as the list writes it: text inside single quotes, a quote as '\''.
        bool inside = false;
        for (size_t i = 0; i < quoted.size(); ++i) {
            const char c = quoted[i];
            if (c == '\'')
                inside = !inside;
            else if (c == '\\' && !inside && i + 1 < quoted.size())
                path += quoted[++i];
            else
                path += c;
        }
        files.push_back(path);
    }
    return files;
}

int joinFiles(const std::string& output, const std::vector<std::string>& files, int kind)
{
    if (files.empty() || output.empty())
        return -1;
    if (kind == QUAVIX_FILE_UNKNOWN)
        kind = fileType(files.front().c_str());
    Join join(output, output + ".joining");
    if (kind == QUAVIX_FILE_TS || kind == QUAVIX_FILE_FRAGMENT) {
        ChainedFiles chain(files);
        const int size = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(size));
        if (!buffer)
            return -1;
        Io io(avio_alloc_context(buffer, size, 0, &chain, &ChainedFiles::read, nullptr, nullptr));
        if (!io) {
            av_free(buffer);
            return -1;
        }
        AVFormatContext* c = avformat_alloc_context();
        if (!c)
            return -1;
        c->pb = io.get();
        c->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&c, nullptr, nullptr, nullptr) < 0)
            return -1;
        Input in(c);
        if (avformat_find_stream_info(c, nullptr) < 0 || !join.add(c) || chain.failed())
            return -1;
    } else {
        for (const auto& file : files) {
            Input in = openFile(file);
            if (!in || !join.add(in.get()))
                return -1;
        }
    }
    return join.finish() ? 0 : -1;
}

} // namespace quavix
