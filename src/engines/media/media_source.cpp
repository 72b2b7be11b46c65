#include "media_source.h"

#include "counted_frames.h"
#include "dvd_title_stream.h"
#include "measured_length.h"
#include "unfinished_avi.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace strovex {

namespace {

// A first picture this far beyond the end of every other stream was garbled.
constexpr int64_t kGarbledStart = 10 * int64_t(AV_TIME_BASE);
// A seek that lands past the key frame it needs starts again this much further back,
// three times as far at each try; packets read from each landing to find it.
constexpr int64_t kScanBack = AV_TIME_BASE;
constexpr int kScanPackets = 100000;
// A key frame this close after the position is the frame at the position.
constexpr int64_t kKeyTolerance = 1000;
// The first times of each stream that are judged, the packets read for them, and the
// step between two of them that is a leap.
constexpr size_t kJudgedTimes = 64;
constexpr int kJudgedPackets = 4096;
constexpr int64_t kJudgedLeap = AV_TIME_BASE;

constexpr int kIoBufferSize = 1 << 16;
// A place inside a DVD title is first sought this far before, to land before it.
constexpr int64_t kTitleSeekMargin = 1000000;

int readFd(void* opaque, uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
        if (n > 0)
            return static_cast<int>(n);
        if (n == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

int64_t seekFd(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st
        {};
        return fstat(fd, &st) == 0 ? st.st_size : AVERROR(errno);
    }
    const off_t r = lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return r < 0 ? AVERROR(errno) : r;
}

int readDvd(void* opaque, uint8_t* buffer, int size)
{
    const int n = static_cast<DvdTitleStream*>(opaque)->read(buffer, size);
    return n > 0 ? n : (n == 0 ? AVERROR_EOF : AVERROR(EIO));
}

int64_t seekDvd(void* opaque, int64_t offset, int whence)
{
    auto* title = static_cast<DvdTitleStream*>(opaque);
    if (whence & AVSEEK_SIZE)
        return title->size();
    whence &= ~AVSEEK_FORCE;
    if (whence == SEEK_END)
        offset += title->size();
    else if (whence != SEEK_SET)
        return AVERROR(EINVAL);
    return title->seek(offset);
}

// Everything the input refers to beyond its own bytes is refused: playlists, concat
// scripts, references to other files, the network.
int refuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// Demuxers that make a "video" of text or of references to other media.
bool isRefusedFormat(const char* name)
{
    static const std::set<std::string> refused{
        "hls",        "applehttp", "concat", "dash", "tty",  "lavfi",
        "ffmetadata", "image2",    "sdp",    "rtsp", "data", "webm_dash_manifest"};
    std::string all(name);
    size_t from = 0;
    while (from <= all.size()) {
        const size_t comma = all.find(',', from);
        const std::string one =
            all.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (refused.count(one))
            return true;
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return false;
}

bool isCoverArt(const AVStream* s)
{
    return (s->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

} // namespace

int64_t toMicroseconds(int64_t ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(ts, base, AV_TIME_BASE_Q);
}

int64_t fromMicroseconds(int64_t us, AVRational base)
{
    return us == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(us, AV_TIME_BASE_Q, base);
}

std::unique_ptr<MediaSource> MediaSource::openFile(const std::string& path, std::string* error,
                                                   Content content)
{
    std::unique_ptr<MediaSource> source(new MediaSource);
    source->m_path = path;
    struct stat st
    {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        *error = "The file does not exist.";
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = "The path is not a file.";
        return nullptr;
    }
    if (st.st_size == 0) {
        *error = "The file is empty.";
        return nullptr;
    }
    source->m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source->m_fd < 0) {
        *error = "The file cannot be read.";
        return nullptr;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    source->m_io.reset(
        avio_alloc_context(buffer, kIoBufferSize, 0, &source->m_fd, readFd, nullptr, seekFd));
    if (!source->m_io) {
        av_free(buffer);
        *error = "Out of memory.";
        return nullptr;
    }
    return source->finishOpen(error, content) ? std::move(source) : nullptr;
}

std::unique_ptr<MediaSource> MediaSource::openDvdTitle(std::unique_ptr<DvdTitleStream> title,
                                                       std::string* error)
{
    std::unique_ptr<MediaSource> source(new MediaSource);
    source->m_dvd = std::move(title);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    source->m_io.reset(avio_alloc_context(buffer, kIoBufferSize, 0, source->m_dvd.get(), readDvd,
                                          nullptr, seekDvd));
    if (!source->m_io) {
        av_free(buffer);
        *error = "Out of memory.";
        return nullptr;
    }
    return source->finishOpen(error) ? std::move(source) : nullptr;
}

MediaSource::~MediaSource()
{
    m_format.reset();
    m_io.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MediaSource::finishOpen(std::string* error, Content content)
{
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) {
        *error = "Out of memory.";
        return false;
    }
    ctx->pb = m_io.get();
    ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    ctx->io_open = refuseOtherFiles;
    ctx->protocol_whitelist = av_strdup("none");
    AVDictionary* options = nullptr;
    av_dict_set(&options, "pattern_type", "none", 0);
    const AVInputFormat* forced = m_dvd ? av_find_input_format("mpeg") : nullptr;
    if (m_dvd) {
        av_dict_set(&options, "probesize", "20000000", 0);
        av_dict_set(&options, "analyzeduration", "10000000", 0);
    }
    int r = avformat_open_input(&ctx, m_path.c_str(), forced, &options);
    av_dict_free(&options);
    if (r < 0) {
        *error = "The file is no media that can be read.";
        return false; // avformat_open_input frees ctx on failure
    }
    m_format.reset(ctx);
    // A photo's JPEG whose first bytes do not end the picture is taken for an image
    // sequence; opened for the one picture, only the file itself is read.
    const bool onePicture =
        content == Content::Picture && std::strcmp(ctx->iformat->name, "image2") == 0;
    if (!onePicture && isRefusedFormat(ctx->iformat->name)) {
        *error = "The file is a list or script, not media.";
        return false;
    }
    r = avformat_find_stream_info(ctx, nullptr);
    if (r < 0) {
        *error = "The file is no media that can be read.";
        return false;
    }
    publishStreams();
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        AVStream* s = ctx->streams[i];
        const AVCodecParameters* p = s->codecpar;
        if (!avcodec_find_decoder(p->codec_id) && p->codec_type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        switch (p->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            if (!isCoverArt(s) && p->width > 0 && p->height > 0)
                m_video.push_back(static_cast<int>(i));
            break;
        case AVMEDIA_TYPE_AUDIO:
            if (p->sample_rate > 0 && p->ch_layout.nb_channels > 0)
                m_audio.push_back(static_cast<int>(i));
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            m_subtitles.push_back(static_cast<int>(i));
            break;
        default:
            break;
        }
    }
    if (content == Content::Subtitles ? m_subtitles.empty() : m_video.empty() && m_audio.empty()) {
        *error = "The file holds neither picture nor sound.";
        return false;
    }
    // Where each stream starts and ends, in microseconds; a stream's first time that
    // its next ones disown was garbled, and says nothing of either.
    std::vector<StreamSpan> spans(ctx->nb_streams);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* o = ctx->streams[i];
        spans[i].start = toMicroseconds(o->start_time, o->time_base);
        if (o->start_time != AV_NOPTS_VALUE && o->duration > 0)
            spans[i].end = toMicroseconds(o->start_time + o->duration, o->time_base);
    }
    int64_t firstTime = ctx->start_time;
    int64_t duration = ctx->duration;
    // Containers that keep no index of times: the demuxer takes its streams' first times
    // from their first packets (FLV counting on from its first time as from a wrap).
    const bool timedByPackets =
        isProgramOrTransportStream() || std::strcmp(ctx->iformat->name, "flv") == 0;
    if (!m_dvd && timedByPackets && judgeFirstTimes(spans)) {
        // The demuxer took the garbled time for where the input starts or ends.
        int64_t end = AV_NOPTS_VALUE;
        firstTime = AV_NOPTS_VALUE;
        for (const StreamSpan& span : spans) {
            if (span.start != AV_NOPTS_VALUE)
                firstTime =
                    firstTime == AV_NOPTS_VALUE ? span.start : std::min(firstTime, span.start);
            if (!span.garbled)
                end = std::max(end, span.end);
        }
        // The demuxer's end for such a stream, and the end of the last packets read
        // again, stand where the other streams' agree with them.
        auto agrees = [&](int64_t t) {
            return t != AV_NOPTS_VALUE && t > firstTime &&
                   (end == AV_NOPTS_VALUE || t < end + kGarbledStart);
        };
        for (const StreamSpan& span : spans)
            if (span.garbled && agrees(span.end))
                end = std::max(end, span.end);
        const int64_t measured = measuredEnd(m_fd, ctx->iformat);
        if (agrees(measured))
            end = std::max(end, measured);
        if (firstTime != AV_NOPTS_VALUE && end > firstTime) {
            duration = end - firstTime;
            const int64_t bytes = avio_size(ctx->pb);
            if (bytes > 0)
                ctx->bit_rate = av_rescale(bytes * 8, AV_TIME_BASE, duration);
        }
    }
    // Time counts from the first picture: sound that starts before it (the priming
    // of an AAC track, say) is cut there, which keeps the two together. A first
    // picture's time garbled far beyond where the other streams end says nothing of
    // where the input starts, nor of its length.
    m_startTime = firstTime == AV_NOPTS_VALUE ? 0 : firstTime;
    if (!m_video.empty()) {
        const int v = m_video.front();
        const int64_t first = spans[static_cast<size_t>(v)].start;
        int64_t othersEnd = AV_NOPTS_VALUE;
        for (size_t i = 0; i < spans.size(); ++i)
            if (static_cast<int>(i) != v && spans[i].start != AV_NOPTS_VALUE && !spans[i].garbled)
                othersEnd = std::max(othersEnd, spans[i].end);
        const bool garbled = first != AV_NOPTS_VALUE && othersEnd != AV_NOPTS_VALUE &&
                             first > othersEnd + kGarbledStart;
        if (garbled && duration > 0 && m_startTime + duration > othersEnd + kGarbledStart)
            duration = othersEnd - m_startTime;
        if (first != AV_NOPTS_VALUE && !garbled)
            m_startTime = first;
    }
    if (m_dvd) {
        m_duration = m_dvd->duration();
        m_durationDeclared = true;
    } else if (duration != AV_NOPTS_VALUE && duration > 0) {
        m_duration = duration;
        m_durationDeclared = ctx->duration_estimation_method == AVFMT_DURATION_FROM_STREAM;
    }
    // A file written through a pipe states no length (Matroska without Duration or
    // Cues, ASF, FLAC, MP3 without its count of frames), or a false one (the
    // placeholder frame counts of AVI and IVF), and ADTS and MPEG video streams never do;
    // a rate's guess is no better. Then its packets tell: where the last ones end, or
    // where they carry no times (AVI, MP3, ADTS, MPEG video), how many there are.
    int64_t measured = -1;
    if (!m_dvd && m_fd >= 0) {
        const bool unstated =
            m_duration <= 0 || ctx->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
        const bool mpegAudio = std::strcmp(ctx->iformat->name, "mp3") == 0;
        if (std::strcmp(ctx->iformat->name, "avi") == 0) {
            measured = unfinishedAviLength(m_fd);
        } else if (std::strcmp(ctx->iformat->name, "ivf") == 0) {
            measured = unfinishedIvfLength(m_fd);
        } else if (std::strcmp(ctx->iformat->name, "mpegvideo") == 0) {
            measured = countedMpegVideoLength(m_fd);
        } else if (unstated && (mpegAudio || std::strcmp(ctx->iformat->name, "aac") == 0)) {
            measured = countedAudioLength(m_fd, mpegAudio ? RawAudio::Mpeg : RawAudio::Adts);
        } else if (unstated && canMeasureFromEnd(ctx->iformat)) {
            const int64_t end = measuredEnd(m_fd, ctx->iformat);
            const int64_t start = ctx->start_time == AV_NOPTS_VALUE ? 0 : ctx->start_time;
            if (end != AV_NOPTS_VALUE && end > start)
                measured = end - start;
        }
    }
    if (measured > 0) {
        m_duration = measured;
        m_durationDeclared = false;
        // Any rate known so far was worked out from no length or the false one.
        const int64_t bytes = avio_size(ctx->pb);
        if (bytes > 0)
            ctx->bit_rate = av_rescale(bytes * 8, AV_TIME_BASE, m_duration);
    }
    return true;
}

bool MediaSource::judgeFirstTimes(std::vector<StreamSpan>& spans)
{
    // The first packets of the pictures and the sound are read again: first times that
    // leap away from the stream's next ones, which follow on from each other, were
    // garbled. The stream then starts just before the earliest that follows.
    struct Seen
    {
        int64_t decoding = 0, presentation = 0;
    };
    std::map<int, std::vector<Seen>> seen;
    std::set<int> wanted(m_audio.begin(), m_audio.end());
    if (!m_video.empty())
        wanted.insert(m_video.front());
    Packet packet = makePacket();
    size_t complete = 0;
    for (int n = 0; n < kJudgedPackets && complete < wanted.size() && read(packet.get()) >= 0;
         ++n) {
        const int index = packet->stream_index;
        const AVRational base = stream(index)->time_base;
        const int64_t dts = toMicroseconds(packet->dts, base);
        const int64_t pts = toMicroseconds(packet->pts, base);
        std::vector<Seen>& times = seen[index];
        if (wanted.count(index) && times.size() < kJudgedTimes &&
            (dts != AV_NOPTS_VALUE || pts != AV_NOPTS_VALUE)) {
            times.push_back({dts != AV_NOPTS_VALUE ? dts : pts, pts != AV_NOPTS_VALUE ? pts : dts});
            complete += times.size() == kJudgedTimes;
        }
        av_packet_unref(packet.get());
    }
    rewind();
    bool any = false;
    for (const auto& [index, times] : seen) {
        // The first leap, and a stream that goes on steadily behind it.
        size_t leap = 1;
        while (leap < times.size() &&
               std::llabs(times[leap].decoding - times[leap - 1].decoding) <= kJudgedLeap)
            ++leap;
        if (leap + 1 >= times.size() ||
            std::llabs(times[leap + 1].decoding - times[leap].decoding) > kJudgedLeap)
            continue;
        // A packet holds pictures or sound that is garbled together: the times before
        // the leap came from one garbled time and lie just before those after it.
        const int64_t step = std::max<int64_t>(0, times[leap + 1].decoding - times[leap].decoding);
        int64_t earliest = times[leap].presentation;
        for (size_t i = leap + 1; i < times.size(); ++i)
            earliest = std::min(earliest, times[i].presentation);
        StreamSpan& span = spans[static_cast<size_t>(index)];
        span.start = earliest - step * static_cast<int64_t>(leap);
        span.garbled = true;
        any = true;
    }
    return any;
}

int MediaSource::videoStream(int track) const
{
    return track >= 0 && track < static_cast<int>(m_video.size()) ? m_video[track] : -1;
}

int MediaSource::streamWithId(int id, AVMediaType type) const
{
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (m_format->streams[i]->id == id && m_format->streams[i]->codecpar->codec_type == type)
            return static_cast<int>(i);
    return -1;
}

int MediaSource::audioStream(int track) const
{
    if (m_dvd) {
        // A title's tracks are those of its IFO, in its order.
        const auto& tracks = m_dvd->audioTracks();
        if (track >= 0 && track < static_cast<int>(tracks.size())) {
            const int found = streamWithId(tracks[track].streamId, AVMEDIA_TYPE_AUDIO);
            if (found >= 0)
                return found;
        }
    }
    return track >= 0 && track < static_cast<int>(m_audio.size()) ? m_audio[track] : -1;
}

int MediaSource::subtitleStream(int track) const
{
    if (m_dvd) {
        const auto& tracks = m_dvd->subtitleTracks();
        return track >= 0 && track < static_cast<int>(tracks.size())
                   ? streamWithId(tracks[track].streamId, AVMEDIA_TYPE_SUBTITLE)
                   : -1;
    }
    return track >= 0 && track < static_cast<int>(m_subtitles.size()) ? m_subtitles[track] : -1;
}

int64_t MediaSource::audioBitRate(int index) const
{
    if (index < 0)
        return 0;
    const AVCodecParameters* p = stream(index)->codecpar;
    if (p->bit_rate > 0)
        return p->bit_rate;
    return m_video.empty() && m_format->bit_rate > 0 ? m_format->bit_rate : 0;
}

bool MediaSource::canSeek() const
{
    return m_format && m_format->pb && (m_format->pb->seekable & AVIO_SEEKABLE_NORMAL) &&
           m_duration > 0 && !(m_format->iformat->flags & AVFMT_NOTIMESTAMPS);
}

bool MediaSource::seek(int64_t position)
{
    if (!m_format)
        return false;
    if (m_dvd) {
        // A title's sectors jump between cells, so its timestamps do not say where a
        // time lies; the IFO's cell times do.
        const int64_t offset = m_dvd->offsetOf(position);
        avformat_flush(m_format.get());
        return avformat_seek_file(m_format.get(), -1, offset, offset, offset, AVSEEK_FLAG_BYTE) >=
               0;
    }
    if (isProgramOrTransportStream())
        return seekByScanning(position);
    const int64_t target = m_startTime + position;
    return avformat_seek_file(m_format.get(), -1, INT64_MIN, target, target, 0) >= 0;
}

bool MediaSource::clockMayJump() const
{
    return m_dvd || (m_format && (m_format->iformat->flags & AVFMT_TS_DISCONT));
}

bool MediaSource::isProgramOrTransportStream() const
{
    const char* name = m_format ? m_format->iformat->name : "";
    return !m_dvd && (std::strcmp(name, "mpegts") == 0 || std::strcmp(name, "mpeg") == 0);
}

bool MediaSource::rewind()
{
    return avformat_seek_file(m_format.get(), -1, 0, 0, 0, AVSEEK_FLAG_BYTE) >= 0;
}

bool MediaSource::seekByScanning(int64_t position)
{
    // A transport or program stream has no index: the demuxer halves the file by the
    // times it meets and lands on any packet, mostly past the key frame that the
    // position needs, and with key frames seconds apart nothing decodes for seconds.
    // From where it lands the first key frame of the pictures is looked for; one after
    // the position has the search start further back. The start is the first byte.
    const int reference = m_video.empty() ? -1 : m_video.front();
    if (position <= 0)
        return rewind();
    if (reference < 0) {
        const int64_t target = m_startTime + position;
        return avformat_seek_file(m_format.get(), -1, INT64_MIN, target, target, 0) >= 0;
    }
    const AVRational base = stream(reference)->time_base;
    Packet packet = makePacket();
    for (int64_t back = 0;; back = back > 0 ? back * 3 : kScanBack) {
        const int64_t at = position - back;
        if (at <= 0)
            return rewind();
        const int64_t target = m_startTime + at;
        if (avformat_seek_file(m_format.get(), -1, INT64_MIN, target, target, 0) < 0)
            return rewind();
        int64_t keyAt = -1;
        bool past = false;
        for (int n = 0; n < kScanPackets && keyAt < 0 && !past && read(packet.get()) >= 0; ++n) {
            if (packet->stream_index == reference) {
                const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                const int64_t t =
                    ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : toMicroseconds(ts, base) - m_startTime;
                // Pictures before a key frame in decoding order show before it.
                if (t != AV_NOPTS_VALUE && t > position + kKeyTolerance)
                    past = true;
                else if (t != AV_NOPTS_VALUE && (packet->flags & AV_PKT_FLAG_KEY) &&
                         packet->pos >= 0)
                    keyAt = packet->pos;
            }
            av_packet_unref(packet.get());
        }
        if (keyAt >= 0)
            return avformat_seek_file(m_format.get(), -1, keyAt, keyAt, keyAt, AVSEEK_FLAG_BYTE) >=
                   0;
    }
}

bool MediaSource::seekInTitle(int64_t position, int reference, int64_t* shift)
{
    // The cell's first navigation pack tells its clock, so every packet's place in the
    // title is known. The seek by bytes is rough: it goes back until it lands before
    // the position, and the caller finds the exact frame from there as in a file.
    if (!m_dvd || reference < 0)
        return false;
    int64_t cellStart = 0, clock = 0;
    if (!m_dvd->cellClock(position, &cellStart, &clock))
        return false;
    *shift = cellStart + startTime() - clock;
    Packet packet = makePacket();
    for (int64_t back = kTitleSeekMargin;; back *= 3) {
        const int64_t at = std::max(cellStart, position - back);
        if (!seek(at))
            return false;
        if (at == cellStart)
            return true;
        int64_t first = AV_NOPTS_VALUE;
        for (int n = 0; n < 4096 && first == AV_NOPTS_VALUE && read(packet.get()) >= 0; ++n) {
            const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
            if (packet->stream_index == reference && ts != AV_NOPTS_VALUE)
                first = toMicroseconds(ts, stream(reference)->time_base) + *shift - startTime() -
                        position;
            av_packet_unref(packet.get());
        }
        if (first != AV_NOPTS_VALUE && first <= 0)
            return seek(at);
    }
}

int MediaSource::read(AVPacket* packet)
{
    const int r = av_read_frame(m_format.get(), packet);
    publishStreams();
    return r;
}

AVStream* MediaSource::stream(int index) const
{
    std::lock_guard<std::mutex> lock(m_streamsLock);
    return m_streams[static_cast<size_t>(index)];
}

void MediaSource::publishStreams()
{
    // The demuxer grows its array of streams by reallocation while it reads, so threads
    // that decode must not index it. Each stream itself stays where it is until close.
    std::lock_guard<std::mutex> lock(m_streamsLock);
    for (size_t i = m_streams.size(); i < m_format->nb_streams; ++i)
        m_streams.push_back(m_format->streams[i]);
}

std::string MediaSource::formatName() const
{
    if (m_dvd)
        return "dvd";
    if (!m_format)
        return {};
    const std::string name = m_format->iformat->name;
    auto extension = [&] {
        const size_t dot = m_path.rfind('.');
        std::string e = dot == std::string::npos ? std::string() : m_path.substr(dot + 1);
        for (char& c : e)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return e;
    };
    if (name.rfind("mov,", 0) == 0) {
        const AVDictionaryEntry* brand = av_dict_get(m_format->metadata, "major_brand", nullptr, 0);
        if (brand && std::strncmp(brand->value, "qt", 2) == 0)
            return "mov";
        const std::string e = extension();
        return e == "m4a" || e == "3gp" || e == "m4v" || e == "3g2" ? e : "mp4";
    }
    if (name.rfind("matroska", 0) == 0)
        return extension() == "webm" ? "webm" : "mkv";
    if (name == "mpegts")
        return "ts";
    if (name == "mpeg")
        return extension() == "vob" ? "vob" : "mpg";
    if (name == "asf")
        return m_video.empty() ? "wma" : "wmv";
    if (name == "mpegvideo")
        return "m2v";
    const size_t comma = name.find(',');
    return comma == std::string::npos ? name : name.substr(0, comma);
}

} // namespace strovex
