#include "conversion_job.h"

#include "bounded_queue.h"
#include "codec_table.h"
#include "decoder.h"
#include "dvd_title_stream.h"
#include "encoder_setup.h"
#include "media_source.h"
#include "output_file.h"
#include "overlays.h"
#include "pause_gate.h"
#include "picture_chain.h"
#include "sound_chain.h"
#include "timestamp_mender.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace strovex {

namespace {

// Past the end of a piece the reader goes on this far, for frames that decode late.
constexpr int64_t kReadBeyondCut = 1500000;
// Before a cut the reader looks back this far for subtitles that are still shown.
constexpr int64_t kSubtitleLookBack = 10 * AV_TIME_BASE;

struct Piece
{
    std::unique_ptr<MediaSource> source;
    int64_t start = 0;
    int64_t length = 0;
    ConversionSettings settings;
    int video = -1, audio = -1, subtitle = -1;
    int64_t offset = 0; // output time at which the piece begins
    // Pictures and sounds decoded from it, packets copied whose stream proved to hold
    // something; and the stages (reader, picture, sound) not yet through with it.
    std::atomic<int64_t> decoded{0};
    std::atomic<int> stagesLeft{0};
};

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

// How long a piece will be, as far as its input tells before it is read.
int64_t expectedLength(const Piece& piece)
{
    const int64_t duration = piece.source->duration();
    const int64_t available = duration > 0 ? std::max<int64_t>(0, duration - piece.start) : 0;
    return piece.length > 0 && (available == 0 || piece.length < available) ? piece.length
                                                                            : available;
}

bool sameSize(const AVCodecParameters* p, int w, int h)
{
    return p->width == w && p->height == h;
}

// Joins the threads of work that was given up, off the caller's thread, and keeps what
// they use alive until then. At the end of the process it waits for the last of them.
class Reaper
{
public:
    static Reaper& instance()
    {
        static Reaper reaper;
        return reaper;
    }
    void adopt(std::vector<std::thread> threads, std::shared_ptr<void> keep)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work.push_back({std::move(threads), std::move(keep)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }
    ~Reaper()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ending = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    struct Work
    {
        std::vector<std::thread> threads;
        std::shared_ptr<void> keep;
    };
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return !m_work.empty() || m_ending; });
            if (m_work.empty())
                return;
            Work work = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            for (std::thread& t : work.threads)
                t.join();
            work.keep.reset();
            lock.lock();
        }
    }
    std::mutex m_mutex; // guards m_work and m_ending
    std::condition_variable m_wake;
    std::deque<Work> m_work;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace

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
    AVRational frameRate{25, 1};
    CodecContext videoEncoder, audioEncoder;
    AVPixelFormat videoFormat = AV_PIX_FMT_YUV420P;
    bool fullRange = false;
    Rational pixelAspect;
    int pictureWidth = 0, pictureHeight = 0; // the frame asked inside the encoder's, 0: all
    int videoStream = -1, audioStream = -1;

    BoundedQueue<Item> videoIn{24};
    BoundedQueue<Item> decodedVideo{8};
    BoundedQueue<Item> audioIn{96};
    BoundedQueue<FrameItem> videoFrames{8};
    BoundedQueue<Encoded> muxIn{128};

    std::mutex pieceMutex; // guards pending and noMorePieces
    std::condition_variable pieceAdded;
    std::deque<std::shared_ptr<Piece>> pending;
    bool noMorePieces = false;

    std::vector<std::thread> threads;
    PauseGate gate;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> cancelled{false}; // stopped before the work was done
    std::atomic<bool> interrupted{false};
    // Of the whole run: pictures and sounds decoded, packets copied. A run that got
    // none of them made nothing of its input.
    std::atomic<int64_t> decodedCount{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> shortInput{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> whole{false};
    std::atomic<int> piecesAdded{0};
    std::atomic<int> videoPiecesDone{0};
    std::atomic<int> audioPiecesDone{0};
    std::atomic<int64_t> currentDuration{0};
    std::atomic<int64_t> videoPosition{0};
    std::atomic<int64_t> audioPosition{0};

    void fail()
    {
        failed = true;
        abandon();
    }
    // Each stage that works on a piece calls this once it is through with it, and the
    // last one judges it. A merged piece of which nothing decoded at all, though it
    // gives a picture or sound to the output, breaks the merged output: said now, while
    // this piece is the one being added, so that the caller knows which input it was.
    // False once failed.
    bool pieceStageDone(Piece& piece)
    {
        if (piece.stagesLeft.fetch_sub(1) != 1 || mode != Mode::Merge || interrupted ||
            stopRequested)
            return true;
        const bool gives = (piece.video >= 0 && hasVideo) || (piece.audio >= 0 && hasAudio);
        if (gives && piece.decoded == 0) {
            fail();
            return false;
        }
        return true;
    }
    void abandon()
    {
        videoIn.close();
        decodedVideo.close();
        audioIn.close();
        videoFrames.close();
        muxIn.close();
        gate.release();
        std::lock_guard<std::mutex> lock(pieceMutex);
        noMorePieces = true;
        pieceAdded.notify_all();
    }

    int64_t slotTime(int64_t n) const
    {
        return av_rescale_q(n, av_inv_q(frameRate), AV_TIME_BASE_Q);
    }
    int64_t halfSlot() const { return slotTime(1) / 2; }

    bool setUpOutput(Piece& first, std::string* error);
    void launch();
    std::shared_ptr<Piece> nextPiece();
    void readLoop();
    void readPiece(const std::shared_ptr<Piece>& piece, int64_t& offset);
    bool carrySubtitlesIntoCut(const std::shared_ptr<Piece>& piece);
    void videoDecodeLoop();
    void videoLoop();
    void videoEncodeLoop();
    void audioLoop();
    void muxLoop();
};

ConversionJob::ConversionJob(Mode mode)
    : m_state(std::make_shared<State>(mode))
{}

ConversionJob::~ConversionJob()
{
    close();
}

bool ConversionJob::open(const std::string& output, const char* format,
                         const ConversionSettings& settings, std::string* error)
{
    State& s = *m_state;
    s.settings = settings;
    for (int id : {settings.videoCodec, settings.audioCodec}) {
        if (id == kCodecUnset || id == kCodecNone)
            continue;
        const EncoderChoice choice = encoderFor(id);
        if (!choice.codec) {
            *error = "No encoder for the chosen codec.";
            return false;
        }
    }
    return s.output.create(output, format, error);
}

bool ConversionJob::State::setUpOutput(Piece& first, std::string* error)
{
    MediaSource& source = *first.source;
    AVFormatContext* ofc = output.context();
    const AVOutputFormat* container = output.container();
    const int inputVideo = first.video;
    const int inputAudio = first.audio;

    const EncoderChoice videoChoice =
        settings.videoCodec == kCodecUnset
            ? EncoderChoice{avcodec_find_encoder(container->video_codec), 0, true}
            : encoderFor(settings.videoCodec);
    const EncoderChoice audioChoice =
        settings.audioCodec == kCodecUnset
            ? EncoderChoice{avcodec_find_encoder(container->audio_codec), 0, true}
            : encoderFor(settings.audioCodec);
    hasVideo = inputVideo >= 0 && settings.videoCodec != kCodecNone && videoChoice.codec &&
               container->video_codec != AV_CODEC_ID_NONE;
    hasAudio = (inputAudio >= 0 || (mode == Mode::Merge && hasVideo)) &&
               settings.audioCodec != kCodecNone && audioChoice.codec &&
               container->audio_codec != AV_CODEC_ID_NONE;
    if (!hasVideo && !hasAudio) {
        *error = "The output would hold no stream.";
        return false;
    }
    // An input whose clock may jump may be several joined: the size of its picture or
    // the form of its sound may change in mid-stream, which a copy would carry into a
    // stream that declares the first part's. Such streams go through the chains.
    const bool mayCopy = first.start == 0 && first.length == 0 && !source.isDvd() &&
                         !(source.format()->iformat->flags & AVFMT_TS_DISCONT);
    const ConversionSettings& ps = first.settings;
    const bool noEdits = ps.picture.isIdentity() && !ps.subtitles.any() && !ps.watermarks.any();

    if (hasVideo) {
        const AVStream* in = source.stream(inputVideo);
        const SourceVideo video = describeVideo(in);
        const AVCodecParameters* p = in->codecpar;
        const AVRational guessed =
            av_guess_frame_rate(source.format(), const_cast<AVStream*>(in), nullptr);
        VideoPlan plan;
        plan.codec = videoChoice.codec;
        plan.tag = videoChoice.tag;
        plan.width = settings.width > 0 ? settings.width : video.frameWidth();
        plan.height = settings.height > 0 ? settings.height : video.frameHeight();
        plan.frameRate = settings.frameRateNum > 0
                             ? AVRational{settings.frameRateNum, settings.frameRateDen}
                             : guessed;
        if (plan.frameRate.num <= 0 || av_q2d(plan.frameRate) > 120)
            plan.frameRate = in->avg_frame_rate.num > 0 && av_q2d(in->avg_frame_rate) <= 120
                                 ? in->avg_frame_rate
                                 : AVRational{25, 1};
        plan.kbps = settings.videoKbps;
        bool fr = false;
        const AVPixelFormat format = encoderPixelFormat(plan.codec, &fr);
        const bool evenSides = av_pix_fmt_desc_get(format)->log2_chroma_w ||
                               av_pix_fmt_desc_get(format)->log2_chroma_h;
        // The frame is fitted to the encoder first, then the picture laid out in it, so
        // that the pixel shape of a DVD or DV frame is the one the picture is drawn for.
        const PictureGeometry natural =
            layoutPicture(video.frameWidth(), video.frameHeight(), video.framePixelAspect(),
                          ps.picture, plan.width, plan.height, evenSides);
        plan.width = natural.outputWidth;
        plan.height = natural.outputHeight;
        plan.pixelAspect = natural.outputPixelAspect;
        plan.frameAspect = {settings.frameAspectX, settings.frameAspectY};
        plan.pictureAspect =
            double(natural.scaledWidth) * natural.outputPixelAspect.value() / natural.scaledHeight;
        plan.dvd =
            std::strcmp(container->name, "dvd") == 0 || std::strcmp(container->name, "vob") == 0;
        const int askedWidth = plan.width, askedHeight = plan.height;
        fitVideo(plan);
        if (plan.codec->id == AV_CODEC_ID_H263 && ps.picture.pad && plan.width >= askedWidth &&
            plan.height >= askedHeight) {
            // The encoder's frame holds the one asked, padded round it.
            pictureWidth = askedWidth;
            pictureHeight = askedHeight;
        }
        const PictureGeometry g =
            layoutPicture(video.frameWidth(), video.frameHeight(), video.framePixelAspect(),
                          ps.picture, plan.width, plan.height, evenSides, plan.pixelAspect);
        plan.width = g.outputWidth;
        plan.height = g.outputHeight;
        PictureTarget probe;
        probe.width = plan.width;
        probe.height = plan.height;
        probe.format = format;
        PictureChain tags(video, probe);
        plan.space = tags.outputSpace();
        plan.primaries = tags.outputPrimaries();
        plan.transfer = tags.outputTransfer();

        const AVPixelFormat sourceFormat = static_cast<AVPixelFormat>(p->format);
        copyVideo =
            mode == Mode::Single && mayCopy && noEdits && video.tagTurn == 0 &&
            (settings.videoCodec == kCodecUnset ||
             avCodecFor(settings.videoCodec) == p->codec_id) &&
            videoChoice.tag == 0 &&
            (settings.videoCodec != kCodecUnset || p->codec_id == container->video_codec) &&
            (settings.width == 0 || sameSize(p, settings.width, settings.height)) &&
            settings.videoKbps == 0 &&
            (settings.frameRateNum == 0 ||
             av_cmp_q(AVRational{settings.frameRateNum, settings.frameRateDen}, guessed) == 0) &&
            sourceFormat == AV_PIX_FMT_YUV420P && p->color_range != AVCOL_RANGE_JPEG &&
            !video.interlaced && !video.hdr &&
            avformat_query_codec(container, p->codec_id, FF_COMPLIANCE_NORMAL) == 1;
        if (copyVideo) {
            AVStream* out = output.addCopiedStream(in);
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            copiedVideoInput = inputVideo;
            videoStream = out->index;
        } else {
            if (avformat_query_codec(container, plan.codec->id, FF_COMPLIANCE_NORMAL) == 0) {
                *error = "The container cannot hold the chosen video codec.";
                return false;
            }
            videoEncoder = openVideoEncoder(plan, output.wantsGlobalHeader(), error);
            if (!videoEncoder)
                return false;
            AVStream* out = output.addStream(videoEncoder.get());
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            av_dict_copy(&out->metadata, in->metadata, 0);
            av_dict_set(&out->metadata, "rotate", nullptr, 0);
            av_dict_set(&out->metadata, "handler_name", nullptr, 0);
            av_dict_set(&out->metadata, "encoder", nullptr, 0);
            videoStream = out->index;
            videoFormat = videoEncoder->pix_fmt;
            fullRange = videoEncoder->color_range == AVCOL_RANGE_JPEG;
            pixelAspect = plan.pixelAspect;
            frameRate = plan.frameRate;
        }
    }
    if (hasAudio) {
        const AVCodecParameters* p =
            inputAudio >= 0 ? source.stream(inputAudio)->codecpar : nullptr;
        AudioPlan plan;
        plan.codec = audioChoice.codec;
        plan.sampleRate =
            settings.sampleRate > 0 ? settings.sampleRate : (p ? p->sample_rate : 44100);
        // Callers that keep the source's rate may name it; it moves like an unset one.
        plan.sampleRateFromSource =
            settings.sampleRate <= 0 || (p && settings.sampleRate == p->sample_rate);
        plan.channels = settings.channels > 0 ? settings.channels
                                              : (p ? std::min(p->ch_layout.nb_channels, 2) : 2);
        if (settings.channels == 0 && p && p->ch_layout.nb_channels > 2 &&
            (plan.codec->id == AV_CODEC_ID_AAC || plan.codec->id == AV_CODEC_ID_AC3 ||
             plan.codec->id == AV_CODEC_ID_FLAC || plan.codec->id == AV_CODEC_ID_VORBIS))
            plan.channels = p->ch_layout.nb_channels; // surround kept where the codec can
        // An unset rate keeps the source's, as a rate the pages name for the source does.
        const int sourceKbps =
            inputAudio >= 0 ? static_cast<int>(source.audioBitRate(inputAudio) / 1000) : 0;
        plan.kbps = settings.audioKbps > 0 ? settings.audioKbps : sourceKbps;
        plan.kbpsFromSource = plan.kbps > 0 && plan.kbps == sourceKbps;
        fitAudio(plan, container);
        copyAudio =
            mode == Mode::Single && mayCopy && p && settings.volume == 100 &&
            (settings.audioCodec == kCodecUnset ? p->codec_id == container->audio_codec
                                                : avCodecFor(settings.audioCodec) == p->codec_id) &&
            (settings.sampleRate == 0 || settings.sampleRate == p->sample_rate) &&
            (settings.channels == 0 || settings.channels == p->ch_layout.nb_channels) &&
            settings.audioKbps == 0 && plan.sampleRate == p->sample_rate &&
            plan.channels == p->ch_layout.nb_channels &&
            avformat_query_codec(container, p->codec_id, FF_COMPLIANCE_NORMAL) == 1;
        if (copyAudio) {
            AVStream* out = output.addCopiedStream(source.stream(inputAudio));
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            copiedAudioInput = inputAudio;
            audioStream = out->index;
        } else {
            if (avformat_query_codec(container, plan.codec->id, FF_COMPLIANCE_NORMAL) == 0) {
                *error = "The container cannot hold the chosen audio codec.";
                return false;
            }
            audioEncoder = openAudioEncoder(plan, output.wantsGlobalHeader(), error);
            if (!audioEncoder)
                return false;
            AVStream* out = output.addStream(audioEncoder.get());
            if (!out) {
                *error = "Out of memory.";
                return false;
            }
            if (inputAudio >= 0) {
                av_dict_copy(&out->metadata, source.stream(inputAudio)->metadata, 0);
                av_dict_set(&out->metadata, "handler_name", nullptr, 0);
                av_dict_set(&out->metadata, "encoder", nullptr, 0);
            }
            audioStream = out->index;
        }
    }
    output.copyTags(source.format()->metadata);
    (void)ofc;
    if ((copyVideo || copyAudio) && source.duration() > 0 && source.format()->pb) {
        // A copy is quick to make and as large as its input: moving its index in front
        // of the media at the end would read and write all of it once more. Room for the
        // index is kept at the front instead, unless it would take much of the file.
        const double seconds = source.duration() / double(AV_TIME_BASE);
        double packets = 0;
        if (hasVideo) {
            const AVRational rate =
                copyVideo ? source.stream(inputVideo)->avg_frame_rate : videoEncoder->framerate;
            packets += seconds * (rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 60.0);
        }
        if (hasAudio) {
            const AVCodecParameters* p = copyAudio ? source.stream(inputAudio)->codecpar : nullptr;
            const int rate = p ? p->sample_rate : audioEncoder->sample_rate;
            const int frame = p ? p->frame_size : audioEncoder->frame_size;
            packets += seconds * rate / (frame > 0 ? frame : 1024);
        }
        output.keepIndexRoom(static_cast<int64_t>(packets * 1.1) + 64,
                             avio_size(source.format()->pb) / 20);
    }
    if (!output.writeHeader(error))
        return false;
    setUp = true;
    return true;
}

bool ConversionJob::addPiece(PieceRequest request, std::string* error)
{
    State& s = *m_state;
    if (s.closed || s.stopRequested) {
        *error = "The work has ended.";
        return false;
    }
    auto piece = std::make_shared<Piece>();
    piece->source = std::move(request.source);
    piece->start = std::max<int64_t>(0, request.start);
    piece->length = std::max<int64_t>(0, request.length);
    piece->settings = request.settings;
    MediaSource& source = *piece->source;
    piece->video = source.videoStream(0);
    piece->audio = source.audioStream(std::max(0, piece->settings.audioTrack));
    if (piece->audio < 0)
        piece->audio = source.audioStream(0);
    if (piece->settings.subtitles.track >= 0)
        piece->subtitle = source.subtitleStream(piece->settings.subtitles.track);
    if (piece->start > 0 && source.duration() > 0 && piece->start >= source.duration()) {
        *error = "The piece begins after the end of the input.";
        return false;
    }
    if (!s.setUp && !s.setUpOutput(*piece, error))
        return false;
    // Subtitles are drawn into the picture: a copied sound stream keeps them, a copied
    // picture (never chosen while subtitles are asked) has none.
    if (s.copyVideo)
        piece->settings.subtitles = {};
    {
        std::lock_guard<std::mutex> lock(s.pieceMutex);
        if (s.piecesAdded == 0)
            s.currentDuration = expectedLength(*piece);
        s.pending.push_back(piece);
        ++s.piecesAdded;
        if (s.mode == Mode::Single)
            s.noMorePieces = true;
        s.pieceAdded.notify_all();
    }
    if (s.started && s.threads.empty())
        s.launch();
    return true;
}

bool ConversionJob::start()
{
    State& s = *m_state;
    if (s.closed || s.stopRequested)
        return false;
    s.gate.resume();
    if (s.started)
        return true;
    s.started = true;
    if (s.setUp)
        s.launch();
    return true;
}

void ConversionJob::State::launch()
{
    threads.emplace_back([this] { readLoop(); });
    if (hasVideo && !copyVideo) {
        threads.emplace_back([this] { videoDecodeLoop(); });
        threads.emplace_back([this] { videoLoop(); });
        threads.emplace_back([this] { videoEncodeLoop(); });
    }
    if (hasAudio && !copyAudio)
        threads.emplace_back([this] { audioLoop(); });
    threads.emplace_back([this] { muxLoop(); });
}

void ConversionJob::pause()
{
    if (m_state->started && !m_state->finished)
        m_state->gate.pause();
}

void ConversionJob::resume()
{
    m_state->gate.resume();
}

bool ConversionJob::paused() const
{
    return m_state->gate.paused();
}

void ConversionJob::stop()
{
    State& s = *m_state;
    const bool done = s.mode == Mode::Merge ? completed() : s.finished.load();
    if (s.stopRequested.exchange(true))
        return; // the first stop decided
    if (!done && !s.finished) {
        // Given up: nothing of it stays, and every stage lets go at once.
        s.cancelled = true;
        s.output.abandon();
        s.abandon();
    }
    s.gate.resume();
    std::lock_guard<std::mutex> lock(s.pieceMutex);
    s.noMorePieces = true;
    s.pieceAdded.notify_all();
}

bool ConversionJob::close()
{
    State& s = *m_state;
    if (s.closed)
        return s.whole;
    stop();
    s.closed = true;
    if (s.cancelled) {
        if (!s.threads.empty())
            Reaper::instance().adopt(std::move(s.threads), m_state);
        s.threads.clear();
        return false;
    }
    if (s.started && s.setUp && s.threads.empty())
        s.launch(); // a merger whose pieces were all done before it ran still finishes
    for (std::thread& t : s.threads)
        t.join();
    s.threads.clear();
    if (!s.finished)
        s.output.discard(); // never started: nothing was written, nothing is left
    return s.whole;
}

bool ConversionJob::completed() const
{
    const State& s = *m_state;
    if (s.mode == Mode::Single || (s.stopRequested && !s.cancelled))
        return s.finished && s.whole && !s.failed; // a merger that was stopped: once named
    const int added = s.piecesAdded;
    const int done = std::min(s.hasVideo && !s.copyVideo ? s.videoPiecesDone.load() : added,
                              s.hasAudio && !s.copyAudio ? s.audioPiecesDone.load() : added);
    return added > 0 && done >= added && !s.failed;
}

bool ConversionJob::failed() const
{
    return m_state->failed;
}

int64_t ConversionJob::pieceDuration() const
{
    return m_state->currentDuration;
}

int64_t ConversionJob::piecePosition() const
{
    const State& s = *m_state;
    if (s.hasVideo && !s.copyVideo)
        return s.videoPosition;
    return s.audioPosition;
}

// --- reading ---------------------------------------------------------------------------

std::shared_ptr<Piece> ConversionJob::State::nextPiece()
{
    std::unique_lock<std::mutex> lock(pieceMutex);
    pieceAdded.wait(lock, [&] { return !pending.empty() || noMorePieces || stopRequested; });
    if (pending.empty() || stopRequested)
        return nullptr;
    auto piece = pending.front();
    pending.pop_front();
    return piece;
}

void ConversionJob::State::readLoop()
{
    int64_t offset = 0;
    while (!failed) {
        std::shared_ptr<Piece> piece = nextPiece();
        if (!piece)
            break;
        readPiece(piece, offset);
    }
    if (hasVideo && !copyVideo)
        videoIn.push(Item{Item::Finish, nullptr, nullptr, 0});
    if (hasAudio && !copyAudio)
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
    currentDuration = expectedLength(*piece);
    videoPosition = 0;
    audioPosition = 0;
    const bool decodeVideo = hasVideo && !copyVideo;
    const bool decodeAudio = hasAudio && !copyAudio;
    piece->stagesLeft = 1 + (decodeVideo ? 1 : 0) + (decodeAudio ? 1 : 0);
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

    const bool discontinuous =
        source.isDvd() || (source.format()->iformat->flags & AVFMT_TS_DISCONT);
    PacketMender mender(discontinuous, source.durationDeclared() && !source.isDvd()
                                           ? source.startTime() + source.duration()
                                           : 0);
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
                ++decodedCount;
                ++piece->decoded;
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
            ++decodedCount;
            ++piece->decoded;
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
        if (stopRequested) {
            interrupted = true;
            break;
        }
        if (failed)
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
        mender.push(std::move(taken), dts, pts, duration);
        while (reading && mender.pop(&mended))
            reading = deliver(mended);
    }
    if (abandoned)
        return;
    int64_t end = std::max<int64_t>(0, contentEnd);
    if (piece->length > 0)
        end = std::min(end, piece->length);
    if (!interrupted && source.durationDeclared()) {
        const int64_t expected = currentDuration;
        const int64_t missing = expected - end;
        if (missing > AV_TIME_BASE && missing * 20 > expected) {
            shortInput = true;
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

// --- picture ---------------------------------------------------------------------------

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
            ++decodedCount;
            ++piece->decoded;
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

void ConversionJob::State::videoLoop()
{
    std::shared_ptr<Piece> piece;
    std::unique_ptr<PictureChain> chain;
    std::unique_ptr<Overlays> overlays;
    Frame previous;
    Frame black;
    int64_t slot = 0;
    int64_t lastFrameTime = AV_NOPTS_VALUE;
    const int width = videoEncoder->width, height = videoEncoder->height;

    auto deliver = [&](Frame out) -> bool {
        const int64_t time = slotTime(out->pts) - piece->offset;
        if (overlays)
            overlays->draw(out.get(), time);
        out->pict_type = AV_PICTURE_TYPE_NONE;
        videoPosition = std::max<int64_t>(0, time);
        return videoFrames.push(FrameItem{std::move(out), false});
    };
    auto drainChain = [&]() -> bool {
        while (chain) {
            Frame out = chain->pull();
            if (!out)
                break;
            if (out->width != width || out->height != height || out->format != videoFormat)
                continue;
            if (av_frame_make_writable(out.get()) < 0 || !deliver(std::move(out)))
                return false;
        }
        return true;
    };
    auto emit = [&](const AVFrame* frame) -> bool {
        if (!frame || !chain) {
            if (!black) {
                black = makeFrame();
                black->width = width;
                black->height = height;
                black->format = videoFormat;
                if (av_frame_get_buffer(black.get(), 0) < 0)
                    return false;
                ptrdiff_t lines[4];
                for (int i = 0; i < 4; ++i)
                    lines[i] = black->linesize[i];
                av_image_fill_black(black->data, lines, videoFormat,
                                    fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG, width, height);
                black->sample_aspect_ratio = {pixelAspect.num, pixelAspect.den};
            }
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
        copy->pts = slot++;
        if (!chain->push(copy.get())) {
            chain.reset(); // a picture the steps cannot take becomes black
            return true;
        }
        return drainChain();
    };
    auto onFrame = [&](AVFrame* frame) -> bool {
        const AVRational base = piece->source->stream(piece->video)->time_base;
        int64_t t = toMicroseconds(frame->best_effort_timestamp, base);
        if (t == AV_NOPTS_VALUE)
            t = lastFrameTime == AV_NOPTS_VALUE ? 0 : lastFrameTime + 1;
        lastFrameTime = t;
        if (overlays)
            overlays->addCaptions(frame, t);
        if (piece->length > 0)
            t = std::min(t, piece->length);
        // A frame takes the output slots nearest to its time onwards.
        if (previous) {
            while (slotTime(slot) + halfSlot() <= piece->offset + t)
                if (!emit(previous.get()))
                    return false;
        }
        previous = refFrame(frame);
        return true;
    };

    while (auto item = decodedVideo.pop()) {
        gate.wait();
        switch (item->kind) {
        case Item::Begin: {
            piece = item->piece;
            previous.reset();
            lastFrameTime = AV_NOPTS_VALUE;
            chain.reset();
            overlays.reset();
            PictureGeometry geometry =
                layoutPicture(width, height, pixelAspect, {}, width, height, true, pixelAspect);
            int sourceWidth = width, sourceHeight = height;
            if (piece->video >= 0) {
                AVStream* stream = piece->source->stream(piece->video);
                SourceVideo video = describeVideo(stream);
                video.timeBase = av_inv_q(frameRate);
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
                if (item->decodable) {
                    chain = std::make_unique<PictureChain>(video, target);
                    geometry = chain->geometry();
                    sourceWidth = video.frameWidth();
                    sourceHeight = video.frameHeight();
                }
            }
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
                    const AVStream* stream = piece->source->stream(item->packet->stream_index);
                    overlays->addSubtitlePacket(
                        stream, item->packet.get(),
                        toMicroseconds(item->packet->pts, stream->time_base));
                }
            }
            break;
        case Item::End: {
            if (!pieceStageDone(*piece))
                return;
            while (slotTime(slot) + halfSlot() <= piece->offset + item->end)
                if (!emit(previous.get())) {
                    fail();
                    return;
                }
            if (chain) {
                chain->push(nullptr);
                if (!drainChain()) {
                    fail();
                    return;
                }
            }
            previous.reset();
            ++videoPiecesDone;
            break;
        }
        case Item::Finish:
            videoFrames.push(FrameItem{nullptr, true});
            return;
        }
    }
}

void ConversionJob::State::videoEncodeLoop()
{
    Packet packet = makePacket();
    auto drain = [&]() -> bool {
        while (avcodec_receive_packet(videoEncoder.get(), packet.get()) == 0) {
            Packet out = makePacket();
            av_packet_move_ref(out.get(), packet.get());
            out->stream_index = videoStream;
            if (!muxIn.push(Encoded{std::move(out), videoEncoder->time_base, false}))
                return false;
        }
        return true;
    };
    while (auto item = videoFrames.pop()) {
        gate.wait();
        if (item->finish) {
            avcodec_send_frame(videoEncoder.get(), nullptr);
            drain();
            muxIn.push(Encoded{nullptr, {1, 1}, true});
            return;
        }
        if (avcodec_send_frame(videoEncoder.get(), item->frame.get()) < 0 || !drain()) {
            fail();
            return;
        }
    }
}

// --- sound -----------------------------------------------------------------------------

void ConversionJob::State::audioLoop()
{
    AVCodecContext* encoder = audioEncoder.get();
    const int rate = encoder->sample_rate;
    const int channels = encoder->ch_layout.nb_channels;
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
        audioPosition = std::max<int64_t>(0, av_rescale(written - pieceStart, AV_TIME_BASE, rate));
        return encodeFrames(frameSize * 2, false);
    };
    auto drainChain = [&]() -> bool {
        while (chain) {
            Frame out = chain->pull();
            if (!out)
                break;
            int count = out->nb_samples;
            if (piece->length > 0) {
                const int64_t limit =
                    av_rescale(piece->offset + piece->length, rate, AV_TIME_BASE) - written;
                count = static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(0, limit)));
            }
            if (!store(out.get(), count))
                return false;
        }
        return true;
    };
    auto silence = [&](int64_t count) -> bool {
        while (count > 0) {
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
    auto decode = [&](const AVPacket* p) -> bool {
        if (!decoder || !chain)
            return true;
        avcodec_send_packet(decoder.get(), p);
        while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
            ++decodedCount;
            ++piece->decoded;
            const AVRational base = piece->source->stream(piece->audio)->time_base;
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
            if (!decode(nullptr) || (chain && (!chain->finish() || !drainChain()))) {
                fail();
                return;
            }
            if (!pieceStageDone(*piece))
                return;
            const int64_t want = av_rescale(piece->offset + item->end, rate, AV_TIME_BASE);
            if (written < want && !silence(want - written)) {
                fail();
                return;
            }
            if (written > want) {
                // A few samples too many from rounding: taken back from what waits.
                const int excess = static_cast<int>(
                    std::min<int64_t>(written - want, av_audio_fifo_size(fifo.get())));
                const int keep = av_audio_fifo_size(fifo.get()) - excess;
                Frame hold = makeFrame();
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
            ++audioPiecesDone;
            break;
        }
        case Item::Finish:
            if (!encodeFrames(0, true)) {
                fail();
                return;
            }
            avcodec_send_frame(encoder, nullptr);
            sendEncoded();
            muxIn.push(Encoded{nullptr, {1, 1}, true});
            return;
        }
    }
}

// --- writing ---------------------------------------------------------------------------

void ConversionJob::State::muxLoop()
{
    int streams = (hasVideo ? 1 : 0) + (hasAudio ? 1 : 0);
    bool writeFailed = false;
    while (streams > 0) {
        auto item = muxIn.pop();
        if (!item)
            break;
        if (item->finish) {
            --streams;
            continue;
        }
        if (!output.write(item->packet.get(), item->base)) {
            writeFailed = true;
            fail();
            break;
        }
    }
    // A failed write or input, an input cut short, a run given up before every stream
    // ended (streams left), one that decoded nothing of its input or an output that does
    // not close whole keeps nothing.
    if (writeFailed || failed || shortInput || streams > 0 || decodedCount == 0 ||
        !output.finish()) {
        output.discard();
        if (!cancelled)
            failed = true;
    } else {
        whole = true;
    }
    finished = true;
    abandon();
}

} // namespace strovex
