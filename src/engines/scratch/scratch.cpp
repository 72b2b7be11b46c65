#include "scratch.h"

#include "ledger.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace scratch {

namespace {

// A record being written is named so until it is whole; one that a killed program left
// so for longer than this goes.
constexpr char kNewPrefix[] = ".new-";
constexpr char kSuffix[] = ".record";
constexpr time_t kUnfinishedAge = 60;
// A record is a few lines; anything longer is no record of ours.
constexpr size_t kLongestRecord = 65536;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Makes `path` a folder of this user's, no link, closed to others when `closed`.
bool ensureFolder(const std::string& path, bool closed)
{
    if (::mkdir(path.c_str(), closed ? 0700 : 0755) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (!closed)
        return true;
    if (st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

// Makes `path` and every missing folder above it.
bool makePath(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return ensureFolder(path, false);
}

std::string stateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return state;
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] == '/' ? home : "";
    if (base.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()))
            base = user->pw_dir ? user->pw_dir : "";
    }
    return base.empty() ? std::string() : base + "/.local/state";
}

std::string absolute(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    char here[4096];
    if (!::getcwd(here, sizeof here))
        return std::string();
    return std::string(here) + "/" + path;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || text.size() + static_cast<size_t>(n) > kLongestRecord)
            return n == 0 ? text : std::string();
        text.append(buffer, static_cast<size_t>(n));
    }
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int removeEntry(const char* path, const struct stat*, int type, FTW*)
{
    if (type == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0; // what cannot go is passed over
}

// Removes a folder and what is in it; links are removed, never followed, and the walk
// stays on the folder's own file system.
void removeTree(const std::string& path)
{
    ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

// Calls `visit(fd, name)` for every whole record of the ledger, opened for reading.
template <typename Visit> void eachRecord(const std::string& folder, Visit&& visit)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.' || !endsWith(name, kSuffix))
            continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        visit(fd, folder + "/" + name);
        ::close(fd);
    }
    ::closedir(dir);
}

// Removes records that a killed program left half written.
void dropUnfinished(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, sizeof kNewPrefix - 1, kNewPrefix) != 0)
            continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 &&
            now - st.st_mtime > kUnfinishedAge)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

std::string ledgerFolder()
{
    const std::string state = stateFolder();
    if (state.empty() || !makePath(state) || !ensureFolder(state + "/ombrix", true) ||
        !ensureFolder(state + "/ombrix/scratch", true))
        return std::string();
    return state + "/ombrix/scratch";
}

Record::Record(const std::string& path)
{
    Stamp stamp;
    if (!stampOf(absolute(path), stamp))
        return;
    const std::string folder = ledgerFolder();
    if (folder.empty())
        return;
    std::string unfinished = folder + "/" + kNewPrefix + "XXXXXX";
    const int fd = ::mkostemp(unfinished.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const auto giveUp = [&] {
        ::unlink(unfinished.c_str());
        ::close(fd);
    };
    // The record reaches the disk before the scratch grows: a power cut leaves it too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, recordText(stamp)) ||
        ::fsync(fd) != 0) {
        giveUp();
        return;
    }
    const std::string key = unfinished.substr(unfinished.size() - 6);
    for (int n = 0; n < 1000; ++n) {
        std::string name = folder + "/" + key;
        if (n > 0)
            name += "-" + std::to_string(n);
        name += kSuffix;
        if (::renameat2(AT_FDCWD, unfinished.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) ==
            0) {
            syncFolder(folder);
            m_fd = fd;
            m_name = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    giveUp();
}

Record::Record(Record&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_name(std::move(other.m_name))
{}

Record& Record::operator=(Record&& other) noexcept
{
    if (this != &other) {
        forget();
        m_fd = std::exchange(other.m_fd, -1);
        m_name = std::move(other.m_name);
    }
    return *this;
}

void Record::forget()
{
    if (m_fd < 0)
        return;
    // Gone from the ledger while still locked, so no sweep reads it half way.
    ::unlink(m_name.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_name.clear();
}

int sweep()
{
    const std::string folder = ledgerFolder();
    if (folder.empty())
        return 0;
    int removed = 0;
    eachRecord(folder, [&](int fd, const std::string& name) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return; // its program runs
        struct stat st
        {};
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0)
            return; // another sweep took it meanwhile
        Stamp stamp;
        if (parseRecord(readAll(fd), stamp) && stamp.owner == ::getuid() && stillTheSame(stamp)) {
            if (stamp.kind == 'd')
                removeTree(stamp.path);
            else
                ::unlink(stamp.path.c_str());
            ++removed;
        }
        ::unlink(name.c_str());
    });
    dropUnfinished(folder);
    return removed;
}

bool isHeld(const std::string& path)
{
    const std::string folder = ledgerFolder();
    const std::string wanted = absolute(path);
    bool held = false;
    if (folder.empty() || wanted.empty())
        return false;
    eachRecord(folder, [&](int fd, const std::string&) {
        if (held || ::flock(fd, LOCK_SH | LOCK_NB) == 0)
            return; // nobody holds it: a sweep's business
        Stamp stamp;
        held = parseRecord(readAll(fd), stamp) && stamp.path == wanted && stillTheSame(stamp);
    });
    return held;
}

} // namespace scratch
