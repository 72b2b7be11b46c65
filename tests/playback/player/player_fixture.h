// A media engine player under test: frames the callbacks received, counted and kept,
// and clips whose frames tell their own number.
#pragma once

#include <strovex.h>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <mutex>

namespace ombrix::test {

class RecordingPlayer
{
public:
    RecordingPlayer();
    ~RecordingPlayer();
    RecordingPlayer(const RecordingPlayer&) = delete;
    RecordingPlayer& operator=(const RecordingPlayer&) = delete;
    operator void*() const { return m_handle; }

    int frames() const { return m_frames.load(); }
    int sourceFrames() const { return m_sourceFrames.load(); }
    QImage lastFrame() const;
    QImage lastSourceFrame() const;
    // The number that the last frame shows (see numberedClip), -1 for none.
    int lastNumber() const;
    // Waits until a frame arrives after this call; false on time-out.
    bool waitForFrame(int timeoutMs = 5000);
    void reset();

private:
    static int onFrame(void* user, void* frame);
    static int onSourceFrame(void* user, void* frame);

    void* m_handle;
    std::atomic<int> m_frames{0};
    std::atomic<int> m_sourceFrames{0};
    mutable std::mutex m_mutex; // guards both pictures
    QImage m_last;
    QImage m_lastSource;
};

// `seconds` of 64 x 48 grey frames at 25 per second whose brightness gives the frame's
// number, losslessly coded, with a 440 Hz tone.
QString numberedClip(double seconds = 4);

// The sound that SDL's disk driver recorded (48 kHz stereo 16-bit), judged on the left.
struct RecordedSound
{
    double rms = 0;
    double seconds = 0;    // of sound above silence
    double firstLoud = -1; // seconds into the recording at which the sound first turns loud
    double crossingsPerSecond = 0;
};
RecordedSound recordedSound(const QString& file);

// Sets SDL's sound driver for the next sound device a player opens.
void useSoundDriver(const char* driver, const QString& file = QString());

} // namespace ombrix::test
