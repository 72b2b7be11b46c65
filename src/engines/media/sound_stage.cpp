// The sound stage: each piece's sound decoded and through the sound chain, silence
// where a piece has none, cut to the piece's length, and encoded.
#include "job_state.h"

#include "decoder.h"
#include "media_source.h"
#include "sound_chain.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

#include <algorithm>

namespace strovex {

// Works through queued items: each piece is begun, fed packets and ended, and a final item flushes
// the encoder. Packets pass through decoder and chain into a fifo, from which frames of the
// encoder's size are cut, encoded and pushed to muxIn. One encoder and one fifo serve the whole
// output, so sound runs on across joins, while decoder and chain are made anew for each piece.
// Data and End use the current piece, so a Begin must come before them.
void ConversionJob::State::audioLoop()
{
    AVCodecContext* encoder = audioEncoder.get();
    const int rate = encoder->sample_rate;
    const int channels = encoder->ch_layout.nb_channels;
    // An encoder that takes any number of samples reports 0; the stage then works in blocks of
    // 1024.
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    const bool shortLastFrame = encoder->frame_size == 0 ||
                                (encoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME |
                                                                 AV_CODEC_CAP_VARIABLE_FRAME_SIZE));
    std::unique_ptr<AVAudioFifo, void (*)(AVAudioFifo*)> fifo(
        av_audio_fifo_alloc(encoder->sample_fmt, channels, frameSize * 4), av_audio_fifo_free);
    std::shared_ptr<Piece> piece;
    CodecContext decoder;
    std::unique_ptr<SoundChain> chain;
    Frame decoded = makeFrame();
    Packet packet = makePacket();
    // Until the last frame is padded, written minus encoded is what the fifo holds. Neither
    // restarts at a new piece.
    int64_t written = 0; // samples put into the fifo, over all pieces
    int64_t encoded = 0; // samples taken out of it
    int64_t pieceStart = 0;

    auto sendEncoded = [&]() -> bool {
        while (avcodec_receive_packet(encoder, packet.get()) == 0) {
            Packet out = makePacket();
            av_packet_move_ref(out.get(), packet.get());
            out->stream_index = audioStream;
            if (!muxIn.push(Encoded{std::move(out), encoder->time_base, false}))
                return false;
        }
        return true;
    };
    // Leaves at least `keep` samples waiting, so that the end of a piece can still take some back.
    // With `last` it empties the fifo, down to a partial frame.
    auto encodeFrames = [&](int keep, bool last) -> bool {
        while (av_audio_fifo_size(fifo.get()) - keep >= frameSize ||
               (last && av_audio_fifo_size(fifo.get()) > 0)) {
            const int available = av_audio_fifo_size(fifo.get());
            const int take = std::min(available, frameSize);
            Frame frame = makeFrame();
            frame->nb_samples = shortLastFrame ? take : frameSize;
            frame->format = encoder->sample_fmt;
            frame->sample_rate = rate;
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            if (av_frame_get_buffer(frame.get(), 0) < 0)
                return false;
            // Where the encoder refuses a short last frame, the rest stays silent: 300 samples
            // left of 1024 give 724 silent ones.
            av_samples_set_silence(frame->data, 0, frame->nb_samples, channels,
                                   encoder->sample_fmt);
            av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(frame->data), take);
            frame->pts = encoded;
            encoded += frame->nb_samples;
            if (avcodec_send_frame(encoder, frame.get()) < 0 || !sendEncoded())
                return false;
        }
        return true;
    };
    auto store = [&](AVFrame* frame, int count) -> bool {
        if (count <= 0)
            return true;
        if (av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(frame->extended_data), count) <
            count)
            return false;
        written += count;
        // Progress is told in microseconds from the start of this piece, not of the output.
        pieces.soundAt(std::max<int64_t>(0, av_rescale(written - pieceStart, AV_TIME_BASE, rate)));
        return encodeFrames(frameSize * 2, false);
    };
    // Empties the chain even past the piece's length: surplus frames are pulled and dropped, with
    // a count of 0.
    auto drainChain = [&]() -> bool {
        while (chain) {
            Frame out = chain->pull();
            if (!out)
                break;
            int count = out->nb_samples;
            if (piece->length > 0) {
                // The limit is taken from the whole output, so rounding does not add up over
                // pieces. At 44100 Hz, offset 10 s and length 5 s end at sample 661500; with
                // 661000 written, 500 of a 1024-sample frame are kept.
                const int64_t limit =
                    av_rescale(piece->offset + piece->length, rate, AV_TIME_BASE) - written;
                count = static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(0, limit)));
            }
            if (!store(out.get(), count))
                return false;
            if (count > 0)
                pieces.reachedOutput(*piece);
        }
        return true;
    };
    auto silence = [&](int64_t count) -> bool {
        while (count > 0) {
            // Blocks of at most one frame, each stored and encoded in turn, keep a long silence
            // from growing the fifo: at 1024 it holds at most 3071 samples before a block and 4095
            // after.
            const int n = static_cast<int>(std::min<int64_t>(count, frameSize));
            Frame frame = makeFrame();
            frame->nb_samples = n;
            frame->format = encoder->sample_fmt;
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            if (av_frame_get_buffer(frame.get(), 0) < 0)
                return false;
            av_samples_set_silence(frame->data, 0, n, channels, encoder->sample_fmt);
            if (!store(frame.get(), n))
                return false;
            count -= n;
        }
        return true;
    };
    // A null packet drains the decoder. Without a decoder or chain, packets are skipped as a
    // success, and the piece's end fills its time with silence.
    auto decode = [&](const AVPacket* p) -> bool {
        if (!decoder || !chain)
            return true;
        avcodec_send_packet(decoder.get(), p);
        while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
            pieces.gave(*piece);
            const AVRational base = piece->source->stream(piece->audio)->time_base;
            // Only the unit changes, from stream ticks to samples of the input rate: 180000 at
            // 1/90000 becomes 96000 at 48 kHz. No offset is taken off here.
            if (decoded->best_effort_timestamp != AV_NOPTS_VALUE)
                decoded->pts =
                    av_rescale_q(decoded->best_effort_timestamp, base, {1, decoded->sample_rate});
            const bool ok = chain->push(decoded.get());
            av_frame_unref(decoded.get());
            if (!ok || !drainChain())
                return false;
        }
        return true;
    };

    while (auto item = audioIn.pop()) {
        gate.wait();
        switch (item->kind) {
        case Item::Begin: {
            piece = item->piece;
            pieceStart = written;
            decoder.reset();
            chain.reset();
            if (piece->audio >= 0) {
                decoder = openDecoder(piece->source->stream(piece->audio));
                if (decoder) {
                    SoundTarget target;
                    target.sampleRate = rate;
                    av_channel_layout_copy(&target.layout, &encoder->ch_layout);
                    target.format = encoder->sample_fmt;
                    target.volume = piece->settings.volume;
                    target.length = piece->length;
                    chain = std::make_unique<SoundChain>(decoder.get(), target);
                    // A chain that could not be built counts as no sound, not as a failure.
                    if (!chain->valid())
                        chain.reset();
                }
            }
            break;
        }
        case Item::Data:
            if (item->packet->stream_index == piece->audio && !decode(item->packet.get())) {
                fail();
                return;
            }
            break;
        case Item::End: {
            // The order matters: the decoder's last frames must enter the chain before it is told
            // to finish, and only then does it give its own remainder.
            if (!decode(nullptr) || (chain && (!chain->finish() || !drainChain()))) {
                fail();
                return;
            }
            if (!pieceStageDone(*piece))
                return;
            int64_t end = piece->offset + item->end;
            // Sound may be lengthened to reach the end of the picture slots, never shortened.
            if (soundCoversPictures)
                end = std::max(end, slotsEnd(end));
            const int64_t want = av_rescale(end, rate, AV_TIME_BASE);
            if (written < want && !silence(want - written)) {
                fail();
                return;
            }
            if (written > want) {
                // A few samples too many from rounding: taken back from what waits.
                const int excess = static_cast<int>(
                    std::min<int64_t>(written - want, av_audio_fifo_size(fifo.get())));
                // The fifo gives samples only from its front, so the part to keep is read out, the
                // fifo cleared and that part written back. With 2500 waiting and 10 too many, 2490
                // return.
                const int keep = av_audio_fifo_size(fifo.get()) - excess;
                Frame hold = makeFrame();
                // A frame buffer cannot be allocated for 0 samples, hence at least 1 even when
                // nothing is kept.
                hold->nb_samples = std::max(keep, 1);
                hold->format = encoder->sample_fmt;
                av_channel_layout_copy(&hold->ch_layout, &encoder->ch_layout);
                if (av_frame_get_buffer(hold.get(), 0) < 0) {
                    fail();
                    return;
                }
                av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(hold->data), keep);
                av_audio_fifo_reset(fifo.get());
                av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(hold->data), keep);
                written -= excess;
            }
            pieces.soundStageDone();
            break;
        }
        case Item::Finish:
            if (!encodeFrames(0, true)) {
                fail();
                return;
            }
            // A null frame makes the encoder give up the packets it still holds; they must be
            // queued before the closing entry, which has no packet.
            avcodec_send_frame(encoder, nullptr);
            sendEncoded();
            muxIn.push(Encoded{nullptr, {1, 1}, true});
            return;
        }
    }
}

} // namespace strovex
