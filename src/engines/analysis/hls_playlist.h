// Reading HLS playlists: a master playlist's variants and a media playlist's segments,
// with what makes a stream unfit for download (live, encrypted, sound apart).
#pragma once

#include <string>
#include <vector>

namespace quavix {

bool isPlaylist(const std::string& text);

struct Variant
{
    std::string address; // resolved
    long long bandwidth = 0;
    std::string codecs;      // as listed; empty when not given
    bool soundApart = false; // its sound is a rendition of its own
};

struct MediaPlaylist
{
    std::vector<std::string> segments; // resolved; the initialisation segment first
    std::vector<double> durations;     // seconds, one per segment (0 for the initialisation)
    bool hasInit = false;
    bool live = false; // no end marker: the list grows
    bool encrypted = false;
    bool byteRanges = false; // segments are ranges of one file
    // A second initialisation piece names other headers for the pieces after it, which
    // cannot be joined under the first.
    bool initChanges = false;
};

// The variants of a master playlist; empty for a media playlist.
std::vector<Variant> masterVariants(const std::string& text, const std::string& base);

MediaPlaylist mediaPlaylist(const std::string& text, const std::string& base);

// What a codec list says: whether it names a picture codec and a sound codec. An empty
// list says nothing, and counts as both.
bool codecsHavePicture(const std::string& codecs);
bool codecsHaveSound(const std::string& codecs);

} // namespace quavix
