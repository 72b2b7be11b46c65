// A full disk on demand: while a FileSizeLimit lives, this process (and every thread of
// it) may write no file past a given size; such writes fail with EFBIG.
#pragma once

#include <sys/resource.h>

namespace ombrix::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace ombrix::test
