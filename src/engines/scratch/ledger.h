// What a record in the ledger says, and how it is written and read.
#pragma once

#include <sys/types.h>

#include <string>

namespace scratch {

struct Stamp
{
    char kind = 0; // 'f' a file, 'd' a folder
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    // When it was made, to the nanosecond, where the file system keeps it (0 where not): a
    // file made later in the same place may get the same inode again.
    long long bornSeconds = 0;
    long bornNanoseconds = 0;
    std::string path; // absolute
};

// The stamp of what is at `path` now; false when nothing, or neither file nor folder.
bool stampOf(const std::string& path, Stamp& stamp);
// Whether what is at stamp.path now is still what the stamp was taken of.
bool stillTheSame(const Stamp& stamp);

std::string recordText(const Stamp& stamp);
bool parseRecord(const std::string& text, Stamp& stamp);

} // namespace scratch
