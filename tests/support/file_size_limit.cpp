#include "support/file_size_limit.h"

#include <csignal>

namespace ombrix::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // A write past the limit would otherwise end the process with SIGXFSZ.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
}

} // namespace ombrix::test
