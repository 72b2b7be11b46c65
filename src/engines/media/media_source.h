// One input opened for reading: a local file, or a DVD title seen as one stream. It
// refuses anything that would reach another file or the network, picks the streams,
// and tells the times that everything else counts from.
#pragma once

#include "av_handles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace strovex {

class DvdTitleStream;

class MediaSource
{
public:
    // What the file is opened for: media, a subtitle file, or a single picture (a
    // watermark), which may be read by the image demuxer that media may not use.
    enum class Content { Media, Subtitles, Picture };
    // Opens a local file whatever its name holds. Null with `error` set on failure, or
    // when the file holds no picture or sound (no subtitles, for Content::Subtitles).
    static std::unique_ptr<MediaSource> openFile(const std::string& path, std::string* error,
                                                 Content content = Content::Media);
    // Opens a title of a DVD through its stream of sectors.
    static std::unique_ptr<MediaSource> openDvdTitle(std::unique_ptr<DvdTitleStream> title,
                                                     std::string* error);
    ~MediaSource();
    MediaSource(const MediaSource&) = delete;
    MediaSource& operator=(const MediaSource&) = delete;

    AVFormatContext* format() const { return m_format.get(); }
    // `index` must be a stream of the input. Safe from any thread while another reads:
    // a stream met in mid-file moves the demuxer's own list, not this one.
    AVStream* stream(int index) const;

    // Stream indexes in file order; cover art is no video stream.
    const std::vector<int>& videoStreams() const { return m_video; }
    const std::vector<int>& audioStreams() const { return m_audio; }
    const std::vector<int>& subtitleStreams() const { return m_subtitles; }
    // For a DVD title, tracks follow its IFO; a subtitle stream is -1 until met.
    int videoStream(int track = 0) const;
    int audioStream(int track) const;
    int subtitleStream(int track) const;
    // An audio stream's rate in bit/s, 0 when unknown: the stream's own, or for an
    // input of sound alone the container's.
    int64_t audioBitRate(int index) const;

    // The first timestamp of the input, in microseconds; every time counts from it.
    int64_t startTime() const { return m_startTime; }
    // The length in microseconds, 0 when unknown.
    int64_t duration() const { return m_duration; }
    // True when the container states its length rather than FFmpeg estimating it.
    bool durationDeclared() const { return m_durationDeclared; }
    bool canSeek() const;
    // Transport and program streams and DVD titles: the clock may restart or jump.
    bool clockMayJump() const;
    bool isDvd() const { return m_dvd != nullptr; }
    DvdTitleStream* dvd() const { return m_dvd.get(); }

    // Moves to the key frame at or before `position` (microseconds from the start).
    bool seek(int64_t position);
    // Inside a DVD title: moves to a place before `position` (microseconds into the
    // title) where the first packet of `reference` lies before it, and gives the shift
    // that turns the stream's clock there into title time plus startTime(), from the
    // cell's navigation pack. False when the cell's clock is unknown.
    bool seekInTitle(int64_t position, int reference, int64_t* shift);
    // The next packet; AVERROR_EOF at the end.
    int read(AVPacket* packet);

    // Short container name ("mp4", "mkv", ...).
    std::string formatName() const;

private:
    MediaSource() = default;
    bool finishOpen(std::string* error, Content content = Content::Media);
    int streamWithId(int id, AVMediaType type) const;
    // An MPEG transport or program stream file: it has no index, and a seek searches
    // the file by the times it meets.
    bool isProgramOrTransportStream() const;
    // Back to the first byte.
    bool rewind();
    struct StreamSpan
    {
        int64_t start = AV_NOPTS_VALUE; // microseconds, AV_NOPTS_VALUE when unknown
        int64_t end = AV_NOPTS_VALUE;
        bool garbled = false; // its first time was, and the demuxer's end may be too
    };
    // Puts right the spans of streams whose first time was garbled; true when any was.
    bool judgeFirstTimes(std::vector<StreamSpan>& spans);
    bool seekByScanning(int64_t position);
    // Adds the streams that the demuxer has made since the last call to m_streams.
    void publishStreams();

    IoContext m_io;
    InputContext m_format;
    std::unique_ptr<DvdTitleStream> m_dvd;
    int m_fd = -1;
    std::string m_path;
    std::vector<int> m_video;
    std::vector<int> m_audio;
    std::vector<int> m_subtitles;
    mutable std::mutex m_streamsLock; // guards m_streams, which only grows
    std::vector<AVStream*> m_streams;
    int64_t m_startTime = 0;
    int64_t m_duration = 0;
    bool m_durationDeclared = false;
};

// Microseconds of a timestamp in `base`; AV_NOPTS_VALUE stays so.
int64_t toMicroseconds(int64_t ts, AVRational base);
int64_t fromMicroseconds(int64_t us, AVRational base);

} // namespace strovex
