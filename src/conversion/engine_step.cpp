/*
 * Wraps the engine's two kinds of handle. ConverterStep runs one piece into one file, and its
 * poll() also closes the step and frees the handle at the end. SharedMerger takes many pieces into
 * one output and stays open until close() or stop(). In both a null handle means idle, and
 * starting anew first stops what was running.
 */
#include "conversion/engine_step.h"

#include <QFile>

#include <strovex.h>

namespace conversion {

namespace {

// The engine must get null for "no format", not an empty string. The pointer is valid only while
// the byte array lives.
const char* formatOrNull(const QByteArray& format)
{
    return format.isEmpty() ? nullptr : format.constData();
}

} // namespace

bool ConverterStep::start(const EnginePiece& piece, const QString& output, const QByteArray& format,
                          void* config)
{
    stop();
    m_converter = Converter_Create(-1);
    if (!m_converter)
        return false;
    // Named variables keep the encoded paths alive for the whole open call.
    const QByteArray in = QFile::encodeName(piece.input);
    const QByteArray out = QFile::encodeName(output);
    const int opened = piece.dvd ? Converter_OpenDVD(m_converter, in.constData(), out.constData(),
                                                     formatOrNull(format), config)
                                 : Converter_Open(m_converter, in.constData(), out.constData(),
                                                  formatOrNull(format), config);
    // A handle that never opened is only released; once open, it goes through stop().
    if (!opened) {
        release();
        return false;
    }
    // The range is set after opening and before starting.
    Converter_SetSplitTime(m_converter, piece.start, piece.length);
    if (!Converter_Start(m_converter)) {
        stop();
        return false;
    }
    return true;
}

bool ConverterStep::pause()
{
    return m_converter && Converter_Pause(m_converter) != 0;
}

// The engine resumes through the same call that starts it.
bool ConverterStep::resume()
{
    return m_converter && Converter_Start(m_converter) != 0;
}

PieceProgress ConverterStep::poll()
{
    PieceProgress p;
    if (!m_converter) {
        p.state = PieceState::Failed;
        return p;
    }
    // Read first, because both branches below may free the handle. After Done or Failed the handle
    // is gone and a further poll() says Failed, so the caller must keep the first final state.
    p.duration = Converter_GetDuration(m_converter);
    p.position = Converter_GetConvertTime(m_converter);
    if (Converter_HasFailed(m_converter)) {
        stop();
        p.state = PieceState::Failed;
    } else if (Converter_IsCompleted(m_converter)) {
        // Completion alone is not success: if closing the file fails, the piece is Failed. The
        // position is set to the duration so that progress ends full.
        const bool whole = Converter_Close(m_converter) != 0;
        release();
        p.state = whole ? PieceState::Done : PieceState::Failed;
        p.position = p.duration;
    }
    return p;
}

void ConverterStep::stop()
{
    if (!m_converter)
        return;
    Converter_Stop(m_converter);
    Converter_Close(m_converter);
    release();
}

void ConverterStep::release()
{
    Converter_Release(m_converter);
    m_converter = nullptr;
}

bool SharedMerger::open(const QString& output, const QByteArray& format, void* config)
{
    stop();
    m_merger = Merger_Create(-1);
    if (!m_merger)
        return false;
    const QByteArray out = QFile::encodeName(output);
    if (!Merger_Open(m_merger, out.constData(), formatOrNull(format), config) ||
        !Merger_Start(m_merger)) {
        stop();
        return false;
    }
    m_output = output;
    return true;
}

bool SharedMerger::add(const EnginePiece& piece, void* config)
{
    if (!m_merger)
        return false;
    const QByteArray in = QFile::encodeName(piece.input);
    // True means that the engine accepted the task, not that the piece is converted.
    return (piece.dvd
                ? Merger_AddDVDTask(m_merger, in.constData(), piece.start, piece.length, config)
                : Merger_AddTask(m_merger, in.constData(), piece.start, piece.length, config)) != 0;
}

// Unlike ConverterStep's, this poll() changes nothing, so Done repeats until close(), which gives
// the final verdict.
PieceProgress SharedMerger::poll() const
{
    PieceProgress p;
    if (!m_merger || Merger_HasFailed(m_merger)) {
        p.state = PieceState::Failed;
        return p;
    }
    p.duration = Merger_GetDuration(m_merger);
    p.position = Merger_GetConvertTime(m_merger);
    if (Merger_IsCompleted(m_merger))
        p.state = PieceState::Done;
    return p;
}

void SharedMerger::finish()
{
    if (m_merger)
        Merger_Finish(m_merger);
}

// False on completion, on failure and without a merger, so a loop waiting on it ends in each case.
bool SharedMerger::finishing() const
{
    return m_merger && !Merger_IsCompleted(m_merger) && !Merger_HasFailed(m_merger);
}

bool SharedMerger::close()
{
    if (!m_merger)
        return false;
    // The handle goes whatever the result, so a second call returns false.
    const bool whole = Merger_Close(m_merger) != 0;
    Merger_Release(m_merger);
    m_merger = nullptr;
    m_output.clear();
    return whole;
}

void SharedMerger::stop()
{
    if (!m_merger)
        return;
    // Abandons the run: the engine is stopped before closing, and the result of closing is
    // dropped.
    Merger_Stop(m_merger);
    Merger_Close(m_merger);
    Merger_Release(m_merger);
    m_merger = nullptr;
    m_output.clear();
}

} // namespace conversion
