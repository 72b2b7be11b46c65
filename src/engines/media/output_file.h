// The output container: created exclusively (an existing path is refused), written by
// one thread under a hidden name beside its own, and given its name only once whole.
// Work that ends otherwise removes it, so no cut file ever stands under the name.
#pragma once

#include "av_handles.h"

#include <scratch.h>

#include <mutex>
#include <string>

namespace strovex {

class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file, under its hidden name; `format` may be null or empty to go by
    // the extension. A path that exists is refused, and so is one whose hidden twin
    // exists: another run is writing it.
    bool create(const std::string& path, const char* format, std::string* error);
    const AVOutputFormat* container() const { return m_context ? m_context->oformat : nullptr; }
    AVFormatContext* context() const { return m_context; }
    bool wantsGlobalHeader() const;
    // A new stream taking its parameters from an encoder, or copied from `source`.
    AVStream* addStream(const AVCodecContext* encoder);
    AVStream* addCopiedStream(const AVStream* source);
    // False where copied packets would need rewriting for the container: an AVI takes
    // H.264 and HEVC only with start codes, which MP4 and Matroska store without.
    bool takesCopied(const AVCodecParameters* source) const;
    void copyTags(const AVDictionary* tags);
    // Keeps room at the front of an MP4 for the index of about `packets` packets, so that
    // the index is written in place rather than moved in front of the media at the end,
    // when the room takes at most `largest` bytes. Called before writeHeader. An index
    // that outgrows its room is moved to the front as without it.
    void keepIndexRoom(int64_t packets, int64_t largest);
    bool writeHeader(std::string* error);
    // Takes the packet; its timestamps are in `base`.
    bool write(AVPacket* packet, AVRational base);
    // Writes the index and gives the file its name; true when it is whole and named.
    bool finish();
    // Removes the file after a failed write.
    void discard();
    // Removes what was written, at once, from any thread: the work is given up. A
    // file that has its name already stays.
    void abandon();
    bool headerWritten() const { return m_headerWritten; }

private:
    // The most that the index of `packets` packets can take, with the tags and the
    // streams' descriptions.
    int64_t indexBound(int64_t packets) const;

    std::string m_path;       // the name it takes when whole
    std::string m_partial;    // the name it is written under
    scratch::Record m_record; // of the partial file, until it is named or removed
    AVFormatContext* m_context = nullptr;
    std::mutex m_nameMutex; // guards m_created and m_named between the writer and abandon()
    bool m_created = false;
    bool m_named = false;
    bool m_headerWritten = false;
    int64_t m_roomPackets = 0, m_roomLargest = 0; // as asked
    int64_t m_room = 0;                           // bytes kept for the index
    int64_t m_roomAt = 0;                         // where they begin
    int64_t m_packets = 0;                        // written so far
};

// The container for a short name, with the names people use for them.
const AVOutputFormat* containerFor(const char* format, const std::string& path);

// The hidden name beside `path` that an output is written under: "." + its file name +
// ".part" in its folder.
std::string partialPathFor(const std::string& path);

} // namespace strovex
