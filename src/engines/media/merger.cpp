// The Merger_ calls: pieces of one input or of many, one after the other in one output.
#include "conversion_job.h"
#include "dvd_disc.h"
#include "handle_guard.h"
#include "media_source.h"

#include <strovex.h>

#include <mutex>

namespace strovex {

namespace {

// Holds one merge behind an opaque handle. Merger_Open makes the job, the add calls give it
// pieces, and the start, query, finish, stop and close calls pass through to it. `opened` is set
// only once `job` is in place and is never cleared, so it is the test that must come before `job`
// is used. `closed` bars new pieces, starting and finishing, while the queries still reach the
// job.
struct Merger
{
    std::mutex mutex; // guards the job between the GUI thread's calls
    std::unique_ptr<ConversionJob> job;
    bool opened = false;
    bool started = false;
    bool closed = false;
    bool whole = false;
    std::string error;
};

// Runs `action` with the merger's mutex held, or returns `none` when the handle yields no merger.
// The result type T comes from `none`, so a 64-bit call must pass int64_t{0}: a plain 0 would make
// T int and cut values above 2147483647.
template <typename T, typename Act> T act(void* handle, T none, Act&& action)
{
    auto* m = handleOf<Merger>(handle);
    if (!m)
        return none;
    std::lock_guard<std::mutex> lock(m->mutex);
    return action(*m);
}

// Opens the input while the lock is held, so other calls on this merger wait until that is done.
// Start and length may be 0 but not negative.
int addTask(void* handle, const char* input, int64_t start, int64_t length, void* config, bool dvd)
{
    return act(handle, 0, [&](Merger& m) {
        if (!m.opened || m.closed || start < 0 || length < 0)
            return 0;
        const auto* settings = handleOf<ConversionSettings>(config);
        PieceRequest piece;
        piece.settings = settings ? *settings : ConversionSettings{};
        piece.start = start;
        piece.length = length;
        const std::string path = input ? input : "";
        if (dvd) {
            std::shared_ptr<DvdDisc> disc = DvdDisc::open(path, &m.error);
            // A negative program number selects title 0, so -1 opens the same title as 0.
            auto title = disc ? disc->openTitle(std::max(0, piece.settings.program)) : nullptr;
            if (title)
                piece.source = MediaSource::openDvdTitle(std::move(title), &m.error);
        } else {
            piece.source = MediaSource::openFile(path, &m.error);
        }
        // Either branch leaves the source null on failure, including a disc or title that did not
        // open.
        if (!piece.source)
            return 0;
        return m.job->addPiece(std::move(piece), &m.error) ? 1 : 0;
    });
}

} // namespace

} // namespace strovex

using strovex::Merger;

extern "C" {

void* Merger_Create(int)
{
    return strovex::newHandle<Merger>();
}

void Merger_Release(void* handle)
{
    strovex::releaseHandle<Merger>(handle);
}

int Merger_Open(void* handle, const char* output, const char* format, void* config)
{
    return strovex::act(handle, 0, [&](Merger& m) {
        if (m.opened || !output)
            return 0;
        const auto* settings = strovex::handleOf<strovex::ConversionSettings>(config);
        auto job = std::make_unique<strovex::ConversionJob>(strovex::ConversionJob::Mode::Merge);
        if (!job->open(output, format, settings ? *settings : strovex::ConversionSettings{},
                       &m.error))
            return 0;
        // The job is stored only after it has opened, so a failed call leaves the merger unopened
        // and Merger_Open may be called again.
        m.job = std::move(job);
        m.opened = true;
        return 1;
    });
}

int Merger_Start(void* handle)
{
    return strovex::act(handle, 0, [](Merger& m) {
        if (!m.opened || m.closed)
            return 0;
        m.started = true;
        return m.job->start() ? 1 : 0;
    });
}

int Merger_AddTask(void* handle, const char* input, int64_t start, int64_t length, void* config)
{
    return strovex::addTask(handle, input, start, length, config, false);
}

int Merger_AddDVDTask(void* handle, const char* input, int64_t start, int64_t length, void* config)
{
    return strovex::addTask(handle, input, start, length, config, true);
}

int Merger_IsCompleted(void* handle)
{
    return strovex::act(handle, 0,
                        [](Merger& m) { return m.opened && m.job->completed() ? 1 : 0; });
}

int Merger_HasFailed(void* handle)
{
    return strovex::act(handle, 0, [](Merger& m) { return m.opened && m.job->failed() ? 1 : 0; });
}

int64_t Merger_GetDuration(void* handle)
{
    return strovex::act(handle, int64_t{0},
                        [](Merger& m) { return m.opened ? m.job->pieceDuration() : 0; });
}

int64_t Merger_GetConvertTime(void* handle)
{
    return strovex::act(handle, int64_t{0}, [](Merger& m) -> int64_t {
        if (!m.opened)
            return 0;
        // A completed piece reports its full duration: with duration 1000 and last position 980,
        // the result is 1000, so progress reaches the end.
        return m.job->completed() ? m.job->pieceDuration() : m.job->piecePosition();
    });
}

int Merger_Finish(void* handle)
{
    return strovex::act(handle, 0, [](Merger& m) {
        if (!m.opened || m.closed)
            return 0;
        m.job->finish();
        return 1;
    });
}

int Merger_Stop(void* handle)
{
    // Unlike Merger_Finish, this is still accepted after Merger_Close.
    return strovex::act(handle, 0, [](Merger& m) {
        if (!m.opened)
            return 0;
        m.job->stop();
        return 1;
    });
}

int Merger_Close(void* handle)
{
    return strovex::act(handle, 0, [](Merger& m) {
        if (!m.opened)
            return 0;
        // The job is closed once and its result kept, so a repeated call returns the first answer.
        if (!m.closed) {
            m.whole = m.job->close();
            m.closed = true;
        }
        return m.whole ? 1 : 0;
    });
}

} // extern "C"
