#include "stream_analysis.h"

#include "hls_playlist.h"
#include "page_extractor.h"
#include "quavix.h"
#include "web_address.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace quavix {

namespace {

constexpr size_t kSniffBytes = 64 * 1024;
constexpr size_t kPlaylistBytes = 8 << 20;
constexpr size_t kSizeSamples = 8;
constexpr const char* kPlainOnly = "the https page offers its video only over plain http";

Analysis failure(int code, std::string reason)
{
    Analysis a;
    a.code = code;
    a.reason = std::move(reason);
    return a;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string mimeType(const WebAnswer& answer)
{
    std::string type = lower(answer.header("content-type"));
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    return type;
}

// Title and extension from the address's last path component.
void nameFromAddress(const std::string& address, Analysis& a)
{
    const std::string last = lastPathComponent(address);
    const auto dot = last.rfind('.');
    a.title = dot == std::string::npos ? last : last.substr(0, dot);
    if (dot != std::string::npos) {
        const std::string ext = lower(last.substr(dot + 1));
        if (!ext.empty() && ext.size() <= 5 &&
            std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); }))
            a.extension = ext;
    }
}

enum class Media { No, Video, SoundOnly };

// Whether the first bytes and the type the server names are a media file.
Media sniffMedia(const std::string& type, const std::string& body)
{
    if (type.rfind("audio/", 0) == 0)
        return Media::SoundOnly;
    std::string padded = body;
    padded.append(AVPROBE_PADDING_SIZE, '\0');
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = reinterpret_cast<unsigned char*>(padded.data());
    probe.buf_size = static_cast<int>(body.size());
    int score = 0;
    const AVInputFormat* format = av_probe_input_format2(&probe, 1, &score);
    static const std::set<std::string> soundOnly{"mp3", "aac", "flac", "wav", "ogg", "w64"};
    const bool textual = type.rfind("text/", 0) == 0 || type.find("html") != std::string::npos ||
                         type.find("xml") != std::string::npos ||
                         type.find("json") != std::string::npos;
    if (format && score >= AVPROBE_SCORE_EXTENSION && !textual)
        return soundOnly.count(format->name) ? Media::SoundOnly : Media::Video;
    if (type.rfind("video/", 0) == 0)
        return Media::Video;
    return Media::No;
}

std::string extensionForType(const std::string& type)
{
    if (type == "video/webm")
        return "webm";
    if (type == "video/x-flv")
        return "flv";
    if (type == "video/x-matroska")
        return "mkv";
    if (type == "video/mp2t")
        return "ts";
    if (type == "video/quicktime")
        return "mov";
    return "mp4";
}

// The size of the whole list: exact when every segment answers a HEAD, else the bytes
// a second of the sampled segments times the whole duration.
int64_t playlistSize(const MediaPlaylist& list, long long bandwidth, const KeepGoing& keepGoing,
                     const Headers& headers)
{
    std::vector<size_t> picks;
    const size_t first = list.hasInit ? 1 : 0;
    const size_t count = list.segments.size() - first;
    if (list.hasInit)
        picks.push_back(0);
    for (size_t k = 0; k < std::min(count, kSizeSamples); ++k)
        picks.push_back(first + (count <= kSizeSamples ? k : k * (count - 1) / (kSizeSamples - 1)));
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());

    int64_t sampledBytes = 0, initBytes = 0;
    double sampledSeconds = 0;
    size_t answered = 0;
    for (size_t i : picks) {
        const WebAnswer head = fetch(list.segments[i], Method::Head, 0, keepGoing, 15, headers);
        const int64_t length = head.ok && head.status / 100 == 2 ? head.length() : -1;
        if (length < 0)
            continue;
        if (list.hasInit && i == 0) {
            initBytes = length;
            continue;
        }
        sampledBytes += length;
        sampledSeconds += list.durations[i];
        ++answered;
    }
    double seconds = 0;
    for (size_t i = first; i < list.segments.size(); ++i)
        seconds += list.durations[i];
    if (answered == count)
        return initBytes + sampledBytes;
    if (answered > 0 && sampledSeconds > 0)
        return initBytes + static_cast<int64_t>(sampledBytes / sampledSeconds * seconds);
    if (answered > 0)
        return initBytes +
               sampledBytes / static_cast<int64_t>(answered) * static_cast<int64_t>(count);
    return bandwidth > 0 ? static_cast<int64_t>(bandwidth / 8.0 * seconds) : 0;
}

// The segments of a media playlist, read for the page at origin.
Analysis fromMediaPlaylist(const std::string& origin, const std::string& address,
                           const std::string& text, long long bandwidth, const KeepGoing& keepGoing,
                           const Headers& headers)
{
    const MediaPlaylist list = mediaPlaylist(text, address);
    if (list.live)
        return failure(QUAVIX_FINAL, "the stream is live");
    if (list.encrypted)
        return failure(QUAVIX_FINAL, "the stream is encrypted");
    if (list.byteRanges)
        return failure(QUAVIX_FINAL, "the segments are ranges of one file");
    if (list.initChanges)
        return failure(QUAVIX_FINAL, "the stream changes its initialisation piece part way");
    if (list.segments.size() <= (list.hasInit ? 1u : 0u))
        return failure(QUAVIX_FINAL, "the playlist holds no segments");
    for (const auto& s : list.segments) {
        if (!isWebAddress(s))
            return failure(QUAVIX_FINAL, "a segment is not an http or https address");
        if (!mayFollow(origin, s))
            return failure(QUAVIX_FINAL, kPlainOnly);
    }
    Analysis a;
    a.code = QUAVIX_OK;
    a.segments = list.segments;
    a.totalSize = playlistSize(list, bandwidth, keepGoing, headers);
    return a;
}

// The playlist at address, read for the page at origin. Of a master playlist's variants
// with picture and sound, the best that can be read is taken: one whose playlist is gone
// or unfit gives way to the next.
Analysis fromPlaylist(const std::string& origin, const std::string& address,
                      const std::string& text, const KeepGoing& keepGoing,
                      const Headers& headers = {})
{
    const std::vector<Variant> variants = masterVariants(text, address);
    if (variants.empty())
        return fromMediaPlaylist(origin, address, text, 0, keepGoing, headers);
    std::vector<const Variant*> fit;
    bool apart = false, plainOnly = false;
    for (const auto& v : variants) {
        const bool picture = codecsHavePicture(v.codecs);
        const bool sound = codecsHaveSound(v.codecs);
        apart = apart || v.soundApart || (picture != sound);
        if (!picture || !sound || v.soundApart || !isWebAddress(v.address))
            continue;
        if (!mayFollow(origin, v.address)) {
            plainOnly = true;
            continue;
        }
        fit.push_back(&v);
    }
    if (fit.empty())
        return failure(QUAVIX_FINAL, plainOnly ? kPlainOnly
                                     : apart   ? "picture and sound come only apart"
                                               : "the playlist holds no video");
    std::stable_sort(fit.begin(), fit.end(), [](const Variant* a, const Variant* b) {
        return a->bandwidth > b->bandwidth;
    });
    // The best variant's failure is told when none can be read; a passing one (the network,
    // a busy server) makes the whole analysis worth another try.
    Analysis first;
    bool passing = false;
    for (const Variant* v : fit) {
        if (keepGoing && !keepGoing())
            return failure(QUAVIX_FINAL, "stopped");
        const WebAnswer media =
            fetch(v->address, Method::Get, kPlaylistBytes, keepGoing, 30, headers);
        Analysis a;
        if (!media.ok)
            a = failure(media.refused ? QUAVIX_FINAL : QUAVIX_RETRY, media.error);
        else if (media.status / 100 != 2 || !isPlaylist(media.body))
            a = failure(media.status >= 500 ? QUAVIX_RETRY : QUAVIX_FINAL,
                        "the media playlist cannot be read");
        else
            a = fromMediaPlaylist(origin, media.finalAddress, media.body, v->bandwidth, keepGoing,
                                  headers);
        if (a.code == QUAVIX_OK)
            return a;
        passing = passing || a.code == QUAVIX_RETRY;
        if (v == fit.front())
            first = a;
    }
    if (passing)
        first.code = QUAVIX_RETRY;
    return first;
}

// One format that the page analyser found for the page at origin: its playlist's
// segments, or its one stream when its address is not gone.
Analysis fromFormat(const std::string& origin, const PageStream& stream, const KeepGoing& keepGoing)
{
    if (stream.playlist) {
        const WebAnswer list =
            fetch(stream.address, Method::Get, kPlaylistBytes, keepGoing, 30, stream.headers);
        if (!list.ok || list.status / 100 != 2 || !isPlaylist(list.body))
            return failure(list.ok && list.status < 500 ? QUAVIX_FINAL : QUAVIX_RETRY,
                           "the page's playlist cannot be read");
        return fromPlaylist(origin, list.finalAddress, list.body, keepGoing, stream.headers);
    }
    Analysis a;
    a.code = QUAVIX_OK;
    a.direct = stream.address;
    a.totalSize = stream.size;
    const WebAnswer head = fetch(stream.address, Method::Head, 0, keepGoing, 15, stream.headers);
    if (head.ok && (head.status == 404 || head.status == 410))
        return failure(QUAVIX_FINAL, "the page's video is gone from its server");
    if (a.totalSize <= 0 && head.ok && head.status / 100 == 2)
        a.totalSize = std::max<int64_t>(0, head.length());
    return a;
}

} // namespace

Analysis analyse(const std::string& address, const KeepGoing& keepGoing)
{
    if (!isWebAddress(address))
        return failure(QUAVIX_FINAL, "not an http or https address");
    const WebAnswer page = fetch(address, Method::Get, kSniffBytes, keepGoing);
    if (keepGoing && !keepGoing())
        return failure(QUAVIX_FINAL, "stopped");
    if (!page.ok)
        return failure(page.refused ? QUAVIX_FINAL : QUAVIX_RETRY, page.error);
    if (page.status >= 500 || page.status == 408 || page.status == 429)
        return failure(QUAVIX_RETRY, "the server answered " + std::to_string(page.status));
    if (page.status / 100 != 2)
        return failure(QUAVIX_FINAL, "the server answered " + std::to_string(page.status));

    Analysis a;
    if (isPlaylist(page.body)) {
        a = fromPlaylist(address, page.finalAddress, page.body, keepGoing);
        if (a.code != QUAVIX_OK)
            return a;
        nameFromAddress(page.finalAddress, a);
        a.extension = "mp4";
        return a;
    }
    const std::string type = mimeType(page);
    switch (sniffMedia(type, page.body)) {
    case Media::SoundOnly:
        return failure(QUAVIX_FINAL, "the file has no video");
    case Media::Video:
        a.code = QUAVIX_OK;
        a.direct = page.finalAddress;
        a.totalSize = std::max<int64_t>(0, page.length());
        nameFromAddress(page.finalAddress, a);
        if (a.extension.empty())
            a.extension = extensionForType(type);
        return a;
    case Media::No:
        break;
    }

    const PageStream found = extractPage(address, keepGoing);
    if (found.outcome != PageStream::Outcome::Found)
        return failure(found.outcome == PageStream::Outcome::Retry ? QUAVIX_RETRY : QUAVIX_FINAL,
                       found.reason);
    // The best format whose address can be read is taken: one that is gone, or whose
    // playlist cannot be read, gives way to the next.
    std::vector<const PageStream*> candidates{&found};
    for (const PageStream& other : found.alternatives)
        candidates.push_back(&other);
    Analysis first;
    bool passing = false;
    for (const PageStream* stream : candidates) {
        if (keepGoing && !keepGoing())
            return failure(QUAVIX_FINAL, "stopped");
        a = fromFormat(address, *stream, keepGoing);
        if (a.code == QUAVIX_OK) {
            a.title = stream->title;
            a.extension = stream->extension.empty() ? "mp4" : stream->extension;
            a.headers = stream->headers;
            return a;
        }
        passing = passing || a.code == QUAVIX_RETRY;
        if (stream == candidates.front())
            first = a;
    }
    if (passing)
        first.code = QUAVIX_RETRY;
    return first;
}

} // namespace quavix
