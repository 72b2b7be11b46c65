// The picture stage: each decoded picture through the picture chain and the overlays,
// into the output's frame slots, black where a piece has no picture.
#include "job_state.h"

#include "media_source.h"
#include "overlays.h"
#include "picture_chain.h"
#include "picture_thinning.h"
#include "timestamp_mender.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace strovex {

// Consumes the decoded items piece by piece: Begin sets up the chain and overlays, Data feeds
// them, End fills the piece's remaining slots, and Finish ends the output. A picture is held back
// until the next one arrives, since only then is it known how many slots it fills. A false from
// the helpers below means the loop must stop.
void ConversionJob::State::videoLoop()
{
    std::shared_ptr<Piece> piece;
    std::unique_ptr<PictureChain> chain;
    std::unique_ptr<Overlays> overlays;
    Frame previous;
    Frame black;
    // Number of the next output slot. It runs on across pieces, as does the black frame, while the
    // other state is set anew at each Begin.
    int64_t slot = 0;
    int64_t lastFrameTime = AV_NOPTS_VALUE;
    const int width = videoEncoder->width, height = videoEncoder->height;

    // At this point pts is a slot number; it is turned into a time within the piece, which is what
    // the overlays expect.
    auto deliver = [&](Frame out) -> bool {
        const int64_t time = slotTime(out->pts) - piece->offset;
        if (overlays)
            overlays->draw(out.get(), time);
        // A picture type carried over from the source could make the encoder copy that choice, so
        // it is cleared.
        out->pict_type = AV_PICTURE_TYPE_NONE;
        // A slot may start up to half a slot before its piece, as slots are matched by nearest
        // time, so the reported position is floored at 0.
        pieces.pictureAt(std::max<int64_t>(0, time));
        return videoFrames.push(FrameItem{std::move(out), false});
    };
    // One picture pushed need not give one picture out, as deinterlacing can hold one back, so
    // this pulls until the chain has no more.
    auto drainChain = [&]() -> bool {
        while (chain) {
            Frame out = chain->pull();
            if (!out)
                break;
            if (out->width != width || out->height != height || out->format != videoFormat)
                continue;
            // The overlays draw straight into the pixels, which the filters may still share with
            // another frame, so the frame gets a buffer of its own first.
            if (av_frame_make_writable(out.get()) < 0 || !deliver(std::move(out)))
                return false;
            pieces.reachedOutput(*piece);
        }
        return true;
    };
    // Uses up one slot with the given picture, or with black when there is no picture or no chain.
    auto emit = [&](const AVFrame* frame) -> bool {
        if (!frame || !chain) {
            if (!black) {
                black = makeFrame();
                black->width = width;
                black->height = height;
                black->format = videoFormat;
                if (av_frame_get_buffer(black.get(), 0) < 0)
                    return false;
                // The fill function takes its line sizes as ptrdiff_t while the frame stores int,
                // hence the copy.
                ptrdiff_t lines[4];
                for (int i = 0; i < 4; ++i)
                    lines[i] = black->linesize[i];
                av_image_fill_black(black->data, lines, videoFormat,
                                    fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG, width, height);
                black->sample_aspect_ratio = {pixelAspect.num, pixelAspect.den};
            }
            // The black frame is painted once and then referenced. Making the reference writable
            // copies it, so subtitles or watermarks drawn on one slot do not show up in the next.
            Frame out = makeFrame();
            av_frame_ref(out.get(), black.get());
            if (av_frame_make_writable(out.get()) < 0)
                return false;
            out->pts = slot++;
            return deliver(std::move(out));
        }
        Frame copy = refFrame(frame);
        if (!copy)
            return false;
        // The slot number goes on the copy, so a held picture can be sent several times with a
        // different time stamp each time.
        copy->pts = slot++;
        if (!chain->push(copy.get())) {
            chain.reset(); // a picture the steps cannot take becomes black
            return true;
        }
        return drainChain();
    };
    auto onFrame = [&](AVFrame* frame) -> bool {
        const AVRational base = piece->source->stream(piece->video)->time_base;
        // Times here count in microseconds within the piece. A picture without a time stamp is put
        // one microsecond after the last one, or at 0 if it is the first, which keeps the order.
        int64_t t = toMicroseconds(frame->best_effort_timestamp, base);
        if (t == AV_NOPTS_VALUE)
            t = lastFrameTime == AV_NOPTS_VALUE ? 0 : lastFrameTime + 1;
        lastFrameTime = t;
        if (overlays)
            overlays->addCaptions(frame, t);
        // A picture beyond the piece's length counts as lying at its end, so the one before it is
        // not repeated past that point.
        if (piece->length > 0)
            t = std::min(t, piece->length);
        // A frame takes the output slots nearest to its time onwards.
        if (previous) {
            // The held picture takes each slot whose middle is no later than the new picture. With
            // slots 40 ms apart and a new picture at 50 ms, slot 0 (middle 20) gets the old one
            // and slot 1 (middle 60) waits for the new one. If no middle falls between two
            // pictures, the earlier is dropped; the first picture of a piece also fills the slots
            // before it.
            while (slotTime(slot) + halfSlot() <= piece->offset + t)
                if (!emit(previous.get()))
                    return false;
        }
        previous = refFrame(frame);
        return true;
    };

    while (auto item = decodedVideo.pop()) {
        // Waiting after the pop means that a pause takes hold between items, with the item in hand
        // kept until work goes on.
        gate.wait();
        switch (item->kind) {
        case Item::Begin: {
            piece = item->piece;
            // Without this, the last picture of the piece before would fill the first slots of
            // this one.
            previous.reset();
            lastFrameTime = AV_NOPTS_VALUE;
            chain.reset();
            overlays.reset();
            // Stands in when no chain is made: the output frame is treated as its own source, so
            // the overlays still have a layout to be placed in.
            PictureGeometry geometry =
                layoutPicture(width, height, pixelAspect, {}, width, height, true, pixelAspect);
            int sourceWidth = width, sourceHeight = height;
            if (piece->video >= 0) {
                AVStream* stream = piece->source->stream(piece->video);
                SourceVideo video = describeVideo(stream);
                // Pictures enter the chain stamped with slot numbers, so its time base is one
                // slot: 1/25 at 25 frames a second.
                video.timeBase = av_inv_q(frameRate);
                // The decoding stage thins a picture far larger than the output.
                const Thinning thinning =
                    thinningFor(stream, piece->settings.picture, width, height);
                // The chain must be told the size that really arrives, since crop fractions are
                // turned into pixels of that size.
                if (thinning.any()) {
                    video.codedWidth = thinning.width;
                    video.codedHeight = thinning.height;
                    video.pixelAspect = thinning.pixelAspect;
                }
                PictureTarget target;
                target.width = width;
                target.height = height;
                target.format = videoFormat;
                target.fullRange = fullRange;
                target.pixelAspect = pixelAspect;
                target.edits = piece->settings.picture;
                target.askedWidth = pictureWidth;
                target.askedHeight = pictureHeight;
                // Scaling a large frame is the costliest step of this thread: it is
                // spread over the cores.
                target.threads = 0;
                // With no decodable picture the chain stays null and each slot of the piece comes
                // out black, still with its overlays.
                if (item->decodable) {
                    chain = std::make_unique<PictureChain>(video, target);
                    geometry = chain->geometry();
                    sourceWidth = video.frameWidth();
                    sourceHeight = video.frameHeight();
                }
            }
            // Made last because it needs the final geometry, and the source size with the rotation
            // tag applied.
            overlays = Overlays::create(piece->settings, piece->source.get(), geometry, sourceWidth,
                                        sourceHeight, piece->start);
            break;
        }
        case Item::Data:
            if (item->picture) {
                if (!onFrame(item->picture.get())) {
                    fail();
                    return;
                }
            } else if (item->subtitle) {
                if (overlays) {
                    // The stream is looked up for each packet, as its time base is needed to turn
                    // the packet's time into microseconds.
                    const AVStream* stream = piece->source->stream(item->packet->stream_index);
                    overlays->addSubtitlePacket(
                        stream, item->packet.get(),
                        toMicroseconds(item->packet->pts, stream->time_base));
                }
            }
            break;
        case Item::End: {
            // No later picture will come to push out the held one, so it is repeated up to the
            // piece's end; a piece that had no picture is filled with black.
            while (slotTime(slot) + halfSlot() <= piece->offset + item->end)
                if (!emit(previous.get())) {
                    fail();
                    return;
                }
            // A null push flushes the filters, and the drain after it collects pictures they still
            // held. The chain takes no more after that; the next Begin replaces it.
            if (chain) {
                chain->push(nullptr);
                if (!drainChain()) {
                    fail();
                    return;
                }
            }
            // Judged once all of its pictures are out, before it counts as done.
            if (!pieceStageDone(*piece))
                return;
            previous.reset();
            pieces.pictureStageDone();
            break;
        }
        case Item::Finish:
            // The empty frame with the flag set marks the end of the stream for whoever takes
            // frames from this queue.
            videoFrames.push(FrameItem{nullptr, true});
            return;
        }
    }
}

} // namespace strovex
