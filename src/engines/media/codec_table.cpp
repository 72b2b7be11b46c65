/*
 * Maps the engine's codec ids to FFmpeg's through one table that both lookups scan from the top.
 * encoderFor tells three cases apart: an unknown id, a known id without an encoder, and a usable
 * encoder. avCodecFor gives just the codec. A new codec needs only a new row.
 */
#include "codec_table.h"

#include <strovex.h>

namespace strovex {

namespace {

// One engine id with its FFmpeg codec, the encoder preferred for it, and a tag, where 0 means the
// usual one.
struct Row
{
    int id;
    AVCodecID codec;
    const char* encoder; // null: none exists
    unsigned tag;
};

// The first letter goes in the lowest byte, as FFmpeg's own tags have it: "XVID" becomes
// 0x44495658.
constexpr unsigned fourcc(char a, char b, char c, char d)
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b) << 8 |
           static_cast<unsigned>(c) << 16 | static_cast<unsigned>(d) << 24;
}

// MPEG4 and XVID share a codec and an encoder, and only the tag separates them.
const Row kRows[] = {
    {STROVEX_CODEC_MPEG1VIDEO, AV_CODEC_ID_MPEG1VIDEO, "mpeg1video", 0},
    {STROVEX_CODEC_MPEG2VIDEO, AV_CODEC_ID_MPEG2VIDEO, "mpeg2video", 0},
    {STROVEX_CODEC_H263, AV_CODEC_ID_H263, "h263", 0},
    {STROVEX_CODEC_MJPEG, AV_CODEC_ID_MJPEG, "mjpeg", 0},
    {STROVEX_CODEC_MPEG4, AV_CODEC_ID_MPEG4, "mpeg4", 0},
    {STROVEX_CODEC_XVID, AV_CODEC_ID_MPEG4, "mpeg4", fourcc('X', 'V', 'I', 'D')},
    {STROVEX_CODEC_MSMPEG4V3, AV_CODEC_ID_MSMPEG4V3, "msmpeg4", 0},
    {STROVEX_CODEC_WMV1, AV_CODEC_ID_WMV1, "wmv1", 0},
    {STROVEX_CODEC_WMV2, AV_CODEC_ID_WMV2, "wmv2", 0},
    {STROVEX_CODEC_FLV1, AV_CODEC_ID_FLV1, "flv", 0},
    {STROVEX_CODEC_DVVIDEO, AV_CODEC_ID_DVVIDEO, "dvvideo", 0},
    {STROVEX_CODEC_H264, AV_CODEC_ID_H264, "libx264", 0},
    {STROVEX_CODEC_VC1, AV_CODEC_ID_VC1, nullptr, 0},
    {STROVEX_CODEC_WMV3, AV_CODEC_ID_WMV3, nullptr, 0},
    {STROVEX_CODEC_VP8, AV_CODEC_ID_VP8, "libvpx", 0},
    {STROVEX_CODEC_PCM_S16LE, AV_CODEC_ID_PCM_S16LE, "pcm_s16le", 0},
    {STROVEX_CODEC_PCM_S16BE, AV_CODEC_ID_PCM_S16BE, "pcm_s16be", 0},
    {STROVEX_CODEC_PCM_S24BE, AV_CODEC_ID_PCM_S24BE, "pcm_s24be", 0},
    {STROVEX_CODEC_ADPCM_SWF, AV_CODEC_ID_ADPCM_SWF, "adpcm_swf", 0},
    {STROVEX_CODEC_AMR_NB, AV_CODEC_ID_AMR_NB, "libopencore_amrnb", 0},
    {STROVEX_CODEC_MP2, AV_CODEC_ID_MP2, "mp2", 0},
    {STROVEX_CODEC_MP3, AV_CODEC_ID_MP3, "libmp3lame", 0},
    {STROVEX_CODEC_AAC, AV_CODEC_ID_AAC, "aac", 0},
    {STROVEX_CODEC_AC3, AV_CODEC_ID_AC3, "ac3", 0},
    {STROVEX_CODEC_VORBIS, AV_CODEC_ID_VORBIS, "libvorbis", 0},
    {STROVEX_CODEC_DVAUDIO, AV_CODEC_ID_DVAUDIO, nullptr, 0},
    {STROVEX_CODEC_WMAV1, AV_CODEC_ID_WMAV1, "wmav1", 0},
    {STROVEX_CODEC_WMAV2, AV_CODEC_ID_WMAV2, "wmav2", 0},
    {STROVEX_CODEC_FLAC, AV_CODEC_ID_FLAC, "flac", 0},
};

} // namespace

EncoderChoice encoderFor(int codecId)
{
    for (const Row& row : kRows) {
        if (row.id != codecId)
            continue;
        EncoderChoice choice;
        choice.known = true;
        choice.tag = row.tag;
        if (row.encoder) {
            // By name first, because FFmpeg's default for a codec may be another encoder. If this
            // build lacks the named one, the default is taken, and codec stays null if there is
            // none either.
            choice.codec = avcodec_find_encoder_by_name(row.encoder);
            if (!choice.codec)
                choice.codec = avcodec_find_encoder(row.codec);
        }
        return choice;
    }
    // known stays false here, unlike for a row whose encoder is null.
    return {};
}

// Several ids can give one codec: XVID and MPEG4 both return AV_CODEC_ID_MPEG4, so an equal result
// does not mean an equal tag.
AVCodecID avCodecFor(int codecId)
{
    for (const Row& row : kRows)
        if (row.id == codecId)
            return row.codec;
    return AV_CODEC_ID_NONE;
}

} // namespace strovex
