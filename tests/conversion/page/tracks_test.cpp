// The row's subtitle and audio menus list the file's tracks by language, and the audio
// choice reaches the conversion.

#include "conversion/conversion_row.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QAction>
#include <QFile>
#include <QMenu>

using namespace ombrix::test;

namespace {

// Writes a SubRip file with a single cue and returns its path. The cue runs from 0.2 s to 1.9 s,
// inside the two seconds of the clip it is muxed into, and the blank line after the words ends it.
// The same name overwrites the earlier file, so each track needs a name of its own.
QString subtitleFile(const QString& name, const QByteArray& words)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile srt(path);
    srt.open(QIODevice::WriteOnly);
    srt.write("1\n00:00:00,200 --> 00:00:01,900\n" + words + "\n\n");
    return path;
}

// How often audio track `track` of `path` crosses zero in its first second.
int zeroCrossings(const QString& path, int track)
{
    // Each call decodes into this one file, and -y lets ffmpeg replace what the call before left
    // there. The samples are therefore counted before the function returns, and only the number is
    // kept.
    const QString pcm = scratchFolder() + QStringLiteral("/tracks.pcm");
    // Mono at 16000 samples a second gives at most 16000 samples, or 32000 bytes, for the one
    // second asked for. An EXPECT only records a failed ffmpeg run, and the function goes on to
    // return a number.
    EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"),
                         {"-v", "error", "-i", path, "-map", QStringLiteral("0:a:%1").arg(track),
                          "-t", "1", "-f", "s16le", "-ac", "1", "-ar", "16000", "-y", pcm}),
              0);
    QFile samples(pcm);
    if (!samples.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = samples.readAll();
    // s16le is signed 16-bit little-endian, which can be read in place as qint16 on a
    // little-endian host.
    const auto* s16 = reinterpret_cast<const qint16*>(bytes.constData());
    int crossings = 0;
    // Compares each sample with the one before, so it starts at 1, and empty output gives 0. Zero
    // counts as positive. A sine changes sign twice per period: 440 Hz gives about 880 crossings
    // in a second, 880 Hz about 1760.
    for (int i = 1; i < bytes.size() / 2; ++i)
        crossings += (s16[i - 1] < 0) != (s16[i] < 0);
    return crossings;
}

} // namespace

// Follows the choice through three stages: the menu entries and captions, the stream indices in
// the row's edits, and the sound in the converted file. Only the last shows that the conversion
// used the index, so it is measured by pitch.
TEST_F(ConvertPageTest, TrackMenusListTheLanguagesAndTheChoiceReachesTheConversion)
{
    // Input 0 is the picture, 1 and 2 are the tones, 3 and 4 the subtitles. The -map order fixes
    // the track order in the file: 440 Hz is audio track 0 and tagged eng, 880 Hz is track 1 and
    // tagged ger. The checks below rely on both the order and the tags.
    const QString source = generatedClip(QStringLiteral("tracks3.mkv"),
                                         {"-f",
                                          "lavfi",
                                          "-i",
                                          "color=c=gray:s=320x240:r=25:d=2",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "sine=frequency=440:d=2",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "sine=frequency=880:d=2",
                                          "-i",
                                          subtitleFile(QStringLiteral("en.srt"), "ENGLISH WORDS"),
                                          "-i",
                                          subtitleFile(QStringLiteral("fr.srt"), "MOTS FRANCAIS"),
                                          "-map",
                                          "0:v",
                                          "-map",
                                          "1:a",
                                          "-map",
                                          "2:a",
                                          "-map",
                                          "3",
                                          "-map",
                                          "4",
                                          "-metadata:s:a:0",
                                          "language=eng",
                                          "-metadata:s:a:1",
                                          "language=ger",
                                          "-metadata:s:s:0",
                                          "language=eng",
                                          "-metadata:s:s:1",
                                          "language=fre",
                                          "-c:v",
                                          "libx264",
                                          "-c:a",
                                          "aac",
                                          "-c:s",
                                          "srt",
                                          "-shortest"});
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    // The subtitle menu has a None entry before the tracks, so two tracks give three entries. The
    // audio menu has no such entry, and its first track is the initial choice.
    EXPECT_EQ(row->subtitleEntries(), (QStringList{"None", "English", "French"}));
    EXPECT_EQ(row->audioEntries(), (QStringList{"English", "German"}));
    EXPECT_EQ(row->subtitleCaption(), QStringLiteral("None"));
    EXPECT_EQ(row->audioCaption(), QStringLiteral("English"));

    row->subtitleMenu()->actions().at(2)->trigger();
    row->audioMenu()->actions().at(1)->trigger();
    EXPECT_EQ(row->subtitleCaption(), QStringLiteral("French"));
    EXPECT_EQ(row->audioCaption(), QStringLiteral("German"));
    // Because of None, the second subtitle has index 2 although there are only two tracks, while
    // the second audio track has index 1.
    EXPECT_EQ(row->edits().streams.subtitle_index, 2);
    EXPECT_EQ(row->edits().streams.audio_index, 1);
    EXPECT_EQ(row->edits().streams.subtitle_count, 2);

    select(row);
    convertAndWait();
    ASSERT_EQ(row->getConvertState(), ConvertFinished);
    // The German track sounds: its tone is twice as high as the English one.
    const int german = zeroCrossings(m_out + QStringLiteral("/tracks3.mp4"), 0);
    const int english = zeroCrossings(source, 0);
    // With 880 crossings for the English tone the bound is 1320, which the German tone's 1760 or
    // so clears and a wrongly chosen English track would not. The next check allows a tenth either
    // way, about 176, for what re-encoding changes.
    EXPECT_GT(german, english * 3 / 2);
    EXPECT_NEAR(german, zeroCrossings(source, 1), german / 10.0);
}
