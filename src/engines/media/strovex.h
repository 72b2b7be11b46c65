/* The media engine: facts and thumbnails of media files and DVDs, conversion,
 * merging of pieces into one output, and playing with edits applied.
 *
 * Conventions of every call:
 * - Handles are opaque pointers. A handle of 0, or one that has nothing open, makes
 *   every call on it answer 0 (or null) and do nothing. No exception leaves the engine.
 * - Times, positions, lengths and durations are int64_t microseconds; a length of 0
 *   runs to the end of the input. Time counts from the input's first frame.
 * - Results are int: non-zero is success. Setters have no result.
 * - Texts go in as NUL-terminated UTF-8; returned texts are UTF-8 owned by the engine,
 *   valid until the next call on the same handle, or null.
 * - Bit rates go in as kbit/s and come out of Info_* as bit/s. Colours are 32-bit
 *   ARGB (alpha in the top byte). Fractions are doubles 0..1 of the frame.
 * - Codec ids are the STROVEX_CODEC_* values below; -1 means "no such stream".
 * - An open creates its output exclusively: an existing path is refused, so nothing
 *   is ever overwritten. The output is written under a hidden name in its folder,
 *   "." + its file name + ".part", and takes its own name only when it is whole; a path
 *   whose hidden twin exists is refused too, as another run is writing it. Work that
 *   fails, is stopped or is given up removes what it wrote.
 * - A settings handle may be released as soon as the open or add call that took it
 *   has returned; the engine keeps its own copy.
 * - Shutdown order: Stop, Close, Release.
 */
#ifndef STROVEX_H
#define STROVEX_H

#include <stdint.h>

#if defined(__GNUC__)
#define STROVEX_API __attribute__((visibility("default")))
#else
#define STROVEX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Codec ids. Video ------------------------------------------------------------- */
enum {
    STROVEX_CODEC_NONE = -1,
    STROVEX_CODEC_MPEG1VIDEO = 1,
    STROVEX_CODEC_MPEG2VIDEO = 2,
    STROVEX_CODEC_H263 = 5,
    STROVEX_CODEC_MJPEG = 8,
    STROVEX_CODEC_MPEG4 = 13,
    STROVEX_CODEC_MSMPEG4V3 = 17,
    STROVEX_CODEC_WMV1 = 18,
    STROVEX_CODEC_WMV2 = 19,
    STROVEX_CODEC_FLV1 = 22,
    STROVEX_CODEC_DVVIDEO = 25,
    STROVEX_CODEC_H264 = 28,
    STROVEX_CODEC_VC1 = 71,  /* no encoder: an open with it fails */
    STROVEX_CODEC_WMV3 = 72, /* no encoder: an open with it fails */
    STROVEX_CODEC_VP8 = 141,
    /* MPEG-4 part 2 written with the XVID tag; the value spells "XVID". */
    STROVEX_CODEC_XVID = 0x44495658,

    /* Audio ----------------------------------------------------------------------- */
    STROVEX_CODEC_PCM_S16LE = 65536,
    STROVEX_CODEC_PCM_S16BE = 65537,
    STROVEX_CODEC_PCM_S24BE = 65549,
    STROVEX_CODEC_ADPCM_SWF = 69645,
    STROVEX_CODEC_AMR_NB = 73728,
    STROVEX_CODEC_MP2 = 86016,
    STROVEX_CODEC_MP3 = 86017,
    STROVEX_CODEC_AAC = 86018,
    STROVEX_CODEC_AC3 = 86019,
    STROVEX_CODEC_VORBIS = 86021,
    STROVEX_CODEC_DVAUDIO = 86022, /* no encoder: an open with it fails */
    STROVEX_CODEC_WMAV1 = 86023,
    STROVEX_CODEC_WMAV2 = 86024,
    STROVEX_CODEC_FLAC = 86028
};

/* Pixel layouts that Frame_GetVideoFormat reports. */
enum { STROVEX_FRAME_YUV420P = 0, STROVEX_FRAME_BGRA = 30 };

/* Size of the header in front of the pixels of Info_GetVideoImage. */
enum { STROVEX_IMAGE_HEADER_SIZE = 54 };

/* A frame callback runs on the engine's thread once a delivered frame; the frame is
 * valid only during the call. Return 1. */
typedef int (*StrovexFrameCallback)(void* user, void* frame);

/* Media information ------------------------------------------------------------
 * Opening anew on the same handle closes what was open. A DVD (a VIDEO_TS folder,
 * its parent, or an ISO image) has one program a title; a plain file has one. */
STROVEX_API void* Info_Create(int reserved);
STROVEX_API int Info_Open(void* info, const char* path);
STROVEX_API int Info_OpenDVD(void* info, const char* path);
STROVEX_API void Info_Close(void* info);
STROVEX_API void Info_Release(void* info);

STROVEX_API int Info_GetProgrCount(void* info);
/* Later calls describe program `index`; -1 selects the file as a whole. */
STROVEX_API int Info_SetProgrIndex(void* info, int index);
STROVEX_API const char* Info_GetProgrName(void* info);
STROVEX_API int Info_GetVideoCount(void* info);
STROVEX_API int Info_GetAudioCount(void* info);
STROVEX_API int Info_GetSubtlCount(void* info);

/* Short container name: "mp4", "mkv", "avi", "dvd", ... */
STROVEX_API const char* Info_GetFormatName(void* info);
STROVEX_API int64_t Info_GetDuration(void* info);
/* Size of the source frame: decoded, with the rotation tag applied. */
STROVEX_API int Info_GetVideoWidth(void* info);
STROVEX_API int Info_GetVideoHeight(void* info);
/* Display aspect in lowest terms, 0 when the file gives none. */
STROVEX_API int Info_GetVideoAspectRatioX(void* info);
STROVEX_API int Info_GetVideoAspectRatioY(void* info);
STROVEX_API int Info_GetVideoFrameRate(void* info);
STROVEX_API uint32_t Info_GetVideoBitRate(void* info);
STROVEX_API uint32_t Info_GetAudioBitRate(void* info);
STROVEX_API uint32_t Info_GetAudioSampleRate(void* info);
STROVEX_API int Info_GetAudioChannels(void* info);

/* Track choice of the current program; answer 1 when the track exists. */
STROVEX_API int Info_SetAudioIndex(void* info, int index);
/* Two-letter language code of the chosen track, or null when unknown. */
STROVEX_API const char* Info_GetAudioLanguage(void* info);
/* -1 chooses no embedded subtitle. */
STROVEX_API int Info_SetSubtlIndex(void* info, int index);
STROVEX_API const char* Info_GetSubtlLanguage(void* info);
STROVEX_API int Info_SetSubtlFile(void* info, const char* path);
STROVEX_API int Info_EnableClosedCaption(void* info, int enable);

/* Non-zero when a picture can be taken from inside the file. */
STROVEX_API int Info_CanSeek(void* info);
/* A picture of the source frame near `position`, scaled to width x height (0 x 0: the
 * source size): a 54-byte bitmap header, then width x height pixels of 4 bytes,
 * B, G, R, unused, rows from the top. Owned by the handle, valid until its next call.
 * The picture is the key frame at or before the position; when that is the file's
 * first frame, lies more than a second before it and shows nothing (black, a fade),
 * decoding goes on towards the position for at most two seconds of media. An input
 * that cannot be sought in gives the picture nearest the position that decoding from
 * its start reaches so. `mode` 1 decodes on one thread, as a list does that probes
 * many files side by side; any other value lets the decoder use the cores. */
STROVEX_API const unsigned char* Info_GetVideoImage(void* info, int64_t position, int mode,
                                                    int width, int height);

/* Conversion settings -----------------------------------------------------------
 * A value never set keeps the source (size, rates, channels) or has the default of a
 * new edit: the whole frame, padded in black, no subtitles, white text. */
STROVEX_API void* Config_Create(void);
STROVEX_API void Config_Release(void* config);

STROVEX_API void Config_SetVideoFormat(void* config, int codecId); /* -1: no video */
STROVEX_API void Config_SetAudioFormat(void* config, int codecId); /* -1: no sound */
STROVEX_API void Config_SetVideoSize(void* config, int width, int height);
/* Display aspect of the whole output frame, such as 4:3 or 16:9 for a DVD: the frame
 * keeps its size in pixels and its pixels take the shape that gives this aspect
 * (720 x 576 at 16:9 has pixels of 64:45). The picture is placed in that frame as
 * Config_SetVideoPadAndColor says. (0, 0), the default: square pixels, or the
 * source's own at the source's size; a DVD or DV frame then takes the standard
 * aspect nearest to its picture. */
STROVEX_API void Config_SetVideoFrameAspectRatio(void* config, int x, int y);
STROVEX_API void Config_SetVideoBitRate(void* config, int kbps);
/* 1: the output keeps a constant frame rate, repeating or dropping frames. */
STROVEX_API void Config_SetVideoFrameRateFlag(void* config, int constant);
STROVEX_API void Config_SetVideoFrameRate(void* config, int numerator, int denominator);
STROVEX_API void Config_SetAudioChannels(void* config, int channels);
STROVEX_API void Config_SetAudioSampleRate(void* config, int hertz);
STROVEX_API void Config_SetAudioBitRate(void* config, int kbps);
STROVEX_API void Config_SetAudioVolume(void* config, int percent);

/* Picture edits, applied in this order: crop, rotate clockwise, mirror, aspect, pad. */
STROVEX_API void Config_SetVideoCropf(void* config, double x, double y, double width,
                                      double height);
STROVEX_API void Config_SetVideoRotate(void* config, int degrees);
STROVEX_API void Config_SetVideoMirror(void* config, int mirror);
/* Display aspect of the picture; (0, 0) keeps its own. */
STROVEX_API void Config_SetVideoAspectRatio(void* config, int x, int y);
/* pad 1: the whole picture between bars of `argb`; 0: the frame is covered, the
 * overflow cut evenly. */
STROVEX_API void Config_SetVideoPadAndColor(void* config, int pad, uint32_t argb);

/* Streams: the program (a DVD title), the audio track and the subtitle source. */
STROVEX_API void Config_SetProgrIndex(void* config, int index);
STROVEX_API void Config_SetAudioIndex(void* config, int index);
STROVEX_API void Config_SetSubtlIndex(void* config, int index); /* -1: none */
STROVEX_API void Config_EnableClosedCaption(void* config, int enable);
STROVEX_API void Config_SetSubtlFile(void* config, const char* path);

/* Subtitle style. Sizes count pixels of a 360-line frame; the delay is in
 * microseconds; offsets and outline sizes are in those same pixels. */
STROVEX_API void Config_SetSubtlAlpha(void* config, int alpha);
STROVEX_API void Config_SetSubtlScale(void* config, int percentX, int percentY);
STROVEX_API void Config_SetSubtlDelay(void* config, int64_t delay);
STROVEX_API void Config_SetSubtlTextFont(void* config, const char* family);
STROVEX_API void Config_SetSubtlTextBold(void* config, int on);
STROVEX_API void Config_SetSubtlTextItalic(void* config, int on);
STROVEX_API void Config_SetSubtlTextUnderline(void* config, int on);
STROVEX_API void Config_SetSubtlTextStrikeout(void* config, int on);
STROVEX_API void Config_SetSubtlTextSize(void* config, int size);
STROVEX_API void Config_SetSubtlTextColor(void* config, uint32_t argb);
STROVEX_API void Config_SetSubtlTextShadowColor(void* config, uint32_t argb);
STROVEX_API void Config_SetSubtlTextOutlineColor(void* config, uint32_t argb);
STROVEX_API void Config_SetSubtlTextShadowOffset(void* config, double offset);
STROVEX_API void Config_SetSubtlTextOutlineSize(void* config, double size);

/* Watermarks. Positions are the top-left corner as fractions of the output frame. A
 * text is null or empty for none; an image path likewise. An image at 100% shows its
 * own pixels on a 720-line frame. */
STROVEX_API void Config_SetWatermarkText(void* config, const char* text);
STROVEX_API void Config_SetWatermarkTextFont(void* config, const char* family);
STROVEX_API void Config_SetWatermarkTextAlpha(void* config, int alpha);
STROVEX_API void Config_SetWatermarkTextScale(void* config, int percentX, int percentY);
STROVEX_API void Config_SetWatermarkTextSize(void* config, int size);
STROVEX_API void Config_SetWatermarkTextBold(void* config, int on);
STROVEX_API void Config_SetWatermarkTextItalic(void* config, int on);
STROVEX_API void Config_SetWatermarkTextUnderline(void* config, int on);
STROVEX_API void Config_SetWatermarkTextStrikeout(void* config, int on);
STROVEX_API void Config_SetWatermarkTextColor(void* config, uint32_t argb);
STROVEX_API void Config_SetWatermarkTextShadowColor(void* config, uint32_t argb);
STROVEX_API void Config_SetWatermarkTextOutlineColor(void* config, uint32_t argb);
STROVEX_API void Config_SetWatermarkTextShadowOffset(void* config, double offset);
STROVEX_API void Config_SetWatermarkTextOutlineSize(void* config, double size);
STROVEX_API void Config_SetWatermarkTextPosition(void* config, double x, double y);
/* 1: the text is drawn above the image; 0: below. */
STROVEX_API void Config_SetWatermarkTextLayerTopmost(void* config, int topmost);
STROVEX_API void Config_SetWatermarkImageFile(void* config, const char* path);
STROVEX_API void Config_SetWatermarkImageAlpha(void* config, int alpha);
STROVEX_API void Config_SetWatermarkImageScale(void* config, int percentX, int percentY);
STROVEX_API void Config_SetWatermarkImagePosition(void* config, double x, double y);

/* Converter: one input (or one DVD title) to one output, on threads of its own.
 * `format` is the container's short name ("mp4", "avi", "mpegts", ...), or null to
 * take it from the output's extension. */
STROVEX_API void* Converter_Create(int reserved);
STROVEX_API int Converter_Open(void* converter, const char* input, const char* output,
                               const char* format, void* config);
/* `input` is the DVD folder or image; the title is the settings' program index. */
STROVEX_API int Converter_OpenDVD(void* converter, const char* input, const char* output,
                                  const char* format, void* config);
/* The piece to convert, cut on the exact frame; call before Converter_Start. */
STROVEX_API int Converter_SetSplitTime(void* converter, int64_t start, int64_t length);
/* Starts, or resumes after Converter_Pause. */
STROVEX_API int Converter_Start(void* converter);
STROVEX_API int Converter_Pause(void* converter);
/* Ends the work early and removes what it wrote; returns at once, and the engine's
 * threads end by themselves. After completion it changes nothing. */
STROVEX_API int Converter_Stop(void* converter);
/* Non-zero once the output is whole and closed. */
STROVEX_API int Converter_IsCompleted(void* converter);
/* Non-zero once the work has ended otherwise: a read or write error, a full disk, an
 * input much shorter than it declares, nothing of the input that decodes. */
STROVEX_API int Converter_HasFailed(void* converter);
/* Length of the work, and the position reached in it. */
STROVEX_API int64_t Converter_GetDuration(void* converter);
STROVEX_API int64_t Converter_GetConvertTime(void* converter);
/* Non-zero when the output is whole; returns at once. */
STROVEX_API int Converter_Close(void* converter);
STROVEX_API void Converter_Release(void* converter);

/* Merger: pieces of one input or of many, one after the other into one output. The
 * output's settings are those given to Merger_Open; each piece's settings choose its
 * streams and edits. Pieces may differ in everything; a missing stream becomes
 * silence or black. */
STROVEX_API void* Merger_Create(int reserved);
STROVEX_API int Merger_Open(void* merger, const char* output, const char* format, void* config);
STROVEX_API int Merger_Start(void* merger);
/* Appends a piece; it is worked on once the pieces before it are done. */
STROVEX_API int Merger_AddTask(void* merger, const char* input, int64_t start, int64_t length,
                               void* config);
STROVEX_API int Merger_AddDVDTask(void* merger, const char* input, int64_t start, int64_t length,
                                  void* config);
/* Non-zero once the piece added last is done; after Merger_Finish, once the output is
 * whole and has its name. Zero once the work was given up. */
STROVEX_API int Merger_IsCompleted(void* merger);
STROVEX_API int Merger_HasFailed(void* merger);
/* Length of the current piece, and the position reached in it. */
STROVEX_API int64_t Merger_GetDuration(void* merger);
STROVEX_API int64_t Merger_GetConvertTime(void* merger);
/* No piece follows those added: once every one is done, the output is finished (the
 * encoders' last frames and the index) and takes its name. Returns at once. */
STROVEX_API int Merger_Finish(void* merger);
/* Ends the work early and removes what it wrote, also when every piece added is done
 * and the output is not finished yet; returns at once, and the engine's threads end by
 * themselves. After the output has its name it changes nothing. */
STROVEX_API int Merger_Stop(void* merger);
/* Non-zero only when the output is whole. After Merger_Finish it waits until the output
 * is finished (wait for Merger_IsCompleted to have it return at once); work that was
 * not asked to finish is given up, as by Merger_Stop, and not waited for. */
STROVEX_API int Merger_Close(void* merger);
STROVEX_API void Merger_Release(void* merger);

/* Player: plays one file or DVD title with edits applied. Frames reach the callbacks
 * as BGRA with square pixels: the source callback gets the source frame (with the
 * crop outline when on), the output callback the edited frame. Opening and playing
 * return at once; Stop and Close return only when no callback runs any more. */
STROVEX_API void* Player_Create(int reserved);
STROVEX_API int Player_Open(void* player, const char* path);
/* As Player_Open, with the size of the edited frames (0 x 0: the source size); the
 * last two arguments are 0. */
STROVEX_API int Player_OpenEx(void* player, const char* path, int width, int height, int flags,
                              int reserved);
STROVEX_API int Player_OpenDVD(void* player, const char* path);
STROVEX_API int Player_OpenDVDEx(void* player, const char* path, int width, int height, int flags,
                                 int reserved);
STROVEX_API void Player_Close(void* player);
STROVEX_API void Player_Release(void* player);

STROVEX_API int Player_SetProgrIndex(void* player, int index);
STROVEX_API int Player_SetVideoIndex(void* player, int index);
STROVEX_API int Player_SetAudioIndex(void* player, int index);
STROVEX_API int Player_SetSubtlIndex(void* player, int index); /* -1: none */
STROVEX_API int Player_EnableClosedCaption(void* player, int enable);
STROVEX_API int Player_SetSubtlFile(void* player, const char* path);

STROVEX_API int Player_Play(void* player);
STROVEX_API int Player_Pause(void* player);
STROVEX_API int Player_Stop(void* player);
STROVEX_API int Player_IsCompleted(void* player);
STROVEX_API int Player_Seek(void* player, int64_t position);
/* Moves the paused position one frame back (-1) or forward (+1). */
STROVEX_API int Player_FrameStep(void* player, int direction);
/* Delivers the current frame again through both callbacks. */
STROVEX_API int Player_ShowVideoFrame(void* player);
STROVEX_API int Player_HasVideo(void* player);
STROVEX_API int Player_HasAudio(void* player);
STROVEX_API int64_t Player_GetDuration(void* player);
STROVEX_API int64_t Player_GetPlayTime(void* player);
STROVEX_API int Player_GetVideoWidth(void* player);
STROVEX_API int Player_GetVideoHeight(void* player);
STROVEX_API int Player_GetVideoAspectRatioX(void* player);
STROVEX_API int Player_GetVideoAspectRatioY(void* player);
STROVEX_API void Player_SetAudioVolume(void* player, int percent);

STROVEX_API void Player_SetVideoFrameHandle(void* player, StrovexFrameCallback callback,
                                            void* user);
STROVEX_API void Player_SetOrignalVideoFrameHandle(void* player, StrovexFrameCallback callback,
                                                   void* user);
STROVEX_API void Player_EnableVideoCropBorder(void* player, int enable);
STROVEX_API void Player_EnableWatermarkTextBorder(void* player, int enable);
STROVEX_API void Player_EnableWatermarkImageBorder(void* player, int enable);

/* Edits, as the Config_ calls of the same names. */
STROVEX_API void Player_SetVideoCrop(void* player, double x, double y, double width, double height);
STROVEX_API void Player_SetVideoRotate(void* player, int degrees);
STROVEX_API void Player_SetVideoMirror(void* player, int mirror);
STROVEX_API void Player_SetVideoAspectRatio(void* player, int x, int y);
STROVEX_API void Player_SetVideoPadAndColor(void* player, int pad, uint32_t argb);

STROVEX_API void Player_SetSubtlAlpha(void* player, int alpha);
STROVEX_API void Player_SetSubtlScale(void* player, int percentX, int percentY);
STROVEX_API void Player_SetSubtlDelay(void* player, int64_t delay);
STROVEX_API void Player_SetSubtlTextFont(void* player, const char* family);
STROVEX_API void Player_SetSubtlTextBold(void* player, int on);
STROVEX_API void Player_SetSubtlTextItalic(void* player, int on);
STROVEX_API void Player_SetSubtlTextUnderline(void* player, int on);
STROVEX_API void Player_SetSubtlTextStrikeout(void* player, int on);
STROVEX_API void Player_SetSubtlTextSize(void* player, int size);
STROVEX_API void Player_SetSubtlTextColor(void* player, uint32_t argb);
STROVEX_API void Player_SetSubtlTextShadowColor(void* player, uint32_t argb);
STROVEX_API void Player_SetSubtlTextOutlineColor(void* player, uint32_t argb);
STROVEX_API void Player_SetSubtlTextShadowOffset(void* player, double offset);
STROVEX_API void Player_SetSubtlTextOutlineSize(void* player, double size);

STROVEX_API void Player_SetWatermarkText(void* player, const char* text);
STROVEX_API void Player_SetWatermarkTextFont(void* player, const char* family);
STROVEX_API void Player_SetWatermarkTextAlpha(void* player, int alpha);
STROVEX_API void Player_SetWatermarkTextScale(void* player, int percentX, int percentY);
STROVEX_API void Player_SetWatermarkTextSize(void* player, int size);
STROVEX_API void Player_SetWatermarkTextBold(void* player, int on);
STROVEX_API void Player_SetWatermarkTextItalic(void* player, int on);
STROVEX_API void Player_SetWatermarkTextUnderline(void* player, int on);
STROVEX_API void Player_SetWatermarkTextStrikeout(void* player, int on);
STROVEX_API void Player_SetWatermarkTextColor(void* player, uint32_t argb);
STROVEX_API void Player_SetWatermarkTextShadowColor(void* player, uint32_t argb);
STROVEX_API void Player_SetWatermarkTextOutlineColor(void* player, uint32_t argb);
STROVEX_API void Player_SetWatermarkTextShadowOffset(void* player, double offset);
STROVEX_API void Player_SetWatermarkTextOutlineSize(void* player, double size);
STROVEX_API void Player_SetWatermarkTextPosition(void* player, double x, double y);
STROVEX_API void Player_SetWatermarkTextLayerTopmost(void* player, int topmost);
STROVEX_API void Player_SetWatermarkImageFile(void* player, const char* path);
STROVEX_API void Player_SetWatermarkImageAlpha(void* player, int alpha);
STROVEX_API void Player_SetWatermarkImageScale(void* player, int percentX, int percentY);
STROVEX_API void Player_SetWatermarkImagePosition(void* player, double x, double y);
/* Size of the drawn watermark boxes as fractions of the output frame. */
STROVEX_API double Player_GetWatermarkTextWidth(void* player);
STROVEX_API double Player_GetWatermarkTextHeight(void* player);
STROVEX_API double Player_GetWatermarkImageWidth(void* player);
STROVEX_API double Player_GetWatermarkImageHeight(void* player);

/* Frames, valid only inside a frame callback. */
STROVEX_API int Frame_GetVideoFormat(void* frame);
STROVEX_API int Frame_GetVideoWidth(void* frame);
STROVEX_API int Frame_GetVideoHeight(void* frame);
STROVEX_API int Frame_GetVideoStride0(void* frame);
STROVEX_API unsigned char* Frame_GetVideoData0(void* frame);

#ifdef __cplusplus
}
#endif

#endif /* STROVEX_H */
