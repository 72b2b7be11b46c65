/*
 * Checks how fillAttributeSetting turns the texts of a QualitySet into the numbers of an
 * AttributeSetting. texts() builds the input with fixed encoder names; the first test runs a table
 * of text forms through the conversion, and the second covers audio-only output, a null format
 * record and encoder names that are empty or unknown. A text that cannot be converted is expected
 * to give 0, not an error.
 */
#include "formats/data/video_setting_xml.h"
#include "formats/settings/attribute_setting.h"

#include <gtest/gtest.h>

namespace {

QualitySet texts(const char* size, const char* rate, const char* videoKbps, const char* channels,
                 const char* sampleRate, const char* audioKbps)
{
    QualitySet set;
    set.V_Encoder = QStringLiteral("H264");
    set.V_Resolution = QString::fromLatin1(size);
    set.V_FrameRate = QString::fromLatin1(rate);
    set.V_BitRate = QString::fromLatin1(videoKbps);
    set.A_Encoder = QStringLiteral("AAC");
    set.A_Channel = QString::fromLatin1(channels);
    set.A_SampleRate = QString::fromLatin1(sampleRate);
    set.A_BitRate = QString::fromLatin1(audioKbps);
    return set;
}

TEST(AttributeSetting, TextsBecomeNumbers)
{
    struct Case
    {
        QualitySet in;
        unsigned width, height, num, den, videoKbps, channels, sampleRate, audioKbps;
    };
    // A bare "1000" or "30" gives 0 for want of a unit, while "96k" gives 96 and "59.94fps" needs
    // no space. The size is split at "*", so "1920x1080" gives 0 for both sides and "720*" fills
    // just the width. The rate 29.97 becomes 30000/1001; an unusable rate becomes 0/1, so the
    // denominator is not zero.
    const Case cases[] = {
        {texts("1280*720", "25 fps", "1000 kbps", "2", "44100 HZ", "128 kbps"), 1280, 720, 25, 1,
         1000, 2, 44100, 128},
        {texts("Original", "Original", "Original", "Original", "Original", "Original"), 0, 0, 0, 1,
         0, 0, 0, 0},
        {texts(" 640 * 480 ", "Auto", "Auto", "Auto", "Auto", "Auto"), 640, 480, 0, 1, 0, 0, 0, 0},
        {texts("1920x1080", "29.97 fps", "1000", "x", "44100", "96k"), 0, 0, 30000, 1001, 0, 0, 0,
         96},
        {texts("720*", "23.976 fps", "abc kbps", "1", "8000 HZ", "12 kbps"), 720, 0, 24000, 1001, 0,
         1, 8000, 12},
        {texts("*576", "59.94fps", "-5 kbps", "6", "48000 Hz", " 384 kbps"), 0, 576, 60000, 1001, 0,
         6, 48000, 384},
        {texts("352*288", "30", "5 000 kbps", "2", "Hz", "auto"), 352, 288, 0, 1, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        AttributeSetting s;
        FileFormatInfo info{QStringLiteral("mp4"), QStringLiteral("mp4")};
        fillAttributeSetting(s, c.in, false, &info);
        // Labels a failure with its row, e.g. "720*|23.976 fps", because all rows share these
        // checks.
        const std::string what =
            QString(c.in.V_Resolution + QLatin1Char('|') + c.in.V_FrameRate).toStdString();
        EXPECT_EQ(s.width, c.width) << what;
        EXPECT_EQ(s.height, c.height) << what;
        EXPECT_EQ(s.frameRateNum, c.num) << what;
        EXPECT_EQ(s.frameRateDen, c.den) << what;
        EXPECT_EQ(s.videoBitRate, c.videoKbps) << what;
        EXPECT_EQ(s.channels, c.channels) << what;
        EXPECT_EQ(s.sampleRate, c.sampleRate) << what;
        EXPECT_EQ(s.audioBitRate, c.audioKbps) << what;
        EXPECT_EQ(s.videoCodecId, 28);
        EXPECT_EQ(s.audioCodecId, 86018);
        EXPECT_EQ(s.format, "mp4");
    }
}

TEST(AttributeSetting, AudioOnlyAndMissingNames)
{
    AttributeSetting s;
    // A stale width proves that the audio-only path resets the video fields instead of leaving
    // them as they were.
    s.width = 99;
    QualitySet set = texts("1280*720", "25 fps", "1000 kbps", "2", "44100 HZ", "128 kbps");
    fillAttributeSetting(s, set, true, nullptr);
    EXPECT_TRUE(s.onlyAudio);
    EXPECT_EQ(s.videoEncoder, "");
    EXPECT_EQ(s.videoCodecId, -1);
    EXPECT_EQ(s.width, 0u);
    EXPECT_EQ(s.frameRateNum, 0u);
    EXPECT_EQ(s.audioCodecId, 86018);
    EXPECT_EQ(s.sampleRate, 44100u);
    EXPECT_EQ(s.format, "") << "no engine format without the document's";

    // The codec lookup itself answers 0 for an empty name, so the -1 expected here keeps an absent
    // encoder apart from an unknown one.
    set.V_Encoder.clear();
    set.A_Encoder = QStringLiteral("NOSUCH");
    fillAttributeSetting(s, set, false, nullptr);
    EXPECT_EQ(s.videoCodecId, -1);
    EXPECT_EQ(s.audioCodecId, 0) << "an unknown name gives the table's 0";
}

} // namespace
