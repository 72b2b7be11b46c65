/*
 * The public calls work on a shared State, whose stage threads notice them through the gate, the
 * ending and the piece queue. The output has to be opened before pieces are added, since the first
 * piece sets up its streams. Starting and adding may come in either order, because the threads are
 * launched by the call that finds the output set up and the job started. Closing joins those
 * threads or, when the work is given up, hands them over without waiting.
 */
#include "conversion_job.h"

#include "codec_table.h"
#include "encoder_setup.h"
#include "job_state.h"
#include "media_source.h"
#include "thread_reaper.h"

#include <algorithm>

namespace strovex {

ConversionJob::ConversionJob(Mode mode)
    : m_state(std::make_shared<State>(mode))
{}

// Closing joins or hands over the threads first, as destroying a std::thread that is still
// joinable ends the process.
ConversionJob::~ConversionJob()
{
    close();
}

bool ConversionJob::open(const std::string& output, const char* format,
                         const ConversionSettings& settings, std::string* error)
{
    State& s = *m_state;
    s.settings = settings;
    // Codecs are checked before the output is created, so an unusable choice leaves no file. Unset
    // and none name no encoder to look for.
    for (int id : {settings.videoCodec, settings.audioCodec}) {
        if (id == kCodecUnset || id == kCodecNone)
            continue;
        const EncoderChoice choice = encoderFor(id);
        if (!choice.codec) {
            *error = "No encoder for the chosen codec.";
            return false;
        }
    }
    return s.output.create(output, format, error);
}

bool ConversionJob::addPiece(PieceRequest request, std::string* error)
{
    State& s = *m_state;
    if (s.closed || s.ending.stopRequested() || s.ending.finishAsked()) {
        *error = "The work has ended.";
        return false;
    }
    auto piece = std::make_shared<Piece>();
    piece->source = std::move(request.source);
    piece->start = std::max<int64_t>(0, request.start);
    piece->length = std::max<int64_t>(0, request.length);
    piece->settings = request.settings;
    MediaSource& source = *piece->source;
    piece->video = source.videoStream(0);
    piece->audio = source.audioStream(std::max(0, piece->settings.audioTrack));
    // A sound track number that the source does not have falls back to its first sound stream.
    if (piece->audio < 0)
        piece->audio = source.audioStream(0);
    if (piece->settings.subtitles.track >= 0)
        piece->subtitle = source.subtitleStream(piece->settings.subtitles.track);
    // Tested only when the input's length is known. With a 10 s input a start at 10 s is refused,
    // as nothing would be left, while 9.9 s passes.
    if (piece->start > 0 && source.duration() > 0 && piece->start >= source.duration()) {
        *error = "The piece begins after the end of the input.";
        return false;
    }
    if (!s.setUp && !s.setUpOutput(*piece, error))
        return false;
    // Subtitles are drawn into the picture: a copied sound stream keeps them, a copied
    // picture (never chosen while subtitles are asked) has none.
    if (s.copyVideo)
        piece->settings.subtitles = {};
    s.pieces.add(piece, s.mode == Mode::Single);
    if (s.started && s.threads.empty())
        s.launch();
    return true;
}

// Also ends a pause: the gate opens before the started check, so a repeated call resumes a running
// job. Without a piece it only notes the start.
bool ConversionJob::start()
{
    State& s = *m_state;
    if (s.closed || s.ending.stopRequested())
        return false;
    s.gate.resume();
    if (s.started)
        return true;
    s.started = true;
    if (s.setUp)
        s.launch();
    return true;
}

// The threads hold a bare pointer to this State, which must therefore outlive them. A stream that
// is not decoded gets no stages between reading and writing, so there are two threads at least and
// six at most.
void ConversionJob::State::launch()
{
    threads.emplace_back([this] { readLoop(); });
    if (decodesVideo()) {
        threads.emplace_back([this] { videoDecodeLoop(); });
        threads.emplace_back([this] { videoLoop(); });
        threads.emplace_back([this] { videoEncodeLoop(); });
    }
    if (decodesAudio())
        threads.emplace_back([this] { audioLoop(); });
    threads.emplace_back([this] { muxLoop(); });
}

void ConversionJob::pause()
{
    if (m_state->started && !m_state->ending.settled())
        m_state->gate.pause();
}

void ConversionJob::resume()
{
    m_state->gate.resume();
}

bool ConversionJob::paused() const
{
    return m_state->gate.paused();
}

void ConversionJob::stop()
{
    State& s = *m_state;
    if (!s.ending.stop())
        return;
    if (s.ending.givenUp()) {
        // Given up: nothing of it stays, and every stage lets go at once.
        s.output.abandon();
        s.abandon();
    }
    // Threads held by a pause must be let through, or they would never reach their end.
    s.gate.resume();
    s.pieces.close(true);
}

void ConversionJob::finish()
{
    State& s = *m_state;
    if (s.ending.stopRequested())
        return;
    s.ending.finish();
    s.pieces.close(false);
}

bool ConversionJob::close()
{
    State& s = *m_state;
    if (s.closed)
        return s.ending.whole();
    if (s.mode == Mode::Single || !s.ending.finishAsked())
        stop();
    s.closed = true;
    if (s.ending.givenUp()) {
        if (!s.threads.empty())
            ThreadReaper::instance().adopt(std::move(s.threads), m_state);
        s.threads.clear();
        return false;
    }
    if (s.started && s.setUp && s.threads.empty())
        s.launch(); // a merger whose pieces were all done before it ran still finishes
    for (std::thread& t : s.threads)
        t.join();
    s.threads.clear();
    if (!s.ending.settled())
        s.output.discard(); // never started: nothing was written, nothing is left
    return s.ending.whole();
}

bool ConversionJob::completed() const
{
    const State& s = *m_state;
    // Given-up work is ruled out first, since its pieces may all be done and would pass the last
    // test below.
    if (s.ending.givenUp())
        return false;
    if (s.mode == Mode::Single || s.ending.finishAsked())
        return s.ending.outputDone(); // a merger asked to finish: once named
    return s.pieces.allDone(s.decodesVideo(), s.decodesAudio()) && !s.ending.failed();
}

bool ConversionJob::failed() const
{
    return m_state->ending.failed();
}

int64_t ConversionJob::pieceDuration() const
{
    return m_state->pieces.currentLength();
}

int64_t ConversionJob::piecePosition() const
{
    return m_state->pieces.position(m_state->decodesVideo());
}

} // namespace strovex
