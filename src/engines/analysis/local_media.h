// A downloaded file opened as media and as nothing more: read through our own I/O, with
// no protocol, no second file opened on its behalf, and only the containers that a
// stream or a segment comes in, so that a playlist or a script posing as a segment can
// reach no local file and no address.
#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <memory>
#include <string>

namespace quavix {

class LocalMedia
{
public:
    using Read = int (*)(void* opaque, uint8_t* buffer, int size);

    // The file at path, never through a link; null when it is no media allowed here.
    static std::unique_ptr<LocalMedia> openFile(const std::string& path);
    // The bytes that read() gives (several files one after the other); opaque must
    // outlive the media.
    static std::unique_ptr<LocalMedia> openStream(void* opaque, Read read);

    ~LocalMedia();
    LocalMedia(const LocalMedia&) = delete;
    LocalMedia& operator=(const LocalMedia&) = delete;

    AVFormatContext* format() const { return m_format; }

private:
    LocalMedia() = default;
    bool open(void* opaque, Read read, int64_t (*seek)(void*, int64_t, int));

    int m_fd = -1;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
};

// Seeks the file descriptor that opaque points to, as an AVIOContext's seek callback.
int64_t seekFd(void* opaque, int64_t offset, int whence);
// An io_open that refuses every file: whatever an input or output names beyond its own
// bytes stays closed.
int refuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**);

// Opens path for reading, never through a link: -1 when it cannot.
int openForReading(const std::string& path);

} // namespace quavix
