// Reads a subtitle file of any text format FFmpeg knows, in whatever encoding it was
// written (detected by uchardet), into lines for a text layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace strovex {

struct SubtitleLine
{
    std::string text;                // an ASS event line as subtitle decoders give it
    int64_t start = 0, duration = 0; // microseconds
};

struct SubtitleText
{
    std::string header; // ASS header
    std::vector<SubtitleLine> lines;
};

// False when the file holds no readable subtitles.
bool readSubtitleFile(const std::string& path, SubtitleText& out);

// The encoding in which a subtitle text reaches its decoder, as iconv names it: empty for
// UTF-8, plain ASCII and any text with a byte-order mark.
std::string detectEncoding(const std::string& bytes);

} // namespace strovex
