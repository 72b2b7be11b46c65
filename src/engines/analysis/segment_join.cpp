#include "segment_join.h"

#include "file_type.h"
#include "local_media.h"
#include "quavix.h"

#include <scratch.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quavix {

namespace {

struct PacketDeleter
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

constexpr int kIoBufferSize = 1 << 16;
constexpr int kTemporaryNames = 100;

// A descriptor closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    void release() { m_fd = -1; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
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
            if (m_current.get() < 0) {
                if (m_next == m_files.size())
                    return AVERROR_EOF;
                m_current.reset(openForReading(m_files[m_next++]));
                if (m_current.get() < 0) {
                    m_failed = true;
                    return AVERROR(EIO);
                }
            }
            const ssize_t n = ::read(m_current.get(), buffer, static_cast<size_t>(size));
            if (n > 0)
                return static_cast<int>(n);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_failed = true;
                return AVERROR(EIO);
            }
            m_current.reset();
        }
    }

    std::vector<std::string> m_files;
    size_t m_next = 0;
    Descriptor m_current;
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

int writeFd(void* opaque, uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    int left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, buffer, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return AVERROR(n < 0 ? errno : EIO);
        buffer += n;
        left -= static_cast<int>(n);
    }
    return size;
}

// The streams that a join carries over: pictures and sound.
bool joined(const AVCodecParameters* p)
{
    return p->codec_type == AVMEDIA_TYPE_VIDEO || p->codec_type == AVMEDIA_TYPE_AUDIO;
}

// Gives the whole file its name, never replacing a file that is there.
bool publish(const std::string& from, const std::string& to)
{
    int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the exclusive rename: a hard link cannot replace either.
        r = ::link(from.c_str(), to.c_str());
        if (r == 0)
            ::unlink(from.c_str());
    }
    return r == 0;
}

// The output is written into a new file beside it (".joining", made exclusively, never
// through a link) and named when whole; a file at the output's name is left alone and
// the join fails.
class Join
{
public:
    explicit Join(std::string output)
        : m_output(std::move(output))
    {}

    ~Join()
    {
        if (m_out) {
            if (m_out->pb) {
                av_freep(&m_out->pb->buffer);
                avio_context_free(&m_out->pb);
            }
            avformat_free_context(m_out);
        }
        m_fd.reset();
        if (!m_done && !m_temporary.empty())
            ::unlink(m_temporary.c_str());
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
        avio_flush(m_out->pb);
        if (m_out->pb->error < 0)
            return false;
        const int fd = m_fd.get();
        const bool written = ::fsync(fd) == 0;
        m_fd.release();
        if (::close(fd) != 0 || !written || !publish(m_temporary, m_output))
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
            if (!joined(p))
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
        if (!createTemporary())
            return false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        if (!buffer)
            return false;
        m_out->pb =
            avio_alloc_context(buffer, kIoBufferSize, 1, &m_fdNumber, nullptr, &writeFd, &seekFd);
        if (!m_out->pb) {
            av_free(buffer);
            return false;
        }
        m_out->flags |= AVFMT_FLAG_CUSTOM_IO;
        m_out->io_open = &refuseOtherFiles;
        return avformat_write_header(m_out, nullptr) >= 0;
    }

    bool createTemporary()
    {
        for (int n = 0; n < kTemporaryNames; ++n) {
            const std::string name =
                m_output + ".joining" + (n == 0 ? std::string() : std::to_string(n));
            const int fd =
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd.reset(fd);
                m_fdNumber = fd;
                m_temporary = name;
                m_record = scratch::Record(name);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    std::string m_output;
    std::string m_temporary;
    scratch::Record m_record; // of m_temporary, while it is written
    Descriptor m_fd;
    int m_fdNumber = -1;
    AVFormatContext* m_out = nullptr;
    std::vector<AVMediaType> m_kinds;
    std::unique_ptr<TimestampMender> m_mender;
    long long m_packets = 0;
    bool m_done = false;
};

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

bool isJoinable(const std::string& path)
{
    const auto in = LocalMedia::openFile(path);
    if (!in)
        return false;
    const AVFormatContext* format = in->format();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (joined(format->streams[i]->codecpar))
            return true;
    return false;
}

namespace {

// The packets of the files read one after the other as one stream, to their end; -1 when
// they are no media with a picture or sound, or cannot be read to the end.
long long packetsOf(std::vector<std::string> files)
{
    ChainedFiles chain(std::move(files));
    const auto in = LocalMedia::openStream(&chain, &ChainedFiles::read);
    if (!in)
        return -1;
    AVFormatContext* format = in->format();
    bool carried = false;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        carried = carried || joined(format->streams[i]->codecpar);
    if (!carried)
        return -1;
    Packet packet(av_packet_alloc());
    if (!packet)
        return -1;
    long long count = 0;
    int r;
    while ((r = av_read_frame(format, packet.get())) >= 0) {
        ++count;
        av_packet_unref(packet.get());
    }
    return r == AVERROR_EOF && !chain.failed() ? count : -1;
}

} // namespace

bool isJoinablePiece(const std::string& init, const std::string& piece)
{
    return fileType(init.c_str()) == QUAVIX_FILE_FRAGMENT &&
           fileType(piece.c_str()) == QUAVIX_FILE_FRAGMENT && packetsOf({init}) == 0 &&
           packetsOf({init, piece}) > 0;
}

int joinFiles(const std::string& output, const std::vector<std::string>& files, int kind)
{
    if (files.empty() || output.empty())
        return -1;
    if (kind == QUAVIX_FILE_UNKNOWN)
        kind = fileType(files.front().c_str());
    Join join(output);
    if (kind == QUAVIX_FILE_TS || kind == QUAVIX_FILE_FRAGMENT) {
        ChainedFiles chain(files);
        const auto in = LocalMedia::openStream(&chain, &ChainedFiles::read);
        if (!in || !join.add(in->format()) || chain.failed())
            return -1;
    } else {
        for (const auto& file : files) {
            const auto in = LocalMedia::openFile(file);
            if (!in || !join.add(in->format()))
                return -1;
        }
    }
    return join.finish() ? 0 : -1;
}

} // namespace quavix
