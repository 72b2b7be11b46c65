// The video decoding stage.
#include "job_state.h"

#include "decoder.h"
#include "media_source.h"
#include "picture_thinning.h"

#include <algorithm>

namespace strovex {

namespace {

constexpr int64_t kWaitingPictureBytes = int64_t(64) << 20;

} // namespace

// Decoding runs ahead of the picture steps on a thread of its own, so that the
// decoder's threads are kept fed while a picture is scaled and placed.
void ConversionJob::State::videoDecodeLoop()
{
    std::shared_ptr<Piece> piece;
    CodecContext decoder;
    Thinning thinning;
    ScaleContext thinner;
    int streamWidth = 0, streamHeight = 0;
    Frame decoded = makeFrame();
    auto decode = [&](const AVPacket* packet) -> bool {
        if (!decoder)
            return true;
        avcodec_send_packet(decoder.get(), packet); // damaged packets are skipped
        while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
            pieces.gave(*piece);
            Item out{Item::Data, piece, nullptr, 0};
            // A picture far larger than the output is thinned at once, so that the
            // decoder gets its own picture back for the next one.
            if (thinning.any() && decoded->width == streamWidth && decoded->height == streamHeight)
                out.picture = thinned(decoded.get(), thinning, thinner);
            if (out.picture) {
                av_frame_unref(decoded.get());
            } else {
                out.picture = makeFrame();
                if (!out.picture)
                    return false;
                av_frame_move_ref(out.picture.get(), decoded.get());
            }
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
            if (piece->video >= 0) {
                // Pictures wait here in a few tens of megabytes, however large they are.
                const int64_t bytes = pictureBytes(piece->source->stream(piece->video));
                decodedVideo.setCapacity(static_cast<size_t>(
                    std::clamp<int64_t>(bytes > 0 ? kWaitingPictureBytes / bytes : kDecodedPictures,
                                        1, kDecodedPictures)));
            }
            decoder = piece->video >= 0 ? openDecoder(piece->source->stream(piece->video))
                                        : CodecContext();
            thinning = {};
            if (piece->video >= 0) {
                const AVStream* stream = piece->source->stream(piece->video);
                thinning = thinningFor(stream, piece->settings.picture, videoEncoder->width,
                                       videoEncoder->height);
                streamWidth = stream->codecpar->width;
                streamHeight = stream->codecpar->height;
            }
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
