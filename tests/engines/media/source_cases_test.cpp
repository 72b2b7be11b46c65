// Inputs that trip converters up, each converted and judged from outside.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace ombrix::test;

namespace {

// Settings callback handed to convert(). It names the two codecs and no size, channel count or bit
// rate, so the tests that pass it directly can expect H.264 and AAC input to come through packet
// for packet. encodedMp4() builds on it for the tests that need a real encode.
void mp4(void* config)
{
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
}

// A bit rate asked means encoding, never copying; stereo as the pages ask for it.
void encodedMp4(void* config)
{
    // The codecs come from mp4(), so both callbacks ask for the same formats and differ only in
    // what forces an encode.
    mp4(config);
    Config_SetAudioChannels(config, 2);
    Config_SetVideoBitRate(config, 800);
    Config_SetAudioBitRate(config, 96);
}

// Gives the first stream whose codec_type matches, as ffprobe's JSON describes it, and an empty
// object when there is none. The cover art case relies on that: an empty object means that no
// video stream was written.
QJsonObject stream(const QString& path, const QString& type)
{
    const QJsonArray streams = QJsonDocument::fromJson(probeJson(path).toUtf8())
                                   .object()
                                   .value(QStringLiteral("streams"))
                                   .toArray();
    for (const auto& s : streams)
        if (s.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return s.toObject();
    return {};
}

// The packets of one stream, as a checksum of their bytes and times.
QString packetSum(const QString& path, const QString& stream)
{
    QString out;
    // With -c copy the packets reach the checksum undecoded, so two files give the same sum only
    // if the coded data survived. A re-encode changes the sum even where the picture looks the
    // same.
    runProgram(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", path, "-map", stream, "-c", "copy", "-f", "md5", "-"}, &out);
    return out.trimmed();
}

// The MP4 boxes at the top level of a file, in their order.
QStringList topBoxes(const QString& path)
{
    QFile f(path);
    QStringList boxes;
    if (!f.open(QIODevice::ReadOnly))
        return boxes;
    // A box starts with a four-byte big-endian size and a four-byte type, so fewer than 8 bytes
    // left cannot hold another one. The size counts the header too, which is why adding it to the
    // start leads to the next box.
    for (qint64 at = 0; at + 8 <= f.size();) {
        f.seek(at);
        // Sixteen bytes cover the long form of the header as well. Near the end of the file the
        // read may give as few as 8, still enough for the size and the type.
        const QByteArray head = f.read(16);
        quint64 size = 0;
        for (int i = 0; i < 4; ++i)
            size = size << 8 | static_cast<unsigned char>(head.at(i));
        // A 32-bit size of 1 means that the true size follows the type as 64 bits, as for an mdat
        // over 4 GB. The length test keeps the second loop within the bytes that were read.
        if (size == 1 && head.size() == 16) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = size << 8 | static_cast<unsigned char>(head.at(i));
        }
        boxes << QString::fromLatin1(head.mid(4, 4));
        // A size of 0 means that the box runs to the end of the file, and no valid box is shorter
        // than its header. Stopping here keeps the loop from standing still; the type has already
        // been listed.
        if (size < 8)
            break;
        at += static_cast<qint64>(size);
    }
    return boxes;
}

// Largest absolute sample, as a share of full scale: 32767 gives 0.99997 and -32768 gives 1.0. The
// loud surround case needs it because five channels at 0.95, mixed at the usual weights, would
// reach 0.95 * (1 + 0.707 + 0.707) = 2.29 on the left.
double peak(const QVector<qint16>& samples)
{
    int m = 0;
    // Widened to int before abs(), since 32768 does not fit in 16 bits.
    for (qint16 s : samples)
        m = std::max(m, std::abs(int(s)));
    return m / 32768.0;
}

// Root mean square of the samples from `from` up to but not including `to`, as a share of full
// scale. The indexes count samples, so at 48000 Hz index 24000 is 0.5 s.
double rms(const QVector<qint16>& samples, int from, int to)
{
    double sum = 0;
    for (int i = from; i < to && i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    // The divisor is the length asked for, not the number of samples found, so sound that ends
    // early lowers the result as silence would. The max() avoids a division by zero for an empty
    // range.
    return std::sqrt(sum / std::max(1, to - from)) / 32768.0;
}

// Takes the first channel alone, at 48000 Hz, so that a level can be measured without a further
// mix to mono altering it.
QVector<qint16> leftChannel(const QString& path)
{
    QString out;
    // Every call writes to this one file and -y replaces what the last call left, so the samples
    // are read into memory before returning.
    const QString raw = scratchFolder() + QStringLiteral("/left.raw");
    runProgram(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-y", "-i", path, "-af",
                                          "pan=mono|c0=c0", "-ar", "48000", "-f", "s16le", raw});
    QFile f(raw);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // Two bytes make a sample, and an odd last byte would be dropped. The copy takes the bytes as
    // they are, so it counts on a little-endian machine to match s16le.
    QVector<qint16> samples(bytes.size() / 2);
    memcpy(samples.data(), bytes.constData(), static_cast<size_t>(samples.size()) * 2);
    return samples;
}

} // namespace

TEST(SourceCases, RightOutputForAwkwardInputs)
{
    // One awkward input: how ffmpeg makes it, how long the output must last and what else must
    // hold for it. The name also serves as the clip's file name and as the label in failure
    // messages.
    struct Case
    {
        const char* name;
        QStringList make; // ffmpeg arguments; several runs are joined by "|"
        double duration;
        std::function<void(const QString& output)> check;
    };
    const QString tone = QStringLiteral("sine=frequency=500:sample_rate=48000:d=3");
    const std::vector<Case> cases = {
        {"variable_rate.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=30:d=3,select='not(between(n\\,20\\,50))'",
          "-f", "lavfi", "-i", tone, "-vsync", "vfr", "-pix_fmt", "yuv420p"},
         3.0,
         [](const QString& out) {
             EXPECT_NEAR(probedDuration(out, "v"), probedDuration(out, "a"), 0.1);
             // The select filter drops frames 20 to 50, 31 of the 90, and vfr leaves the hole in
             // the input. A count near 90 shows that the output fills the hole with frames;
             // passing on only what was there would give 59.
             EXPECT_NEAR(countedFrames(out), 90, 2);
         }},
        {"sound_gap.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3", "-f", "lavfi", "-i", tone, "-af",
          "aselect='not(between(t\\,1\\,1.5))'", "-c:a", "pcm_s16le", "-pix_fmt", "yuv420p"},
         3.0,
         [](const QString& out) {
             // Half a second of samples is missing from the input. Sound simply joined up across
             // the gap would last 2.5 s and fail here.
             EXPECT_NEAR(probedDuration(out, "a"), 3.0, 0.1);
             // The gap stays a gap: silence from 1 s to 1.5 s, sound after it.
             const QVector<qint16> s = monoSamples(out, 48000);
             // Samples 52000 to 68000 are 1.08 s to 1.42 s, well inside the gap, so that smearing
             // by the encoder at its edges does not count.
             EXPECT_LT(rms(s, 52000, 68000), 0.01);
             // A sine of that amplitude has an RMS of 0.125 / 1.414 = 0.088, comfortably above the
             // limit. The range is 1.67 s to 2.5 s.
             EXPECT_GT(rms(s, 80000, 120000), 0.05); // a sine of amplitude 1/8
         }},
        {"odd_size.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3,scale=321:243,setsar=1,format=yuv444p",
          "-f", "lavfi", "-i", tone, "-c:v", "libx264"},
         3.0,
         [](const QString& out) {
             // The input is 321x243 with full colour resolution. yuv420p keeps one colour sample
             // for each two by two pixels, hence the even sides.
             EXPECT_EQ(probedInt(out, "v", "width") % 2, 0);
             EXPECT_EQ(probedInt(out, "v", "height") % 2, 0);
             EXPECT_EQ(probeValue(out, "v", "pix_fmt"), QStringLiteral("yuv420p"));
         }},
        {"anamorphic.mpg",
         {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=3,setsar=64/45", "-f", "lavfi", "-i",
          tone, "-c:v", "mpeg2video", "-c:a", "mp2"},
         3.0,
         [](const QString& out) {
             // The stored width must stay 720 and the pixel shape must travel as a tag: 720 * 64 /
             // 45 = 1024, so the picture is shown as 1024x576.
             EXPECT_EQ(probedInt(out, "v", "width"), 720);
             EXPECT_EQ(probeValue(out, "v", "sample_aspect_ratio"), QStringLiteral("64:45"));
         }},
        {"interlaced.ts",
         {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=3,setfield=tff", "-f", "lavfi", "-i",
          tone, "-c:v", "mpeg2video", "-flags", "+ilme+ildct", "-top", "1", "-c:a", "mp2"},
         3.0,
         [](const QString& out) {
             // ffprobe may leave the field order out, so an empty value passes as well as a
             // progressive one; an output still marked as interlaced fails.
             const QString order = probeValue(out, "v", "field_order");
             EXPECT_TRUE(order == QStringLiteral("progressive") || order.isEmpty())
                 << order.toStdString();
         }},
        {"ten_bit_hdr.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=3,format=yuv420p10le", "-f", "lavfi",
          "-i", tone, "-c:v", "libx264", "-profile:v", "high10", "-color_primaries", "bt2020",
          "-color_trc", "smpte2084", "-colorspace", "bt2020nc"},
         3.0,
         [](const QString& out) {
             // High 10 profile input must come out with 8 bits, and the colour tags must change
             // with it: tags left at bt2020 and smpte2084 would make a player treat the output as
             // HDR.
             EXPECT_EQ(probeValue(out, "v", "pix_fmt"), QStringLiteral("yuv420p"));
             EXPECT_EQ(probeValue(out, "v", "color_transfer"), QStringLiteral("bt709"));
             EXPECT_EQ(probeValue(out, "v", "color_primaries"), QStringLiteral("bt709"));
         }},
        {"full_range.mp4",
         {"-f", "lavfi", "-i", "color=white:s=320x240:r=25:d=3,format=yuvj420p", "-f", "lavfi",
          "-i", tone, "-c:v", "libx264"},
         3.0,
         [](const QString& out) {
             // Tag and pixels have to agree. Squeezing the range twice would store white near 218,
             // which reads back as about 235 and misses the limit below.
             EXPECT_EQ(probeValue(out, "v", "color_range"), QStringLiteral("tv"));
             // White stays white: limited-range 235 reads back as full 255.
             EXPECT_GT(meanGrey(greyFrames(out, 32, 32, 1), 32, 32, 0), 250);
         }},
        {"surround.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3", "-f", "lavfi", "-i",
          "aevalsrc='0|0|0.5*sin(2*PI*500*t)|0|0|0':s=48000:d=3:channel_layout=5.1", "-c:a", "flac",
          "-pix_fmt", "yuv420p"},
         3.0,
         [](const QString& out) {
             // Only the third channel of the 5.1 input, the centre, carries sound, so whatever is
             // heard on the left was put there by the mix to stereo.
             EXPECT_EQ(probedInt(out, "a", "channels"), 2);
             // A sine of amplitude 0.5 has an RMS of 0.354; the centre may lose 4 dB.
             const double level = rms(leftChannel(out), 24000, 120000);
             // The usual centre weight of 0.707 costs 3 dB and passes. Dividing the whole mix by
             // 2.414 to rule out clipping would cost 10.7 dB in all and leave speech too quiet.
             EXPECT_GT(20 * std::log10(level / 0.3536), -4.0);
         }},
        {"loud_surround.mkv",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3", "-f", "lavfi", "-i",
          ("aevalsrc='0.95*sin(2*PI*300*t)|0.95*sin(2*PI*300*t)|0.95*sin(2*PI*300*t)|0|"
           "0.95*sin(2*PI*300*t)|0.95*sin(2*PI*300*t)':s=48000:d=3:channel_layout=5.1"),
          "-c:a", "flac", "-pix_fmt", "yuv420p"},
         3.0,
         [](const QString& out) { EXPECT_LT(peak(leftChannel(out)), 1.0); }},
        {"late_clock.ts",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3", "-f", "lavfi", "-i", tone, "-pix_fmt",
          "yuv420p", "-c:v", "libx264", "-output_ts_offset", "50000"},
         3.0,
         [](const QString&) {}},
        {"wrapping_clock.ts",
         {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=3", "-f", "lavfi", "-i", tone, "-pix_fmt",
          "yuv420p", "-c:v", "libx264", "-output_ts_offset", "95442.5"},
         3.0,
         [](const QString& out) {
             // A transport stream's clock has 33 bits at 90 kHz and starts again after 2^33 /
             // 90000 = 95443.7 s; the offset of 95442.5 s puts the clip at that edge. A wrap
             // handled for one stream only would drive the two lengths far apart.
             EXPECT_NEAR(probedDuration(out, "v"), probedDuration(out, "a"), 0.1);
         }},
        {"cover_art.mp3",
         {"-f",
          "lavfi",
          "-i",
          tone,
          "-f",
          "lavfi",
          "-i",
          "color=red:s=64x64:d=0.04",
          "-frames:v",
          "1",
          "-map",
          "0",
          "-map",
          "1",
          "-c:v",
          "mjpeg",
          "-disposition:v",
          "attached_pic",
          "-t",
          "3"},
         3.0,
         [](const QString& out) { EXPECT_TRUE(stream(out, "video").isEmpty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = generatedClip(QString::fromLatin1(c.name), c.make);
        const QString output = freshPath(QStringLiteral("case.mp4"));
        // encodedMp4 asks for bit rates, so every case goes through decoding and encoding, where
        // these inputs cause trouble.
        const ConversionResult r = convert(input, output, "mp4", encodedMp4);
        // Without an opened input nothing below means anything, so this ends the whole test, later
        // cases included. The softer checks after it let the loop go on.
        ASSERT_TRUE(r.opened);
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.failed);
        EXPECT_NEAR(probedDuration(output, "format"), c.duration, 0.15);
        c.check(output);
    }
}

TEST(SourceCases, SizeChangeInMidStream)
{
    const QString small =
        generatedClip(QStringLiteral("part_small.ts"),
                      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                       "sine=d=2", "-pix_fmt", "yuv420p", "-c:v", "libx264"});
    // The offset of 2 s lets the second part's clock carry on where the first part ends, so the
    // joined file changes its picture size but does not jump back in time.
    const QString large = generatedClip(QStringLiteral("part_large.ts"),
                                        {"-f", "lavfi", "-i", "testsrc2=s=640x480:r=25:d=2", "-f",
                                         "lavfi", "-i", "sine=d=2", "-pix_fmt", "yuv420p", "-c:v",
                                         "libx264", "-output_ts_offset", "2"});
    QByteArray joined;
    // Transport streams are made of self-contained packets, so plain joining of the bytes gives a
    // playable file. The order matters: the small part has to come first to match the clocks.
    for (const QString& part : {small, large}) {
        QFile f(part);
        f.open(QIODevice::ReadOnly);
        joined += f.readAll();
    }
    const QString input = scratchFolder() + QStringLiteral("/size_change.ts");
    QFile out(input);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(joined);
    // Closed before the conversion, so that the buffered bytes are on disk when the converter
    // opens the file.
    out.close();
    const QString output = freshPath(QStringLiteral("size_change.mp4"));
    const ConversionResult r = convert(input, output, "mp4", [](void* c) {
        encodedMp4(c);
        // One fixed size for the whole output, so the 640x480 half has to be scaled down in
        // mid-stream.
        Config_SetVideoSize(c, 320, 240);
    });
    EXPECT_TRUE(r.completed);
    EXPECT_NEAR(probedDuration(output, "format"), 4.0, 0.2);
    // Two parts of 2 s at 25 frames a second make 100 frames; losing everything after the change
    // would leave about 50.
    EXPECT_NEAR(countedFrames(output), 100, 3);
    EXPECT_EQ(probedInt(output, "v", "width"), 320);
}

TEST(SourceCases, HeaderThatStatesTooShortALength)
{
    // Two MP3 files back to back: the first one's header speaks for one second only.
    const QString first =
        generatedClip(QStringLiteral("one_second.mp3"), {"-f", "lavfi", "-i", "sine=d=1"});
    // Written without a Xing header, so that the joined file holds no second statement of length.
    const QString rest = generatedClip(QStringLiteral("three_seconds.mp3"),
                                       {"-f", "lavfi", "-i", "sine=d=3", "-write_xing", "0"});
    QByteArray joined;
    for (const QString& part : {first, rest}) {
        QFile f(part);
        f.open(QIODevice::ReadOnly);
        joined += f.readAll();
    }
    const QString input = scratchFolder() + QStringLiteral("/too_short_header.mp3");
    QFile out(input);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(joined);
    out.close();
    const QString output = freshPath(QStringLiteral("whole_length.m4a"));
    // "ipod" is FFmpeg's name for its M4A muxer.
    const ConversionResult r = convert(input, output, "ipod", [](void* c) {
        Config_SetVideoFormat(c, -1);
        Config_SetAudioFormat(c, STROVEX_CODEC_AAC);
    });
    EXPECT_TRUE(r.completed);
    // One second and three seconds: a converter that trusted the header would stop near 1.0.
    EXPECT_NEAR(probedDuration(output, "format"), 4.0, 0.15);
}

TEST(SourceCases, RotationTagGivesAnUprightOutput)
{
    const QString halves = generatedClip(QStringLiteral("halves_for_output.mp4"),
                                         {"-f", "lavfi", "-i",
                                          ("color=red:s=160x120:d=1,format=yuv420p[a];"
                                           "color=blue:s=160x120:d=1,format=yuv420p[b];"
                                           "[a][b]hstack"),
                                          "-c:v", "libx264"});
    // The halves stand side by side as 320x120, red on the left. The copy carries a quarter turn,
    // so an upright picture is 120x320.
    const QString input = rotatedCopy(halves, QStringLiteral("halves_rotated_for_output.mp4"), 90);
    const QString output = freshPath(QStringLiteral("upright.mp4"));
    ASSERT_TRUE(convert(input, output, "mp4", mp4).completed);
    EXPECT_EQ(probedInt(output, "v", "width"), 120);
    EXPECT_EQ(probedInt(output, "v", "height"), 320);
    // Once the pixels are turned the rotation tag must be gone, or players would turn the picture
    // a second time.
    EXPECT_TRUE(stream(output, "video").value(QStringLiteral("side_data_list")).isUndefined());
    const QByteArray rgb = rgbFrame(output, 120, 320, 0.1);
    // Checked with ASSERT because the indexing below needs the full frame.
    ASSERT_EQ(rgb.size(), 120 * 320 * 3);
    // Row 40, column 60, third byte of an RGB pixel. The colours meet at row 160, so rows 40 and
    // 280 lie far from the blurred edge.
    EXPECT_GT(static_cast<unsigned char>(rgb.at((40 * 120 + 60) * 3 + 2)), 200); // blue on top
    EXPECT_GT(static_cast<unsigned char>(rgb.at((280 * 120 + 60) * 3)), 200);    // red below
}

TEST(SourceCases, StreamsThatNeedNoChangeAreCopied)
{
    const QString input = generatedClip(
        QStringLiteral("copy_me.mkv"),
        {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=4", "-f", "lavfi", "-i", "sine=d=4",
         "-pix_fmt", "yuv420p", "-c:v", "libx264", "-c:a", "aac", "-metadata", "title=Kept title"});
    const QString output = freshPath(QStringLiteral("copied.mp4"));
    // Plain mp4 settings: the input already has the codecs asked for, and nothing else calls for
    // an encode.
    ASSERT_TRUE(convert(input, output, "mp4", mp4).completed);
    EXPECT_EQ(packetSum(output, "0:v"), packetSum(input, "0:v"));
    EXPECT_EQ(packetSum(output, "0:a"), packetSum(input, "0:a"));
    const QJsonObject format = QJsonDocument::fromJson(probeJson(output).toUtf8())
                                   .object()
                                   .value(QStringLiteral("format"))
                                   .toObject();
    EXPECT_EQ(
        format.value(QStringLiteral("tags")).toObject().value(QStringLiteral("title")).toString(),
        QStringLiteral("Kept title"));
    // The index is at the front, written into the room kept for it.
    const QStringList boxes = topBoxes(output);
    ASSERT_TRUE(boxes.contains(QStringLiteral("mdat"))) << boxes.join(' ').toStdString();
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")));
}

TEST(SourceCases, CopyOfAnInputThatUnderstatesItsLengthKeepsEveryPacket)
{
    // The room kept for the index is reckoned from the length that the input states;
    // here it says one second of thirty, so the index outgrows its room.
    const QString whole =
        generatedClip(QStringLiteral("thirty_seconds_to_copy.mkv"),
                      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=30", "-f", "lavfi", "-i",
                       "sine=d=30", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-c:a", "aac"});
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const int duration = bytes.indexOf(QByteArray::fromHex("448988")); // an 8-byte float
    // indexOf() gives -1 when the pattern is missing, and patching from there would damage the
    // start of the file.
    ASSERT_GT(duration, 0);
    const QByteArray oneSecond = QByteArray::fromHex("408f400000000000"); // 1000.0 ms
    // The value starts after the three matched bytes. Eight bytes replace eight, so nothing later
    // in the file moves.
    bytes.replace(duration + 3, 8, oneSecond);
    const QString input = scratchFolder() + QStringLiteral("/understated_length.mkv");
    QFile patched(input);
    ASSERT_TRUE(patched.open(QIODevice::WriteOnly | QIODevice::Truncate));
    patched.write(bytes);
    patched.close();
    // Proves that the patch took effect; with the true length still in place the test would pass
    // without trying the case it is for.
    ASSERT_NEAR(probedDuration(input, "format"), 1.0, 0.01);

    const QString output = freshPath(QStringLiteral("understated_length.mp4"));
    ASSERT_TRUE(convert(input, output, "mp4", mp4).completed);
    EXPECT_EQ(packetSum(output, "0:v"), packetSum(input, "0:v"));
    EXPECT_EQ(packetSum(output, "0:a"), packetSum(input, "0:a"));
    // 30 s at 25 frames a second, as counted in the output's own index, so the index must cover
    // the packets past the stated second too.
    EXPECT_EQ(probedInt(output, "v", "nb_frames"), 750);
    const QStringList boxes = topBoxes(output);
    ASSERT_TRUE(boxes.contains(QStringLiteral("mdat"))) << boxes.join(' ').toStdString();
    // Even after outgrowing its room the index has to end up ahead of the media data.
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")));
}
