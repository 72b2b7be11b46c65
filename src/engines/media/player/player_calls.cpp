// The Player_ and Frame_ calls: a player handle is one MediaPlayer.
#include "handle_guard.h"
#include "player/media_player.h"

#include <strovex.h>

using strovex::ConversionSettings;
using strovex::MediaPlayer;

namespace {

// Turns an opaque handle into its player. The result can be null, and the calls below test it
// before they use the player, so that a handle without a player does nothing or returns the
// fallback value.
MediaPlayer* playerOf(void* handle)
{
    return strovex::handleOf<MediaPlayer>(handle);
}

// Runs `call` on the player, or returns `none` when the handle gives no player. `Result` is
// deduced from `none` alone and what `call` returns is converted to it: with a plain 0, a bool
// true becomes 1. The type of the fallback therefore has to be as wide as the answer.
template <typename Result, typename Call> Result with(void* handle, Result none, Call&& call)
{
    MediaPlayer* p = playerOf(handle);
    return p ? call(*p) : none;
}

// Passes a settings change on to the player; without a player the change is dropped silently. The
// lambdas given here capture their caller's parameters by reference, so `change` has to run before
// this returns and must not be stored for later.
void edit(void* handle, const std::function<void(ConversionSettings&)>& change)
{
    if (MediaPlayer* p = playerOf(handle))
        p->edit(change);
}

// Null becomes an empty string, because building a std::string from a null pointer is undefined. A
// caller can thus pass null to clear a path, font or text.
std::string text(const char* s)
{
    return s ? std::string(s) : std::string();
}

// A plain cast that checks nothing, not even through the handle lookup: `frame` has to be the
// pointer a frame callback was given, never a player handle. The Frame_ calls test for null before
// they come here.
const strovex::DeliveredFrame* frameOf(void* frame)
{
    return static_cast<const strovex::DeliveredFrame*>(frame);
}

} // namespace

extern "C" {

// The int argument is accepted and ignored.
void* Player_Create(int)
{
    return strovex::newHandle<MediaPlayer>();
}

int Player_Open(void* player, const char* path)
{
    return Player_OpenEx(player, path, 0, 0, 0, 0);
}

// The last two ints are ignored. A null path answers 0 before openFile is reached, since it could
// not be turned into the std::string that openFile takes.
int Player_OpenEx(void* player, const char* path, int width, int height, int, int)
{
    return with(player, 0, [&](MediaPlayer& p) { return path && p.openFile(path, width, height); });
}

int Player_OpenDVD(void* player, const char* path)
{
    return Player_OpenDVDEx(player, path, 0, 0, 0, 0);
}

int Player_OpenDVDEx(void* player, const char* path, int width, int height, int, int)
{
    return with(player, 0, [&](MediaPlayer& p) { return path && p.openDvd(path, width, height); });
}

// Closes what is open but leaves the handle alone; Player_Release is the call that gives up the
// handle itself.
void Player_Close(void* player)
{
    if (MediaPlayer* p = playerOf(player))
        p->close();
}

void Player_Release(void* player)
{
    strovex::releaseHandle<MediaPlayer>(player);
}

int Player_SetProgrIndex(void* player, int index)
{
    return with(player, 0, [&](MediaPlayer& p) { return p.setProgram(index); });
}

// Switches nothing. It only answers whether the choice matches what is played: index 0 gives 1
// when there is video, and index 1 gives 0 whatever the file holds.
int Player_SetVideoIndex(void* player, int index)
{
    return with(player, 0, [&](MediaPlayer& p) { return index == 0 && p.hasVideo(); });
}

int Player_SetAudioIndex(void* player, int index)
{
    return with(player, 0, [&](MediaPlayer& p) { return p.setAudioTrack(index); });
}

// Track, closed captions and subtitle file exclude one another, so choosing one resets the other
// two in the same change. The result says only that the handle has a player, not that the track
// exists.
int Player_SetSubtlIndex(void* player, int index)
{
    edit(player, [&](ConversionSettings& s) {
        s.subtitles.track = index;
        s.subtitles.closedCaptions = false;
        s.subtitles.file.clear();
    });
    return playerOf(player) != nullptr;
}

// Switching on clears the track and the file; switching off drops only the flag. With track 2
// chosen, on and then off leaves track -1, so the track has to be chosen again, while a lone off
// keeps track 2.
int Player_EnableClosedCaption(void* player, int enable)
{
    edit(player, [&](ConversionSettings& s) {
        s.subtitles.closedCaptions = enable != 0;
        if (enable) {
            s.subtitles.track = -1;
            s.subtitles.file.clear();
        }
    });
    return playerOf(player) != nullptr;
}

// A null path still resets the track and the captions, so it leaves no subtitle source chosen.
int Player_SetSubtlFile(void* player, const char* path)
{
    edit(player, [&](ConversionSettings& s) {
        s.subtitles.file = text(path);
        s.subtitles.track = -1;
        s.subtitles.closedCaptions = false;
    });
    return playerOf(player) != nullptr;
}

int Player_Play(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.play(); });
}
int Player_Pause(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.pause(); });
}
int Player_Stop(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.stop(); });
}
// 0 also stands for a handle without a player, which the caller cannot tell from a player that has
// not finished.
int Player_IsCompleted(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.completed(); });
}
int Player_Seek(void* player, int64_t position)
{
    return with(player, 0, [&](MediaPlayer& p) { return p.seek(position); });
}
int Player_FrameStep(void* player, int direction)
{
    return with(player, 0, [&](MediaPlayer& p) { return p.frameStep(direction); });
}
int Player_ShowVideoFrame(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.showFrame(); });
}
int Player_HasVideo(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.hasVideo() ? 1 : 0; });
}
int Player_HasAudio(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.hasAudio() ? 1 : 0; });
}
int64_t Player_GetDuration(void* player)
{
    // The fallback is written int64_t{0} because a plain 0 would make the result an int, and a
    // duration above 2147483647 would not fit.
    return with(player, int64_t{0}, [](MediaPlayer& p) { return p.duration(); });
}
int64_t Player_GetPlayTime(void* player)
{
    return with(player, int64_t{0}, [](MediaPlayer& p) { return p.position(); });
}
int Player_GetVideoWidth(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.videoWidth(); });
}
int Player_GetVideoHeight(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.videoHeight(); });
}
int Player_GetVideoAspectRatioX(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.aspectX(); });
}
int Player_GetVideoAspectRatioY(void* player)
{
    return with(player, 0, [](MediaPlayer& p) { return p.aspectY(); });
}
void Player_SetAudioVolume(void* player, int percent)
{
    if (MediaPlayer* p = playerOf(player))
        p->setVolume(percent);
}

// `user` travels as a bare pointer: what it points at stays the caller's to own and has to live as
// long as the callback can run.
void Player_SetVideoFrameHandle(void* player, StrovexFrameCallback callback, void* user)
{
    if (MediaPlayer* p = playerOf(player))
        p->setOutputCallback(callback, user);
}
void Player_SetOrignalVideoFrameHandle(void* player, StrovexFrameCallback callback, void* user)
{
    if (MediaPlayer* p = playerOf(player))
        p->setSourceCallback(callback, user);
}
// The border switches are kept in the player and do not go through edit(), so they are no part of
// the ConversionSettings.
void Player_EnableVideoCropBorder(void* player, int enable)
{
    if (MediaPlayer* p = playerOf(player))
        p->setCropBorder(enable != 0);
}
void Player_EnableWatermarkTextBorder(void* player, int enable)
{
    if (MediaPlayer* p = playerOf(player))
        p->setTextBorder(enable != 0);
}
void Player_EnableWatermarkImageBorder(void* player, int enable)
{
    if (MediaPlayer* p = playerOf(player))
        p->setImageBorder(enable != 0);
}

// All four values go in as one change, so that a frame is not drawn with the new corner and the
// old size.
void Player_SetVideoCrop(void* player, double x, double y, double width, double height)
{
    edit(player, [&](ConversionSettings& s) {
        s.picture.cropX = x;
        s.picture.cropY = y;
        s.picture.cropW = width;
        s.picture.cropH = height;
    });
}
void Player_SetVideoRotate(void* player, int degrees)
{
    edit(player, [&](ConversionSettings& s) { s.picture.rotate = degrees; });
}
void Player_SetVideoMirror(void* player, int mirror)
{
    edit(player, [&](ConversionSettings& s) { s.picture.mirror = mirror != 0; });
}
// The ratio is kept whole or not at all: 16 and 9 are stored as given, while 16 and 0 become 0 and
// 0, so half a ratio never reaches the settings.
void Player_SetVideoAspectRatio(void* player, int x, int y)
{
    edit(player, [&](ConversionSettings& s) {
        s.picture.aspectX = x > 0 && y > 0 ? x : 0;
        s.picture.aspectY = x > 0 && y > 0 ? y : 0;
    });
}
// Each call overwrites both values, so the colour has to be passed again when only the padding is
// switched.
void Player_SetVideoPadAndColor(void* player, int pad, uint32_t argb)
{
    edit(player, [&](ConversionSettings& s) {
        s.picture.pad = pad != 0;
        s.picture.padColor = argb;
    });
}

// Each use defines one whole exported function. `field` is pasted as it stands and may be a dotted
// path: the first use below becomes Player_SetSubtlAlpha(void* player, int value), which sets
// s.subtitles.style.alpha. The value is stored unchecked.
#define STYLE_CALL(name, field, type, member)                                                      \
    void name(void* player, type value)                                                            \
    {                                                                                              \
        edit(player, [&](ConversionSettings& s) { s.field.member = value; });                      \
    }

// The third column becomes the parameter type callers compile against, so it is part of the C
// interface and not just a match for the member.
STYLE_CALL(Player_SetSubtlAlpha, subtitles.style, int, alpha)
STYLE_CALL(Player_SetSubtlDelay, subtitles, int64_t, delay)
STYLE_CALL(Player_SetSubtlTextSize, subtitles.style, int, size)
STYLE_CALL(Player_SetSubtlTextColor, subtitles.style, uint32_t, color)
STYLE_CALL(Player_SetSubtlTextShadowColor, subtitles.style, uint32_t, shadowColor)
STYLE_CALL(Player_SetSubtlTextOutlineColor, subtitles.style, uint32_t, outlineColor)
STYLE_CALL(Player_SetSubtlTextShadowOffset, subtitles.style, double, shadowOffset)
STYLE_CALL(Player_SetSubtlTextOutlineSize, subtitles.style, double, outlineSize)
STYLE_CALL(Player_SetWatermarkTextAlpha, watermarks.textStyle, int, alpha)
STYLE_CALL(Player_SetWatermarkTextSize, watermarks.textStyle, int, size)
STYLE_CALL(Player_SetWatermarkTextColor, watermarks.textStyle, uint32_t, color)
STYLE_CALL(Player_SetWatermarkTextShadowColor, watermarks.textStyle, uint32_t, shadowColor)
STYLE_CALL(Player_SetWatermarkTextOutlineColor, watermarks.textStyle, uint32_t, outlineColor)
STYLE_CALL(Player_SetWatermarkTextShadowOffset, watermarks.textStyle, double, shadowOffset)
STYLE_CALL(Player_SetWatermarkTextOutlineSize, watermarks.textStyle, double, outlineSize)
STYLE_CALL(Player_SetWatermarkImageAlpha, watermarks, int, imageAlpha)
#undef STYLE_CALL

#define FLAG_CALL(name, field, member)                                                             \
    void name(void* player, int on)                                                                \
    {                                                                                              \
        edit(player, [&](ConversionSettings& s) { s.field.member = on != 0; });                    \
    }

FLAG_CALL(Player_SetSubtlTextBold, subtitles.style, bold)
FLAG_CALL(Player_SetSubtlTextItalic, subtitles.style, italic)
FLAG_CALL(Player_SetSubtlTextUnderline, subtitles.style, underline)
FLAG_CALL(Player_SetSubtlTextStrikeout, subtitles.style, strikeout)
FLAG_CALL(Player_SetWatermarkTextBold, watermarks.textStyle, bold)
FLAG_CALL(Player_SetWatermarkTextItalic, watermarks.textStyle, italic)
FLAG_CALL(Player_SetWatermarkTextUnderline, watermarks.textStyle, underline)
FLAG_CALL(Player_SetWatermarkTextStrikeout, watermarks.textStyle, strikeout)
FLAG_CALL(Player_SetWatermarkTextLayerTopmost, watermarks, textTopmost)
#undef FLAG_CALL

void Player_SetSubtlScale(void* player, int percentX, int percentY)
{
    edit(player, [&](ConversionSettings& s) {
        s.subtitles.style.scaleX = percentX;
        s.subtitles.style.scaleY = percentY;
    });
}
void Player_SetSubtlTextFont(void* player, const char* family)
{
    edit(player, [&](ConversionSettings& s) { s.subtitles.style.font = text(family); });
}
void Player_SetWatermarkText(void* player, const char* words)
{
    edit(player, [&](ConversionSettings& s) { s.watermarks.text = text(words); });
}
void Player_SetWatermarkTextFont(void* player, const char* family)
{
    edit(player, [&](ConversionSettings& s) { s.watermarks.textStyle.font = text(family); });
}
// The watermark text has a style of its own with the same members as the subtitle style; changing
// one leaves the other as it was.
void Player_SetWatermarkTextScale(void* player, int percentX, int percentY)
{
    edit(player, [&](ConversionSettings& s) {
        s.watermarks.textStyle.scaleX = percentX;
        s.watermarks.textStyle.scaleY = percentY;
    });
}
void Player_SetWatermarkTextPosition(void* player, double x, double y)
{
    edit(player, [&](ConversionSettings& s) {
        s.watermarks.textX = x;
        s.watermarks.textY = y;
    });
}
// Only records the path. Nothing is returned, so the caller does not learn here whether the image
// can be used.
void Player_SetWatermarkImageFile(void* player, const char* path)
{
    edit(player, [&](ConversionSettings& s) { s.watermarks.imagePath = text(path); });
}
void Player_SetWatermarkImageScale(void* player, int percentX, int percentY)
{
    edit(player, [&](ConversionSettings& s) {
        s.watermarks.imageScaleX = percentX;
        s.watermarks.imageScaleY = percentY;
    });
}
void Player_SetWatermarkImagePosition(void* player, double x, double y)
{
    edit(player, [&](ConversionSettings& s) {
        s.watermarks.imageX = x;
        s.watermarks.imageY = y;
    });
}
// The sizes are atomics that start at 0 and are read without the player's mutexes. Width and
// height are read by separate calls, so a pair may straddle a change. The fallback 0.0 keeps the
// result a double; with 0, a width of 12.5 would come back as 12.
double Player_GetWatermarkTextWidth(void* player)
{
    return with(player, 0.0, [](MediaPlayer& p) { return p.textWidth(); });
}
double Player_GetWatermarkTextHeight(void* player)
{
    return with(player, 0.0, [](MediaPlayer& p) { return p.textHeight(); });
}
double Player_GetWatermarkImageWidth(void* player)
{
    return with(player, 0.0, [](MediaPlayer& p) { return p.imageWidth(); });
}
double Player_GetWatermarkImageHeight(void* player)
{
    return with(player, 0.0, [](MediaPlayer& p) { return p.imageHeight(); });
}

// The format is the same for every frame, so the handle is tested for null but not read.
int Frame_GetVideoFormat(void* frame)
{
    return frame ? STROVEX_FRAME_BGRA : 0;
}
int Frame_GetVideoWidth(void* frame)
{
    return frame ? frameOf(frame)->width : 0;
}
int Frame_GetVideoHeight(void* frame)
{
    return frame ? frameOf(frame)->height : 0;
}
// Step from row to row by this value and not by width * 4, as a row may be longer than its pixels:
// 1918 of them fill 7672 bytes.
int Frame_GetVideoStride0(void* frame)
{
    return frame ? frameOf(frame)->stride : 0;
}
// Returns the frame's own memory, not a copy. To keep the picture after the callback, copy stride
// * height bytes while it runs, for example 7680 * 1080 = 8294400.
unsigned char* Frame_GetVideoData0(void* frame)
{
    return frame ? frameOf(frame)->data : nullptr;
}

} // extern "C"
