/*
 * Translates encoder names into engine codec ids by searching two fixed tables, and frame counts
 * into fractions. Each codec lookup also overwrites its static field, so that field reflects only
 * the latest call, while the frame rate conversion keeps no state.
 */
#include "formats/data/codec_analysis.h"

#include "formats/formats_log.h"

#include <strovex.h>

namespace {

struct CodecRow
{
    const char* name;
    int id;
};

// The encoder names that documents use, in the order in which they are searched.
constexpr CodecRow kVideoCodecs[] = {
    {"MPEG-4", STROVEX_CODEC_MPEG4},
    {"H264", STROVEX_CODEC_H264},
    {"H263", STROVEX_CODEC_H263},
    {"XVID", STROVEX_CODEC_XVID},
    {"MSMPEG4V3", STROVEX_CODEC_MSMPEG4V3},
    {"MJPEG", STROVEX_CODEC_MJPEG},
    {"PCM_S16BE", STROVEX_CODEC_PCM_S16BE},
    {"DVVIDEO", STROVEX_CODEC_DVVIDEO},
    {"MPEG-2", STROVEX_CODEC_MPEG2VIDEO},
    {"MPEG-1", STROVEX_CODEC_MPEG1VIDEO},
    {"VP8", STROVEX_CODEC_VP8},
    {"WMV1", STROVEX_CODEC_WMV1},
    {"WMV2", STROVEX_CODEC_WMV2},
    {"WMV3", STROVEX_CODEC_WMV3},
    {"VC-1", STROVEX_CODEC_VC1},
    {"FLV", STROVEX_CODEC_FLV1},
    {"SWF", STROVEX_CODEC_ADPCM_SWF},
};

// VORBIS and OGG share one id. Names are compared whole, so "PCM" does not catch "PCM_s24be" and
// the order of these rows does not affect the result.
constexpr CodecRow kAudioCodecs[] = {
    {"MP2", STROVEX_CODEC_MP2},
    {"AAC", STROVEX_CODEC_AAC},
    {"MP3", STROVEX_CODEC_MP3},
    {"AMR_NB", STROVEX_CODEC_AMR_NB},
    {"AC3", STROVEX_CODEC_AC3},
    {"WMAV1", STROVEX_CODEC_WMAV1},
    {"WMAV2", STROVEX_CODEC_WMAV2},
    {"DVAUDIO", STROVEX_CODEC_DVAUDIO},
    {"VORBIS", STROVEX_CODEC_VORBIS},
    {"OGG", STROVEX_CODEC_VORBIS},
    {"PCM_s24be", STROVEX_CODEC_PCM_S24BE},
    {"FLAC", STROVEX_CODEC_FLAC},
    {"PCM", STROVEX_CODEC_PCM_S16LE},
};

// A template so that both tables, which differ in length, can be passed as arrays and walked with
// a range loop. "vp8" finds the VP8 row.
template <typename Table> int lookUp(const Table& table, const QString& name)
{
    if (name.isEmpty())
        return 0;
    for (const CodecRow& row : table) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return 0;
}

} // namespace

int AVCodecAnalysis::m_videoCodec = 0;
int AVCodecAnalysis::m_audioCodec = 0;

int AVCodecAnalysis::GetVideoCodec(const QString& name)
{
    // An unknown or empty name stores 0 here, replacing the id of an earlier successful lookup.
    m_videoCodec = lookUp(kVideoCodecs, name);
    qCDebug(lcFormats) << "video codec" << name << m_videoCodec;
    return m_videoCodec;
}

int AVCodecAnalysis::GetAudioCodec(const QString& name)
{
    m_audioCodec = lookUp(kAudioCodecs, name);
    return m_audioCodec;
}

void AVCodecAnalysis::GetVideoFrameRate(unsigned fps, unsigned& num, unsigned& den)
{
    // 29 becomes 30000/1001, about 29.97, while 30 becomes 30/1. Zero gives 0/1, so the
    // denominator is never zero.
    switch (fps) {
    case 23:
        num = 24000;
        den = 1001;
        break;
    case 29:
        num = 30000;
        den = 1001;
        break;
    case 59:
        num = 60000;
        den = 1001;
        break;
    default:
        num = fps;
        den = 1;
    }
}
