// The video decoding stage.
#include "job_state.h"

#include "decoder.h"
#include "media_source.h"

namespace strovex {

// Decoding runs ahead of the picture steps on a thread of its own, so that the
// decoder's threads are kept fed while a picture is scaled and placed.
void ConversionJob::State::videoDecodeLoop()
{
    std::shared_ptr<Piece> piece;
    CodecContext decoder;
    Frame decoded = makeFrame();
    auto decode = [&](const AVPacket* packet) -> bool {
        if (!decoder)
            return true;
        avcodec_send_packet(decoder.get(), packet); // damaged packets are skipped
        while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
            pieces.gave(*piece);
            Item out{Item::Data, piece, nullptr, 0};
            out.picture = makeFrame();
            if (!out.picture)
                return false;
            av_frame_move_ref(out.picture.get(), decoded.get());
            if (!decodedVideo.push(std::move(out)))
                return false;
        }
        return true;
    };
    while (auto item = videoIn.pop()) {
        gate.wait();
        switch (item->kind) {
        case Item::Begin:
            piece = item->piece;
            decoder = piece->video >= 0 ? openDecoder(piece->source->stream(piece->video))
                                        : CodecContext();
            item->decodable = decoder != nullptr;
            break;
        case Item::Data:
            if (!item->subtitle && item->packet->stream_index == piece->video) {
                if (!decode(item->packet.get())) {
                    fail();
                    return;
                }
                continue;
            }
            break;
        case Item::End:
            if (!decode(nullptr)) {
                fail();
                return;
            }
            decoder.reset();
            break;
        case Item::Finish:
            break;
        }
        if (!decodedVideo.push(std::move(*item)))
            return;
    }
}

} // namespace strovex
