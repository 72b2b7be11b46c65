// The output container: created exclusively (an existing path is refused), written by
// one thread, and removed again when it cannot be made whole.
#pragma once

#include "av_handles.h"

#include <string>

namespace strovex {

class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file; `format` may be null or empty to go by the extension.
    bool create(const std::string& path, const char* format, std::string* error);
    const AVOutputFormat* container() const { return m_context ? m_context->oformat : nullptr; }
    AVFormatContext* context() const { return m_context; }
    bool wantsGlobalHeader() const;
    // A new stream taking its parameters from an encoder, or copied from `source`.
    AVStream* addStream(const AVCodecContext* encoder);
    AVStream* addCopiedStream(const AVStream* source);
    void copyTags(const AVDictionary* tags);
    // Keeps room at the front of an MP4 for the index of about `packets` packets, so that
    // the index is written in place rather than moved in front of the media at the end,
    // when the room takes at most `largest` bytes. Called before writeHeader. An index
    // that outgrows its room is moved to the front as without it.
    void keepIndexRoom(int64_t packets, int64_t largest);
    bool writeHeader(std::string* error);
    // Takes the packet; its timestamps are in `base`.
    bool write(AVPacket* packet, AVRational base);
    // Writes the index; true when the file is whole.
    bool finish();
    // Removes the file after a failed write.
    void discard();
    bool headerWritten() const { return m_headerWritten; }

private:
    // The most that the index of `packets` packets can take, with the tags and the
    // streams' descriptions.
    int64_t indexBound(int64_t packets) const;

    std::string m_path;
    AVFormatContext* m_context = nullptr;
    bool m_created = false;
    bool m_headerWritten = false;
    bool m_finished = false;
    int64_t m_roomPackets = 0, m_roomLargest = 0; // as asked
    int64_t m_room = 0;                           // bytes kept for the index
    int64_t m_roomAt = 0;                         // where they begin
    int64_t m_packets = 0;                        // written so far
};

// The container for a short name, with the names people use for them.
const AVOutputFormat* containerFor(const char* format, const std::string& path);

} // namespace strovex
