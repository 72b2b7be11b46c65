/*
 * Plays a file or a DVD title: a reading thread fills a queue of decoded frames, and a presenting
 * thread takes them by the sound clock, converts them and hands them to the callbacks. m_mutex
 * guards the play state and the queue, m_settingsMutex the edits and callbacks, m_subtitleMutex
 * the held subtitle packets. The source, the stream indexes and the renderer are used by the
 * threads without a lock, so they are replaced only after stopThreads has joined both. Pausing and
 * seeking leave the threads running and just change the state they look at.
 */
#include "media_player.h"

#include "av_handles.h"
#include "decoder.h"
#include "dvd_disc.h"
#include "dvd_title_stream.h"
#include "frame_blender.h"
#include "media_source.h"
#include "overlays.h"
#include "picture_chain.h"
#include "sound_chain.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace strovex {

namespace {

// A frame this late is dropped before it is converted, unless it is the only one.
constexpr int64_t kLate = 60000;

// The edited frames' size when the caller gives none: the edited picture at square
// pixels, as tall as the source frame (or as wide, for a quarter turn).
void outputSize(const SourceVideo& video, const PictureEdits& edits, int* width, int* height)
{
    // Only the crop and the turn are wanted from this layout, so no output size is given.
    const PictureGeometry g = layoutPicture(video.frameWidth(), video.frameHeight(),
                                            video.framePixelAspect(), edits, 0, 0, false);
    const bool quarter = g.turn == 90 || g.turn == 270;
    const int turnedWidth = quarter ? g.cropHeight : g.cropWidth;
    const int turnedHeight = quarter ? g.cropWidth : g.cropHeight;
    // An unknown pixel aspect counts as square; a quarter turn also swaps the sides of each pixel.
    Rational pixel = video.framePixelAspect();
    if (pixel.num <= 0 || pixel.den <= 0)
        pixel = {1, 1};
    if (quarter)
        pixel = {pixel.den, pixel.num};
    // An aspect set in the edits wins over the picture's own. An uncropped 720 x 576 frame with
    // 16:15 pixels gives 768 / 576, so 768 x 576; turned by 90 degrees it gives 540 / 720, so 540
    // x 720.
    const double aspect = edits.aspectX > 0 && edits.aspectY > 0
                              ? double(edits.aspectX) / edits.aspectY
                              : double(turnedWidth) * pixel.value() / std::max(1, turnedHeight);
    // The height comes from the whole frame even when the picture is cropped, so a crop is
    // enlarged and not shown small.
    int h = quarter ? video.frameWidth() : video.frameHeight();
    int w = static_cast<int>(std::lround(h * aspect));
    // Both sides shrink together, so the shape stays: 8192 x 4320 becomes 4096 x 2160.
    if (w > 4096) {
        h = static_cast<int>(std::lround(h * 4096.0 / w));
        w = 4096;
    }
    *width = std::max(2, w);
    *height = std::max(2, h);
}

} // namespace

// The picture steps of the presenting thread, rebuilt when the edits or the frame
// layout change.
struct MediaPlayer::Renderer
{
    uint64_t generation = 0;
    // These start at values no frame has, so the first frame builds the chains whatever the
    // generation is.
    int inWidth = 0, inHeight = 0, inFormat = -1;
    std::unique_ptr<PictureChain> output;
    std::unique_ptr<PictureChain> original;
    std::unique_ptr<Overlays> overlays;
    PictureGeometry geometry;
    // Counts the frames pushed and serves as their time stamp. It keeps rising when a frame is
    // drawn again or play jumps back, where the frame's own time would not.
    int64_t serialPts = 0;
    size_t subtitlesFed = 0; // held subtitle packets given to the overlays
};

MediaPlayer::MediaPlayer() = default;

// The threads must be joined before their std::thread members go, or the program would be
// terminated.
MediaPlayer::~MediaPlayer()
{
    close();
}

// Takes over an opened source and reads its sizes, aspect and length. No thread may be running, as
// these members are written without a lock. A false return leaves the player without a source.
bool MediaPlayer::adopt(std::unique_ptr<MediaSource> source, int width, int height)
{
    if (!source)
        return false;
    m_source = std::move(source);
    m_videoStream = m_source->videoStream(0);
    m_audioStream = m_source->audioStream(0);
    m_duration = m_source->duration();
    m_requestWidth = std::max(0, width);
    m_requestHeight = std::max(0, height);
    m_sourceWidth = m_sourceHeight = m_aspectX = m_aspectY = 0;
    if (m_videoStream >= 0) {
        const AVStream* stream = m_source->stream(m_videoStream);
        const SourceVideo video = describeVideo(stream);
        m_sourceWidth = video.frameWidth();
        m_sourceHeight = video.frameHeight();
        // For a DVD the disc's own aspect is used and not one worked out from the stream's pixels.
        if (m_source->isDvd()) {
            m_aspectX = m_source->dvd()->aspectX();
            m_aspectY = m_source->dvd()->aspectY();
        } else if (video.pixelAspect.num > 0) {
            const Rational dar =
                displayAspect(m_sourceWidth, m_sourceHeight, video.framePixelAspect());
            m_aspectX = dar.num;
            m_aspectY = dar.den;
        }
        // In microseconds: 25 frames a second give 40000. frameStep uses it to go back by one
        // frame.
        if (video.frameRate.num > 0 && video.frameRate.den > 0)
            m_frameDuration = 1e6 * video.frameRate.den / video.frameRate.num;
    }
    if (m_videoStream < 0 && m_audioStream < 0) {
        m_source.reset();
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heldPosition = 0;
    m_startAt = 0;
    m_completed = false;
    // A frame of the source before must not be drawn again for this one.
    m_shown.reset();
    return true;
}

bool MediaPlayer::openFile(const std::string& path, int width, int height)
{
    close();
    std::string error;
    return adopt(MediaSource::openFile(path, &error), width, height);
}

bool MediaPlayer::openDvd(const std::string& path, int width, int height)
{
    close();
    std::string error;
    m_disc = DvdDisc::open(path, &error);
    if (!m_disc || m_disc->titleCount() == 0) {
        m_disc.reset();
        return false;
    }
    // setProgram reads the requested size from these members, so they are set before it is called.
    m_requestWidth = width;
    m_requestHeight = height;
    if (!setProgram(0)) {
        m_disc.reset();
        return false;
    }
    return true;
}

// Without a disc, an open file counts as its own and only program 0. With one, the current title
// is given up before the new one is opened, so a failure leaves no source.
bool MediaPlayer::setProgram(int index)
{
    if (!m_disc)
        return index == 0 && m_source;
    if (index < 0 || index >= m_disc->titleCount())
        return false;
    std::shared_ptr<DvdDisc> disc = m_disc;
    const int width = m_requestWidth, height = m_requestHeight;
    stopThreads();
    m_source.reset();
    auto title = disc->openTitle(index);
    if (!title)
        return false;
    std::string error;
    return adopt(MediaSource::openDvdTitle(std::move(title), &error), width, height);
}

void MediaPlayer::close()
{
    // The threads come first, since they use the source and the subtitles released below.
    stopThreads();
    {
        std::lock_guard<std::mutex> lock(m_subtitleMutex);
        m_subtitles.clear();
    }
    m_source.reset();
    m_disc.reset();
    m_videoStream = m_audioStream = -1;
    m_duration = 0;
    m_sourceWidth = m_sourceHeight = m_aspectX = m_aspectY = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.reset();
    m_completed = false;
    m_heldPosition = 0;
}

// Begins play at m_startAt. Both threads must be stopped, and all state is set before they start,
// so that they find nothing left over from the last run.
void MediaPlayer::startThreads(bool paused)
{
    m_soundOpen = m_audioStream >= 0 && m_sound.open();
    m_sound.flush();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = false;
        m_running = true;
        m_paused = paused;
        m_eof = false;
        m_completed = false;
        m_frames.clear();
        // While this target is not negative, position() reports it in place of the clock.
        m_seekTarget = m_startAt;
        // Makes the presenter show the first frame whatever the clock says, even when paused.
        m_showNext = true;
        m_awaitingFirst = m_videoStream >= 0;
        m_steps = 0;
    }
    m_sound.resetClock(m_startAt);
    // With a picture, the clock waits for the first frame, so that the picture does not
    // start behind the sound.
    m_sound.setRunning(m_videoStream < 0 && !paused);
    m_reader = std::thread(&MediaPlayer::readLoop, this);
    m_presenter = std::thread(&MediaPlayer::presentLoop, this);
}

void MediaPlayer::stopThreads()
{
    {
        // A second call finds m_running false and does nothing, so close and stop may call this at
        // any time.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return;
        m_quit = true;
        m_changed.notify_all();
    }
    // Joined with the mutex released, because the presenter has to take it to see m_quit.
    m_reader.join();
    m_presenter.join();
    m_sound.setRunning(false);
    m_sound.close();
    m_soundOpen = false;
    // The presenter uses the renderer without a lock, so it goes only after the join. The next run
    // builds a new one, which is given the held subtitles from the beginning.
    m_renderer.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_frames.clear();
}

// Resumes when the threads run, otherwise starts them at the held start position.
bool MediaPlayer::play()
{
    if (!m_source)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running) {
            m_paused = false;
            m_changed.notify_all();
        }
    }
    bool running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = m_running;
    }
    if (running)
        m_sound.setRunning(true);
    else
        startThreads();
    return true;
}

// The threads stay alive, so that single steps, seeks and redraws still work while paused.
bool MediaPlayer::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return false;
    m_paused = true;
    m_sound.setRunning(false);
    return true;
}

bool MediaPlayer::stop()
{
    if (!m_source)
        return false;
    // Stopped first, so that the presenter cannot write m_heldPosition again after it is set to 0.
    stopThreads();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startAt = 0;
    m_heldPosition = 0;
    m_completed = false;
    return true;
}

bool MediaPlayer::completed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completed;
}

bool MediaPlayer::seek(int64_t position)
{
    if (!m_source)
        return false;
    // Kept between the beginning and the end of the source.
    position = std::clamp<int64_t>(position, 0, std::max<int64_t>(0, m_duration));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_completed = false;
    if (!m_running) {
        // When stopped, the position is only remembered: startThreads begins there, and position()
        // reports it until then.
        m_startAt = position;
        m_heldPosition = position;
        return true;
    }
    // When running, the target is left for the threads to act on, and the clock jumps at once.
    m_seekTarget = position;
    m_sound.resetClock(position);
    m_changed.notify_all();
    return true;
}

// Pauses play if need be. A step forward is counted for the presenter, which shows one queued
// frame for each; a step back is a seek.
bool MediaPlayer::frameStep(int direction)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_running || m_videoStream < 0)
        return false;
    if (!m_paused) {
        m_paused = true;
        m_sound.setRunning(false);
    }
    if (direction > 0) {
        ++m_steps;
        m_changed.notify_all();
        return true;
    }
    // With 25 frames a second and a frame at 1000000 shown, the target is 960000. The lock is
    // given up before seek, which takes the same mutex and would otherwise block forever.
    const int64_t now = m_shown ? m_shown->time : m_sound.clock();
    const auto back = static_cast<int64_t>(m_frameDuration);
    lock.unlock();
    return seek(std::max<int64_t>(0, now - back));
}

bool MediaPlayer::showFrame()
{
    if (!m_source || m_videoStream < 0)
        return false;
    {
        // A redraw needs a frame already shown; before the first one there is nothing to repeat.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running) {
            if (!m_shown)
                return false;
            m_redraw = true;
            m_changed.notify_all();
            return true;
        }
    }
    // Stopped (at the end of play, say): the frame where the next play begins shows,
    // with the edits as they are now, and the player waits there, paused.
    startThreads(true);
    return true;
}

bool MediaPlayer::hasVideo() const
{
    return m_source && m_videoStream >= 0;
}

bool MediaPlayer::hasAudio() const
{
    return m_source && m_audioStream >= 0;
}

int64_t MediaPlayer::duration() const
{
    return m_source ? m_duration : 0;
}

// When stopped this is the held position, during a seek its target, and otherwise the clock, which
// is kept within the duration as it may run past it.
int64_t MediaPlayer::position() const
{
    if (!m_source)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return m_heldPosition;
        if (m_seekTarget >= 0)
            return m_seekTarget;
    }
    const int64_t t = m_sound.clock();
    return std::clamp<int64_t>(t, 0, std::max<int64_t>(0, m_duration));
}

int MediaPlayer::videoWidth() const
{
    return m_source ? m_sourceWidth : 0;
}

int MediaPlayer::videoHeight() const
{
    return m_source ? m_sourceHeight : 0;
}

int MediaPlayer::aspectX() const
{
    return m_source ? m_aspectX : 0;
}

int MediaPlayer::aspectY() const
{
    return m_source ? m_aspectY : 0;
}

void MediaPlayer::setVolume(int percent)
{
    m_sound.setVolume(percent);
}

// The callback is called on the presenting thread. The function and its user pointer change under
// one lock, so that render never pairs one with the other's old value.
void MediaPlayer::setOutputCallback(StrovexFrameCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    m_output = callback;
    m_outputUser = user;
}

void MediaPlayer::setSourceCallback(StrovexFrameCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    m_original = callback;
    m_originalUser = user;
}

// The border switches do not raise the generation: render reads them for each picture, and no
// chain has to be rebuilt for them.
void MediaPlayer::setCropBorder(bool on)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    m_cropBorder = on;
}

void MediaPlayer::setTextBorder(bool on)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    m_textBorder = on;
}

void MediaPlayer::setImageBorder(bool on)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    m_imageBorder = on;
}

// Raising the generation makes render rebuild its chains at the next picture. The change runs
// under the settings lock, so it must not call this player's setters. It draws nothing itself;
// showFrame does that while paused.
void MediaPlayer::edit(const std::function<void(ConversionSettings&)>& change)
{
    std::lock_guard<std::mutex> lock(m_settingsMutex);
    change(m_settings);
    ++m_generation;
}

bool MediaPlayer::setAudioTrack(int track)
{
    if (!m_source)
        return false;
    const int stream = m_source->audioStream(track);
    if (stream < 0)
        return false;
    if (stream == m_audioStream)
        return true;
    bool running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = m_running;
    }
    if (!running) {
        m_audioStream = stream;
        return true;
    }
    // The reading thread holds the stream index; it changes while no thread runs.
    const int64_t at = position();
    // The position was taken while the threads still ran, since afterwards position() would give
    // the last frame's time. The paused state is kept for the restart as well.
    bool paused;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        paused = m_paused;
    }
    stopThreads();
    m_audioStream = stream;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_startAt = at;
    }
    startThreads(paused);
    return true;
}

// --- presenting ---------------------------------------------------------------------

void MediaPlayer::presentLoop()
{
    // Each round decides under the lock what to do, then converts the picture without it, so that
    // callers are not held up by the drawing.
    for (;;) {
        std::unique_ptr<Decoded> next;
        std::unique_ptr<Decoded> late;
        bool redraw = false;
        bool startClock = false;
        uint64_t serial = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The wait also ends after kPoll, because the end of play depends on the sound running
            // out, which need not wake this thread.
            m_changed.wait_for(lock, kPoll, [&] {
                return m_quit || m_redraw ||
                       (!m_frames.empty() && (!m_paused || m_showNext || m_steps > 0));
            });
            if (m_quit)
                return;
            if (m_redraw) {
                m_redraw = false;
                redraw = m_shown != nullptr;
            } else if (!m_frames.empty()) {
                const int64_t clock = m_sound.clock();
                Decoded& front = *m_frames.front();
                // The first frame and single steps are shown without regard to the clock. A frame
                // shown as the first does not use up a step.
                if (m_showNext || (m_paused && m_steps > 0)) {
                    if (!m_showNext)
                        --m_steps;
                    // Noted here and acted on after the picture is drawn; the serial tells then
                    // whether the frame is still current.
                    startClock = m_showNext && !m_paused;
                    serial = m_serial;
                    m_showNext = false;
                    m_awaitingFirst = false;
                    next = std::move(m_frames.front());
                    m_frames.pop_front();
                    // While paused the clock follows the picture, so that play goes on from the
                    // frame in view.
                    if (m_paused)
                        m_sound.resetClock(next->time);
                } else if (!m_paused) {
                    // A frame up to 2000 microseconds early is shown now. For one 50000 ahead the
                    // thread waits at most 20000 and looks again, since the queue or the clock may
                    // have changed meanwhile.
                    if (front.time > clock + 2000) {
                        const auto wait = std::min<int64_t>(front.time - clock, 20000);
                        m_changed.wait_for(lock, std::chrono::microseconds(wait));
                        continue;
                    }
                    next = std::move(m_frames.front());
                    m_frames.pop_front();
                    // With the clock at 2000000, a frame of 1930000 is 70000 late and is dropped
                    // if another is queued; one of 1950000 is still shown.
                    if (next->time < clock - kLate && !m_frames.empty())
                        late = std::exchange(next, nullptr); // dropped before it is converted
                }
                m_changed.notify_all();
            } else if (m_eof && !m_paused && !m_completed) {
                // Sound without a device plays on the steady clock to its end.
                const bool soundDone = m_soundOpen
                                           ? m_sound.buffered() == 0
                                           : m_videoStream >= 0 || m_sound.clock() >= m_duration;
                // Play is over when the sound device has run empty, or, without a device, at once
                // if there was a picture and otherwise when the clock reaches the duration.
                if (soundDone)
                    m_completed = true;
            }
            if (next) {
                m_heldPosition = next->time;
            }
        }
        if (redraw) {
            Frame copy;
            int64_t time = 0;
            {
                // The frame is referenced under the lock and drawn after it. It is not fresh, so
                // its captions are not given a second time.
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_shown) {
                    copy = refFrame(m_shown->frame.get());
                    time = m_shown->time;
                }
            }
            if (copy)
                render(copy.get(), time, false);
            continue;
        }
        // A dropped frame still gives its captions, as each holds only a few letters and the text
        // would have gaps.
        if (late && m_renderer && m_renderer->overlays)
            m_renderer->overlays->addCaptions(late->frame.get(), late->time);
        if (!next)
            continue;
        render(next->frame.get(), next->time, true);
        std::lock_guard<std::mutex> lock(m_mutex);
        // A pause or a seek may have come while the picture was drawn, and then the clock must not
        // start. Otherwise it starts at this frame's time, so that the time spent drawing does not
        // put the picture behind.
        if (startClock && !m_paused && serial == m_serial && m_seekTarget < 0) {
            m_sound.resetClock(next->time);
            m_sound.setRunning(true);
        }
        // Kept for redraws and as the point from which a step back is counted.
        m_shown = std::move(next);
    }
}

void MediaPlayer::render(const AVFrame* frame, int64_t time, bool fresh)
{
    ConversionSettings settings;
    uint64_t generation;
    StrovexFrameCallback output, original;
    void *outputUser, *originalUser;
    bool cropBorder, textBorder, imageBorder;
    {
        // Everything is copied in one go, so that this picture uses one consistent state and the
        // callbacks run without the lock held.
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        settings = m_settings;
        generation = m_generation;
        output = m_output;
        outputUser = m_outputUser;
        original = m_original;
        originalUser = m_originalUser;
        cropBorder = m_cropBorder;
        textBorder = m_textBorder;
        imageBorder = m_imageBorder;
    }
    if (!m_renderer)
        m_renderer = std::make_unique<Renderer>();
    Renderer& r = *m_renderer;
    if (r.generation != generation || r.inWidth != frame->width || r.inHeight != frame->height ||
        r.inFormat != frame->format) {
        const AVStream* stream = m_source->stream(m_videoStream);
        // The decoded frame's own size, format and pixel aspect replace what the stream's header
        // says, since the chains are given this frame.
        SourceVideo video = describeVideo(stream);
        video.codedWidth = frame->width;
        video.codedHeight = frame->height;
        video.format = static_cast<AVPixelFormat>(frame->format);
        if (frame->sample_aspect_ratio.num > 0)
            video.pixelAspect = {frame->sample_aspect_ratio.num, frame->sample_aspect_ratio.den};
        video.timeBase = {1, AV_TIME_BASE};
        PictureTarget target;
        // BGRA lies in a single plane, so the callbacks need only one pointer and one line size.
        target.format = AV_PIX_FMT_BGRA;
        target.fullRange = true;
        target.deinterlace = false; // a step or a redraw must show its frame at once
        target.pixelAspect = {1, 1};
        target.edits = settings.picture;
        target.width = m_requestWidth;
        target.height = m_requestHeight;
        // Without a full requested size, the size follows from the edited picture.
        if (target.width <= 0 || target.height <= 0)
            outputSize(video, settings.picture, &target.width, &target.height);
        r.output = std::make_unique<PictureChain>(video, target);
        r.geometry = r.output->geometry();
        r.overlays = Overlays::create(settings, m_source.get(), r.geometry, video.frameWidth(),
                                      video.frameHeight(), 0);
        // The original is shown without edits and at its own size, not at the requested one.
        PictureTarget plain = target;
        plain.edits = {};
        outputSize(video, plain.edits, &plain.width, &plain.height);
        r.original = std::make_unique<PictureChain>(video, plain);
        // The new overlays have seen no subtitles, so all held packets are given again.
        r.subtitlesFed = 0;
        r.generation = generation;
        r.inWidth = frame->width;
        r.inHeight = frame->height;
        r.inFormat = frame->format;
    }
    auto deliver = [](PictureChain& chain, const AVFrame* in, int64_t pts,
                      const std::function<void(AVFrame*)>& finish) {
        // The frame is const and may be kept for a redraw, so the time stamp is set on a second
        // reference.
        Frame copy = refFrame(in);
        if (!copy)
            return;
        copy->pts = pts;
        if (!chain.push(copy.get()))
            return;
        while (Frame out = chain.pull()) {
            // The chain's output may share its buffer with other frames, and the overlays and
            // outlines are drawn straight into it.
            if (av_frame_make_writable(out.get()) < 0)
                continue;
            finish(out.get());
        }
    };
    if (r.overlays && r.overlays->subtitleStream() >= 0) {
        std::lock_guard<std::mutex> lock(m_subtitleMutex);
        // The count moves past packets of other streams too, so each held packet is looked at once
        // for these overlays.
        for (; r.subtitlesFed < m_subtitles.size(); ++r.subtitlesFed) {
            const HeldSubtitle& held = m_subtitles[r.subtitlesFed];
            if (held.packet->stream_index == r.overlays->subtitleStream())
                r.overlays->addSubtitlePacket(held.packet.get(), held.time);
        }
    }
    // Captions come a few letters a frame; each frame gives its own once.
    if (fresh && r.overlays)
        r.overlays->addCaptions(frame, time);
    const int64_t pts = ++r.serialPts;
    if (output) {
        deliver(*r.output, frame, pts, [&](AVFrame* out) {
            if (r.overlays) {
                r.overlays->draw(out, time);
                m_textWidth = r.overlays->textWidth();
                m_textHeight = r.overlays->textHeight();
                m_imageWidth = r.overlays->imageWidth();
                m_imageHeight = r.overlays->imageHeight();
                const PictureGeometry& g = r.geometry;
                // Positions and sizes are fractions of the output: x of 0.25 at a width of 1280 is
                // column 320. Something without a size gets no outline.
                auto outline = [&](double x, double y, double w, double h) {
                    if (w > 0.0001 && h > 0.0001)
                        drawOutline(out, static_cast<int>(x * g.outputWidth),
                                    static_cast<int>(y * g.outputHeight),
                                    static_cast<int>(w * g.outputWidth),
                                    static_cast<int>(h * g.outputHeight), 0xFFFFFFFF);
                };
                if (textBorder)
                    outline(settings.watermarks.textX, settings.watermarks.textY, m_textWidth,
                            m_textHeight);
                if (imageBorder)
                    outline(settings.watermarks.imageX, settings.watermarks.imageY, m_imageWidth,
                            m_imageHeight);
            }
            // The callback gets a pointer into a frame that is released after the call, so it must
            // copy what it wants to keep.
            DeliveredFrame f{out->width, out->height, out->linesize[0], out->data[0]};
            output(outputUser, &f);
        });
    }
    if (original) {
        deliver(*r.original, frame, pts, [&](AVFrame* out) {
            // The crop is given as fractions of the unedited picture, so it is outlined here:
            // cropX of 0.25 at a width of 640 is column 160.
            if (cropBorder) {
                const PictureEdits& e = settings.picture;
                drawOutline(out, static_cast<int>(e.cropX * out->width),
                            static_cast<int>(e.cropY * out->height),
                            static_cast<int>(e.cropW * out->width),
                            static_cast<int>(e.cropH * out->height), 0xFFFFFFFF);
            }
            DeliveredFrame f{out->width, out->height, out->linesize[0], out->data[0]};
            original(originalUser, &f);
        });
    }
}

} // namespace strovex
