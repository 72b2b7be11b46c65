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
    bool writeHeader(std::string* error);
    // Takes the packet; its timestamps are in `base`.
    bool write(AVPacket* packet, AVRational base);
    // Writes the index; true when the file is whole.
    bool finish();
    // Removes the file after a failed write.
    void discard();
    bool headerWritten() const { return m_headerWritten; }

private:
    std::string m_path;
    AVFormatContext* m_context = nullptr;
    bool m_created = false;
    bool m_headerWritten = false;
    bool m_finished = false;
};

// The container for a short name, with the names people use for them.
const AVOutputFormat* containerFor(const char* format, const std::string& path);

} // namespace strovex
