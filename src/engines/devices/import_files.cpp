// Importing local files onto the device, into the Documents folder of an app that
// shares files and opens movies. Each file is written under a hidden scratch name and
// renamed to the first free name once whole; a failure removes the scratch file while
// the device is still there to do it.

#include "afc_volume.h"
#include "file_names.h"
#include "sharing_apps.h"
#include "transfers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zelo {

namespace {

constexpr const char* kDocuments = "/Documents";
// Names beginning with this are deleted by sweepScratchFiles, so no finished file may be given
// such a name.
constexpr const char* kScratchPrefix = ".ombrix-import-";
constexpr int kMaxNumber = 10000;

// One import at a time, so that scratch files left by a broken one can be swept.
// Never destroyed, as an import may still run while the process exits.
std::mutex& importMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

// Owns its descriptor and closes it on every way out of importFiles. A copy would close the same
// descriptor twice, so the vector of these is made at its final size and its elements are used by
// reference.
struct LocalFile
{
    int fd = -1;
    std::uint64_t size = 0;
    std::string name;
    ~LocalFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

ZeloStatus openLocal(const std::string& path, LocalFile& file)
{
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0)
        return failure(ZeloError::SourceUnreadable,
                       "Cannot read " + path + ": " + std::strerror(errno) + ".");
    // Opening a folder for reading succeeds, so the type has to be checked separately.
    if (!S_ISREG(st.st_mode))
        return failure(ZeloError::SourceUnreadable, path + " is not a file.");
    // This size is fixed here: it goes into the total and tells sendFile when to stop.
    file.size = static_cast<std::uint64_t>(st.st_size);
    file.name = safeFileName(path);
    return {};
}

// The random generator is shared and has no lock of its own; importFiles calls this while holding
// importMutex.
std::string scratchName()
{
    static std::mt19937_64 random{std::random_device{}()};
    return std::string(kDocuments) + "/" + kScratchPrefix + std::to_string(::getpid()) + "-" +
           std::to_string(random() % 1000000000) + ".part";
}

// Removes what broken imports left behind.
void sweepScratchFiles(AfcVolume& volume)
{
    // Sweeping is a courtesy: a failed listing or removal does not stop the import.
    std::vector<std::string> names;
    if (!volume.list(kDocuments, names).ok())
        return;
    for (const std::string& name : names)
        if (name.rfind(kScratchPrefix, 0) == 0)
            volume.remove(std::string(kDocuments) + "/" + name);
}

// Tries "clip.mov", "clip(1).mov" and so on up to "clip(9999).mov". Only a NotFound answer proves
// a name free; another error ends the search, since it says nothing about the name.
ZeloStatus freeName(AfcVolume& volume, const std::string& name, std::string& path)
{
    for (int n = 0; n < kMaxNumber; ++n) {
        path = std::string(kDocuments) + "/" + numberedName(name, n);
        AfcEntryInfo info;
        ZeloStatus s = volume.info(path, info);
        if (s.error == ZeloError::NotFound)
            return {};
        if (!s.ok())
            return s;
    }
    return failure(ZeloError::DeviceIo, "No free name for " + name + " on the device.");
}

// Writes one file under its scratch name. `done` runs on from file to file: with files of 3 MiB
// and 1 MiB and full reads, progress sees 1, 2, 3 and 4 MiB of 4. An empty file skips the loop, so
// it is created without a progress call.
ZeloStatus sendFile(AfcVolume& volume, LocalFile& file, const std::string& scratch,
                    std::uint64_t& done, std::uint64_t total, const ZeloProgress& progress)
{
    AfcFile target(volume);
    if (ZeloStatus s = target.open(scratch, AFC_FOPEN_WRONLY); !s.ok())
        return s;
    std::vector<char> buffer(kTransferChunk);
    std::uint64_t sent = 0;
    while (sent < file.size) {
        ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came; nothing is lost by reading again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(ZeloError::SourceUnreadable,
                           "Reading " + file.name + " failed: " + std::strerror(errno) + ".");
        // The end came before the size noted in openLocal. Failing here keeps a cut-off file from
        // getting its final name.
        if (n == 0)
            return failure(ZeloError::SourceUnreadable, file.name + " became shorter.");
        if (ZeloStatus s = volume.write(target.handle(), buffer.data(), std::uint32_t(n)); !s.ok())
            return s;
        sent += std::uint64_t(n);
        done += std::uint64_t(n);
        // Asked after the write, so a false return on the last block still cancels, though all
        // bytes were sent.
        if (progress && !progress(done, total))
            return failure(ZeloError::Cancelled, "The import was cancelled.");
    }
    // A failed close counts as a failed transfer, and the caller then does not rename the file.
    return target.close();
}

} // namespace

ZeloStatus importFiles(int deviceId, const std::vector<std::string>& paths,
                       const ZeloProgress& progress)
{
    if (paths.empty())
        return failure(ZeloError::InvalidArgument, "No file to import.");
    // All local files are opened before the device is contacted, so one unreadable path fails the
    // import before anything is copied. It also gives the total that progress needs from the first
    // block.
    std::vector<LocalFile> files(paths.size());
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (ZeloStatus s = openLocal(paths[i], files[i]); !s.ok())
            return s;
        total += files[i].size;
    }

    // Held to the end: the sweep below would otherwise delete the scratch file of an import
    // running on another thread.
    std::lock_guard lock(importMutex());
    DeviceConnection connection;
    if (ZeloStatus s = connection.open(deviceId); !s.ok())
        return s;
    std::vector<SharingApp> apps;
    if (ZeloStatus s = findSharingApps(connection, apps); !s.ok())
        return s;
    if (apps.empty())
        return failure(ZeloError::NoSharingApp,
                       "No app on the device can take videos. Install an app that plays movies "
                       "and shares its files with the computer, then try again.");
    AfcVolume volume;
    // findSharingApps sorts by name, so the first app in that order takes the files.
    if (ZeloStatus s = volume.openAppDocuments(connection, apps.front().bundleId); !s.ok())
        return s;
    if (ZeloStatus s = volume.makeFolder(kDocuments); !s.ok())
        return s;
    sweepScratchFiles(volume);

    std::uint64_t done = 0;
    for (LocalFile& file : files) {
        const std::string scratch = scratchName();
        ZeloStatus s = sendFile(volume, file, scratch, done, total, progress);
        std::string target;
        // The name is looked for only after the file is sent, and after earlier files were
        // renamed. Two local files both called clip.mp4 thus become "clip.mp4" and "clip(1).mp4".
        if (s.ok())
            s = freeName(volume, file.name, target);
        if (s.ok())
            s = volume.rename(scratch, target);
        if (!s.ok()) {
            // The result of the removal is dropped so that the caller gets the error that stopped
            // the import.
            volume.remove(scratch);
            return s;
        }
    }
    return {};
}

} // namespace zelo
