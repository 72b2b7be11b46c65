#include "job_ending.h"

namespace strovex {

bool JobEnding::stop()
{
    if (m_stopRequested.exchange(true))
        return false; // the first stop decided
    // Work that is done but not yet finished is given up too: a stop never leaves an
    // output that ends where the stop fell, between two pieces of a merge included.
    if (!m_settled)
        m_givenUp = true;
    return true;
}

bool JobEnding::mayKeep(const Written& written) const
{
    // A failed write or input, an input cut short, a run given up before every stream
    // ended (streams left), one that made nothing of its input or wrote nothing keeps
    // nothing: whatever decoded, an output with no picture and no sound has failed.
    return !written.writeFailed && !m_failed && !m_shortInput && written.streamsLeft == 0 &&
           !written.nothingGiven && written.packets > 0;
}

void JobEnding::settle(bool kept)
{
    if (kept)
        m_whole = true;
    else if (!m_givenUp)
        m_failed = true;
    m_settled = true;
}

} // namespace strovex
