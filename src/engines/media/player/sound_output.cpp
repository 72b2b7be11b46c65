/*
 * Plays queued stereo samples through an SDL device and tells the media time from what the device
 * has taken. SDL's audio thread calls feed(), and fill() takes runs off the front of the queue,
 * applies the volume and anchors the clock to the first sample it hands over. clock() adds the
 * steady time since that anchor, so it advances without a device too. m_mutex guards what the
 * threads share; g_sdlMutex covers SDL's start and stop across instances.
 */
#include "sound_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace strovex {

namespace {

constexpr int kChannels = 2;
// Microseconds of queued sound: room for the sound that a file interleaves ahead of
// the frames that a threaded decoder still holds.
constexpr int64_t kMaxBuffered = 1500000;

std::mutex g_sdlMutex; // guards g_sdlUsers and SDL's audio subsystem
int g_sdlUsers = 0;

void quietLog(void*, int, SDL_LogPriority, const char*)
{}

void quietAlsa(const char*, int, const char*, int, const char*, ...)
{}

// SDL loads ALSA's library itself, which writes every failure to the terminal: with no
// sound card, each open prints a screenful. The handler is set on the same library
// before SDL looks for a device; the library stays loaded, as SDL keeps it too.
void silenceAlsa()
{
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&quietAlsa) == 0;
    }();
    (void)done;
}

bool startSdlAudio()
{
    std::lock_guard<std::mutex> lock(g_sdlMutex);
    if (g_sdlUsers == 0) {
        // Set before SDL starts, so that SIGINT and SIGTERM stay with the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_LogSetOutputFunction(quietLog, nullptr);
        silenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
    }
    // Counted only after a successful start, so that the next open() tries a failed one again.
    ++g_sdlUsers;
    return true;
}

void stopSdlAudio()
{
    std::lock_guard<std::mutex> lock(g_sdlMutex);
    if (--g_sdlUsers == 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

SoundOutput::~SoundOutput()
{
    close();
}

bool SoundOutput::open()
{
    if (m_device)
        return true;
    if (!startSdlAudio())
        return false;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SoundOutput::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device;
    {
        std::lock_guard<std::mutex> lock(g_sdlMutex);
        // Only the rate may differ from the request. SDL converts format and channels itself, so
        // fill() can count on 16-bit stereo, while samples must be queued at the rate that
        // sampleRate() reports.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device == 0) {
        stopSdlAudio();
        return false;
    }
    m_device = device;
    m_rate = have.freq;
    return true;
}

void SoundOutput::close()
{
    if (!m_device)
        return;
    {
        // m_mutex must not be held here: the callback being waited for takes it in fill(), and the
        // two would block each other.
        std::lock_guard<std::mutex> lock(g_sdlMutex);
        SDL_CloseAudioDevice(m_device); // waits for a running callback
    }
    m_device = 0;
    stopSdlAudio();
    flush();
}

bool SoundOutput::queue(const int16_t* samples, int frames, int64_t time, bool beyond)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tested before the run is added, so one run may go past the limit: at 48000 Hz, 71999 queued
    // frames still let a run in, 72000 (1500000 microseconds) do not.
    if (!beyond && m_frames * 1000000 / m_rate >= kMaxBuffered)
        return false;
    Run run;
    run.time = time;
    run.samples.assign(samples, samples + static_cast<size_t>(frames) * kChannels);
    m_runs.push_back(std::move(run));
    m_frames += frames;
    return true;
}

int64_t SoundOutput::buffered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames * 1000000 / m_rate;
}

void SoundOutput::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_runs.clear();
    m_frames = 0;
}

void SoundOutput::setVolume(int percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = std::clamp(percent, 0, 100);
}

void SoundOutput::setRunning(bool running)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (running == m_running)
            return;
        const auto now = Steady::now();
        // Holding folds the time run so far into the anchor: anchored at 2000000 and held 300000
        // microseconds later, the clock stands at 2300000. Starting only moves m_anchorAt, so the
        // time spent held is not counted.
        if (!running)
            m_anchorTime +=
                std::chrono::duration_cast<std::chrono::microseconds>(now - m_anchorAt).count();
        m_anchorAt = now;
        m_running = running;
    }
    // Outside m_mutex, because SDL locks the device here and also holds that lock around the
    // callback, which itself waits for m_mutex.
    if (m_device)
        SDL_PauseAudioDevice(m_device, running ? 0 : 1);
}

int64_t SoundOutput::clock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return m_anchorTime;
    return m_anchorTime +
           std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - m_anchorAt)
               .count();
}

void SoundOutput::resetClock(int64_t time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Queued runs keep their own times, and the next fill() that plays one anchors the clock to it
    // again.
    m_anchorTime = time;
    m_anchorAt = Steady::now();
}

void SoundOutput::feed(void* self, uint8_t* stream, int length)
{
    static_cast<SoundOutput*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                          length / static_cast<int>(kChannels * sizeof(int16_t)));
}

void SoundOutput::fill(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Silence first: whatever the runs do not cover stays silent, and with no run at all the old
    // anchor stands and the clock goes on steadily.
    std::memset(out, 0, static_cast<size_t>(frames) * kChannels * sizeof(int16_t));
    if (!m_running)
        return;
    bool anchored = false;
    int done = 0;
    while (done < frames && !m_runs.empty()) {
        Run& run = m_runs.front();
        const size_t runFrames = run.samples.size() / kChannels;
        if (!anchored) {
            // The sound is the clock: this sample plays now.
            m_anchorTime = run.time + static_cast<int64_t>(run.taken) * 1000000 / m_rate;
            // With a run at 5000000 of which 480 frames are taken, at 48000 Hz, the anchor becomes
            // 5010000.
            m_anchorAt = Steady::now();
            anchored = true;
        }
        const size_t take = std::min(runFrames - run.taken, static_cast<size_t>(frames - done));
        const int16_t* from = run.samples.data() + run.taken * kChannels;
        int16_t* to = out + static_cast<size_t>(done) * kChannels;
        for (size_t i = 0; i < take * kChannels; ++i)
            to[i] = static_cast<int16_t>(from[i] * m_volume / 100);
        run.taken += take;
        done += static_cast<int>(take);
        m_frames -= static_cast<int64_t>(take);
        // A run without frames is dropped here as well, so the loop cannot stall on it.
        if (run.taken == runFrames)
            m_runs.pop_front();
    }
}

} // namespace strovex
