// The reading stage: packets of each piece in turn, their times mended and made to count
// from the piece's start, to the decoding stages or, for a copied stream, to the writer.
#include "job_state.h"

#include "decoder.h"
#include "dvd_title_stream.h"
#include "media_source.h"
#include "timestamp_mender.h"

#include <algorithm>
#include <map>

namespace strovex {

namespace {

// Past the end of a piece the reader goes on this far, for frames that decode late.
constexpr int64_t kReadBeyondCut = 1500000;
// Before a cut the reader looks back this far for subtitles that are still shown.
constexpr int64_t kSubtitleLookBack = 10 * AV_TIME_BASE;

} // namespace

void ConversionJob::State::readLoop()
{
    int64_t offset = 0;
    while (!ending.failed()) {
        std::shared_ptr<Piece> piece = pieces.next();
        if (!piece)
            break;
        readPiece(piece, offset);
    }
    if (decodesVideo())
        videoIn.push(Item{Item::Finish, nullptr, nullptr, 0});
    if (decodesAudio())
        audioIn.push(Item{Item::Finish, nullptr, nullptr, 0});
    if (copyVideo)
        muxIn.push(Encoded{nullptr, {1, 1}, true});
    if (copyAudio)
        muxIn.push(Encoded{nullptr, {1, 1}, true});
}

void ConversionJob::State::readPiece(const std::shared_ptr<Piece>& piece, int64_t& offset)
{
    MediaSource& source = *piece->source;
    piece->offset = offset;
    const bool decodeVideo = decodesVideo();
    const bool decodeAudio = decodesAudio();
    pieces.begin(*piece, 1 + (decodeVideo ? 1 : 0) + (decodeAudio ? 1 : 0));
    const int64_t currentDuration = pieces.currentLength();
    if (decodeVideo && !videoIn.push(Item{Item::Begin, piece, nullptr, 0}))
        return;
    if (decodeAudio && !audioIn.push(Item{Item::Begin, piece, nullptr, 0}))
        return;
    const bool subtitlesCarried =
        piece->start > 0 && piece->subtitle >= 0 && decodeVideo && !source.isDvd();
    if (subtitlesCarried && !carrySubtitlesIntoCut(piece))
        return;
    int64_t dvdShift = 0;
    bool dvdAnchored = !(source.isDvd() && piece->start > 0);
    if (!dvdAnchored &&
        source.seekInTitle(piece->start, piece->video >= 0 ? piece->video : piece->audio,
                           &dvdShift))
        dvdAnchored = true;
    else if (piece->start > 0)
        source.seek(piece->start);
    else if (source.isDvd())
        source.seek(0);

    const bool discontinuous = source.clockMayJump();
    const int64_t inputEnd =
        !source.isDvd() && source.duration() > 0 ? source.startTime() + source.duration() : 0;
    PacketMender mender(discontinuous, source.durationDeclared() ? inputEnd : 0,
                        source.startTime() + piece->start, inputEnd);
    mender.setOffset(dvdShift);
    std::map<int, int64_t> lastCopied; // decoding time last written, in the output's base
    // A copied stream is decoded until its first frame comes out, to know that the copy
    // holds something; a stream of noise decodes to nothing. Pictures that the open
    // decoded already are not decoded again: a large one costs a copy dearly.
    std::map<int, CodecContext> copyChecks;
    std::map<int, bool> copyChecked;
    auto checkCopied = [&](int index, const AVPacket* p) {
        if (copyChecked[index])
            return;
        CodecContext& decoder = copyChecks[index];
        const bool known = !decoder && pictureDecodedAtOpen(source.stream(index));
        if (!known && !decoder) {
            decoder = openDecoder(source.stream(index), 1);
            if (!decoder) { // nothing to judge it by: taken as it is
                pieces.gave(*piece);
                copyChecked[index] = true;
                return;
            }
            // Whether a picture comes out, not how it looks: the smoothing of block
            // edges can be left out.
            decoder->skip_loop_filter = AVDISCARD_ALL;
        }
        bool got = known;
        if (!got) {
            Frame frame = makeFrame();
            const bool taken = avcodec_send_packet(decoder.get(), p) == 0;
            got = avcodec_receive_frame(decoder.get(), frame.get()) == 0;
            if (!got && taken && (p->flags & AV_PKT_FLAG_KEY)) {
                // A decoder that holds pictures back to put them in order gives the
                // first only after several more, each decoded whole; told that none
                // follow, it gives a key frame's at once. One that gives nothing even
                // so starts again at the next packet.
                got = avcodec_send_packet(decoder.get(), nullptr) == 0 &&
                      avcodec_receive_frame(decoder.get(), frame.get()) == 0;
                if (!got)
                    avcodec_flush_buffers(decoder.get());
            }
        }
        if (got) {
            pieces.gave(*piece);
            copyChecked[index] = true;
            decoder.reset();
        }
    };
    int64_t contentEnd = 0;
    int subtitleId = -1;
    if (source.isDvd() && piece->settings.subtitles.track >= 0 &&
        piece->settings.subtitles.track < static_cast<int>(source.dvd()->subtitleTracks().size()))
        subtitleId = source.dvd()->subtitleTracks()[piece->settings.subtitles.track].streamId;
    const bool lengthMeasured =
        !source.isDvd() && currentDuration > 0 &&
        source.format()->duration_estimation_method == AVFMT_DURATION_FROM_PTS;

    // One packet with its mended times on to its stage. False ends the reading: the
    // piece is read, or the work was abandoned (`abandoned` then says so).
    bool abandoned = false;
    auto deliver = [&](PacketMender::Mended& m) -> bool {
        AVPacket* p = m.packet.get();
        const int index = p->stream_index;
        const AVRational base = source.stream(index)->time_base;
        const bool isVideo = index == piece->video;
        const bool isAudio = index == piece->audio;
        const bool isSubtitle = index == piece->subtitle && decodeVideo;
        const bool dtsKnown = p->dts != AV_NOPTS_VALUE;
        const int64_t relDts = m.times.dts - source.startTime() - piece->start;
        const int64_t relPts = m.times.pts - source.startTime() - piece->start;
        const int64_t duration = p->duration > 0 ? toMicroseconds(p->duration, base) : 0;
        if (piece->length > 0 && relDts > piece->length + kReadBeyondCut && !isSubtitle)
            return !(isVideo || piece->video < 0 || !hasVideo);
        // Where the length was measured from the input's own clock, a packet far past it
        // on that clock is damage, not media. (Joined inputs go on past it once mended.)
        if (lengthMeasured && m.raw != AV_NOPTS_VALUE && !isSubtitle &&
            m.raw - source.startTime() > currentDuration + kReadBeyondCut &&
            relPts > currentDuration + kReadBeyondCut)
            return true;
        if (isSubtitle && subtitlesCarried && relPts < 0)
            return true; // given already, with the others from before the cut
        // A picture lasting more than a leap is a garbled duration, which would have the
        // last picture stand for it and the sound fall silent for it.
        if (isVideo || isAudio)
            contentEnd =
                std::max(contentEnd,
                         relPts + (isVideo ? std::min(duration, PacketMender::kLeap) : duration));

        if ((isVideo && copyVideo) || (isAudio && copyAudio)) {
            // Times go out in the output stream's own base, where each decoding time
            // must be later than the one before; joined or damaged inputs can step back.
            const int out = isVideo ? videoStream : audioStream;
            const AVRational outBase = output.context()->streams[out]->time_base;
            p->pts = av_rescale_q(relPts, AV_TIME_BASE_Q, outBase);
            // A missing decoding time is left for the muxer to work out from the
            // stream's reorder depth; one made up from the presentation time is wrong.
            p->dts = dtsKnown ? av_rescale_q(relDts, AV_TIME_BASE_Q, outBase) : AV_NOPTS_VALUE;
            p->duration = av_rescale_q(p->duration, base, outBase);
            auto found = lastCopied.emplace(index, AV_NOPTS_VALUE).first;
            int64_t& last = found->second;
            if (p->dts != AV_NOPTS_VALUE) {
                if (last != AV_NOPTS_VALUE && p->dts <= last)
                    p->dts = last + 1;
                if (p->pts < p->dts)
                    p->pts = p->dts;
                last = p->dts;
            }
            p->stream_index = out;
            p->pos = -1;
            checkCopied(index, p);
            if (!muxIn.push(Encoded{std::move(m.packet), outBase, false})) {
                abandoned = true;
                return false;
            }
            pieces.reachedOutput(*piece);
            return true;
        }
        p->pts = fromMicroseconds(relPts, base);
        p->dts = fromMicroseconds(relDts, base);
        BoundedQueue<Item>& queue = isAudio ? audioIn : videoIn;
        if (!queue.push(Item{Item::Data, piece, std::move(m.packet), 0, isSubtitle && !isVideo})) {
            abandoned = true;
            return false;
        }
        return true;
    };

    Packet packet = makePacket();
    PacketMender::Mended mended;
    int errors = 0;
    bool reading = true;
    while (reading) {
        gate.wait();
        if (ending.stopRequested()) {
            ending.interrupt();
            break;
        }
        if (ending.failed())
            return;
        const int r = source.read(packet.get());
        if (r == AVERROR(EAGAIN))
            continue;
        if (r < 0) {
            if (r != AVERROR_EOF && ++errors < 16 &&
                !(source.format()->pb && source.format()->pb->eof_reached))
                continue; // a damaged stretch; reading goes on behind it
            mender.finish();
            while (reading && mender.pop(&mended))
                reading = deliver(mended);
            break;
        }
        const int index = packet->stream_index;
        AVStream* stream = source.stream(index);
        if (source.isDvd() && piece->subtitle < 0 && subtitleId >= 0 && stream->id == subtitleId &&
            stream->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            piece->subtitle = index;
        const bool isVideo = index == piece->video;
        const bool isAudio = index == piece->audio;
        const bool isSubtitle = index == piece->subtitle && decodeVideo;
        if ((!isVideo && !isAudio && !isSubtitle) || (isVideo && !hasVideo) ||
            (isAudio && !hasAudio)) {
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational base = stream->time_base;
        if (!dvdAnchored) {
            // Without the cell's clock the first packet is taken to be at the cut.
            const int64_t first =
                toMicroseconds(packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts, base);
            mender.setOffset(piece->start + source.startTime() -
                             (first == AV_NOPTS_VALUE ? 0 : first));
            dvdAnchored = true;
        }
        const int64_t dts = toMicroseconds(packet->dts, base);
        const int64_t pts = toMicroseconds(packet->pts, base);
        const int64_t duration = toMicroseconds(std::max<int64_t>(packet->duration, 1), base);
        if (isAudio && duration > TimestampMender::kForwardJump) {
            // A size garbled in an index makes one packet of sound out of seconds of
            // other data; its "sound" is noise, and the clock behind it leaps.
            av_packet_unref(packet.get());
            continue;
        }
        Packet taken = makePacket();
        av_packet_move_ref(taken.get(), packet.get());
        mender.push(std::move(taken), dts, pts, duration, isSubtitle && !isVideo && !isAudio);
        while (reading && mender.pop(&mended))
            reading = deliver(mended);
    }
    if (abandoned)
        return;
    int64_t end = std::max<int64_t>(0, contentEnd);
    if (piece->length > 0)
        end = std::min(end, piece->length);
    if (!ending.interrupted() && source.durationDeclared()) {
        const int64_t expected = currentDuration;
        const int64_t missing = expected - end;
        if (missing > AV_TIME_BASE && missing * 20 > expected) {
            ending.inputCutShort();
            // A merged output is lost with it: said now, while this piece is the one
            // being added, so that the caller knows which input it was.
            if (mode == Mode::Merge) {
                fail();
                return;
            }
        }
    }
    // Through with it before the stages behind are told that it ends: one of them
    // judges it, before it counts as done.
    if (!pieceStageDone(*piece))
        return;
    if (decodeVideo)
        videoIn.push(Item{Item::End, piece, nullptr, end});
    if (decodeAudio)
        audioIn.push(Item{Item::End, piece, nullptr, end});
    offset += end;
}

bool ConversionJob::State::carrySubtitlesIntoCut(const std::shared_ptr<Piece>& piece)
{
    // A subtitle still shown at the cut began before it: the stretch before the cut is
    // read for the subtitles that reach into the piece.
    MediaSource& source = *piece->source;
    const AVStream* stream = source.stream(piece->subtitle);
    if (!source.seek(std::max<int64_t>(0, piece->start - kSubtitleLookBack)))
        return true;
    Packet packet = makePacket();
    for (int errors = 0; errors < 16;) {
        const int r = source.read(packet.get());
        if (r == AVERROR(EAGAIN))
            continue;
        if (r < 0) {
            if (r == AVERROR_EOF || (source.format()->pb && source.format()->pb->eof_reached))
                break;
            ++errors;
            continue;
        }
        const AVStream* from = source.stream(packet->stream_index);
        const int64_t ts = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        const int64_t t = ts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                               : toMicroseconds(ts, from->time_base) -
                                                     source.startTime() - piece->start;
        if (t != AV_NOPTS_VALUE && t >= 0)
            break; // the cut is reached
        const int64_t duration =
            packet->duration > 0 ? toMicroseconds(packet->duration, stream->time_base) : 0;
        if (packet->stream_index != piece->subtitle || t == AV_NOPTS_VALUE || t >= 0 ||
            (duration > 0 && t + duration <= 0)) {
            av_packet_unref(packet.get());
            continue;
        }
        Packet item = makePacket();
        av_packet_move_ref(item.get(), packet.get());
        item->pts = item->dts = fromMicroseconds(t, stream->time_base);
        if (!videoIn.push(Item{Item::Data, piece, std::move(item), 0, true}))
            return false;
    }
    return true;
}

} // namespace strovex
