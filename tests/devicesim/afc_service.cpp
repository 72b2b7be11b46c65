// The simulated device's AFC: files and folders below one root on disk, spoken in
// little-endian packets with the "CFA6LPAA" magic.

#include "simulator_state.h"
#include "wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace devicesim {

namespace {

constexpr char kMagic[8] = {'C', 'F', 'A', '6', 'L', 'P', 'A', 'A'};
// The magic and four 64-bit numbers: entire length, length without the payload, packet number and
// operation.
constexpr std::size_t kHeaderSize = 40;
// Checked before any buffer is sized, so a broken length field can't ask for a huge allocation.
constexpr std::uint64_t kMaxPacket = 64ull << 20;
// A read that asks for more gets at most this much in its reply; the client has to ask again for
// the rest.
constexpr std::uint64_t kMaxRead = 8u << 20;

// Requests and replies share this number space. Status, Data, FileOpenResult and FileTellResult
// are what the simulator sends; as requests they fall to the default case of handle() and get
// NotSupported.
enum Op : std::uint64_t {
    Status = 0x01,
    Data = 0x02,
    ReadDir = 0x03,
    Truncate = 0x07,
    RemovePath = 0x08,
    MakeDir = 0x09,
    GetFileInfo = 0x0A,
    GetDevInfo = 0x0B,
    FileOpen = 0x0D,
    FileOpenResult = 0x0E,
    FileRead = 0x0F,
    FileWrite = 0x10,
    FileSeek = 0x11,
    FileTell = 0x12,
    FileTellResult = 0x13,
    FileClose = 0x14,
    FileSetSize = 0x15,
    RenamePath = 0x18,
    FileLock = 0x1B,
    SetFileTime = 0x1E,
};

// The codes carried by a Status reply. Success travels the same way as a failure, so a client has
// to look at the value and not only at the operation.
enum Error : std::uint64_t {
    Success = 0,
    UnknownError = 1,
    InvalidArgument = 7,
    NotFound = 8,
    IsDirectory = 9,
    PermissionDenied = 10,
    NotSupported = 15,
    Exists = 16,
    NoSpaceLeft = 18,
    IoError = 20,
    DirectoryNotEmpty = 33,
};

// Several errno values share one code, such as a full disk, an exceeded quota and a file that is
// too big. Whatever has no entry here becomes IoError, so a failure can't turn into Success.
Error fromErrno(int e)
{
    switch (e) {
    case ENOENT:
        return NotFound;
    case EISDIR:
        return IsDirectory;
    case EACCES:
    case EPERM:
        return PermissionDenied;
    case EEXIST:
        return Exists;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return NoSpaceLeft;
    case ENOTEMPTY:
        return DirectoryNotEmpty;
    case EINVAL:
    case ENOTDIR:
    case ENAMETOOLONG:
        return InvalidArgument;
    default:
        return IoError;
    }
}

struct Packet
{
    std::uint64_t number = 0;
    std::uint64_t op = 0;
    std::vector<unsigned char> header; // the operation's arguments
    std::vector<unsigned char> payload;
};

// Reads one whole packet. False means the stream has ended or no longer lines up with packet
// borders, and the session has to end. A FileWrite with an 8-byte handle and 100 bytes of content
// has self = 48 and entire = 148, which gives a header of 8 and a payload of 100 bytes.
bool receivePacket(int fd, Packet& packet)
{
    unsigned char h[kHeaderSize];
    if (!readAll(fd, h, sizeof h) || std::memcmp(h, kMagic, sizeof kMagic) != 0)
        return false;
    std::uint64_t entire = loadLe64(h + 8);
    std::uint64_t self = loadLe64(h + 16);
    // The lengths are unsigned, so this has to come before the subtractions below: a self of 30
    // would otherwise wrap to an enormous header size.
    if (self < kHeaderSize || entire < self || entire > kMaxPacket)
        return false;
    packet.number = loadLe64(h + 24);
    packet.op = loadLe64(h + 32);
    packet.header.resize(self - kHeaderSize);
    packet.payload.resize(entire - self);
    return readAll(fd, packet.header.data(), packet.header.size()) &&
           readAll(fd, packet.payload.data(), packet.payload.size());
}

// Writes the parts in the order receivePacket() expects them. The number is the one of the
// request, by which the client matches the reply to it.
bool sendPacket(int fd, std::uint64_t number, std::uint64_t op, const void* header,
                std::size_t headerSize, const void* payload, std::size_t payloadSize)
{
    unsigned char h[kHeaderSize];
    std::memcpy(h, kMagic, sizeof kMagic);
    storeLe64(h + 8, kHeaderSize + headerSize + payloadSize);
    storeLe64(h + 16, kHeaderSize + headerSize);
    storeLe64(h + 24, number);
    storeLe64(h + 32, op);
    return writeAll(fd, h, sizeof h) && writeAll(fd, header, headerSize) &&
           writeAll(fd, payload, payloadSize);
}

bool sendStatus(int fd, std::uint64_t number, std::uint64_t code)
{
    unsigned char value[8];
    storeLe64(value, code);
    return sendPacket(fd, number, Status, value, sizeof value, nullptr, 0);
}

bool sendData(int fd, std::uint64_t number, const void* data, std::size_t size)
{
    return sendPacket(fd, number, Data, nullptr, 0, data, size);
}

// Texts joined by zero bytes, each ended by one, as AFC lists them.
std::string joinTexts(const std::vector<std::string>& texts)
{
    std::string out;
    for (const auto& t : texts) {
        out += t;
        out.push_back('\0');
    }
    return out;
}

// The zero-terminated texts at the start of `bytes`.
std::vector<std::string> splitTexts(const unsigned char* bytes, std::size_t size)
{
    std::vector<std::string> texts;
    std::size_t start = 0;
    // A last text without its zero byte is dropped: "a\0b" gives only "a", while "a\0b\0" gives
    // both. Two zeros in a row give an empty text.
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) {
            texts.emplace_back(reinterpret_cast<const char*>(bytes) + start, i - start);
            start = i + 1;
        }
    }
    return texts;
}

// One client's AFC conversation. It owns the files the client opens but not the socket, which it
// leaves open for the caller. Handles are valid only within their session.
class AfcSession
{
public:
    AfcSession(DeviceSimulator::State& state, int fd, int slot, std::string root)
        : m_state(state)
        , m_fd(fd)
        , m_slot(slot)
        , m_root(std::move(root))
    {}
    // Closes what the client left open, as happens when the device is unplugged in the middle of a
    // transfer.
    ~AfcSession()
    {
        for (auto& [handle, file] : m_files)
            ::close(file);
    }

    // Requests are answered strictly one after another. The loop ends when a packet can't be read
    // or handle() returns false.
    void run()
    {
        Packet p;
        while (receivePacket(m_fd, p))
            if (!handle(p))
                return;
    }

private:
    // The disk path of a device path; false when it would leave the root.
    bool resolve(const std::string& devicePath, std::string& out) const
    {
        // The path is worked out as text, before the disk is touched. "/DCIM/../Music" leaves just
        // "Music", while "/a/../.." fails at the second ".." because no part is left to drop.
        std::vector<std::string> parts;
        std::size_t start = 0;
        // The "<=" gives an empty path one pass too; it then yields the root itself. A leading
        // slash only makes an empty part, so "/DCIM" and "DCIM" are the same.
        while (start <= devicePath.size()) {
            std::size_t end = devicePath.find('/', start);
            if (end == std::string::npos)
                end = devicePath.size();
            std::string part = devicePath.substr(start, end - start);
            if (part == "..") {
                if (parts.empty())
                    return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        out = m_root;
        for (const auto& part : parts)
            out += "/" + part;
        return true;
    }

    // Reads the path that follows `offset` bytes of fixed arguments. False stands for a short
    // header, a path without its zero byte and a path that leaves the root alike.
    bool pathArgument(const Packet& p, std::size_t offset, std::string& path)
    {
        // Without this the subtraction below would wrap.
        if (p.header.size() < offset)
            return false;
        auto texts = splitTexts(p.header.data() + offset, p.header.size() - offset);
        return !texts.empty() && resolve(texts[0], path);
    }

    // The handle is the first 8 bytes of the arguments. A short header and an unknown handle both
    // give -1, which callers answer with InvalidArgument.
    int fileOf(const Packet& p) const
    {
        if (p.header.size() < 8)
            return -1;
        auto it = m_files.find(loadLe64(p.header.data()));
        return it == m_files.end() ? -1 : it->second;
    }

    bool status(const Packet& p, std::uint64_t code) { return sendStatus(m_fd, p.number, code); }
    // Takes the result of a system call and reads errno when it isn't 0, so nothing that may
    // change errno can come between that call and this one.
    bool statusOf(const Packet& p, int result)
    {
        return status(p, result == 0 ? Success : fromErrno(errno));
    }

    // Carries out one request and sends its reply. A failed operation is still answered and the
    // session goes on. False means that the reply couldn't be sent or that countBytes() found the
    // device gone; in the second case no reply is sent at all.
    bool handle(const Packet& p)
    {
        std::string path;
        switch (p.op) {
        case ReadDir: {
            if (!pathArgument(p, 0, path))
                return status(p, PermissionDenied);
            DIR* dir = ::opendir(path.c_str());
            if (!dir)
                return statusOf(p, -1);
            std::vector<std::string> names;
            // readdir() also returns "." and "..", and they are passed on as names.
            while (dirent* entry = ::readdir(dir))
                names.emplace_back(entry->d_name);
            ::closedir(dir);
            // The order of readdir() depends on the disk; sorting makes listings repeatable.
            std::sort(names.begin(), names.end());
            std::string list = joinTexts(names);
            return sendData(m_fd, p.number, list.data(), list.size());
        }
        case GetFileInfo: {
            struct stat st
            {};
            if (!pathArgument(p, 0, path))
                return status(p, PermissionDenied);
            // lstat() doesn't follow a link, so a link is reported as S_IFLNK and not as its
            // target.
            if (::lstat(path.c_str(), &st) != 0)
                return statusOf(p, -1);
            const char* format = S_ISDIR(st.st_mode)   ? "S_IFDIR"
                                 : S_ISLNK(st.st_mode) ? "S_IFLNK"
                                                       : "S_IFREG";
            // Times travel as nanoseconds in decimal text: 1 s and 500000000 ns become
            // "1500000000".
            auto ns = [](const timespec& t) {
                return std::to_string(std::uint64_t(t.tv_sec) * 1000000000ull + t.tv_nsec);
            };
            // Keys and values take turns in one flat list, so each key must be followed by its
            // value. The birth time is filled from st_ctim, the time of the last status change.
            std::string info = joinTexts(
                {"st_size", std::to_string(st.st_size), "st_blocks", std::to_string(st.st_blocks),
                 "st_nlink", std::to_string(st.st_nlink), "st_ifmt", format, "st_mtime",
                 ns(st.st_mtim), "st_birthtime", ns(st.st_ctim)});
            return sendData(m_fd, p.number, info.data(), info.size());
        }
        case GetDevInfo: {
            // Zeroed first, so that a failing statvfs() reports sizes of 0 and not random ones.
            struct statvfs vfs
            {};
            ::statvfs(m_root.c_str(), &vfs);
            // Block counts are in units of f_frsize, not f_bsize, and are widened to 64 bits
            // before the multiplication.
            std::string info = joinTexts(
                {"Model", "iPhone14,2", "FSTotalBytes",
                 std::to_string(std::uint64_t(vfs.f_blocks) * vfs.f_frsize), "FSFreeBytes",
                 std::to_string(std::uint64_t(vfs.f_bavail) * vfs.f_frsize), "FSBlockSize",
                 std::to_string(vfs.f_bsize)});
            return sendData(m_fd, p.number, info.data(), info.size());
        }
        case MakeDir: {
            if (!pathArgument(p, 0, path))
                return status(p, PermissionDenied);
            std::error_code error;
            // Makes missing parents too, and a folder that already exists is no error.
            std::filesystem::create_directories(path, error);
            return status(p, error ? fromErrno(error.value()) : Success);
        }
        case RemovePath:
            // resolve() returns exactly m_root for "/" as well as for "/a/..", so this comparison
            // keeps the root from being removed.
            if (!pathArgument(p, 0, path) || path == m_root)
                return status(p, PermissionDenied);
            // Removes a file or an empty folder; one with content comes back as DirectoryNotEmpty.
            return statusOf(p, std::remove(path.c_str()));
        case RenamePath: {
            // The old and the new path follow each other as two texts, and both must stay below
            // the root.
            auto texts = splitTexts(p.header.data(), p.header.size());
            std::string to;
            if (texts.size() < 2 || !resolve(texts[0], path) || !resolve(texts[1], to))
                return status(p, PermissionDenied);
            return statusOf(p, std::rename(path.c_str(), to.c_str()));
        }
        case Truncate: {
            // The new size fills the first 8 bytes and the path follows it.
            if (p.header.size() < 8 || !pathArgument(p, 8, path))
                return status(p, InvalidArgument);
            return statusOf(p, ::truncate(path.c_str(), off_t(loadLe64(p.header.data()))));
        }
        case SetFileTime: {
            if (p.header.size() < 8 || !pathArgument(p, 8, path))
                return status(p, InvalidArgument);
            std::uint64_t ns = loadLe64(p.header.data());
            // 1500000000 becomes 1 s and 500000000 ns. The first entry is the access time and the
            // second the modification time; both get the same value.
            timespec times[2] = {{time_t(ns / 1000000000), long(ns % 1000000000)},
                                 {time_t(ns / 1000000000), long(ns % 1000000000)}};
            return statusOf(p, ::utimensat(AT_FDCWD, path.c_str(), times, 0));
        }
        case FileOpen: {
            if (p.header.size() < 8 || !pathArgument(p, 8, path))
                return status(p, InvalidArgument);
            // Mode 1 needs an existing file and the others create a missing one. Modes 3 and 4
            // empty the file, mode 2 keeps its content, and modes 5 and 6 write at its end.
            static const std::map<std::uint64_t, int> modes = {{1, O_RDONLY},
                                                               {2, O_RDWR | O_CREAT},
                                                               {3, O_WRONLY | O_CREAT | O_TRUNC},
                                                               {4, O_RDWR | O_CREAT | O_TRUNC},
                                                               {5, O_WRONLY | O_APPEND | O_CREAT},
                                                               {6, O_RDWR | O_APPEND | O_CREAT}};
            auto mode = modes.find(loadLe64(p.header.data()));
            if (mode == modes.end())
                return status(p, InvalidArgument);
            int file = ::open(path.c_str(), mode->second | O_CLOEXEC, 0644);
            if (file < 0)
                return statusOf(p, -1);
            struct stat st
            {};
            // Opening a folder for reading succeeds on Linux, so it has to be caught here. The
            // descriptor is closed at once because no handle will stand for it.
            if (::fstat(file, &st) == 0 && S_ISDIR(st.st_mode)) {
                ::close(file);
                return status(p, IsDirectory);
            }
            // Handles count up and aren't given out again within the session, so a closed handle
            // is unknown from then on and can't reach a file opened later.
            std::uint64_t handle = m_nextHandle++;
            m_files[handle] = file;
            unsigned char value[8];
            storeLe64(value, handle);
            return sendPacket(m_fd, p.number, FileOpenResult, value, sizeof value, nullptr, 0);
        }
        case FileRead: {
            int file = fileOf(p);
            if (file < 0 || p.header.size() < 16)
                return status(p, InvalidArgument);
            std::uint64_t want = std::min(loadLe64(p.header.data() + 8), kMaxRead);
            std::vector<unsigned char> data(want);
            // Fewer bytes than asked for are a normal answer. At the end of the file n is 0 and
            // the client gets an empty Data packet.
            ssize_t n = ::read(file, data.data(), data.size());
            if (n < 0)
                return statusOf(p, -1);
            // Counted before sending: the read that reaches the unplug limit is lost to the
            // client, as if the cable had been pulled.
            if (!m_state.countBytes(m_slot, std::uint64_t(n)))
                return false;
            return sendData(m_fd, p.number, data.data(), std::size_t(n));
        }
        case FileWrite: {
            int file = fileOf(p);
            if (file < 0)
                return status(p, InvalidArgument);
            // Counted before the first write, so the request that reaches the limit leaves the
            // file as it was.
            if (!m_state.countBytes(m_slot, p.payload.size()))
                return false;
            std::size_t done = 0;
            // write() may take only a part, so the rest is offered again. A result of 0 counts as
            // a full disk, since retrying it could loop forever.
            while (done < p.payload.size()) {
                ssize_t n = ::write(file, p.payload.data() + done, p.payload.size() - done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return status(p, n < 0 ? fromErrno(errno) : NoSpaceLeft);
                done += std::size_t(n);
            }
            return status(p, Success);
        }
        case FileSeek: {
            int file = fileOf(p);
            if (file < 0 || p.header.size() < 24)
                return status(p, InvalidArgument);
            // The number is handed to lseek() unchanged, so 0, 1 and 2 mean start, current
            // position and end. The offset may be negative: its 64 bits are read as a signed
            // value.
            auto whence = int(loadLe64(p.header.data() + 8));
            auto offset = off_t(loadLe64(p.header.data() + 16));
            return statusOf(p, ::lseek(file, offset, whence) < 0 ? -1 : 0);
        }
        case FileTell: {
            int file = fileOf(p);
            if (file < 0)
                return status(p, InvalidArgument);
            unsigned char value[8];
            storeLe64(value, std::uint64_t(::lseek(file, 0, SEEK_CUR)));
            return sendPacket(m_fd, p.number, FileTellResult, value, sizeof value, nullptr, 0);
        }
        case FileSetSize: {
            int file = fileOf(p);
            if (file < 0 || p.header.size() < 16)
                return status(p, InvalidArgument);
            return statusOf(p, ::ftruncate(file, off_t(loadLe64(p.header.data() + 8))));
        }
        case FileLock:
            // No lock is taken; any open handle gets Success.
            return status(p, fileOf(p) < 0 ? InvalidArgument : Success);
        case FileClose: {
            int file = fileOf(p);
            if (file < 0)
                return status(p, InvalidArgument);
            // Erased before close(), so the destructor can't close the same descriptor number a
            // second time, whatever close() returns.
            m_files.erase(loadLe64(p.header.data()));
            return statusOf(p, ::close(file));
        }
        default:
            return status(p, NotSupported);
        }
    }

    DeviceSimulator::State& m_state;
    int m_fd;
    int m_slot;
    std::string m_root;
    // Open files by handle, each descriptor owned by the session.
    std::map<std::uint64_t, int> m_files;
    std::uint64_t m_nextHandle = 1;
};

} // namespace

// Runs on the caller's thread and returns only when the session is over.
void serveAfc(DeviceSimulator::State& state, Connection& connection, int slot,
              const std::string& root)
{
    AfcSession(state, connection.fd, slot, root).run();
}

} // namespace devicesim
