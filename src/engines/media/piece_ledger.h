// The pieces of one conversion job and how far the work on them is: the queue that the
// reader takes them from, what each gave, which stages are through with it, and so
// when the piece added last is done and how far the current one has got.
#pragma once

#include "conversion_settings.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace strovex {

class MediaSource;

struct Piece
{
    std::unique_ptr<MediaSource> source;
    int64_t start = 0;
    int64_t length = 0;
    ConversionSettings settings;
    int video = -1, audio = -1, subtitle = -1;
    int64_t offset = 0; // output time at which the piece begins
    // Pictures and sounds decoded from it, packets copied whose stream proved to hold
    // something; what of it went into the output (pictures and sound of its own, not
    // black or silence in their place, and copied packets); and the stages (reader,
    // picture, sound) not yet through with it.
    std::atomic<int64_t> decoded{0};
    std::atomic<int64_t> reached{0};
    std::atomic<int> stagesLeft{0};

    // How long it will be, as far as its input tells before it is read.
    int64_t expectedLength() const;
};

class PieceLedger
{
public:
    // Queues a piece; `last` says that none follows.
    void add(std::shared_ptr<Piece> piece, bool last);
    // The next piece to read, once there is one; null when none will come.
    std::shared_ptr<Piece> next();
    // No piece follows those queued; with `dropQueued` not even those.
    void close(bool dropQueued);
    int added() const { return m_added; }

    // The reader begins `piece`, on which `stages` work, itself among them.
    void begin(Piece& piece, int stages);
    // A stage is through with `piece`; true when it was the last.
    static bool stageDone(Piece& piece) { return piece.stagesLeft.fetch_sub(1) == 1; }
    // Something of `piece` decoded, or a copied packet proved to hold something.
    void gave(Piece& piece)
    {
        ++piece.decoded;
        ++m_decoded;
    }
    // Pictures, sound or copied packets of `piece` went into the output.
    void reachedOutput(Piece& piece)
    {
        ++piece.reached;
        ++m_reached;
    }
    // Over every piece: nothing gave anything, or nothing of what was given reached the
    // output, so nothing was made of the input.
    bool nothingGiven() const { return m_decoded == 0 || m_reached == 0; }
    void pictureStageDone() { ++m_picturesDone; }
    void soundStageDone() { ++m_soundsDone; }
    // Every piece added is through the picture stage and the sound stage (those that
    // are counted: a copied stream has none).
    bool allDone(bool countPictures, bool countSound) const;

    // The current piece: its expected length, and the position reached in it.
    int64_t currentLength() const { return m_currentLength; }
    void pictureAt(int64_t position) { m_picturePosition = position; }
    void soundAt(int64_t position) { m_soundPosition = position; }
    int64_t position(bool byPicture) const
    {
        return byPicture ? m_picturePosition : m_soundPosition;
    }

private:
    std::mutex m_mutex; // guards m_pending, m_closed and m_dropped
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Piece>> m_pending;
    bool m_closed = false;
    bool m_dropped = false;
    std::atomic<int> m_added{0};
    std::atomic<int> m_picturesDone{0};
    std::atomic<int> m_soundsDone{0};
    std::atomic<int64_t> m_decoded{0};
    std::atomic<int64_t> m_reached{0};
    std::atomic<int64_t> m_currentLength{0};
    std::atomic<int64_t> m_picturePosition{0};
    std::atomic<int64_t> m_soundPosition{0};
};

} // namespace strovex
