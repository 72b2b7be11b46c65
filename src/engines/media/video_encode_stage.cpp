// The video encoding stage.
#include "job_state.h"

namespace strovex {

void ConversionJob::State::videoEncodeLoop()
{
    Packet packet = makePacket();
    auto drain = [&]() -> bool {
        while (avcodec_receive_packet(videoEncoder.get(), packet.get()) == 0) {
            Packet out = makePacket();
            av_packet_move_ref(out.get(), packet.get());
            // The muxer tells streams apart by this index, and the time base travels along for
            // rescaling.
            out->stream_index = videoStream;
            if (!muxIn.push(Encoded{std::move(out), videoEncoder->time_base, false}))
                return false;
        }
        return true;
    };
    while (auto item = videoFrames.pop()) {
        gate.wait();
        if (item->finish) {
            // A null frame starts the flush: the encoder's delayed packets must be drained before
            // the finish marker, on which muxLoop counts this stream as done.
            avcodec_send_frame(videoEncoder.get(), nullptr);
            drain();
            muxIn.push(Encoded{nullptr, {1, 1}, true});
            return;
        }
        // Draining after each frame keeps room in the encoder, so a full one isn't mistaken for
        // failure.
        if (avcodec_send_frame(videoEncoder.get(), item->frame.get()) < 0 || !drain()) {
            fail();
            return;
        }
    }
}

} // namespace strovex
