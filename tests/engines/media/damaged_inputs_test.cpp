// Files as users have them after a bad download or a bad disk: a garbled timestamp, a
// garbled index, media data that is all noise, streams joined end to end. The output
// holds what the input holds, no more, and a conversion of nothing fails.
#include "engine_test_support.h"

#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

void h264Small(void* config)
{
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 160, 120);
}

// Half the number of times a mono signal crosses zero in `seconds` from `from`: its
// frequency, for a pure tone.
double toneFrequency(const QVector<qint16>& samples, int rate, double from, double seconds)
{
    const int begin = int(from * rate),
              end = std::min(int((from + seconds) * rate), samples.size());
    int crossings = 0;
    for (int i = begin + 1; i < end; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings / 2.0 / seconds;
}

} // namespace

TEST(DamagedInputs, ALeapOfTheClockIsClosedUp)
{
    struct Case
    {
        QString input;
        double seconds; // what the input holds
        bool copy;      // converted without changes, so its streams are copied
    };
    const QString programStream = damageSource(QStringLiteral("mpg"), 640, 480);
    const QString transportStream = damageSource(QStringLiteral("ts"));
    const Case cases[] = {
        {clockLeapCopy(damageSource(QStringLiteral("flv"))), 5.0, false},
        {clockLeapCopy(damageSource(QStringLiteral("flv"))), 5.0, true},
        {clockLeapCopy(damageSource(QStringLiteral("mkv"))), 5.0, false},
        {clockLeapCopy(damageSource(QStringLiteral("mp4"))), 5.0, false},
        {cinepakAvi(true), 55.5, false},
        // Inputs whose clock may jump: one garbled time is damage all the same, the
        // very first one too.
        {clockAheadCopy(programStream, true, 0), 5.0, false},
        {clockAheadCopy(programStream, true, 2), 5.0, false},
        {clockAheadCopy(programStream, false, 0), 5.0, false},
        {clockAheadCopy(programStream, false, 1), 5.0, false},
        {clockAheadCopy(transportStream, true, 1), 5.0, false},
        {clockAheadCopy(transportStream, false, 0), 5.0, true},
        {garbledClockProgramStream(programStream, 4), 5.0, false},
        {garbledClockProgramStream(programStream, 6), 5.0, false}, // and 0 x 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString() + (c.copy ? " copied" : " encoded"));
        const QString output = freshPath(QStringLiteral("leap.mp4"));
        const ConversionResult r =
            convert(c.input, output, "mp4", c.copy ? std::function<void(void*)>() : h264Small);
        EXPECT_TRUE(r.completed);
        for (const char* type : {"v", "a"}) {
            SCOPED_TRACE(type);
            const double length = probedDuration(output, type);
            EXPECT_GT(length, c.seconds - 0.6);
            EXPECT_LT(length, c.seconds + 0.6);
        }
    }
}

TEST(DamagedInputs, JoinedTransportStreamsKeepEveryPart)
{
    const QString output = freshPath(QStringLiteral("joined.mp4"));
    const ConversionResult r = convert(joinedTransportStreams(), output, "mp4", [](void* config) {
        Config_SetVideoFormat(config, STROVEX_CODEC_H264);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
        Config_SetVideoSize(config, 320, 240);
    });
    EXPECT_TRUE(r.completed);
    EXPECT_NEAR(probedDuration(output, "v"), 8.0, 0.15);
    EXPECT_NEAR(probedDuration(output, "a"), 8.0, 0.15);
    EXPECT_NEAR(countedFrames(output), 200, 3);
    EXPECT_EQ(probedInt(output, "v", "width"), 320);
    // The second part's sound, at its own rate and channels, goes on at its own pitch.
    const QVector<qint16> sound = monoSamples(output, 44100);
    EXPECT_NEAR(toneFrequency(sound, 44100, 1.0, 2.0), 440, 5);
    EXPECT_NEAR(toneFrequency(sound, 44100, 5.0, 2.0), 880, 5);
}

TEST(DamagedInputs, NothingDecodedOrNothingWrittenFailsAndLeavesNoFile)
{
    // Media data that is all noise decodes to nothing. A copy cut off at half its
    // length still states the whole; a piece of it from past where its data ends
    // decodes the last pictures and sound before it, but all of them lie before the
    // piece: nothing of it would be written.
    const QString noise = undecodableCopy(damageSource(QStringLiteral("mp4")));
    const QString cutOff = cutOffCopy(damageSource(QStringLiteral("mp4")));
    const int64_t pastTheData = 3500000;
    const auto soundOnly = [](void* config) {
        Config_SetVideoFormat(config, -1);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    };
    const auto pictureOnly = [](void* config) {
        h264Small(config);
        Config_SetAudioFormat(config, -1);
    };
    const struct
    {
        const char* what;
        QString input;
        const char* format;
        std::function<void(void*)> configure; // none: the container's own codecs, or copies
        int64_t start;                        // of the cut
    } cases[] = {
        {"noise, encoded", noise, "mp4", h264Small, 0},
        {"noise, copied", noise, "mp4", {}, 0},
        {"past the data, to MP4", cutOff, "mp4", h264Small, pastTheData},
        {"past the data, to AVI", cutOff, "avi", {}, pastTheData},
        {"past the data, sound only to Matroska", cutOff, "matroska", soundOnly, pastTheData},
        {"past the data, picture only to MPEG-TS", cutOff, "mpegts", pictureOnly, pastTheData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = freshPath(QStringLiteral("nothing.out"));
        const ConversionResult r =
            convert(c.input, output, c.format, c.configure, c.start, c.start > 0 ? 1000000 : 0);
        ASSERT_TRUE(r.opened); // its streams are declared
        EXPECT_FALSE(r.completed);
        EXPECT_TRUE(r.failed);
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_FALSE(QFile::exists(partialPath(output)));
    }
}
