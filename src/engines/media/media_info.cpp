// The Info_ calls: facts, tracks and thumbnails of one file or of a DVD's titles.
#include "dvd_disc.h"
#include "handle_guard.h"
#include "media_source.h"
#include "picture_chain.h"
#include "thumbnail.h"

#include <strovex.h>

#include <cmath>
#include <mutex>
#include <utility>

namespace strovex {

namespace {

// The state behind one handle, open either on a file or on a disc. A file has its source from the
// moment it opens; a disc starts without one and gains it in media(). Code that runs through ask()
// may therefore use source unchecked wherever disc is null.
struct MediaInfo
{
    std::mutex mutex; // one handle may be used from a prober thread and the GUI thread
    std::unique_ptr<MediaSource> source; // the file, or the chosen DVD title once needed
    std::string path;                    // of the file
    std::shared_ptr<DvdDisc> disc;
    int program = 0;
    // Remembers an attempt to open the current title, so that one that failed is not repeated by
    // each later call. Choosing another title or closing clears it.
    bool sourceTried = false;
    // Counts among the audio tracks only; it is not the index of a stream in the container.
    int audioTrack = 0;
    // Counts among the subtitle tracks; -1 means none is chosen.
    int subtitleTrack = -1;
    // Backs the pointer that Info_GetVideoImage returns, so the next picture taken on this handle
    // overwrites it.
    std::vector<uint8_t> image;
    // One buffer for all the calls that return a string: the text from one call lasts only until
    // the next such call on the same handle.
    std::string text;

    bool isOpen() const { return source || disc; }
    // Null for a file, and for a disc whose program is not among its titles; the disc branches
    // test it before reading any fact.
    const DvdTitleFacts* title() const
    {
        return disc && program >= 0 && program < disc->titleCount() ? &disc->title(program)
                                                                    : nullptr;
    }
    // The DVD title is read only when a picture or a stream fact needs it.
    MediaSource* media()
    {
        if (disc && !source && !sourceTried && title()) {
            sourceTried = true;
            std::string error;
            if (auto stream = disc->openTitle(program))
                source = MediaSource::openDvdTitle(std::move(stream), &error);
        }
        return source.get();
    }
    void close()
    {
        // The mutex stays held by the caller. The buffers image and text are not cleared, so
        // closing does not by itself end the life of a pointer handed out before.
        source.reset();
        disc.reset();
        path.clear();
        program = 0;
        sourceTried = false;
        audioTrack = 0;
        subtitleTrack = -1;
    }
    // Stores the value in the handle so that the returned pointer outlives the call. An empty
    // string comes back as null, which is how callers learn that there is no name or language.
    const char* keep(std::string value)
    {
        text = std::move(value);
        return text.empty() ? nullptr : text.c_str();
    }
};

// The common path of the calls that need an open handle: it checks the handle, takes its lock, and
// answers none when nothing is open. The result type is that of none, hence the typed nulls and
// zeros at the call sites. The lock is held while read runs and is not recursive, so read must not
// call another Info_ function on the same handle.
template <typename T, typename Read> T ask(void* handle, T none, Read&& read)
{
    auto* info = handleOf<MediaInfo>(handle);
    if (!info)
        return none;
    std::lock_guard<std::mutex> lock(info->mutex);
    if (!info->isOpen())
        return none;
    return read(*info);
}

// For a file this is the chosen audio track translated to its stream; null when there is no such
// stream.
AVCodecParameters* audioParameters(MediaInfo& info)
{
    MediaSource* s = info.media();
    const int index = s ? s->audioStream(info.audioTrack) : -1;
    return index >= 0 ? s->stream(index)->codecpar : nullptr;
}

// Gives the lower-case two-letter form of a language code. Two letters pass through unchecked,
// "GER" becomes "ger" and then "de", and a code that is not in the table gives an empty string,
// which keep() turns into null.
std::string twoLetter(const char* code)
{
    if (!code || !*code)
        return {};
    std::string c(code);
    for (char& ch : c)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    if (c.size() == 2)
        return c;
    // ISO 639-2 codes as containers write them; the bibliographic and terminology
    // forms both appear.
    static const struct
    {
        const char* three;
        const char* two;
    } codes[] = {
        {"eng", "en"}, {"ger", "de"}, {"deu", "de"}, {"fre", "fr"}, {"fra", "fr"}, {"spa", "es"},
        {"ita", "it"}, {"jpn", "ja"}, {"chi", "zh"}, {"zho", "zh"}, {"rus", "ru"}, {"por", "pt"},
        {"dut", "nl"}, {"nld", "nl"}, {"swe", "sv"}, {"nor", "no"}, {"dan", "da"}, {"fin", "fi"},
        {"pol", "pl"}, {"cze", "cs"}, {"ces", "cs"}, {"hun", "hu"}, {"gre", "el"}, {"ell", "el"},
        {"tur", "tr"}, {"kor", "ko"}, {"ara", "ar"}, {"heb", "he"}, {"hin", "hi"}, {"tha", "th"},
        {"vie", "vi"}, {"ukr", "uk"}, {"rum", "ro"}, {"ron", "ro"}, {"bul", "bg"}, {"hrv", "hr"},
        {"srp", "sr"}, {"slo", "sk"}, {"slk", "sk"}, {"slv", "sl"}, {"cat", "ca"}, {"ice", "is"},
        {"isl", "is"}, {"ind", "id"}, {"may", "ms"}, {"msa", "ms"}, {"per", "fa"}, {"fas", "fa"},
        {"est", "et"}, {"lav", "lv"}, {"lit", "lt"}, {"wel", "cy"}, {"cym", "cy"}, {"gle", "ga"},
        {"baq", "eu"}, {"eus", "eu"}, {"glg", "gl"}, {"tam", "ta"}, {"tel", "te"}, {"ben", "bn"}};
    for (const auto& entry : codes)
        if (c == entry.three)
            return entry.two;
    return {};
}

std::string streamLanguage(MediaSource* s, int index)
{
    if (!s || index < 0)
        return {};
    const AVDictionaryEntry* e = av_dict_get(s->stream(index)->metadata, "language", nullptr, 0);
    return twoLetter(e ? e->value : nullptr);
}

// A disc title states its aspect outright, while a file's is worked out from the frame size and
// the pixel aspect. 0/0 means there is no picture.
Rational aspectOf(MediaInfo& i)
{
    if (i.disc) {
        const DvdTitleFacts* t = i.title();
        return t ? Rational{t->aspectX, t->aspectY} : Rational{0, 0};
    }
    const int index = i.source->videoStream();
    if (index < 0)
        return {0, 0};
    const SourceVideo v = describeVideo(i.source->stream(index));
    return displayAspect(v.frameWidth(), v.frameHeight(), v.framePixelAspect());
}

// The frame's width and height: the disc title's, or those of the file's video as it
// shows; 0 by 0 without a picture.
std::pair<int, int> frameSize(MediaInfo& i)
{
    if (i.disc) {
        const DvdTitleFacts* t = i.title();
        return t ? std::pair{t->width, t->height} : std::pair{0, 0};
    }
    const int index = i.source->videoStream();
    if (index < 0)
        return {0, 0};
    const SourceVideo v = describeVideo(i.source->stream(index));
    return {v.frameWidth(), v.frameHeight()};
}

// A rate that does not fit becomes 0, the answer for unknown, and not the nearest limit: a
// remainder of -64000 gives 0.
uint32_t clampRate(int64_t v)
{
    return v > 0 && v < UINT32_MAX ? static_cast<uint32_t>(v) : 0;
}

} // namespace

} // namespace strovex

using strovex::ask;
using strovex::aspectOf;
using strovex::frameSize;
using strovex::MediaInfo;
using strovex::MediaSource;

extern "C" {

// The argument is not used. The new handle has nothing open, and null is returned when memory runs
// out.
void* Info_Create(int)
{
    return strovex::newHandle<MediaInfo>();
}

void Info_Release(void* handle)
{
    strovex::releaseHandle<MediaInfo>(handle);
}

// Does not go through ask(), which would turn away a handle that has nothing open yet.
int Info_Open(void* handle, const char* path)
{
    auto* info = strovex::handleOf<MediaInfo>(handle);
    if (!info)
        return 0;
    std::lock_guard<std::mutex> lock(info->mutex);
    // Comes first, so a failed open leaves the handle closed and not on the previous file.
    info->close();
    std::string error;
    // Kept because Info_GetVideoImage may have to open the same file a second time.
    info->path = path ? path : "";
    info->source = strovex::MediaSource::openFile(info->path, &error);
    return info->source ? 1 : 0;
}

int Info_OpenDVD(void* handle, const char* path)
{
    auto* info = strovex::handleOf<MediaInfo>(handle);
    if (!info)
        return 0;
    std::lock_guard<std::mutex> lock(info->mutex);
    info->close();
    std::string error;
    // Only the disc is opened here; the stream of a title waits until media() is called.
    info->disc = strovex::DvdDisc::open(path ? path : "", &error);
    return info->disc ? 1 : 0;
}

// The handle itself stays registered and can be opened again; only Info_Release ends it.
void Info_Close(void* handle)
{
    if (auto* info = strovex::handleOf<MediaInfo>(handle)) {
        std::lock_guard<std::mutex> lock(info->mutex);
        info->close();
    }
}

int Info_GetProgrCount(void* handle)
{
    // A file counts as one program, so 0 is left for a handle with nothing open.
    return ask(handle, 0, [](MediaInfo& i) { return i.disc ? i.disc->titleCount() : 1; });
}

int Info_SetProgrIndex(void* handle, int index)
{
    return ask(handle, 0, [&](MediaInfo& i) {
        if (i.disc) {
            if (index < 0 || index >= i.disc->titleCount())
                return 0;
            // Choosing the current title again keeps its opened stream. For another title the old
            // stream must go and sourceTried must be cleared, or media() would return the wrong
            // title's stream or none at all.
            if (index != i.program) {
                i.source.reset();
                i.sourceTried = false;
                i.program = index;
            }
        } else if (index > 0) {
            return 0;
        }
        // Track numbers belong to a title, so both choices return to their defaults, even when the
        // same title is chosen again.
        i.audioTrack = 0;
        i.subtitleTrack = -1;
        return 1;
    });
}

const char* Info_GetProgrName(void* handle)
{
    return ask(handle, static_cast<const char*>(nullptr), [](MediaInfo& i) -> const char* {
        // A disc gives no name, so the answer for one is null.
        MediaSource* s = i.disc ? nullptr : i.source.get();
        const AVDictionaryEntry* e =
            s ? av_dict_get(s->format()->metadata, "title", nullptr, 0) : nullptr;
        return i.keep(e ? e->value : "");
    });
}

int Info_GetVideoCount(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        if (i.disc)
            return i.title() ? 1 : 0;
        // Counts the file's video streams, whereas a valid disc title counts as exactly one.
        return static_cast<int>(i.source->videoStreams().size());
    });
}

int Info_GetAudioCount(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        if (i.disc)
            return i.title() ? static_cast<int>(i.title()->audio.size()) : 0;
        return static_cast<int>(i.source->audioStreams().size());
    });
}

int Info_GetSubtlCount(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        if (i.disc)
            return i.title() ? static_cast<int>(i.title()->subtitles.size()) : 0;
        return static_cast<int>(i.source->subtitleStreams().size());
    });
}

const char* Info_GetFormatName(void* handle)
{
    return ask(handle, static_cast<const char*>(nullptr), [](MediaInfo& i) {
        return i.keep(i.disc ? std::string("dvd") : i.source->formatName());
    });
}

int64_t Info_GetDuration(void* handle)
{
    return ask(handle, int64_t{0}, [](MediaInfo& i) {
        if (i.disc)
            return i.title() ? i.title()->duration : int64_t{0};
        return i.source->duration();
    });
}

int Info_GetVideoWidth(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) { return frameSize(i).first; });
}

int Info_GetVideoHeight(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) { return frameSize(i).second; });
}

int Info_GetVideoAspectRatioX(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) { return aspectOf(i).num; });
}

int Info_GetVideoAspectRatioY(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) { return aspectOf(i).den; });
}

int Info_GetVideoFrameRate(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        if (i.disc)
            return i.title() ? i.title()->frameRate : 0;
        const int index = i.source->videoStream();
        if (index < 0)
            return 0;
        AVStream* s = i.source->stream(index);
        const AVRational r = av_guess_frame_rate(i.source->format(), s, nullptr);
        // Rounded to whole frames a second: 30000/1001 gives 30 and 24000/1001 gives 24. A rate
        // that is not positive answers 0.
        return r.num > 0 && r.den > 0 ? static_cast<int>(std::lround(av_q2d(r))) : 0;
    });
}

uint32_t Info_GetVideoBitRate(void* handle)
{
    return ask(handle, 0u, [](MediaInfo& i) -> uint32_t {
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            if (!t || t->duration <= 0)
                return 0;
            // The duration is in microseconds, hence the factor AV_TIME_BASE. A title of
            // 4,500,000,000 bytes lasting 7200 seconds gives 5,000,000 bits a second; one audio
            // track of 448,000 leaves 4,552,000 for the picture. Multiplying before dividing keeps
            // the precision, and the zero duration is ruled out above.
            int64_t total = t->bytes * 8 * AV_TIME_BASE / t->duration;
            for (uint32_t a : t->audioBitRates)
                total -= a;
            return strovex::clampRate(total);
        }
        const int index = i.source->videoStream();
        if (index < 0)
            return 0;
        const AVCodecParameters* p = i.source->stream(index)->codecpar;
        if (p->bit_rate > 0)
            return strovex::clampRate(p->bit_rate);
        // Without a rate of the stream's own, the picture gets what the container's total leaves
        // after the audio. An audio stream that states no rate takes nothing off, so the estimate
        // then comes out high; an unknown total ends as 0.
        int64_t total = i.source->format()->bit_rate;
        for (int a : i.source->audioStreams())
            total -= i.source->stream(a)->codecpar->bit_rate;
        return strovex::clampRate(total);
    });
}

uint32_t Info_GetAudioBitRate(void* handle)
{
    return ask(handle, 0u, [](MediaInfo& i) -> uint32_t {
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            // The rates are a list apart from the tracks that Info_SetAudioIndex counts, so the
            // index is checked against this list's own size.
            return t && i.audioTrack < static_cast<int>(t->audioBitRates.size())
                       ? t->audioBitRates[i.audioTrack]
                       : 0;
        }
        MediaSource* s = i.media();
        return s ? strovex::clampRate(s->audioBitRate(s->audioStream(i.audioTrack))) : 0;
    });
}

uint32_t Info_GetAudioSampleRate(void* handle)
{
    return ask(handle, 0u, [](MediaInfo& i) -> uint32_t {
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            return t && i.audioTrack < static_cast<int>(t->audioSampleRates.size())
                       ? static_cast<uint32_t>(t->audioSampleRates[i.audioTrack])
                       : 0;
        }
        // Reached for files only; disc facts are answered above without opening the title's
        // stream.
        const AVCodecParameters* p = strovex::audioParameters(i);
        return p ? static_cast<uint32_t>(p->sample_rate) : 0;
    });
}

int Info_GetAudioChannels(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            return t && i.audioTrack < static_cast<int>(t->audioChannels.size())
                       ? t->audioChannels[i.audioTrack]
                       : 0;
        }
        const AVCodecParameters* p = strovex::audioParameters(i);
        return p ? p->ch_layout.nb_channels : 0;
    });
}

int Info_SetAudioIndex(void* handle, int index)
{
    return ask(handle, 0, [&](MediaInfo& i) {
        const int count = i.disc ? (i.title() ? static_cast<int>(i.title()->audio.size()) : 0)
                                 : static_cast<int>(i.source->audioStreams().size());
        // A refused index leaves the earlier choice in place. With no tracks count is 0, so even
        // index 0 is refused.
        if (index < 0 || index >= count)
            return 0;
        i.audioTrack = index;
        return 1;
    });
}

const char* Info_GetAudioLanguage(void* handle)
{
    return ask(handle, static_cast<const char*>(nullptr), [](MediaInfo& i) {
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            return i.keep(t && i.audioTrack < static_cast<int>(t->audio.size())
                              ? t->audio[i.audioTrack].language
                              : std::string());
        }
        // The language tag is read from the stream's metadata; a missing or unknown one ends as
        // null.
        return i.keep(strovex::streamLanguage(i.source.get(), i.source->audioStream(i.audioTrack)));
    });
}

int Info_SetSubtlIndex(void* handle, int index)
{
    return ask(handle, 0, [&](MediaInfo& i) {
        const int count = i.disc ? (i.title() ? static_cast<int>(i.title()->subtitles.size()) : 0)
                                 : static_cast<int>(i.source->subtitleStreams().size());
        // Unlike the audio choice, -1 is accepted here and turns subtitles off.
        if (index < -1 || index >= count)
            return 0;
        i.subtitleTrack = index;
        return 1;
    });
}

const char* Info_GetSubtlLanguage(void* handle)
{
    return ask(handle, static_cast<const char*>(nullptr), [](MediaInfo& i) {
        // With no track chosen the empty text gives null, the same answer as for a track without a
        // known language.
        if (i.subtitleTrack < 0)
            return i.keep({});
        if (i.disc) {
            const strovex::DvdTitleFacts* t = i.title();
            return i.keep(t && i.subtitleTrack < static_cast<int>(t->subtitles.size())
                              ? t->subtitles[i.subtitleTrack].language
                              : std::string());
        }
        return i.keep(
            strovex::streamLanguage(i.source.get(), i.source->subtitleStream(i.subtitleTrack)));
    });
}

int Info_SetSubtlFile(void* handle, const char* path)
{
    return ask(handle, 0, [&](MediaInfo& i) {
        std::string error;
        // The file is opened only to learn whether it can be read as subtitles, and is closed
        // again at once. If it cannot, the chosen track stays as it was.
        if (!path ||
            !strovex::MediaSource::openFile(path, &error, strovex::MediaSource::Content::Subtitles))
            return 0;
        i.subtitleTrack = -1;
        return 1;
    });
}

int Info_EnableClosedCaption(void* handle, int enable)
{
    return ask(handle, 0, [&](MediaInfo& i) {
        // Enabling captions drops the chosen subtitle track; disabling them does not bring it
        // back.
        if (enable)
            i.subtitleTrack = -1;
        return 1;
    });
}

int Info_CanSeek(void* handle)
{
    return ask(handle, 0, [](MediaInfo& i) {
        // A disc title counts as seekable once its length is known, and this is answered without
        // opening its stream.
        if (i.disc)
            return i.title() && i.title()->duration > 0 ? 1 : 0;
        return i.source->canSeek() ? 1 : 0;
    });
}

// Takes a picture near the position from the source already open and, if that fails, tries once
// more on a source opened anew. The returned bytes belong to the handle, so the caller must
// neither free them nor use them after the next picture or the release. Null means that neither
// attempt gave a picture.
const unsigned char* Info_GetVideoImage(void* handle, int64_t position, int mode, int width,
                                        int height)
{
    return ask(handle, static_cast<const unsigned char*>(nullptr),
               [&](MediaInfo& i) -> const unsigned char* {
                   // On a disc this may be the call that first opens the title, so it can take
                   // much longer than the calls that read facts; the handle stays locked
                   // meanwhile.
                   MediaSource* s = i.media();
                   if (!s)
                       return nullptr;
                   strovex::StillRequest request;
                   request.position = position;
                   request.width = width;
                   request.height = height;
                   request.threads = mode == 1 ? 1 : 0;
                   if (strovex::takeThumbnail(*s, request, i.image))
                       return i.image.data();
                   // A demuxer without an index or marked key frames may not find its way
                   // and may have read far looking for it: the input opened anew is read
                   // from its start, towards the position.
                   if (s->videoStream() < 0)
                       return nullptr;
                   std::string error;
                   if (i.disc) {
                       i.source.reset();
                       // Without this media() would take the title as already tried and return
                       // null.
                       i.sourceTried = false;
                       s = i.media();
                   } else {
                       i.source = MediaSource::openFile(i.path, &error);
                       s = i.source.get();
                   }
                   request.asOpened = true;
                   // Opening again can fail as well, so the new source is tested before use.
                   if (!s || !strovex::takeThumbnail(*s, request, i.image))
                       return nullptr;
                   return i.image.data();
               });
}

} // extern "C"
