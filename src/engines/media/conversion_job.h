// One output made from pieces of inputs, on threads joined by short queues: reading,
// video decoding and the picture chain, video encoding, the sound chain with its
// encoder, and writing. The converter runs one piece; the merger appends pieces while
// it runs. Time in the output is continuous across pieces, so sync does not drift.
#pragma once

#include "conversion_settings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace strovex {

class MediaSource;

struct PieceRequest
{
    std::unique_ptr<MediaSource> source;
    int64_t start = 0;  // microseconds from the input's first frame
    int64_t length = 0; // 0: to the end
    ConversionSettings settings;
};

class ConversionJob
{
public:
    enum class Mode { Single, Merge };
    ConversionJob(Mode mode);
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // Creates the output exclusively and checks that its encoders exist.
    bool open(const std::string& output, const char* format, const ConversionSettings& settings,
              std::string* error);
    // Queues a piece; the first one fixes what the output's streams are.
    bool addPiece(PieceRequest request, std::string* error);
    bool start();
    void pause();
    void resume();
    // Merge: no piece follows those added; once every one is done, the output is
    // finished and named. Returns at once.
    void finish();
    // Gives the work up and removes what it wrote, unless the output is finished and
    // named already; a merger's work that is done but not finished is given up too.
    // Returns at once; the threads end by themselves.
    void stop();
    // A merger asked to finish waits for its output to be named; any other work not
    // yet finished is given up (as by stop) and not waited for. True when it is whole.
    bool close();

    bool paused() const;
    // The output is whole and closed (single, or a merger asked to finish), or the
    // last piece added is done (a merger at work). Never once given up.
    bool completed() const;
    bool failed() const;
    int64_t pieceDuration() const;
    int64_t piecePosition() const;

private:
    struct State;
    // Shared with the threads' reaper, which keeps it until the threads of given-up
    // work have ended.
    std::shared_ptr<State> m_state;
};

} // namespace strovex
