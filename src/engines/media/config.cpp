// The Config_ calls: a settings handle holds one ConversionSettings value.
#include "conversion_settings.h"
#include "handle_guard.h"

#include <strovex.h>

#include <algorithm>

using strovex::ConversionSettings;

namespace {

// The setters below all go through here. When handleOf gives no settings the change is skipped
// without a report, so a caller cannot tell from the call that nothing was stored. The change runs
// before edit returns, which is why the lambdas may capture their arguments by reference.
template <typename Change> void edit(void* config, Change&& change)
{
    if (auto* s = strovex::handleOf<ConversionSettings>(config))
        change(*s);
}

// Building a std::string from a null pointer is undefined, so null becomes empty text. The result
// is a copy, and the caller may free its own string after the call.
std::string text(const char* s)
{
    return s ? std::string(s) : std::string();
}

} // namespace

extern "C" {

// Starts from the defaults of ConversionSettings. The handle belongs to the caller, who gives it
// back through Config_Release.
void* Config_Create(void)
{
    return strovex::newHandle<ConversionSettings>();
}
void Config_Release(void* config)
{
    strovex::releaseHandle<ConversionSettings>(config);
}

// The id is stored without a lookup, so an unknown one is not noticed by this call.
void Config_SetVideoFormat(void* config, int id)
{
    edit(config, [&](ConversionSettings& s) { s.videoCodec = id; });
}
void Config_SetAudioFormat(void* config, int id)
{
    edit(config, [&](ConversionSettings& s) { s.audioCodec = id; });
}
void Config_SetVideoSize(void* config, int w, int h)
{
    edit(config, [&](ConversionSettings& s) {
        // Each side is limited on its own: (-1, 480) is stored as 0 and 480.
        s.width = std::max(0, w);
        s.height = std::max(0, h);
    });
}
void Config_SetVideoBitRate(void* config, int kbps)
{
    edit(config, [&](ConversionSettings& s) { s.videoKbps = std::max(0, kbps); });
}
void Config_SetVideoFrameRateFlag(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.constantFrameRate = on != 0; });
}
void Config_SetVideoFrameRate(void* config, int num, int den)
{
    edit(config, [&](ConversionSettings& s) {
        // Both numbers are taken or neither is. (30000, 1001) sets 29.97 frames a second, while
        // (25, 0) leaves the earlier rate in place, so a zero denominator cannot get in here.
        if (num > 0 && den > 0) {
            s.frameRateNum = num;
            s.frameRateDen = den;
        }
    });
}
void Config_SetAudioChannels(void* config, int n)
{
    // 0 is a legal value and is kept; 12 becomes 8 and -1 becomes 0.
    edit(config, [&](ConversionSettings& s) { s.channels = std::clamp(n, 0, 8); });
}
void Config_SetAudioSampleRate(void* config, int hz)
{
    edit(config, [&](ConversionSettings& s) { s.sampleRate = std::clamp(hz, 0, 384000); });
}
void Config_SetAudioBitRate(void* config, int kbps)
{
    edit(config, [&](ConversionSettings& s) { s.audioKbps = std::max(0, kbps); });
}
void Config_SetAudioVolume(void* config, int percent)
{
    // Values above 100 are allowed, up to ten times that: 1500 is stored as 1000.
    edit(config, [&](ConversionSettings& s) { s.volume = std::clamp(percent, 0, 1000); });
}
void Config_SetVideoCropf(void* config, double x, double y, double w, double h)
{
    // The four numbers are stored as given, without a check that the rectangle has a size or lies
    // inside the picture.
    edit(config, [&](ConversionSettings& s) {
        s.picture.cropX = x;
        s.picture.cropY = y;
        s.picture.cropW = w;
        s.picture.cropH = h;
    });
}
void Config_SetVideoRotate(void* config, int degrees)
{
    // The angle is not reduced to one turn: 450 is stored as 450.
    edit(config, [&](ConversionSettings& s) { s.picture.rotate = degrees; });
}
void Config_SetVideoMirror(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.picture.mirror = on != 0; });
}
void Config_SetVideoAspectRatio(void* config, int x, int y)
{
    edit(config, [&](ConversionSettings& s) {
        // Here one side may be 0 while the other is not, unlike in
        // Config_SetVideoFrameAspectRatio: (16, 0) stays 16 and 0.
        s.picture.aspectX = std::max(0, x);
        s.picture.aspectY = std::max(0, y);
    });
}
void Config_SetVideoFrameAspectRatio(void* config, int x, int y)
{
    edit(config, [&](ConversionSettings& s) {
        // A ratio needs both sides, so half of one counts as none: (16, 0) is stored as 0 and 0,
        // and also clears a ratio set before.
        const bool given = x > 0 && y > 0;
        s.frameAspectX = given ? x : 0;
        s.frameAspectY = given ? y : 0;
    });
}
void Config_SetVideoPadAndColor(void* config, int pad, uint32_t argb)
{
    edit(config, [&](ConversionSettings& s) {
        // The colour is kept even when padding is off, so each call replaces both values.
        s.picture.pad = pad != 0;
        s.picture.padColor = argb;
    });
}
void Config_SetProgrIndex(void* config, int index)
{
    edit(config, [&](ConversionSettings& s) { s.program = index; });
}
void Config_SetAudioIndex(void* config, int index)
{
    edit(config, [&](ConversionSettings& s) { s.audioTrack = index; });
}
void Config_SetSubtlIndex(void* config, int index)
{
    // Subtitles come from a track, closed captions or a file, and turning one on here turns the
    // other two off, so the last call wins. After a file, index 2 selects track 2 and empties the
    // file name. A negative index is stored as -1 and leaves captions and file alone.
    edit(config, [&](ConversionSettings& s) {
        s.subtitles.track = index < 0 ? -1 : index;
        if (index >= 0) {
            s.subtitles.closedCaptions = false;
            s.subtitles.file.clear();
        }
    });
}
void Config_EnableClosedCaption(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) {
        s.subtitles.closedCaptions = on != 0;
        // Only switching on clears the other sources; switching off must not lose a track or file
        // chosen earlier.
        if (on) {
            s.subtitles.track = -1;
            s.subtitles.file.clear();
        }
    });
}
void Config_SetSubtlFile(void* config, const char* path)
{
    edit(config, [&](ConversionSettings& s) {
        s.subtitles.file = text(path);
        // Tested after the conversion, so null and "" act alike: they remove the file and leave
        // the track and captions as they are.
        if (!s.subtitles.file.empty()) {
            s.subtitles.track = -1;
            s.subtitles.closedCaptions = false;
        }
    });
}
void Config_SetSubtlAlpha(void* config, int v)
{
    // Held to the range of one byte: 300 becomes 255 and -5 becomes 0.
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.alpha = std::clamp(v, 0, 255); });
}
void Config_SetSubtlScale(void* config, int x, int y)
{
    // Both factors are replaced together and not limited, so 0 and negative values are stored too.
    edit(config, [&](ConversionSettings& s) {
        s.subtitles.style.scaleX = x;
        s.subtitles.style.scaleY = y;
    });
}
void Config_SetSubtlDelay(void* config, int64_t delay)
{
    // The sign is kept, and no unit is converted on the way.
    edit(config, [&](ConversionSettings& s) { s.subtitles.delay = delay; });
}
void Config_SetSubtlTextFont(void* config, const char* f)
{
    // A null font name is stored as empty text, which replaces an earlier choice.
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.font = text(f); });
}
void Config_SetSubtlTextBold(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.bold = on != 0; });
}
void Config_SetSubtlTextItalic(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.italic = on != 0; });
}
void Config_SetSubtlTextUnderline(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.underline = on != 0; });
}
void Config_SetSubtlTextStrikeout(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.strikeout = on != 0; });
}
void Config_SetSubtlTextSize(void* config, int size)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.size = size; });
}
void Config_SetSubtlTextColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.color = c; });
}
void Config_SetSubtlTextShadowColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.shadowColor = c; });
}
void Config_SetSubtlTextOutlineColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.outlineColor = c; });
}
void Config_SetSubtlTextShadowOffset(void* config, double v)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.shadowOffset = v; });
}
void Config_SetSubtlTextOutlineSize(void* config, double v)
{
    edit(config, [&](ConversionSettings& s) { s.subtitles.style.outlineSize = v; });
}
void Config_SetWatermarkText(void* config, const char* t)
{
    // Null or "" empties the text, which undoes an earlier call.
    edit(config, [&](ConversionSettings& s) { s.watermarks.text = text(t); });
}
void Config_SetWatermarkTextFont(void* config, const char* f)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.font = text(f); });
}
void Config_SetWatermarkTextAlpha(void* config, int v)
{
    // Separate from the alpha of the image watermark, which has a setter of its own with the same
    // limits.
    edit(config,
         [&](ConversionSettings& s) { s.watermarks.textStyle.alpha = std::clamp(v, 0, 255); });
}
void Config_SetWatermarkTextScale(void* config, int x, int y)
{
    edit(config, [&](ConversionSettings& s) {
        s.watermarks.textStyle.scaleX = x;
        s.watermarks.textStyle.scaleY = y;
    });
}
void Config_SetWatermarkTextSize(void* config, int size)
{
    // Text watermarks have a style of their own, so nothing set here or in the calls below alters
    // the subtitles.
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.size = size; });
}
void Config_SetWatermarkTextBold(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.bold = on != 0; });
}
void Config_SetWatermarkTextItalic(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.italic = on != 0; });
}
void Config_SetWatermarkTextUnderline(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.underline = on != 0; });
}
void Config_SetWatermarkTextStrikeout(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.strikeout = on != 0; });
}
void Config_SetWatermarkTextColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.color = c; });
}
void Config_SetWatermarkTextShadowColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.shadowColor = c; });
}
void Config_SetWatermarkTextOutlineColor(void* config, uint32_t c)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.outlineColor = c; });
}
void Config_SetWatermarkTextShadowOffset(void* config, double v)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.shadowOffset = v; });
}
void Config_SetWatermarkTextOutlineSize(void* config, double v)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textStyle.outlineSize = v; });
}
void Config_SetWatermarkTextPosition(void* config, double x, double y)
{
    // Both coordinates are stored unchecked and fractions are kept.
    edit(config, [&](ConversionSettings& s) {
        s.watermarks.textX = x;
        s.watermarks.textY = y;
    });
}
void Config_SetWatermarkTextLayerTopmost(void* config, int on)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.textTopmost = on != 0; });
}
void Config_SetWatermarkImageFile(void* config, const char* p)
{
    // Only the path is stored. The file is not opened here, so a missing image goes unnoticed by
    // this call.
    edit(config, [&](ConversionSettings& s) { s.watermarks.imagePath = text(p); });
}
void Config_SetWatermarkImageAlpha(void* config, int v)
{
    edit(config, [&](ConversionSettings& s) { s.watermarks.imageAlpha = std::clamp(v, 0, 255); });
}
void Config_SetWatermarkImageScale(void* config, int x, int y)
{
    // Kept apart from the text's scale, so image and text can be sized independently.
    edit(config, [&](ConversionSettings& s) {
        s.watermarks.imageScaleX = x;
        s.watermarks.imageScaleY = y;
    });
}
void Config_SetWatermarkImagePosition(void* config, double x, double y)
{
    // Does not move the text watermark, which has its own pair of coordinates.
    edit(config, [&](ConversionSettings& s) {
        s.watermarks.imageX = x;
        s.watermarks.imageY = y;
    });
}

} // extern "C"
