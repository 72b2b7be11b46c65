/*
 * Pins the codec numbers and frame-rate fractions that AVCodecAnalysis gives for names and whole
 * rates. Lookups ignore case, answer 0 for an unknown name, and leave their result in a static
 * member for video or audio.
 */
#include "formats/data/codec_analysis.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase
{
    const char* name;
    int id;
};

TEST(CodecAnalysis, VideoNamesInAnyCase)
{
    const CodecCase cases[] = {{"H264", 28},  {"h264", 28}, {"MPEG-4", 13}, {"xvid", 1145656920},
                               {"MPEG-2", 2}, {"FLV", 22},  {"SWF", 69645}, {"PCM_S16BE", 65537},
                               {"MPEG4", 0},  {"AAC", 0},   {"", 0}};
    for (const CodecCase& c : cases) {
        EXPECT_EQ(AVCodecAnalysis::GetVideoCodec(QString::fromLatin1(c.name)), c.id) << c.name;
        // The shared member follows the latest lookup even when it fails, so an earlier id does
        // not survive an unknown name.
        EXPECT_EQ(AVCodecAnalysis::m_videoCodec, c.id) << c.name;
    }
}

TEST(CodecAnalysis, AudioNamesInAnyCase)
{
    const CodecCase cases[] = {{"AAC", 86018},    {"mp3", 86017},  {"pcm_s24be", 65549},
                               {"PCM", 65536},    {"OGG", 86021},  {"VORBIS", 86021},
                               {"AMR_NB", 73728}, {"FLAC", 86028}, {"H264", 0},
                               {"PCM_S16LE", 0},  {"", 0}};
    for (const CodecCase& c : cases) {
        EXPECT_EQ(AVCodecAnalysis::GetAudioCodec(QString::fromLatin1(c.name)), c.id) << c.name;
        EXPECT_EQ(AVCodecAnalysis::m_audioCodec, c.id) << c.name;
    }
}

TEST(CodecAnalysis, WholeFrameRatesBecomeFractions)
{
    // Rates cut to 23, 29 and 59 stand for the fractional ones: 30000/1001 is about 29.97.
    const unsigned cases[][3] = {{23, 24000, 1001}, {29, 30000, 1001}, {59, 60000, 1001},
                                 {24, 24, 1},       {25, 25, 1},       {30, 30, 1},
                                 {60, 60, 1},       {0, 0, 1}};
    for (const auto& c : cases) {
        // Starting from 7, which no row expects, reveals an output that was not written.
        unsigned num = 7;
        unsigned den = 7;
        AVCodecAnalysis::GetVideoFrameRate(c[0], num, den);
        EXPECT_EQ(num, c[1]) << c[0];
        EXPECT_EQ(den, c[2]) << c[0];
    }
}

} // namespace
