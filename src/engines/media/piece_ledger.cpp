/*
 * Passes pieces from whoever adds them to the reader that waits for them, and tells when all are
 * finished. The mutex covers the queue and its end flags, while progress is kept in atomics that
 * can be read without it.
 */
#include "piece_ledger.h"

#include "media_source.h"

#include <algorithm>

namespace strovex {

int64_t Piece::expectedLength() const
{
    // With a duration of 100 and a start of 30, a length of 50 gives 50, while 0 or 90 gives 70.
    const int64_t duration = source->duration();
    const int64_t available = duration > 0 ? std::max<int64_t>(0, duration - start) : 0;
    return length > 0 && (available == 0 || length < available) ? length : available;
}

void PieceLedger::add(std::shared_ptr<Piece> piece, bool last)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_added == 0)
        m_currentLength = piece->expectedLength();
    m_pending.push_back(std::move(piece));
    ++m_added;
    if (last)
        m_closed = true;
    m_changed.notify_all();
}

std::shared_ptr<Piece> PieceLedger::next()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_pending.empty() || m_closed || m_dropped; });
    // After a plain close the queued pieces are still handed out; only dropping them ends the
    // queue at once.
    if (m_pending.empty() || m_dropped)
        return nullptr;
    auto piece = m_pending.front();
    m_pending.pop_front();
    return piece;
}

void PieceLedger::close(bool dropQueued)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    if (dropQueued)
        m_dropped = true;
    m_changed.notify_all();
}

void PieceLedger::begin(Piece& piece, int stages)
{
    m_currentLength = piece.expectedLength();
    m_picturePosition = 0;
    m_soundPosition = 0;
    piece.stagesLeft = stages;
}

bool PieceLedger::allDone(bool countPictures, bool countSound) const
{
    // A stage that is not counted stands in with the full number, so it cannot hold the result
    // back.
    const int added = m_added;
    const int done = std::min(countPictures ? m_picturesDone.load() : added,
                              countSound ? m_soundsDone.load() : added);
    return added > 0 && done >= added;
}

} // namespace strovex
