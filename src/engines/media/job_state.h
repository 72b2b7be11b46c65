// What the stages of a conversion job share: the output and its streams, the short
// queues that join the stages, the pieces and how the work ends. Each stage runs on a
// thread of its own and is a file of its own; the job wires them.
#pragma once

#include "av_handles.h"
#include "bounded_queue.h"
#include "conversion_job.h"
#include "job_ending.h"
#include "output_file.h"
#include "pause_gate.h"
#include "picture_geometry.h"
#include "piece_ledger.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace strovex {

// What the reader hands to a decoding stage, in order.
struct Item
{
    enum Kind { Begin, Data, End, Finish } kind = Data;
    std::shared_ptr<Piece> piece;
    Packet packet;
    int64_t end = 0;        // of End: the piece's length in the output
    bool subtitle = false;  // of Data: a packet of the chosen subtitles
    Frame picture{};        // of Data, once decoded: the picture in place of its packet
    bool decodable = false; // of Begin, once past the decoder: its pictures decode
};

struct FrameItem
{
    Frame frame;
    bool finish = false;
};

struct Encoded
{
    Packet packet;
    AVRational base{1, 1};
    bool finish = false;
};

struct ConversionJob::State
{
    explicit State(Mode m)
        : mode(m)
    {}

    Mode mode;
    OutputFile output;
    ConversionSettings settings;
    bool setUp = false;
    bool started = false;
    bool closed = false;

    bool hasVideo = false, hasAudio = false;
    bool copyVideo = false, copyAudio = false;
    int copiedVideoInput = -1, copiedAudioInput = -1;
    // DV carries each picture's sound inside its frame and leaves out a picture whose
    // sound falls short: there the sound runs to the end of the last picture.
    bool soundCoversPictures = false;
    AVRational frameRate{25, 1};
    CodecContext videoEncoder, audioEncoder;
    AVPixelFormat videoFormat = AV_PIX_FMT_YUV420P;
    bool fullRange = false;
    Rational pixelAspect;
    int pictureWidth = 0, pictureHeight = 0; // the frame asked inside the encoder's, 0: all
    int videoStream = -1, audioStream = -1;

    BoundedQueue<Item> videoIn{24};
    static constexpr size_t kDecodedPictures = 8; // fewer where pictures are large
    BoundedQueue<Item> decodedVideo{kDecodedPictures};
    BoundedQueue<Item> audioIn{96};
    BoundedQueue<FrameItem> videoFrames{8};
    BoundedQueue<Encoded> muxIn{128};

    PieceLedger pieces;
    JobEnding ending;
    std::vector<std::thread> threads;
    PauseGate gate;

    bool decodesVideo() const { return hasVideo && !copyVideo; }
    bool decodesAudio() const { return hasAudio && !copyAudio; }

    void fail()
    {
        ending.fail();
        abandon();
    }
    // Each stage that works on a piece calls this once it is through with it, and the
    // last one judges it. A merged piece of which nothing decoded at all, though it
    // gives a picture or sound to the output, breaks the merged output; so does one
    // of which something decoded but nothing went into the output (a clock garbled
    // far from the rest), unless it is too short to hold a picture. Said now, while this
    // piece is the one being added, so that the caller knows which input it was.
    // False once failed.
    bool pieceStageDone(Piece& piece)
    {
        if (!PieceLedger::stageDone(piece) || mode != Mode::Merge || ending.interrupted() ||
            ending.stopRequested())
            return true;
        const bool gives = (piece.video >= 0 && hasVideo) || (piece.audio >= 0 && hasAudio);
        const bool holdsAPicture = piece.expectedLength() >= slotTime(1);
        if (gives && (piece.decoded == 0 || (piece.reached == 0 && holdsAPicture))) {
            fail();
            return false;
        }
        return true;
    }
    // Every stage lets go at once.
    void abandon()
    {
        videoIn.close();
        decodedVideo.close();
        audioIn.close();
        videoFrames.close();
        muxIn.close();
        gate.release();
        pieces.close(false);
    }

    int64_t slotTime(int64_t n) const
    {
        return av_rescale_q(n, av_inv_q(frameRate), AV_TIME_BASE_Q);
    }
    int64_t halfSlot() const { return slotTime(1) / 2; }
    // Where the last of the frame slots that the picture stage fills up to `end` ends.
    int64_t slotsEnd(int64_t end) const
    {
        int64_t n = std::max<int64_t>(0, av_rescale_q(end, AV_TIME_BASE_Q, av_inv_q(frameRate)));
        while (n > 0 && slotTime(n - 1) + halfSlot() > end)
            --n;
        while (slotTime(n) + halfSlot() <= end)
            ++n;
        return slotTime(n);
    }

    // output_setup.cpp
    bool setUpOutput(Piece& first, std::string* error);
    void launch();
    // read_stage.cpp
    void readLoop();
    void readPiece(const std::shared_ptr<Piece>& piece, int64_t& offset);
    bool carrySubtitlesIntoCut(const std::shared_ptr<Piece>& piece);
    // video_decode_stage.cpp, picture_stage.cpp, video_encode_stage.cpp
    void videoDecodeLoop();
    void videoLoop();
    void videoEncodeLoop();
    // sound_stage.cpp
    void audioLoop();
    // write_stage.cpp
    void muxLoop();
};

} // namespace strovex
