// How a conversion job ends, and what stays of its output: a whole output under its
// name, or nothing at all when the work failed or was given up.
#pragma once

#include <atomic>
#include <cstdint>

namespace strovex {

class JobEnding
{
public:
    // What the writer saw by the time it stopped.
    struct Written
    {
        bool writeFailed = false;
        int streamsLeft = 0;       // output streams whose end it never got
        int64_t packets = 0;       // written into the output
        bool nothingGiven = false; // nothing of the input decoded or proved to hold media
    };

    // A stage found a fault, or an input is cut short: the work fails.
    void fail() { m_failed = true; }
    void inputCutShort() { m_shortInput = true; }
    bool failed() const { return m_failed; }

    // The caller asks for the output once every piece is done.
    void finish() { m_finishAsked = true; }
    bool finishAsked() const { return m_finishAsked; }
    // The caller's stop: the work is given up, unless the output is finished already.
    // True for the first stop only.
    bool stop();
    bool stopRequested() const { return m_stopRequested; }
    // Stopped before the output was finished: nothing of it stays.
    bool givenUp() const { return m_givenUp; }
    // The reader left a piece because of a stop, so it is not judged as read whole.
    void interrupt() { m_interrupted = true; }
    bool interrupted() const { return m_interrupted; }

    // Whether the output may be finished and kept, from what the writer saw.
    bool mayKeep(const Written& written) const;
    // The writer is through: the output is kept whole, or it is gone.
    void settle(bool kept);
    bool settled() const { return m_settled; }
    bool whole() const { return m_whole; }
    // Whole, named and not failed.
    bool outputDone() const { return m_settled && m_whole && !m_failed; }

private:
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_shortInput{false};
    std::atomic<bool> m_finishAsked{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_givenUp{false};
    std::atomic<bool> m_interrupted{false};
    std::atomic<bool> m_settled{false};
    std::atomic<bool> m_whole{false};
};

} // namespace strovex
