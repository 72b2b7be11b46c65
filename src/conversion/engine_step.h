// The engine work of a conversion: one piece on a converter of its own, or pieces one
// after the other through the merger into one output. Each owns its handle and ends
// it (stop, close, release) when it goes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace conversion {

struct EnginePiece
{
    QString input; // a file, or the folder or image of a disc
    bool dvd = false;
    int64_t start = 0;
    int64_t length = 0; // 0: to the end
};

// How a piece stands at a poll.
enum class PieceState { Running, Done, Failed };

struct PieceProgress
{
    PieceState state = PieceState::Running;
    int64_t duration = 0;
    int64_t position = 0;
};

class ConverterStep
{
public:
    ConverterStep() = default;
    ~ConverterStep() { stop(); }
    ConverterStep(const ConverterStep&) = delete;
    ConverterStep& operator=(const ConverterStep&) = delete;

    // Creates, opens, cuts and starts; false leaves no converter. `config` stays the
    // caller's.
    bool start(const EnginePiece& piece, const QString& output, const QByteArray& format,
               void* config);
    bool running() const { return m_converter != nullptr; }
    bool pause();
    bool resume();
    // Done only when the output is whole and closed; the converter is gone then.
    PieceProgress poll();
    // Ends the work early, at once; nothing of it is left.
    void stop();

private:
    void release();
    void* m_converter = nullptr;
};

class SharedMerger
{
public:
    SharedMerger() = default;
    ~SharedMerger() { stop(); }
    SharedMerger(const SharedMerger&) = delete;
    SharedMerger& operator=(const SharedMerger&) = delete;

    // Creates, opens and starts the merged output; false leaves no merger.
    bool open(const QString& output, const QByteArray& format, void* config);
    bool isOpen() const { return m_merger != nullptr; }
    QString outputPath() const { return m_output; }
    // Appends a piece; false when it was refused (an input that cannot be read).
    bool add(const EnginePiece& piece, void* config);
    // The piece added last; Failed when the output as a whole has failed.
    PieceProgress poll() const;
    // Has the engine finish the output once every piece is done, without waiting.
    void finish();
    // The output is still being finished.
    bool finishing() const;
    // Finishes the output; true only when it is whole. The merger is gone then.
    bool close();
    // Ends the work early and lets the merger go; nothing of the output is left, also
    // when it stops between two pieces or while the output is being finished.
    void stop();

private:
    void* m_merger = nullptr;
    QString m_output;
};

} // namespace conversion
