/*
 * Turns names and paths between their local and device forms, working on text alone and touching
 * no file. The split, last element, usability and extension helpers carry the rules, and the
 * public functions combine them. parseDevicePath and devicePathText go in opposite directions
 * between path text and an app id with an AFC path. Nothing is kept between calls, so they may run
 * on different threads at once.
 */
#include "file_names.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace zelo {

namespace {

// Empty parts are kept: "a//b" gives "a", "", "b", and an empty text gives one empty part. Callers
// decide whether an empty part is skipped or refused.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string lastElement(const std::string& name)
{
    // Zero bytes go first, so that a name which becomes ".." without them is still refused by
    // usable().
    std::string clean;
    for (char c : name)
        if (c != '\0')
            clean.push_back(c);
    std::size_t slash = clean.find_last_of('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

bool usable(const std::string& name)
{
    return !name.empty() && name != "." && name != "..";
}

} // namespace

std::string safeFileName(const std::string& name, const std::string& fallback)
{
    for (const std::string& candidate : {lastElement(name), lastElement(fallback)})
        if (usable(candidate))
            return candidate;
    return "video";
}

std::string numberedName(const std::string& name, int n)
{
    if (n == 0)
        return name;
    // The last dot counts: "a.tar.gz" with n = 1 becomes "a.tar(1).gz", while ".mov" becomes
    // ".mov(1)".
    std::size_t dot = name.find_last_of('.');
    std::string number = "(" + std::to_string(n) + ")";
    if (dot == std::string::npos || dot == 0)
        return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

namespace {

// Gives "mov" for "CLIP.MOV", and nothing for "clip", "clip." or ".mov". The word lists below must
// therefore be in lower case.
std::string extensionOf(const std::string& name)
{
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

} // namespace

bool isKnownOtherFile(const std::string& name)
{
    static constexpr std::string_view kOther[] = {
        "aac",   "aae", "db",  "gif",    "heic", "ithmb", "jpeg", "jpg", "json", "m4a", "mp3",
        "plist", "png", "shm", "sqlite", "thm",  "tif",   "tiff", "txt", "wal",  "wav"};
    return contains(kOther, extensionOf(name));
}

bool isVideoName(const std::string& name)
{
    static constexpr std::string_view kVideo[] = {"3g2", "3gp",  "asf", "avi", "divx", "dv",  "f4v",
                                                  "flv", "m2ts", "m2v", "m4v", "mkv",  "mov", "mp4",
                                                  "mpe", "mpeg", "mpg", "mts", "mxf",  "ogv", "qt",
                                                  "rm",  "rmvb", "ts",  "vob", "webm", "wmv"};
    return contains(kVideo, extensionOf(name));
}

bool parseDevicePath(const std::string& text, DevicePath& path)
{
    // One "/" anywhere makes "/" the separator, and a ":" is then an ordinary character of a part.
    std::vector<std::string> parts = split(text, text.find('/') != std::string::npos ? '/' : ':');
    if (parts.size() < 2)
        return false;
    // Cleared because the loop appends to `inside`. After a false return from here on, `path` may
    // be partly filled.
    path = {};
    if (parts[0] == "Media") {
    } else if (parts[0].size() > 1 && parts[0][0] == '@') {
        path.app = parts[0].substr(1);
    } else {
        return false;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // Refusing empty, "." and ".." parts keeps the path below its root. "Media:DCIM:a.mov"
        // gives "/DCIM/a.mov".
        if (!usable(part))
            return false;
        path.inside += "/" + part;
    }
    path.name = parts.back();
    return true;
}

std::string devicePathText(const std::string& app, const std::string& inside)
{
    std::string text = app.empty() ? "Media" : "@" + app;
    // The leading "/" yields an empty first part, skipped here so that no "::" appears.
    for (const std::string& part : split(inside, '/'))
        if (!part.empty())
            text += ":" + part;
    return text;
}

} // namespace zelo
