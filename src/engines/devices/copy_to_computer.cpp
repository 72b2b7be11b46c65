// Copying a file from the device into a local folder. The data goes into a hidden
// scratch file beside its final place and takes its name only when whole, without
// replacing anything; every failure removes the scratch file.

#include "afc_volume.h"
#include "file_names.h"
#include "transfers.h"

#include <scratch.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelo {

namespace {

// Names tried before giving up on finding a free one.
constexpr int kMaxNumber = 10000;

// The mode a new file gets from this process: what open() with 0666 would give.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

ZeloStatus localFailure(const std::string& what, int error)
{
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return failure(ZeloError::LocalWriteFailed, "The disk is full: " + what + ".");
    return failure(ZeloError::LocalWriteFailed, what + ": " + std::strerror(error) + ".");
}

// A scratch file that is removed unless it was given its final name.
class ScratchFile
{
public:
    ~ScratchFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    ZeloStatus create(const std::string& folder)
    {
        std::string pattern = folder + "/.ombrix-copy-XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0)
            return localFailure("Cannot write into " + folder, errno);
        m_path = pattern;
        m_record = scratch::Record(m_path);
        // The scratch file is private while it is written; the copy is an ordinary file.
        if (::fchmod(m_fd, newFileMode()) != 0)
            return localFailure("Cannot write into " + folder, errno);
        return {};
    }

    ZeloStatus write(const char* data, std::size_t size)
    {
        while (size > 0) {
            ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return localFailure("Writing the copy failed", errno);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return {};
    }

    ZeloStatus finish()
    {
        int fd = m_fd;
        m_fd = -1;
        bool synced = ::fsync(fd) == 0;
        int syncError = errno;
        if (::close(fd) != 0)
            return localFailure("Writing the copy failed", errno);
        if (!synced)
            return localFailure("Writing the copy failed", syncError);
        return {};
    }

    // Gives the file the first free name of `name` in `folder`, never replacing one.
    ZeloStatus publish(const std::string& folder, const std::string& name, std::string& saved)
    {
        for (int n = 0; n < kMaxNumber; ++n) {
            std::string target = folder + "/" + numberedName(name, n);
            int result =
                ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the flag: a hard link cannot replace either.
                result = ::link(m_path.c_str(), target.c_str());
                if (result == 0)
                    ::unlink(m_path.c_str());
            }
            if (result == 0) {
                m_path.clear();
                m_record.forget();
                saved = target;
                return {};
            }
            if (errno != EEXIST)
                return localFailure("Cannot name the copy " + target, errno);
        }
        return failure(ZeloError::LocalWriteFailed, "No free name for " + name + " in " + folder);
    }

private:
    int m_fd = -1;
    std::string m_path;
    scratch::Record m_record; // of m_path, until it is named or removed
};

} // namespace

ZeloStatus copyToComputer(int deviceId, const std::string& devicePath,
                          const std::string& outputFolder, const std::string& name,
                          std::string& savedPath, const ZeloProgress& progress)
{
    savedPath.clear();
    DevicePath where;
    if (!parseDevicePath(devicePath, where))
        return failure(ZeloError::InvalidArgument, "Not a path on the device: " + devicePath);
    struct stat st
    {};
    if (outputFolder.empty() || ::stat(outputFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return failure(ZeloError::FolderMissing, "The folder " + outputFolder + " does not exist.");
    const std::string fileName = safeFileName(name, where.name);

    DeviceConnection connection;
    if (ZeloStatus s = connection.open(deviceId); !s.ok())
        return s;
    AfcVolume volume;
    ZeloStatus s = where.app.empty() ? volume.openMedia(connection)
                                     : volume.openAppDocuments(connection, where.app);
    if (!s.ok())
        return s;
    AfcEntryInfo info;
    if (s = volume.info(where.inside, info); !s.ok())
        return s;
    if (!info.regular)
        return failure(ZeloError::NotFound, devicePath + " is not a file on the device.");

    AfcFile source(volume);
    if (s = source.open(where.inside, AFC_FOPEN_RDONLY); !s.ok())
        return s;
    ScratchFile copy;
    if (s = copy.create(outputFolder); !s.ok())
        return s;

    std::vector<char> buffer(kTransferChunk);
    std::uint64_t done = 0;
    for (;;) {
        std::uint32_t got = 0;
        if (s = volume.read(source.handle(), buffer.data(), kTransferChunk, got); !s.ok())
            return s;
        if (got == 0)
            break;
        if (s = copy.write(buffer.data(), got); !s.ok())
            return s;
        done += got;
        if (progress && !progress(done, info.size))
            return failure(ZeloError::Cancelled, "The copy was cancelled.");
    }
    if (done != info.size)
        return failure(ZeloError::DeviceIo, "The device sent " + std::to_string(done) + " of " +
                                                std::to_string(info.size) + " bytes.");
    if (s = source.close(); !s.ok())
        return s;
    if (s = copy.finish(); !s.ok())
        return s;
    return copy.publish(outputFolder, fileName, savedPath);
}

} // namespace zelo
