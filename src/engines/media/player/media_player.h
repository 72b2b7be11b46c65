// The player: one file or DVD title decoded on a reading thread and shown on a
// presenting thread, with the same source, picture chain and overlays as a
// conversion, so that the preview equals the output. The sound is the clock.
#pragma once

#include "av_handles.h"
#include "conversion_settings.h"
#include "sound_output.h"

#include <strovex.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace strovex {

class DvdDisc;
class MediaSource;

// What a frame callback's frame handle points at: packed BGRA, valid during the call.
struct DeliveredFrame
{
    int width = 0, height = 0, stride = 0;
    unsigned char* data = nullptr;
};

class MediaPlayer
{
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // `width` x `height` is the size of the edited frames, 0 x 0 for the source's.
    bool openFile(const std::string& path, int width, int height);
    bool openDvd(const std::string& path, int width, int height);
    bool setProgram(int index);
    void close();

    bool play();
    bool pause();
    bool stop();
    bool completed() const;
    bool seek(int64_t position);
    bool frameStep(int direction);
    bool showFrame();

    bool hasVideo() const;
    bool hasAudio() const;
    int64_t duration() const;
    int64_t position() const;
    int videoWidth() const;
    int videoHeight() const;
    int aspectX() const;
    int aspectY() const;
    void setVolume(int percent);

    void setOutputCallback(StrovexFrameCallback callback, void* user);
    void setSourceCallback(StrovexFrameCallback callback, void* user);
    void setCropBorder(bool on);
    void setTextBorder(bool on);
    void setImageBorder(bool on);

    // Changes the edits; the next frame shows them.
    void edit(const std::function<void(ConversionSettings&)>& change);
    // A stream choice: reopens the streams at the current position.
    bool setAudioTrack(int track);

    double textWidth() const { return m_textWidth.load(); }
    double textHeight() const { return m_textHeight.load(); }
    double imageWidth() const { return m_imageWidth.load(); }
    double imageHeight() const { return m_imageHeight.load(); }

private:
    struct Decoded
    {
        Frame frame;
        int64_t time = 0; // microseconds from the first frame
    };
    struct Renderer;
    static constexpr std::chrono::milliseconds kPoll{10};

    bool adopt(std::unique_ptr<MediaSource> source, int width, int height);
    void startThreads(bool paused = false);
    void stopThreads();
    void readLoop();
    void presentLoop();
    // Delivers a frame with the current edits; `fresh` when it was not shown before.
    void render(const AVFrame* frame, int64_t time, bool fresh);
    enum class Offer { Taken, Full, Interrupted };
    // Hands a decoded frame to the presenting thread, waiting for room when `wait`.
    Offer offerFrame(std::unique_ptr<Decoded>& frame, uint64_t serial, bool wait);

    // Fixed while the threads run.
    std::unique_ptr<MediaSource> m_source;
    std::shared_ptr<DvdDisc> m_disc;
    int m_videoStream = -1;
    int m_audioStream = -1;
    int64_t m_duration = 0;
    int m_sourceWidth = 0, m_sourceHeight = 0;
    int m_aspectX = 0, m_aspectY = 0;
    int m_requestWidth = 0, m_requestHeight = 0;
    double m_frameDuration = 40000;

    SoundOutput m_sound;
    bool m_soundOpen = false;
    std::thread m_reader;
    std::thread m_presenter;

    mutable std::mutex m_mutex; // guards everything down to m_completed
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_quit = false;
    bool m_paused = false;
    int64_t m_seekTarget = -1; // a seek not yet served; the last of a burst wins
    uint64_t m_serial = 0;     // counts served seeks
    int64_t m_startAt = 0;     // where the next start begins
    std::deque<std::unique_ptr<Decoded>> m_frames;
    bool m_eof = false;
    bool m_showNext = false;      // the next frame shows at once, even paused
    bool m_awaitingFirst = false; // the clock waits for the first frame after a cut
    int m_steps = 0;
    bool m_redraw = false;
    bool m_completed = false;
    std::unique_ptr<Decoded> m_shown; // the source frame last shown
    int64_t m_heldPosition = 0;       // the position while no thread runs

    mutable std::mutex m_settingsMutex; // guards m_settings, m_generation, the callbacks
    ConversionSettings m_settings;
    uint64_t m_generation = 1;
    StrovexFrameCallback m_output = nullptr;
    void* m_outputUser = nullptr;
    StrovexFrameCallback m_original = nullptr;
    void* m_originalUser = nullptr;
    bool m_cropBorder = false;
    bool m_textBorder = false;
    bool m_imageBorder = false;

    // Subtitle packets as read, their times from the first frame; the overlays take
    // their track's packets from here.
    struct HeldSubtitle
    {
        Packet packet;
        int64_t time = 0;
    };
    std::mutex m_subtitleMutex; // guards m_subtitles
    std::vector<HeldSubtitle> m_subtitles;

    std::unique_ptr<Renderer> m_renderer; // presenting thread only
    std::atomic<double> m_textWidth{0}, m_textHeight{0}, m_imageWidth{0}, m_imageHeight{0};
};

} // namespace strovex
