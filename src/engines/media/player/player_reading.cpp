// The player's reading thread: packets read in file order, sound decoded into the sound
// output, pictures decoded into the short queue that the presenting thread shows from.
#include "media_player.h"

#include "decoder.h"
#include "media_source.h"
#include "sound_chain.h"
#include "timestamp_mender.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace strovex {

namespace {

// Decoded frames waiting to be shown.
constexpr size_t kQueuedFrames = 3;
// Picture packets read ahead while the decoded queue is full. A file may store its sound
// well behind its pictures (MPEG program streams do); the reader goes on reading the
// sound that plays now, or the sound clock would starve and hold the pictures back.
constexpr size_t kPendingPackets = 120;
// Playing needs the pictures at their pace, not as fast as the cores allow: a few
// decoding threads keep up with 1080p, hold fewer frames in flight after a seek, and
// leave fewer threads' memory behind each open.
constexpr int kPictureThreads = 4;
// A subtitle met again after a seek back is the one already held.
constexpr int64_t kSameSubtitle = 50000;

} // namespace

MediaPlayer::Offer MediaPlayer::offerFrame(std::unique_ptr<Decoded>& frame, uint64_t serial,
                                           bool wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto interrupted = [&] { return m_quit || m_seekTarget >= 0 || m_serial != serial; };
    if (wait)
        m_changed.wait(lock, [&] { return interrupted() || m_frames.size() < kQueuedFrames; });
    if (interrupted())
        return Offer::Interrupted;
    if (m_frames.size() >= kQueuedFrames)
        return Offer::Full;
    m_frames.push_back(std::move(frame));
    m_changed.notify_all();
    return Offer::Taken;
}

void MediaPlayer::readLoop()
{
    CodecContext video = m_videoStream >= 0
                             ? openDecoder(m_source->stream(m_videoStream), kPictureThreads)
                             : nullptr;
    CodecContext audio = m_soundOpen ? openDecoder(m_source->stream(m_audioStream)) : nullptr;
    std::unique_ptr<SoundChain> sound;
    Packet packet = makePacket();
    Frame decoded = makeFrame();
    const int64_t start = m_source->startTime();
    const AVRational videoBase =
        m_videoStream >= 0 ? m_source->stream(m_videoStream)->time_base : AVRational{1, 1};
    const AVRational audioBase =
        m_audioStream >= 0 ? m_source->stream(m_audioStream)->time_base : AVRational{1, 1};
    // Without sound to keep fed, a picture packet waits for room in the queue at once.
    const size_t pendingLimit = audio ? kPendingPackets : 1;
    // Times are mended as a conversion mends them: the same leaps closed up, the same
    // garbled times put right, so that what plays is what converts.
    const bool clockJumps = m_source->clockMayJump();
    const int64_t inputEnd =
        !m_source->isDvd() && m_source->duration() > 0 ? start + m_source->duration() : 0;
    auto mender = std::make_unique<PacketMender>(clockJumps, 0, start, inputEnd);
    bool anchorPending = false; // the first picture after a seek in a title is at the cut
    int64_t cut = 0;            // where the current run began
    int64_t soundSamples = 0;   // samples queued since the cut
    int64_t lastVideo = -1;
    uint64_t serial = 0;
    bool eof = false;
    std::deque<Packet> pending;     // picture packets read, not yet decoded; null: the end
    std::unique_ptr<Decoded> ready; // a decoded frame waiting for room

    auto isSubtitle = [&](int index) {
        const auto& s = m_source->subtitleStreams();
        return std::find(s.begin(), s.end(), index) != s.end();
    };
    auto keepSubtitle = [&](const AVPacket* p) {
        Packet copy = makePacket();
        if (!copy || av_packet_ref(copy.get(), p) < 0)
            return;
        const int64_t t = toMicroseconds(p->pts, m_source->stream(p->stream_index)->time_base);
        const int64_t time = t == AV_NOPTS_VALUE ? 0 : t - start;
        std::lock_guard<std::mutex> lock(m_subtitleMutex);
        for (const auto& held : m_subtitles)
            if (held.packet->stream_index == p->stream_index &&
                std::llabs(held.time - time) < kSameSubtitle)
                return;
        m_subtitles.push_back({std::move(copy), time});
    };
    auto newSoundChain = [&] {
        sound.reset();
        soundSamples = 0;
        if (!audio)
            return;
        avcodec_flush_buffers(audio.get());
        SoundTarget target;
        target.sampleRate = m_sound.sampleRate();
        target.format = AV_SAMPLE_FMT_S16;
        sound = std::make_unique<SoundChain>(audio.get(), target);
        if (!sound->valid())
            sound.reset();
    };
    // Decodes the pending picture packets while the queue has room. It waits for room
    // only when `mayWait` and too many packets are pending (or, after the end, any at
    // all); false when a seek or the end of the player interrupted it.
    auto pumpVideo = [&](bool mayWait, size_t limit) -> bool {
        if (!video)
            return true;
        for (;;) {
            if (ready) {
                const bool wait = mayWait && pending.size() + 1 > limit;
                const Offer offer = offerFrame(ready, serial, wait);
                if (offer == Offer::Interrupted)
                    return false;
                if (offer == Offer::Full)
                    return true;
            }
            const int got = avcodec_receive_frame(video.get(), decoded.get());
            if (got == 0) {
                int64_t t = toMicroseconds(decoded->best_effort_timestamp, videoBase);
                t = t == AV_NOPTS_VALUE ? lastVideo + 1 : t - start;
                lastVideo = t;
                // Exact seeks: what lies before the cut is decoded, never shown.
                if (t + static_cast<int64_t>(m_frameDuration) / 2 < cut) {
                    av_frame_unref(decoded.get());
                    continue;
                }
                ready = std::make_unique<Decoded>();
                ready->frame = makeFrame();
                av_frame_move_ref(ready->frame.get(), decoded.get());
                ready->time = std::max<int64_t>(t, 0);
                continue;
            }
            if (got != AVERROR(EAGAIN) || pending.empty())
                return true;
            Packet next = std::move(pending.front());
            pending.pop_front();
            if (next) {
                // On the way to a cut, frames that nothing refers to are not even decoded.
                const int64_t at = toMicroseconds(next->pts, videoBase);
                const bool before = at != AV_NOPTS_VALUE &&
                                    at - start + static_cast<int64_t>(m_frameDuration) < cut;
                video->skip_frame = before ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
            }
            avcodec_send_packet(video.get(), next.get());
        }
    };
    auto drainSound = [&]() -> bool {
        while (sound) {
            Frame out = sound->pull();
            if (!out)
                break;
            const int64_t time = cut + soundSamples * 1000000 / m_sound.sampleRate();
            const auto* samples = reinterpret_cast<const int16_t*>(out->data[0]);
            for (;;) {
                bool beyond;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    beyond = m_awaitingFirst;
                }
                if (m_sound.queue(samples, out->nb_samples, time, beyond))
                    break;
                // The sound is far ahead: the pictures that go with it are decoded
                // meanwhile, or they would come late.
                if (!pumpVideo(false, pendingLimit))
                    return false;
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_changed.wait_for(lock, kPoll, [&] { return m_quit || m_seekTarget >= 0; }))
                    return false;
            }
            soundSamples += out->nb_samples;
        }
        return true;
    };
    auto decodeSound = [&](const AVPacket* p) -> bool {
        if (!audio || !sound)
            return true;
        avcodec_send_packet(audio.get(), p);
        while (avcodec_receive_frame(audio.get(), decoded.get()) == 0) {
            int64_t t = toMicroseconds(decoded->best_effort_timestamp, audioBase);
            if (t != AV_NOPTS_VALUE)
                decoded->pts = av_rescale(t - start - cut, decoded->sample_rate, AV_TIME_BASE);
            const bool pushed = sound->push(decoded.get());
            av_frame_unref(decoded.get());
            if (!pushed)
                sound.reset();
            else if (!drainSound())
                return false;
        }
        if (!p && sound && sound->finish())
            return drainSound();
        return true;
    };

    // Hands the packets whose times are settled on to their decoders; false when a seek
    // or the end of the player interrupted the work, which the loop then serves.
    PacketMender::Mended mended;
    auto passMended = [&]() -> bool {
        while (mender->pop(&mended)) {
            AVPacket* p = mended.packet.get();
            const int index = p->stream_index;
            const AVRational base = m_source->stream(index)->time_base;
            // An unknown presentation time stays unknown: the decoder knows the picture
            // order, which the decoding time alone does not give.
            if (p->dts != AV_NOPTS_VALUE)
                p->dts = fromMicroseconds(mended.times.dts, base);
            if (p->pts != AV_NOPTS_VALUE)
                p->pts = fromMicroseconds(mended.times.pts, base);
            bool going = true;
            if (index == m_videoStream && video) {
                pending.push_back(std::move(mended.packet));
                going = pumpVideo(true, pendingLimit);
            } else if (index == m_audioStream) {
                going = decodeSound(p) && pumpVideo(true, pendingLimit);
            } else if (index != m_videoStream && index != m_audioStream) {
                keepSubtitle(p);
            }
            mended.packet.reset();
            if (!going)
                return false;
        }
        return true;
    };

    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (eof)
                m_changed.wait(lock, [&] { return m_quit || m_seekTarget >= 0; });
            if (m_quit)
                return;
            if (m_seekTarget >= 0) {
                cut = m_seekTarget;
                m_seekTarget = -1;
                serial = ++m_serial;
                m_frames.clear();
                m_eof = false;
                m_showNext = true;
                m_completed = false;
                const bool hold = m_videoStream >= 0 && !m_paused;
                m_awaitingFirst = m_videoStream >= 0;
                lock.unlock();
                m_sound.flush();
                if (hold)
                    m_sound.setRunning(false);
                m_sound.resetClock(cut);
                // Inside a title the cell's own clock places every packet; without it the
                // first picture is taken to be at the cut.
                int64_t titleShift = 0;
                const bool inTitle = m_source->isDvd() && cut > 0;
                const bool titleClock =
                    inTitle &&
                    m_source->seekInTitle(cut, m_videoStream >= 0 ? m_videoStream : m_audioStream,
                                          &titleShift);
                if (!titleClock)
                    m_source->seek(cut);
                pending.clear();
                ready.reset();
                if (video)
                    avcodec_flush_buffers(video.get());
                newSoundChain();
                mender = std::make_unique<PacketMender>(
                    clockJumps, m_source->durationDeclared() ? inputEnd : 0, start + cut, inputEnd);
                mender->setOffset(titleShift);
                anchorPending = inTitle && !titleClock;
                lastVideo = -1;
                eof = false;
                m_changed.notify_all();
            }
        }
        const int r = m_source->read(packet.get());
        if (r < 0) {
            if (r != AVERROR_EOF && r != AVERROR(EIO) && r != AVERROR_INVALIDDATA)
                continue;
            mender->finish();
            if (!passMended())
                continue;
            if (video)
                pending.push_back(nullptr);
            const bool done = pumpVideo(true, 0) && decodeSound(nullptr);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (done && serial == m_serial && m_seekTarget < 0) {
                eof = true;
                m_eof = true;
                m_changed.notify_all();
            }
            continue;
        }
        const int index = packet->stream_index;
        const bool subtitle = index != m_videoStream && index != m_audioStream && isSubtitle(index);
        if ((index != m_videoStream && index != m_audioStream && !subtitle) ||
            (anchorPending && index != m_videoStream && m_videoStream >= 0)) {
            // Sound is stored behind the pictures that go with it; what comes before the
            // first picture of a cut lies before the cut.
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational base = m_source->stream(index)->time_base;
        const int64_t dts = toMicroseconds(packet->dts, base);
        const int64_t pts = toMicroseconds(packet->pts, base);
        if (anchorPending && (dts != AV_NOPTS_VALUE || pts != AV_NOPTS_VALUE)) {
            mender->setOffset(cut + start - (dts != AV_NOPTS_VALUE ? dts : pts));
            anchorPending = false;
        }
        const int64_t duration = packet->duration > 0 ? toMicroseconds(packet->duration, base) : 0;
        Packet taken = makePacket();
        av_packet_move_ref(taken.get(), packet.get());
        mender->push(std::move(taken), dts, pts, duration, subtitle);
        passMended();
    }
}

} // namespace strovex
