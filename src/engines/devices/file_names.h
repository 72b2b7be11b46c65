// Names and paths of transferred files: a safe local name from a device's name, the
// numbered name for a taken one, and the parts of a device path.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// True when `text` is one of the words of a fixed list.
template <std::size_t N> bool contains(const std::string_view (&list)[N], std::string_view text)
{
    return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

// The last path element of `name`, fit to be a file name in a folder of ours: never
// empty, ".", "..", or holding a "/" or a zero byte. Falls back to `fallback` treated
// the same way, then to "video".
std::string safeFileName(const std::string& name, const std::string& fallback = {});

// `name` with a number in brackets before its extension: "clip.mov", "clip(1).mov",
// "clip(2).mov"... for n = 0, 1, 2. A leading dot alone is no extension.
std::string numberedName(const std::string& name, int n);

// True when the file name's extension is one of a video.
bool isVideoName(const std::string& name);
// True when the extension is one of the files that fill a device's media folder in
// thousands (pictures, their side files, songs, databases): such an entry is taken for
// a file without asking the device, which spares a round trip each.
bool isKnownOtherFile(const std::string& name);

// A file's place on the device, split from a MediaItem path.
struct DevicePath
{
    std::string app;    // the app's bundle id, empty for the media folder
    std::string inside; // the AFC path within the media folder or the app's container
    std::string name;   // the last element
};

// Parses "Media/DCIM/IMG_1.MOV" or "@org.example.player/Documents/clip.mp4", with "/"
// or, when there is none, ":" between the parts. False for anything else.
bool parseDevicePath(const std::string& text, DevicePath& path);

// The MediaItem path text of `inside` (an AFC path) in the media folder or in an app.
std::string devicePathText(const std::string& app, const std::string& inside);

} // namespace zelo
