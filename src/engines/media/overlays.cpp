/*
 * Draws subtitles and watermarks straight onto video frames. Overlays::create builds a
 * Composition, whose prepare step loads the watermark text and image and picks one source of
 * subtitles: a file, a stream or closed captions. While the job runs, stream packets and caption
 * side data are decoded and funnelled through takeSubtitle, which sends text to a TextLayer and
 * pictures to a queue; draw then paints whatever is due at the frame's time. Times are
 * microseconds, and the packets and captions for a moment must be fed in before the frame of that
 * moment is drawn.
 */
#include "overlays.h"

#include "decoder.h"
#include "frame_blender.h"
#include "media_source.h"
#include "subtitle_file.h"
#include "text_layer.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace strovex {

namespace {

// A caption screen stays until the next change, but no longer than this.
constexpr int64_t kCaptionShownAtMost = 60 * AV_TIME_BASE;

// A DVD or Blu-ray subtitle picture and when it shows, in source-frame pixels.
struct BitmapSubtitle
{
    // The picture shows from start up to, but not including, end, so one that ends where the next
    // begins never overlaps it.
    int64_t start = 0, end = 0;
    int x = 0, y = 0;
    RgbaImage image;
};

// The picture of an image file, scaled to `width` x `height`.
bool loadImage(const std::string& path, double scale, int scaleX, int scaleY, int frameWidth,
               int frameHeight, RgbaImage& out)
{
    // The size comes from the image itself, multiplied by scale and by the two percentages, which
    // may stretch it unevenly. With scale 1.5, scaleX 50 and scaleY 100, a 200 x 100 image becomes
    // 150 x 150.
    std::string error;
    auto source = MediaSource::openFile(path, &error, MediaSource::Content::Picture);
    if (!source)
        return false;
    // An image stream that videoStream does not report is still taken if it is the first stream
    // and holds video.
    int index = source->videoStream();
    if (index < 0 && source->format()->nb_streams > 0 &&
        source->stream(0)->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        index = 0;
    if (index < 0)
        return false;
    CodecContext decoder = openDecoder(source->stream(index), 1);
    if (!decoder)
        return false;
    Packet packet = makePacket();
    Frame frame = makeFrame();
    bool got = false;
    while (!got && source->read(packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            got = avcodec_receive_frame(decoder.get(), frame.get()) == 0;
        av_packet_unref(packet.get());
    }
    // Some decoders hold a frame back until they know that no more input follows; the null packet
    // makes them hand it over.
    if (!got) {
        avcodec_send_packet(decoder.get(), nullptr);
        got = avcodec_receive_frame(decoder.get(), frame.get()) == 0;
    }
    if (!got || frame->width <= 0 || frame->height <= 0)
        return false;
    double w = frame->width * scale * std::max(1, scaleX) / 100.0;
    double h = frame->height * scale * std::max(1, scaleY) / 100.0;
    // The factor never exceeds 1, so an image is shrunk to fit the frame but not enlarged, and
    // both sides shrink alike. For 2400 x 600 in a 1920 x 1080 frame it is 0.8, giving 1920 x 480.
    const double fit = std::min({1.0, frameWidth / w, frameHeight / h});
    // A very thin image may round to 0, which the scaler refuses, so each side keeps at least one
    // pixel.
    out.width = std::max(1, static_cast<int>(std::lround(w * fit)));
    out.height = std::max(1, static_cast<int>(std::lround(h * fit)));
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    ScaleContext sws(sws_getContext(
        frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), out.width,
        out.height, AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!sws)
        return false;
    uint8_t* dst[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    int lines[4] = {out.width * 4, 0, 0, 0};
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, lines);
    return true;
}

// A null layer or decoder means that its part is off, and the methods test for it before use. A
// part that fails to load is dropped alone while the others are still drawn.
class Composition : public Overlays
{
public:
    Composition(const ConversionSettings& settings, const PictureGeometry& geometry,
                int sourceWidth, int sourceHeight)
        : m_settings(settings)
        , m_geometry(geometry)
        , m_sourceWidth(sourceWidth)
        , m_sourceHeight(sourceHeight)
    {}

    // Runs once, before the first packet or frame. The result tells whether there is anything to
    // draw now or may be later; false makes create return null.
    bool prepare(MediaSource* source, int64_t pieceStart)
    {
        const int w = m_geometry.outputWidth, h = m_geometry.outputHeight;
        const Watermarks& marks = m_settings.watermarks;
        if (!marks.text.empty()) {
            m_text = std::make_unique<TextLayer>(w, h);
            if (!m_text->setWatermark(marks.text, marks.textStyle, marks.textX, marks.textY))
                m_text.reset();
        }
        // Image sizes are meant for a frame 720 lines high, so the mark covers the same share of
        // the picture at any output size: at 1080 lines it is scaled by 1.5.
        if (!marks.imagePath.empty() && loadImage(marks.imagePath, h / 720.0, marks.imageScaleX,
                                                  marks.imageScaleY, w, h, m_image))
            m_hasImage = true;
        const SubtitleChoice& choice = m_settings.subtitles;
        // The choices exclude each other in this order: a file wins over a track, and a track over
        // captions, even if the file cannot be read.
        if (!choice.file.empty()) {
            SubtitleText text;
            if (readSubtitleFile(choice.file, text)) {
                m_subtitles = std::make_unique<TextLayer>(w, h);
                if (m_subtitles->setTrackHeader(text.header, choice.style)) {
                    // File times count from the start of the source, frame times from the start of
                    // the piece. With a piece starting at 60 s, a line at 65 s is stored at 5 s;
                    // one that began before the piece gets a negative start.
                    for (const SubtitleLine& line : text.lines)
                        m_subtitles->addLine(line.text.c_str(), line.start - pieceStart,
                                             line.duration);
                } else {
                    m_subtitles.reset();
                }
            }
        } else if (choice.track >= 0 && source) {
            const int index = source->subtitleStream(choice.track);
            if (index >= 0) {
                m_streamIndex = index;
                openSubtitleDecoder(source->stream(index));
            }
            // The flag alone keeps the object alive, so that the decoder can be opened when the
            // first packet that names its stream arrives.
            m_awaitsStream = index < 0 && source->isDvd(); // met in mid-stream
        } else if (choice.closedCaptions) {
            openCaptionDecoder();
        }
        // The caption decoder counts through m_subtitles, which startTextTrack makes for it;
        // without that layer its captions could not be drawn.
        return m_text || m_hasImage || m_subtitles || m_subtitleDecoder || m_awaitsStream;
    }

    int subtitleStream() const override { return m_streamIndex; }

    void addSubtitlePacket(const AVPacket* packet, int64_t time) override
    {
        // With no stream named, an awaited decoder cannot be opened, so such a packet is ignored
        // until the other overload has opened one.
        addSubtitlePacket(nullptr, packet, time);
    }

    void addSubtitlePacket(const AVStream* stream, const AVPacket* packet, int64_t time) override
    {
        // The flag is cleared before the attempt, so a decoder that fails to open is not tried
        // again with every packet.
        if (!m_subtitleDecoder && m_awaitsStream && stream) {
            m_awaitsStream = false;
            m_streamIndex = stream->index;
            openSubtitleDecoder(stream);
        }
        if (!m_subtitleDecoder)
            return;
        AVSubtitle subtitle{};
        int got = 0;
        if (avcodec_decode_subtitle2(m_subtitleDecoder.get(), &subtitle, &got,
                                     const_cast<AVPacket*>(packet)) < 0 ||
            !got)
            return;
        // The packet's duration is in the stream's time base: 180000 at 1/90000 becomes 2000000. A
        // 0 tells takeSubtitle that the length is unknown.
        takeSubtitle(subtitle, time,
                     packet->duration > 0
                         ? av_rescale_q(packet->duration, m_subtitleBase, AV_TIME_BASE_Q)
                         : 0);
        avsubtitle_free(&subtitle);
    }

    void addCaptions(const AVFrame* frame, int64_t time) override
    {
        if (!m_captionDecoder)
            return;
        const AVFrameSideData* data = av_frame_get_side_data(frame, AV_FRAME_DATA_A53_CC);
        if (!data || data->size == 0)
            return;
        // The bytes are copied into a packet of their own because decoders may read past the end
        // of their input, and av_new_packet adds the padding this needs.
        Packet packet = makePacket();
        if (av_new_packet(packet.get(), static_cast<int>(data->size)) < 0)
            return;
        std::memcpy(packet->data, data->data, data->size);
        // Microseconds, matching the pkt_timebase that openCaptionDecoder sets.
        packet->pts = time;
        AVSubtitle subtitle{};
        int got = 0;
        if (avcodec_decode_subtitle2(m_captionDecoder.get(), &subtitle, &got, packet.get()) >= 0 &&
            got) {
            // Captions come as the screen changes: what was shown gives way to it.
            if (m_subtitles)
                m_subtitles->endLinesAt(time);
            // This length counts only where the decoder gives no end of its own; the next change
            // normally cuts it short through endLinesAt.
            takeSubtitle(subtitle, time, kCaptionShownAtMost);
            avsubtitle_free(&subtitle);
        }
    }

    // What is drawn later covers what came before, so watermarks lie over subtitles, and
    // textTopmost settles which of the two marks is on top. The delay moves subtitles only: with 2
    // s, the frame at 10 s shows those due at 8 s.
    void draw(AVFrame* frame, int64_t time) override
    {
        const int64_t subtitleTime = time - m_settings.subtitles.delay;
        if (m_subtitles)
            m_subtitles->draw(frame, subtitleTime);
        drawBitmaps(frame, subtitleTime);
        if (m_settings.watermarks.textTopmost) {
            drawImage(frame);
            drawText(frame);
        } else {
            drawText(frame);
            drawImage(frame);
        }
    }

    // A share of the frame's width. The box is filled by drawText, so this is 0 until a frame with
    // a text mark has been drawn, while the image's size is known as soon as prepare is done.
    double textWidth() const override { return m_textBox[2] / double(m_geometry.outputWidth); }
    double textHeight() const override { return m_textBox[3] / double(m_geometry.outputHeight); }
    double imageWidth() const override
    {
        return m_hasImage ? m_image.width / double(m_geometry.outputWidth) : 0;
    }
    double imageHeight() const override
    {
        return m_hasImage ? m_image.height / double(m_geometry.outputHeight) : 0;
    }

private:
    void openSubtitleDecoder(const AVStream* stream)
    {
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec)
            return;
        m_subtitleDecoder.reset(avcodec_alloc_context3(codec));
        // The time base has to be set after the parameters are copied and before the codec is
        // opened, hence the comma expression. On failure the pointer is reset, so a decoder that
        // is not null is an open one.
        if (!m_subtitleDecoder ||
            avcodec_parameters_to_context(m_subtitleDecoder.get(), stream->codecpar) < 0 ||
            (m_subtitleDecoder->pkt_timebase = stream->time_base,
             avcodec_open2(m_subtitleDecoder.get(), codec, nullptr)) < 0) {
            m_subtitleDecoder.reset();
            return;
        }
        m_subtitleBase = stream->time_base;
        startTextTrack(m_subtitleDecoder.get());
    }

    void openCaptionDecoder()
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_EIA_608);
        if (!codec)
            return;
        m_captionDecoder.reset(avcodec_alloc_context3(codec));
        if (!m_captionDecoder)
            return;
        m_captionDecoder->pkt_timebase = AV_TIME_BASE_Q;
        // Each change of the caption screen as it comes, not once it has ended.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "real_time", "1", 0);
        av_dict_set(&options, "real_time_latency_msec", "0", 0);
        const int opened = avcodec_open2(m_captionDecoder.get(), codec, &options);
        // avcodec_open2 leaves the options it did not use in the dictionary, which still belongs
        // to the caller, so it is freed whether or not opening worked.
        av_dict_free(&options);
        if (opened < 0) {
            m_captionDecoder.reset();
            return;
        }
        startTextTrack(m_captionDecoder.get());
    }

    void startTextTrack(const AVCodecContext* decoder)
    {
        // Decoders that yield pictures need no text layer; their subtitles go to m_bitmaps.
        if (!(avcodec_descriptor_get(decoder->codec_id)->props & AV_CODEC_PROP_TEXT_SUB) &&
            decoder->codec_id != AV_CODEC_ID_EIA_608)
            return;
        m_subtitles = std::make_unique<TextLayer>(m_geometry.outputWidth, m_geometry.outputHeight);
        std::string header;
        // The header is taken by its stated size, and stays empty if the decoder has none.
        if (decoder->subtitle_header)
            header.assign(reinterpret_cast<const char*>(decoder->subtitle_header),
                          static_cast<size_t>(decoder->subtitle_header_size));
        if (!m_subtitles->setTrackHeader(header, m_settings.subtitles.style))
            m_subtitles.reset();
    }

    // Turns one decoded subtitle into lines or pictures with absolute times. The caller keeps
    // ownership and frees it afterwards, so pixels are copied out here.
    void takeSubtitle(const AVSubtitle& subtitle, int64_t time, int64_t packetDuration)
    {
        // Display times are milliseconds counted from the packet's time. At 10 s, a start of 500
        // and an end of 2500 give 10.5 s to 12.5 s. Without a usable end, the packet's duration is
        // used, and failing that, 5 s from the start.
        const int64_t start = time + int64_t(subtitle.start_display_time) * 1000;
        const bool untilFurtherNotice = subtitle.end_display_time == UINT32_MAX;
        int64_t end = !untilFurtherNotice && subtitle.end_display_time > subtitle.start_display_time
                          ? time + int64_t(subtitle.end_display_time) * 1000
                          : (packetDuration > 0 ? time + packetDuration : start + 5 * AV_TIME_BASE);
        // A picture shown until further notice gives way to the next one.
        if (!m_bitmaps.empty() && m_bitmaps.back().end > start)
            m_bitmaps.back().end = start;
        // A subtitle with no rectangles adds nothing, but has already ended the last picture
        // above, which is how a screen is cleared. That cut must stay outside this loop, or the
        // rectangles of one subtitle would end each other.
        for (unsigned i = 0; i < subtitle.num_rects; ++i) {
            const AVSubtitleRect* rect = subtitle.rects[i];
            if (rect->type == SUBTITLE_ASS && rect->ass && m_subtitles) {
                m_subtitles->addLine(rect->ass, start, end - start);
            } else if (rect->type == SUBTITLE_BITMAP && rect->w > 0 && rect->h > 0 &&
                       rect->data[0] && rect->data[1]) {
                BitmapSubtitle b;
                b.start = start;
                b.end = end;
                b.x = rect->x;
                b.y = rect->y;
                b.image.width = rect->w;
                b.image.height = rect->h;
                b.image.pixels.resize(static_cast<size_t>(rect->w) * rect->h * 4);
                const auto* palette = reinterpret_cast<const uint32_t*>(rect->data[1]);
                for (int y = 0; y < rect->h; ++y)
                    for (int x = 0; x < rect->w; ++x) {
                        // Each pixel is an index into the palette, in rows linesize bytes apart,
                        // which may be more than the width. An entry holds alpha in its top byte,
                        // then red, green and blue.
                        const uint32_t c = palette[rect->data[0][y * rect->linesize[0] + x]];
                        uint8_t* p = &b.image.pixels[(static_cast<size_t>(y) * rect->w + x) * 4];
                        p[0] = (c >> 16) & 0xFF;
                        p[1] = (c >> 8) & 0xFF;
                        p[2] = c & 0xFF;
                        // The style's opacity scales the picture's own: an alpha of 200 with a
                        // style alpha of 128 gives 100.
                        p[3] = static_cast<uint8_t>(
                            (c >> 24) * std::clamp(m_settings.subtitles.style.alpha, 0, 255) / 255);
                    }
                m_bitmaps.push_back(std::move(b));
            }
        }
        // Nothing else removes pictures, as drawBitmaps merely skips those out of their time. The
        // limit bounds memory in a long film by dropping the oldest.
        while (m_bitmaps.size() > 64)
            m_bitmaps.pop_front();
    }

    void drawBitmaps(AVFrame* frame, int64_t time)
    {
        const PictureGeometry& g = m_geometry;
        for (const BitmapSubtitle& b : m_bitmaps) {
            if (time < b.start || time >= b.end)
                continue;
            // From source-frame pixels through the crop and the scale into the frame.
            const double sx = double(g.scaledWidth) / std::max(1, g.cropWidth);
            const double sy = double(g.scaledHeight) / std::max(1, g.cropHeight);
            const int w = std::max(1, static_cast<int>(std::lround(b.image.width * sx)));
            const int h = std::max(1, static_cast<int>(std::lround(b.image.height * sy)));
            RgbaImage scaled =
                w == b.image.width && h == b.image.height ? b.image : resize(b.image, w, h);
            // The crop is taken off before scaling and the offset added after it, as the offset is
            // in output pixels. With x 100, cropX 20, a scale of 2 and offsetX 240, the picture
            // lands at 400.
            const int x = g.offsetX + static_cast<int>(std::lround((b.x - g.cropX) * sx));
            const int y = g.offsetY + static_cast<int>(std::lround((b.y - g.cropY) * sy));
            blendImage(frame, scaled, x, y, 255);
        }
    }

    static RgbaImage resize(const RgbaImage& in, int w, int h)
    {
        RgbaImage out;
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<size_t>(w) * h * 4);
        ScaleContext sws(sws_getContext(in.width, in.height, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr));
        // Without a scaler the picture is returned in its own size, so it is still shown, at the
        // scaled position.
        if (!sws)
            return in;
        const uint8_t* src[4] = {in.pixels.data(), nullptr, nullptr, nullptr};
        const int srcLines[4] = {in.width * 4, 0, 0, 0};
        uint8_t* dst[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
        const int dstLines[4] = {w * 4, 0, 0, 0};
        sws_scale(sws.get(), src, srcLines, 0, in.height, dst, dstLines);
        return out;
    }

    void drawText(AVFrame* frame)
    {
        // The time is always 0 because the mark does not change. The call also reports where the
        // text landed, for textWidth and textHeight.
        if (m_text)
            m_text->draw(frame, 0, &m_textBox[0], &m_textBox[1], &m_textBox[2], &m_textBox[3]);
    }

    void drawImage(AVFrame* frame)
    {
        if (!m_hasImage)
            return;
        // The position is a share of the frame, for the image's left edge here and its top below:
        // 0.5 in a frame 1280 wide gives 640.
        const int x =
            static_cast<int>(std::lround(m_settings.watermarks.imageX * m_geometry.outputWidth));
        const int y =
            static_cast<int>(std::lround(m_settings.watermarks.imageY * m_geometry.outputHeight));
        blendImage(frame, m_image, x, y, m_settings.watermarks.imageAlpha);
    }

    // Held by value, so the caller's settings and geometry need not outlive this object.
    ConversionSettings m_settings;
    PictureGeometry m_geometry;
    int m_sourceWidth, m_sourceHeight;
    std::unique_ptr<TextLayer> m_text;
    int m_textBox[4] = {0, 0, 0, 0};
    RgbaImage m_image;
    bool m_hasImage = false;
    // Shared by the three sources of subtitle text: a file, a text stream and closed captions.
    // Just one of them is in use at a time.
    std::unique_ptr<TextLayer> m_subtitles;
    CodecContext m_subtitleDecoder;
    CodecContext m_captionDecoder;
    AVRational m_subtitleBase{1, AV_TIME_BASE};
    bool m_awaitsStream = false;
    // Stays -1 for subtitles from a file or captions, and for an awaited stream until its first
    // packet.
    int m_streamIndex = -1;
    // In order of arrival, so the back is the newest, the one that takeSubtitle cuts short.
    std::deque<BitmapSubtitle> m_bitmaps;
};

} // namespace

// Null means that there is nothing to draw, whether nothing was asked for or nothing asked for
// could be loaded, so callers must expect it. The source may be null; a chosen track is then
// ignored.
std::unique_ptr<Overlays> Overlays::create(const ConversionSettings& settings, MediaSource* source,
                                           const PictureGeometry& geometry, int sourceWidth,
                                           int sourceHeight, int64_t pieceStart)
{
    if (!settings.watermarks.any() && !settings.subtitles.any())
        return nullptr;
    auto composition = std::make_unique<Composition>(settings, geometry, sourceWidth, sourceHeight);
    if (!composition->prepare(source, pieceStart))
        return nullptr;
    return composition;
}

} // namespace strovex
