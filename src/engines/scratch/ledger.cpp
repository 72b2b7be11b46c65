/*
 * Takes the identity of a file or folder from the system, writes it as record text, reads it back
 * and checks whether a path still leads to the same thing. stampOf does the looking for both the
 * first stamp and the later check, so the two compare like with like. recordText and parseRecord
 * must agree on the header, the order of the numbers and the path coming last.
 */
#include "ledger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>

namespace scratch {

namespace {

// The first line of every record; a record of another shape is not read.
constexpr char kHeader[] = "ombrix scratch 1\n";

} // namespace

bool stampOf(const std::string& path, Stamp& stamp)
{
    struct statx st
    {};
    // A link is looked at itself, not its target, so it ends in the refusal below.
    if (path.empty() || ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW,
                                STATX_TYPE | STATX_INO | STATX_UID | STATX_BTIME, &st) != 0)
        return false;
    if (S_ISREG(st.stx_mode))
        stamp.kind = 'f';
    else if (S_ISDIR(st.stx_mode))
        stamp.kind = 'd';
    else
        return false;
    stamp.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    stamp.inode = st.stx_ino;
    stamp.owner = st.stx_uid;
    // The mask tells whether the file system gave a birth time; without one both parts are 0,
    // which still compare equal later.
    const bool born = st.stx_mask & STATX_BTIME;
    stamp.bornSeconds = born ? st.stx_btime.tv_sec : 0;
    stamp.bornNanoseconds = born ? st.stx_btime.tv_nsec : 0;
    stamp.path = path;
    return true;
}

bool stillTheSame(const Stamp& stamp)
{
    Stamp now;
    return stampOf(stamp.path, now) && now.kind == stamp.kind && now.device == stamp.device &&
           now.inode == stamp.inode && now.owner == stamp.owner &&
           now.bornSeconds == stamp.bornSeconds && now.bornNanoseconds == stamp.bornNanoseconds;
}

std::string recordText(const Stamp& stamp)
{
    // The longest line takes 107 characters: the kind, five spaces, five numbers of up to 20 and
    // the newline.
    char line[128];
    std::snprintf(
        line, sizeof line, "%c %llu %llu %lu %lld %ld\n", stamp.kind,
        static_cast<unsigned long long>(stamp.device), static_cast<unsigned long long>(stamp.inode),
        static_cast<unsigned long>(stamp.owner), stamp.bornSeconds, stamp.bornNanoseconds);
    // The path comes last and runs to the end: a name may hold any byte but NUL.
    return kHeader + std::string(line) + stamp.path;
}

bool parseRecord(const std::string& text, Stamp& stamp)
{
    const std::string header(kHeader);
    if (text.compare(0, header.size(), header) != 0)
        return false;
    // Only the first newline after the header ends the numbers; later ones belong to the path.
    const size_t end = text.find('\n', header.size());
    if (end == std::string::npos)
        return false;
    const std::string line = text.substr(header.size(), end - header.size());
    char kind = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long owner = 0;
    long long bornSeconds = 0;
    long bornNanoseconds = 0;
    if (std::sscanf(line.c_str(), "%c %llu %llu %lu %lld %ld", &kind, &device, &inode, &owner,
                    &bornSeconds, &bornNanoseconds) != 6 ||
        (kind != 'f' && kind != 'd'))
        return false;
    // The stamp is filled before the path is checked, so after a false return its contents mean
    // nothing.
    stamp.kind = kind;
    stamp.device = static_cast<dev_t>(device);
    stamp.inode = static_cast<ino_t>(inode);
    stamp.owner = static_cast<uid_t>(owner);
    stamp.bornSeconds = bornSeconds;
    stamp.bornNanoseconds = bornNanoseconds;
    stamp.path = text.substr(end + 1);
    return !stamp.path.empty() && stamp.path.front() == '/';
}

} // namespace scratch
