/*
 * Opens media through FFmpeg on custom I/O, either from a file descriptor or from a caller's read
 * function. Both factories build the object first and then call open, so a failure at any step
 * leaves the cleanup to the destructor. Stream input has no seek callback, so FFmpeg must read it
 * in order.
 */
#include "local_media.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quavix {

namespace {

constexpr int kIoBufferSize = 1 << 16;

// The containers that a downloaded stream or segment is. Text formats (playlists,
// concat scripts, subtitles), image sequences and devices are not among them.
constexpr const char* kContainers = "mpegts,mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,flv,avi,mpeg,"
                                    "ogg,aac,mp3,asf,wav,flac,ac3,eac3";

int readFd(void* opaque, uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
        if (n > 0)
            return static_cast<int>(n);
        // FFmpeg expects AVERROR_EOF at the end of the data, not 0; a read interrupted by a signal
        // is simply tried again.
        if (n == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

} // namespace

int64_t seekFd(void* opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    // With AVSEEK_SIZE FFmpeg asks for the total size and expects the position to stay where it
    // is.
    if (whence & AVSEEK_SIZE) {
        struct stat facts = {};
        return ::fstat(fd, &facts) == 0 ? facts.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is FFmpeg's own flag and means nothing to lseek, so it is masked out.
    const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

int refuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

int openForReading(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before the type check
    // below. The check uses the descriptor, so it concerns the very file that was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat facts = {};
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::unique_ptr<LocalMedia> LocalMedia::openFile(const std::string& path)
{
    std::unique_ptr<LocalMedia> media(new LocalMedia);
    media->m_fd = openForReading(path);
    // The callbacks keep a pointer to m_fd, which stays valid because the object lives on the heap
    // and cannot be copied.
    if (media->m_fd < 0 || !media->open(&media->m_fd, &readFd, &seekFd))
        return nullptr;
    return media;
}

std::unique_ptr<LocalMedia> LocalMedia::openStream(void* opaque, Read read)
{
    std::unique_ptr<LocalMedia> media(new LocalMedia);
    if (!media->open(opaque, read, nullptr))
        return nullptr;
    return media;
}

bool LocalMedia::open(void* opaque, Read read, int64_t (*seek)(void*, int64_t, int))
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return false;
    m_io = avio_alloc_context(buffer, kIoBufferSize, 0, opaque, read, nullptr, seek);
    if (!m_io) {
        av_free(buffer);
        return false;
    }
    AVFormatContext* c = avformat_alloc_context();
    if (!c)
        return false;
    c->pb = m_io;
    c->flags |= AVFMT_FLAG_CUSTOM_IO;
    c->io_open = &refuseOtherFiles;
    // FFmpeg frees both lists together with the context, so they must be allocated by its own
    // allocator.
    c->protocol_whitelist = av_strdup("none");
    c->format_whitelist = av_strdup(kContainers);
    if (avformat_open_input(&c, nullptr, nullptr, nullptr) < 0)
        return false; // c is freed
    // The member is set only after a successful open; on failure it stays null and the destructor
    // does not free the context again.
    m_format = c;
    return avformat_find_stream_info(c, nullptr) >= 0;
}

LocalMedia::~LocalMedia()
{
    // The format goes first because it still refers to the I/O context, which custom I/O leaves to
    // its owner. The buffer is freed through m_io because FFmpeg may have replaced the one
    // allocated in open.
    avformat_close_input(&m_format);
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace quavix
