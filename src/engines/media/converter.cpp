// The Converter_ calls: one input, or one DVD title, to one output.
#include "conversion_job.h"
#include "dvd_disc.h"
#include "handle_guard.h"
#include "media_source.h"

#include <strovex.h>

#include <mutex>

namespace strovex {

namespace {

// One handle's state. Opening fills the job and the piece, starting moves the piece into the job,
// and the flags are never cleared, so a handle serves one conversion.
struct Converter
{
    std::mutex mutex; // calls come from one thread; this keeps a stray second one safe
    std::unique_ptr<ConversionJob> job;
    PieceRequest piece; // waits here between the open and the start
    bool opened = false;
    bool started = false;
    bool startFailed = false; // the output could not be set up: the work ended at once
    std::string error;
};

// Runs one call's work on the handle's object, or gives back none when the handle yields no
// converter. The lock is held throughout, so an action must not enter act again with the same
// handle: std::mutex is not recursive.
template <typename T, typename Act> T act(void* handle, T none, Act&& action)
{
    auto* c = handleOf<Converter>(handle);
    if (!c)
        return none;
    std::lock_guard<std::mutex> lock(c->mutex);
    return action(*c);
}

// The source of a piece: the file itself, or the title of the settings' program.
std::unique_ptr<MediaSource> openInput(const char* input, bool dvd, int program, std::string* error)
{
    const std::string path = input ? input : "";
    if (!dvd)
        return MediaSource::openFile(path, error);
    std::shared_ptr<DvdDisc> disc = DvdDisc::open(path, error);
    if (!disc)
        return nullptr;
    auto title = disc->openTitle(program < 0 ? 0 : program);
    if (!title) {
        *error = "The disc has no such title.";
        return nullptr;
    }
    return MediaSource::openDvdTitle(std::move(title), error);
}

// Everything is built in locals and moved into the converter only once all of it succeeded, so a
// failed open leaves it unopened and may be tried again. The input is opened before the output is
// created, so a bad input leaves no output behind.
int openConverter(void* handle, const char* input, const char* output, const char* format,
                  void* config, bool dvd)
{
    return act(handle, 0, [&](Converter& c) {
        const auto* settings = handleOf<ConversionSettings>(config);
        if (c.opened || !output)
            return 0;
        // The settings are copied, so later changes to their handle do not reach this work;
        // without a handle the defaults apply.
        const ConversionSettings chosen = settings ? *settings : ConversionSettings{};
        auto source = openInput(input, dvd, chosen.program, &c.error);
        if (!source)
            return 0;
        auto job = std::make_unique<ConversionJob>(ConversionJob::Mode::Single);
        if (!job->open(output, format, chosen, &c.error))
            return 0;
        c.piece.source = std::move(source);
        c.piece.settings = chosen;
        c.job = std::move(job);
        c.opened = true;
        return 1;
    });
}

} // namespace

} // namespace strovex

using strovex::Converter;

extern "C" {

void* Converter_Create(int)
{
    return strovex::newHandle<Converter>();
}

void Converter_Release(void* handle)
{
    strovex::releaseHandle<Converter>(handle);
}

int Converter_Open(void* handle, const char* input, const char* output, const char* format,
                   void* config)
{
    return strovex::openConverter(handle, input, output, format, config, false);
}

int Converter_OpenDVD(void* handle, const char* input, const char* output, const char* format,
                      void* config)
{
    return strovex::openConverter(handle, input, output, format, config, true);
}

// Accepted only between the open and the start, while the piece still waits here. A start beyond
// the input's end passes here and is refused by addPiece once the work is started.
int Converter_SetSplitTime(void* handle, int64_t start, int64_t length)
{
    return strovex::act(handle, 0, [&](Converter& c) {
        if (!c.opened || c.started || start < 0 || length < 0)
            return 0;
        c.piece.start = start;
        c.piece.length = length;
        return 1;
    });
}

int Converter_Start(void* handle)
{
    return strovex::act(handle, 0, [](Converter& c) {
        if (!c.opened)
            return 0;
        if (!c.started) {
            // The piece is moved out even when addPiece refuses it, leaving no source here.
            // Closing the job makes a further start fail in addPiece's first test, before the
            // missing source is used.
            if (!c.job->addPiece(std::move(c.piece), &c.error)) {
                c.job->close();
                c.startFailed = true;
                return 0;
            }
            c.started = true;
        }
        return c.job->start() ? 1 : 0;
    });
}

int Converter_Pause(void* handle)
{
    return strovex::act(handle, 0, [](Converter& c) {
        if (!c.started || c.job->completed() || c.job->failed())
            return 0;
        c.job->pause();
        return 1;
    });
}

int Converter_Stop(void* handle)
{
    return strovex::act(handle, 0, [](Converter& c) {
        if (!c.opened)
            return 0;
        c.job->stop();
        return 1;
    });
}

int Converter_IsCompleted(void* handle)
{
    return strovex::act(handle, 0,
                        [](Converter& c) { return c.started && c.job->completed() ? 1 : 0; });
}

int Converter_HasFailed(void* handle)
{
    return strovex::act(handle, 0, [](Converter& c) {
        // A refused piece leaves started false, so its failure is kept in a flag of its own.
        return c.startFailed || (c.started && c.job->failed()) ? 1 : 0;
    });
}

int64_t Converter_GetDuration(void* handle)
{
    return strovex::act(handle, int64_t{0}, [](Converter& c) -> int64_t {
        if (!c.opened)
            return 0;
        if (!c.started) {
            // The lesser of the length asked and what remains after the start. A 60 s input from
            // 50 s gives 10 s with length 20 s, and 5 s with length 5 s. When nothing positive
            // remains, the length asked is returned, or 0 if none was.
            const int64_t d = c.piece.source ? c.piece.source->duration() - c.piece.start : 0;
            return c.piece.length > 0 && (d <= 0 || c.piece.length < d) ? c.piece.length
                                                                        : std::max<int64_t>(0, d);
        }
        return c.job->pieceDuration();
    });
}

int64_t Converter_GetConvertTime(void* handle)
{
    return strovex::act(handle, int64_t{0}, [](Converter& c) -> int64_t {
        if (!c.started)
            return 0;
        if (c.job->completed())
            return c.job->pieceDuration();
        return c.job->piecePosition();
    });
}

int Converter_Close(void* handle)
{
    return strovex::act(handle, 0, [](Converter& c) {
        if (!c.opened)
            return 0;
        // Work still unfinished is given up here, not waited for. The converter stays opened, so a
        // second close reports the job's result again.
        const bool whole = c.job->close();
        return whole ? 1 : 0;
    });
}

} // extern "C"
