// The player's sound: one SDL output device fed from a short buffer of converted
// samples, each run of them tagged with its media time, so that the sound is the
// clock. Without a device the clock is steady.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace strovex {

class SoundOutput
{
public:
    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens a stereo 16-bit device; false when there is none (the clock is then steady).
    bool open();
    void close();
    bool isOpen() const { return m_device != 0; }
    int sampleRate() const { return m_rate; }

    // Queues interleaved stereo samples that begin at media time `time` (microseconds).
    // False when the buffer is full; the caller waits and tries again. With `beyond`
    // the samples are taken all the same: the sound that comes before the first frame
    // waits while the clock is held for it.
    bool queue(const int16_t* samples, int frames, int64_t time, bool beyond = false);
    // Microseconds of sound waiting to be played.
    int64_t buffered() const;
    // Drops every queued sample.
    void flush();

    void setVolume(int percent);
    // Starts or holds the device.
    void setRunning(bool running);

    // The media time now, from the sound when it plays, else from a steady clock.
    int64_t clock() const;
    // Sets the clock to `time`, held or running.
    void resetClock(int64_t time);

private:
    static void feed(void* self, uint8_t* stream, int length);
    void fill(int16_t* out, int frames);

    using Steady = std::chrono::steady_clock;
    uint32_t m_device = 0;
    int m_rate = 48000;

    struct Run
    {
        int64_t time = 0;
        std::vector<int16_t> samples;
        size_t taken = 0; // frames already played
    };
    mutable std::mutex m_mutex; // guards everything below
    std::deque<Run> m_runs;
    int64_t m_frames = 0; // frames queued and not yet played
    int m_volume = 100;
    bool m_running = false;
    int64_t m_anchorTime = 0; // media time at m_anchorAt
    Steady::time_point m_anchorAt = Steady::now();
};

} // namespace strovex
