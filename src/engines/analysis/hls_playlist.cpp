/*
 * Parses HLS playlist text into variants or segments. Both parsers split the text into trimmed
 * lines, read tag attributes into a map and resolve addresses against the base address. The master
 * parser first collects the sound groups and then pairs each stream tag with its address line; the
 * media parser makes one pass, carrying each duration forward to the next address.
 */
#include "hls_playlist.h"

#include "web_address.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace quavix {

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        // Blank lines are dropped, so callers may read a line's first character without checking
        // its length.
        if (start != std::string::npos)
            out.push_back(line.substr(start));
    }
    return out;
}

// The attribute list after "#TAG:", names in upper case as the format has them.
std::map<std::string, std::string> attributes(const std::string& line)
{
    std::map<std::string, std::string> out;
    const auto colon = line.find(':');
    if (colon == std::string::npos)
        return out;
    size_t i = colon + 1;
    while (i < line.size()) {
        const auto eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        const std::string name = line.substr(i, eq - i);
        std::string value;
        i = eq + 1;
        // A quoted value may contain commas: CODECS="avc1,mp4a" stays one value. Without a closing
        // quote the value takes the rest of the line.
        if (i < line.size() && line[i] == '"') {
            const auto close = line.find('"', i + 1);
            value =
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const auto comma = line.find(',', i);
            value = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
            i = comma == std::string::npos ? line.size() : comma;
        }
        if (i < line.size() && line[i] == ',')
            ++i;
        // A name given twice keeps its last value.
        out[name] = value;
    }
    return out;
}

bool startsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

bool codecListHas(const std::string& codecs, std::initializer_list<const char*> kinds)
{
    std::istringstream in(codecs);
    std::string codec;
    while (std::getline(in, codec, ',')) {
        const auto b = codec.find_first_not_of(' ');
        if (b == std::string::npos)
            continue;
        codec = codec.substr(b);
        // Kinds are compared as prefixes, because entries carry profile details: "avc1.64001f"
        // matches "avc".
        for (const char* kind : kinds)
            if (startsWith(codec, kind))
                return true;
    }
    return false;
}

} // namespace

bool isPlaylist(const std::string& text)
{
    // A UTF-8 byte order mark may stand before the header tag and is skipped first, then white
    // space.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    start = text.find_first_not_of(" \t\r\n", start);
    return start != std::string::npos && text.compare(start, 7, "#EXTM3U") == 0;
}

bool codecsHavePicture(const std::string& codecs)
{
    return codecs.empty() || codecListHas(codecs, {"avc", "hvc", "hev", "mp4v", "vp0", "vp8", "vp9",
                                                   "av01", "dvh", "dva"});
}

bool codecsHaveSound(const std::string& codecs)
{
    return codecs.empty() ||
           codecListHas(codecs, {"mp4a", "ac-3", "ec-3", "opus", "mp3", "flac", "vorbis", "alac"});
}

std::vector<Variant> masterVariants(const std::string& text, const std::string& base)
{
    std::vector<Variant> out;
    // A sound group is apart from the picture when none of its renditions is carried in
    // the variant stream itself (a rendition without URI is).
    std::map<std::string, bool> soundGroupApart;
    const auto all = lines(text);
    // The groups are gathered in a pass of their own, since a stream tag may come before the media
    // tags that it refers to.
    for (const auto& line : all) {
        if (startsWith(line, "#EXT-X-MEDIA:")) {
            auto a = attributes(line);
            if (a["TYPE"] != "AUDIO")
                continue;
            const auto found = soundGroupApart.find(a["GROUP-ID"]);
            const bool apart = !a["URI"].empty();
            if (found == soundGroupApart.end())
                soundGroupApart[a["GROUP-ID"]] = apart;
            else
                found->second = found->second && apart;
        }
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (!startsWith(all[i], "#EXT-X-STREAM-INF:"))
            continue;
        auto a = attributes(all[i]);
        size_t j = i + 1;
        // Other tags and comments may stand between the stream tag and its address; the first line
        // without "#" is taken.
        while (j < all.size() && all[j][0] == '#')
            ++j;
        if (j == all.size())
            break;
        Variant v;
        v.address = resolvedAddress(base, all[j]);
        v.bandwidth = std::atoll(a["BANDWIDTH"].c_str());
        v.codecs = a["CODECS"];
        // A group that no media tag described is created here as false, so its sound counts as
        // part of the stream.
        v.soundApart = !a["AUDIO"].empty() && soundGroupApart[a["AUDIO"]];
        out.push_back(v);
        // The loop's own increment then moves on to the line after the address.
        i = j;
    }
    return out;
}

MediaPlaylist mediaPlaylist(const std::string& text, const std::string& base)
{
    MediaPlaylist out;
    // A list counts as live until an end marker or the VOD type shows otherwise; an EVENT list
    // stays live until its end marker.
    out.live = true;
    double pending = 0;
    for (const auto& line : lines(text)) {
        if (line[0] != '#') {
            out.segments.push_back(resolvedAddress(base, line));
            out.durations.push_back(pending);
            // Resetting gives a segment without its own EXTINF a duration of 0 instead of its
            // predecessor's, and keeps both vectors equally long.
            pending = 0;
        } else if (startsWith(line, "#EXTINF:")) {
            // The number starts after the 8 characters of the tag and atof stops at the comma, so
            // "#EXTINF:9.009,title" gives 9.009.
            pending = std::atof(line.c_str() + 8);
        } else if (startsWith(line, "#EXT-X-ENDLIST")) {
            out.live = false;
        } else if (startsWith(line, "#EXT-X-PLAYLIST-TYPE:")) {
            if (line.find("VOD") != std::string::npos)
                out.live = false;
        } else if (startsWith(line, "#EXT-X-KEY:") || startsWith(line, "#EXT-X-SESSION-KEY:")) {
            auto a = attributes(line);
            // A key tag without a METHOD counts as encrypted too, and a later NONE does not clear
            // the flag, since parts before it may be encrypted.
            if (a["METHOD"] != "NONE")
                out.encrypted = true;
        } else if (startsWith(line, "#EXT-X-BYTERANGE")) {
            out.byteRanges = true;
        } else if (startsWith(line, "#EXT-X-MAP:")) {
            auto a = attributes(line);
            if (a.count("BYTERANGE"))
                out.byteRanges = true;
            if (a["URI"].empty())
                continue;
            const std::string init = resolvedAddress(base, a["URI"]);
            if (!out.hasInit) {
                // The initialisation goes to the front even when segments were listed before it,
                // and a 0 duration goes with it so that the indexes still match.
                out.segments.insert(out.segments.begin(), init);
                out.durations.insert(out.durations.begin(), 0.0);
                out.hasInit = true;
            } else if (init != out.segments.front()) {
                out.initChanges = true;
            }
        }
    }
    return out;
}

} // namespace quavix
