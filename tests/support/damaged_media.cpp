/*
 * Makes media files with one chosen defect each, or with seeded random damage. Clean clips come
 * from generatedClip. The other functions read a whole file into memory, change bytes at places
 * found by walking the container's own structure, and write the result to the scratch folder under
 * a name derived from the source and the change. Sources are only read, so one clip can serve many
 * variants. When the place to change is missing, the searches record a test failure and still
 * return a path.
 */
#include "support/damaged_media.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVector>

#include <cmath>

#include <gtest/gtest.h>

namespace ombrix::test {

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An earlier file of the same name is replaced, so the name has to carry whatever sets a variant
// apart, such as its seed. The file is closed on return, so the caller can open the path at once.
QString writeCopy(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Each byte passes through quint8 first: a signed char of 0x80 or more would otherwise spread its
// sign bit over the higher bytes. The caller makes sure that four bytes are there.
quint32 bigEndian32(const QByteArray& b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
           (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}

void putBigEndian32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// Lowest byte first, as AVI stores its numbers: 0x00200000 is written as 00 00 20 00.
void putLittleEndian32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

// "clip.mp4" and "leap" give "clip_leap.mp4". The suffix is kept because clockLeapCopy chooses its
// method by it.
QString copyName(const QString& source, const QString& what)
{
    const QFileInfo info(source);
    return info.completeBaseName() + QLatin1Char('_') + what + QLatin1Char('.') + info.suffix();
}

// FLV: the extended byte of a tag's time is its top eight bits; 1 there is 4 h 40 min.
QByteArray leapFlv(QByteArray b)
{
    // Tags start at byte 13, after the nine-byte file header and the four-byte size of a tag
    // before the first.
    int video = 0, audio = 0;
    for (int at = 13; at + 11 <= b.size();) {
        const int type = quint8(b[at]);
        // The read takes in the type byte and the three size bytes, and the mask drops the type:
        // 09 00 01 00 gives 256.
        const int size = int(bigEndian32(b, at) & 0xFFFFFF);
        if ((type == 9 && ++video == 60) || (type == 8 && ++audio == 80))
            b[at + 7] = 1;
        // Header, data and the trailing four-byte tag size: data of 256 bytes moves on by 271.
        at += 11 + size + 4;
    }
    EXPECT_GE(video, 60);
    return b;
}

// Matroska: the time of the second cluster, a two-byte count of milliseconds, made
// 65.5 s; the cluster after it goes on from the right time.
QByteArray leapMatroska(QByteArray b)
{
    // The length is given so that the bytes are taken by count and not as text up to a zero.
    const QByteArray cluster("\x1F\x43\xB6\x75", 4);
    const int first = b.indexOf(cluster);
    const int second = first < 0 ? -1 : b.indexOf(cluster, first + 4);
    EXPECT_GE(second, 0) << "no second cluster";
    if (second < 0)
        return b;
    int at = second + 4;
    // The position of the highest set bit tells how many bytes the size takes: 0x80 and above give
    // 1, 0x40 gives 2, 0x01 gives 8.
    const int sizeLength = 8 - int(std::log2(quint8(b[at]))); // the size's own length
    at += sizeLength;
    // The checksum element is optional and stands before the time: one byte of name, one of
    // length, four of data.
    if (quint8(b[at]) == 0xBF)
        at += 6; // the cluster's checksum, four bytes
    EXPECT_EQ(quint8(b[at]), 0xE7) << "no cluster time";
    EXPECT_EQ(quint8(b[at + 1]), 0x82) << "cluster time not two bytes";
    b[at + 2] = char(0xFF);
    b[at + 3] = char(0xFF);
    return b;
}

// MP4: the presentation offset of the video's 60th entry made 0x10000000 ticks, hours
// at the timescales of H.264 tracks.
QByteArray leapMp4(QByteArray b)
{
    // The search lands on the box's type. Version and flags follow at 4, the number of entries at
    // 8 and the entries at 12.
    const int box = b.indexOf("ctts");
    EXPECT_GE(box, 0) << "no composition offsets";
    if (box < 0)
        return b;
    const int entries = box + 12;
    // Entries count from zero, so number 60 needs at least 61 of them. One entry can cover a run
    // of frames, so a clip may have far fewer entries than frames.
    EXPECT_GT(bigEndian32(b, box + 8), 60u);
    // An entry is a four-byte run length and a four-byte offset, which puts this offset 12 + 480 +
    // 4 = 496 bytes past the type.
    putBigEndian32(b, entries + 60 * 8 + 4, 0x10000000);
    return b;
}

} // namespace

QStringList damageContainers()
{
    // Each name selects a codec pair in damageSource: mpg, asf and ogg have their own, and the
    // rest share H.264.
    return {QStringLiteral("flv"), QStringLiteral("avi"), QStringLiteral("mp4"),
            QStringLiteral("mkv"), QStringLiteral("mpg"), QStringLiteral("ts"),
            QStringLiteral("asf"), QStringLiteral("ogg")};
}

QString damageSource(const QString& extension, int width, int height, int seconds)
{
    // Size and length are part of the name, as in real_like_320x240_10s.mp4, so clips made with
    // different arguments don't collide.
    const QString name =
        QStringLiteral("real_like_%1x%2_%3s.%4").arg(width).arg(height).arg(seconds).arg(extension);
    QStringList args{
        "-f", "lavfi",
        "-i", QStringLiteral("testsrc2=s=%1x%2:r=25:d=%3").arg(width).arg(height).arg(seconds),
        "-f", "lavfi",
        "-i", QStringLiteral("sine=f=440:sample_rate=44100:d=%1").arg(seconds),
        "-g", "50"};
    // The vob format gives an MPEG-2 program stream. Its packet headers hold the flags byte at
    // offset 7 that the program stream functions below test; FFmpeg's default for .mpg is an
    // MPEG-1 stream, which has none.
    if (extension == QLatin1String("mpg"))
        args << "-c:v"
             << "mpeg2video"
             << "-b:v"
             << "1500k"
             << "-c:a"
             << "mp2"
             << "-f"
             << "vob";
    else if (extension == QLatin1String("asf"))
        args << "-c:v"
             << "wmv2"
             << "-b:v"
             << "800k"
             << "-c:a"
             << "wmav2";
    else if (extension == QLatin1String("ogg"))
        args << "-c:v"
             << "libtheora"
             << "-q:v"
             << "6"
             << "-c:a"
             << "libvorbis";
    else {
        // x264 at its default preset: B-frames, CABAC, High.
        args << "-c:v"
             << "libx264"
             << "-pix_fmt"
             << "yuv420p"
             << "-c:a" << (extension == QLatin1String("avi") ? "libmp3lame" : "aac");
        // Puts the index ahead of the media data, so a search for "ctts" meets the table before
        // any chance match in the media, and undecodableCopy can overwrite to the end of the file
        // without touching the index.
        if (extension == QLatin1String("mp4"))
            args << "-movflags"
                 << "+faststart";
        // Clusters of at most 2000 ms give a clip of several seconds the second cluster that
        // leapMatroska needs, starting late enough for its time to take two bytes.
        if (extension == QLatin1String("mkv"))
            args << "-cluster_time_limit"
                 << "2000";
    }
    return generatedClip(name, args);
}

// The same source bytes and seed give the same damage. Adding or reordering random draws changes
// what every seed produces.
QString damagedCopy(const QString& source, quint32 seed)
{
    QByteArray bytes = readAll(source);
    QRandomGenerator random(seed);
    // The upper bound is exclusive: 1 to 24 bytes are hit.
    const int changes = int(random.bounded(1, 25));
    for (int i = 0; i < changes; ++i) {
        // The first fiftieth is spared: in a file of 1,000,000 bytes the changes start at 20,000.
        const int at = int(random.bounded(bytes.size() / 50, bytes.size()));
        bytes[at] = char(random.bounded(256));
    }
    // One seed in three, on average, also loses its end, keeping between 40 and 100 percent of the
    // bytes.
    if (random.bounded(3) == 0)
        bytes.truncate(int(bytes.size() * (0.4 + 0.6 * random.generateDouble())));
    return writeCopy(copyName(source, QStringLiteral("damaged%1").arg(seed)), bytes);
}

QString clockLeapCopy(const QString& source)
{
    const QByteArray bytes = readAll(source);
    const QString suffix = QFileInfo(source).suffix();
    // Suffixes other than flv and mkv are treated as MP4. Writing to the by-value argument
    // detaches it, so `bytes` stays as read for the comparison below.
    const QByteArray leapt = suffix == QLatin1String("flv")   ? leapFlv(bytes)
                             : suffix == QLatin1String("mkv") ? leapMatroska(bytes)
                                                              : leapMp4(bytes);
    EXPECT_NE(leapt, bytes) << "no time changed in " << source.toStdString();
    return writeCopy(copyName(source, QStringLiteral("leap")), leapt);
}

QString garbledClockProgramStream(const QString& source, quint32 seed)
{
    QByteArray b = readAll(source);
    // The pattern starts with zero bytes, so without the explicit length it would be empty.
    const QByteArray picturePacket("\x00\x00\x01\xE0", 4);
    QVector<int> times; // where the presentation times of the first pictures lie
    for (int at = b.indexOf(picturePacket); at >= 0 && times.size() < 3;
         at = b.indexOf(picturePacket, at + 4)) {
        // The top bit of the flags byte says that a presentation time is there. It fills five
        // bytes after the nine-byte header, hence the 14.
        if (at + 14 <= b.size() && (quint8(b[at + 7]) & 0x80))
            times << at + 9;
    }
    EXPECT_FALSE(times.isEmpty()) << "no picture with a time";
    QRandomGenerator random(seed);
    // One to three writes, each to a random byte of one of the times found; two of them may hit
    // the same byte.
    const int changes = int(random.bounded(1, 4));
    for (int i = 0; i < changes && !times.isEmpty(); ++i)
        b[times[int(random.bounded(times.size()))] + int(random.bounded(5))] =
            char(random.bounded(256));
    if (random.bounded(2)) {
        const int header = b.indexOf(QByteArray("\x00\x00\x01\xB3", 4));
        EXPECT_GE(header, 0) << "no sequence header";
        if (header >= 0) {
            // The header packs width and height in 12 bits each. This clears the width and the
            // upper eight bits of the height, so 640x360 (0x280, 0x168) reads as 0x8.
            b[header + 4] = 0;
            b[header + 5] = 0;
            b[header + 6] = char(quint8(b[header + 6]) & 0x0F);
        }
    }
    return writeCopy(copyName(source, QStringLiteral("clock%1").arg(seed)), b);
}

QString flashAtThreeSeconds(const QString& extension)
{
    // Frame 75 at 25 frames a second falls on 3 s, where the 1 kHz tone starts too, so the two
    // should be met together. The white lasts three frames (120 ms), the tone 40 ms.
    QStringList args{
        "-f", "lavfi",
        "-i", "color=black:s=160x120:r=25:d=6,drawbox=c=white:t=fill:enable='between(n,75,77)'",
        "-f", "lavfi",
        "-i", "aevalsrc='if(between(t,3,3.04),0.8*sin(2*PI*1000*t),0)':s=48000:d=6"};
    if (extension == QLatin1String("mpg"))
        args << "-c:v"
             << "mpeg2video"
             << "-c:a"
             << "mp2"
             << "-f"
             << "vob";
    else if (extension == QLatin1String("ogg"))
        args << "-c:v"
             << "libtheora"
             << "-q:v"
             << "6"
             << "-c:a"
             << "libvorbis";
    else
        args << "-c:v"
             << "libx264"
             << "-pix_fmt"
             << "yuv420p"
             << "-c:a"
             << "aac";
    return generatedClip(QStringLiteral("flash_at_3s.%1").arg(extension), args);
}

// Ticks are 1/90000 s, so 90000 moves the packet by one second. Only the first packet with a time
// is changed; later ones keep theirs.
QString firstTimeMovedCopy(const QString& source, bool sound, qint64 ticks)
{
    QByteArray b = readAll(source);
    const QByteArray header(sound ? "\x00\x00\x01\xC0" : "\x00\x00\x01\xE0", 4);
    // A time of 33 bits in five bytes, with marker bits between its parts.
    auto moveTime = [&](int at) {
        const auto byte = [&](int i) { return qint64(quint8(b[at + i])); };
        qint64 t = ((byte(0) >> 1) & 7) << 30 | byte(1) << 22 | (byte(2) >> 1) << 15 |
                   byte(3) << 7 | byte(4) >> 1;
        // The mask makes the sum wrap within 33 bits, also below zero: time 100 moved by -200
        // becomes 2^33 - 100.
        t = (t + ticks) & ((qint64(1) << 33) - 1);
        // The upper four bits are kept, as they tell whether the field is a lone presentation
        // time, one of a pair, or a decoding time.
        b[at] = char((quint8(b[at]) & 0xF0) | ((t >> 30) & 7) << 1 | 1);
        b[at + 1] = char(t >> 22);
        b[at + 2] = char(((t >> 15) & 0x7F) << 1 | 1);
        b[at + 3] = char(t >> 7);
        b[at + 4] = char((t & 0x7F) << 1 | 1);
    };
    for (int at = b.indexOf(header); at >= 0; at = b.indexOf(header, at + 4)) {
        if (at + 19 > b.size() || !(quint8(b[at + 7]) & 0x80))
            continue;
        moveTime(at + 9);
        // A decoding time follows when this bit is set. It moves by the same amount, so the
        // distance between the two stays.
        if (quint8(b[at + 7]) & 0x40)
            moveTime(at + 14);
        return writeCopy(
            copyName(source,
                     QStringLiteral("first%1moved%2").arg(sound ? "sound" : "picture").arg(ticks)),
            b);
    }
    ADD_FAILURE() << "no packet with a time in " << source.toStdString();
    return source;
}

QString firstTagMovedCopy(const QString& source, bool sound, qint64 ms)
{
    QByteArray b = readAll(source);
    // The first tag of the stream past its codec's header (an AAC or H.264 packet type 0).
    const int wanted = sound ? 8 : 9;
    for (int at = 13; at + 16 <= b.size();) {
        const int type = quint8(b[at]);
        const int size = int(bigEndian32(b, at) & 0xFFFFFF);
        // The 11-byte tag header is followed by a byte describing the codec and then by the packet
        // type.
        const int packetType = quint8(b[at + 12]);
        // The four bytes read start with the last byte of the size, which the mask removes.
        if (type == wanted && packetType == 1) {
            // 24 bits of milliseconds and 8 above them.
            quint32 t = (bigEndian32(b, at + 3) & 0xFFFFFF) | quint32(quint8(b[at + 7])) << 24;
            // Moving below zero wraps in 32 bits: 40 ms moved by -100 becomes 0xFFFFFFC4, stored
            // as FF FF C4 and then FF for the upper byte.
            t = quint32(qint64(t) + ms);
            b[at + 4] = char(t >> 16);
            b[at + 5] = char(t >> 8);
            b[at + 6] = char(t);
            b[at + 7] = char(t >> 24);
            return writeCopy(
                copyName(source,
                         QStringLiteral("first%1moved%2").arg(sound ? "sound" : "picture").arg(ms)),
                b);
        }
        at += 11 + size + 4;
    }
    ADD_FAILURE() << "no tag of " << (sound ? "sound" : "pictures") << " in "
                  << source.toStdString();
    return source;
}

// Moves the end position of the first data page. `delta` is in the stream's own unit: for Vorbis
// it is samples, so 44100 is one second at 44.1 kHz.
QString firstPageMovedCopy(const QString& source, const QByteArray& codec, qint64 delta)
{
    QByteArray b = readAll(source);
    // Ogg's checksum starts from zero, takes the highest bit first and has no final inversion,
    // unlike the common CRC-32.
    auto crc = [](const char* data, int size) {
        quint32 c = 0;
        for (int i = 0; i < size; ++i) {
            c ^= quint32(quint8(data[i])) << 24;
            for (int k = 0; k < 8; ++k)
                c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
        }
        return c;
    };
    auto get = [&](int at, int bytes) {
        quint64 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | quint8(b[at + i]);
        return v;
    };
    auto put = [&](int at, int bytes, quint64 v) {
        for (int i = 0; i < bytes; ++i, v >>= 8)
            b[at + i] = char(v & 0xFF);
    };
    // Page serials are read as unsigned 32-bit values, so -1 matches none until the codec's
    // opening page has been seen.
    qint64 serial = -1;
    for (int at = b.indexOf("OggS"); at >= 0 && at + 27 <= b.size();
         at = b.indexOf("OggS", at + 4)) {
        const int segments = quint8(b[at + 26]);
        int size = 27 + segments;
        // The page's length is the header, the table and the sum of its entries: 255, 255 and 10
        // give 27 + 3 + 520 = 550. The checksum covers just that range.
        for (int i = 0; i < segments; ++i)
            size += quint8(b[at + 27 + i]);
        const int body = at + 27 + segments;
        const bool begins = quint8(b[at + 5]) & 2, continued = quint8(b[at + 5]) & 1;
        const qint64 pageSerial = qint64(get(at + 14, 4));
        if (begins && b.mid(body, 16).contains(codec)) {
            // Streams are interleaved, so the serial is what ties later pages to this codec.
            serial = pageSerial;
        } else if (pageSerial == serial && !continued && b.mid(body + 1, codec.size()) != codec) {
            // The first page of the stream that holds no header of it.
            put(at + 6, 8, get(at + 6, 8) + quint64(delta));
            // The checksum is defined over the page with its own field at zero, so the field is
            // cleared before computing. Without a new checksum a reader would reject the page.
            put(at + 22, 4, 0);
            put(at + 22, 4, crc(b.constData() + at, size));
            return writeCopy(
                copyName(source,
                         QStringLiteral("%1moved%2").arg(QString::fromLatin1(codec)).arg(delta)),
                b);
        }
    }
    ADD_FAILURE() << "no " << codec.constData() << " data page in " << source.toStdString();
    return source;
}

QString clockAheadCopy(const QString& source, bool sound, int nth)
{
    QByteArray b = readAll(source);
    // Both kinds of stream carry their packets' times in the same packet headers.
    const QByteArray header(sound ? "\x00\x00\x01\xC0" : "\x00\x00\x01\xE0", 4);
    int seen = 0;
    for (int at = b.indexOf(header); at >= 0; at = b.indexOf(header, at + 4)) {
        // `nth` counts from zero. The count stands last in the condition, so packets without a
        // time don't add to it.
        if (at + 14 > b.size() || !(quint8(b[at + 7]) & 0x80) || seen++ < nth)
            continue;
        // The top three bits of the time, each step of them 3 h 19 min.
        b[at + 9] = char((quint8(b[at + 9]) & 0xF1) | 0x06);
        return writeCopy(
            copyName(source, QStringLiteral("%1ahead%2").arg(sound ? "sound" : "picture").arg(nth)),
            b);
    }
    ADD_FAILURE() << "no packet " << nth << " with a time in " << source.toStdString();
    return source;
}

QString cutOffCopy(const QString& source)
{
    const QByteArray b = readAll(source);
    return writeCopy(copyName(source, QStringLiteral("cutoff")), b.left(b.size() / 2));
}

QString cinepakAvi(bool damaged)
{
    // 444 frames at 8 a second make exactly the 55.5 s that the sound is cut to.
    const QString whole =
        generatedClip(QStringLiteral("cinepak_8fps.avi"), {"-f",
                                                           "lavfi",
                                                           "-i",
                                                           "testsrc2=s=160x120:r=8",
                                                           "-f",
                                                           "lavfi",
                                                           "-i",
                                                           "sine=f=440:sample_rate=22050",
                                                           "-frames:v",
                                                           "444",
                                                           "-t",
                                                           "55.5",
                                                           "-c:v",
                                                           "cinepak",
                                                           "-max_extra_cb_iterations",
                                                           "0",
                                                           "-max_strips",
                                                           "1",
                                                           "-c:a",
                                                           "pcm_u8",
                                                           "-ac",
                                                           "1"});
    if (!damaged)
        return whole;
    QByteArray b = readAll(whole);
    // The index comes after the media data, so the last match is taken over any chance one in the
    // media.
    const int index = b.lastIndexOf("idx1");
    EXPECT_GT(index, 0) << "no index";
    int sound = 0;
    // Entries begin after the eight bytes of name and length. Each has 16 bytes: chunk name,
    // flags, offset and size.
    for (int at = index + 8; index > 0 && at + 16 <= b.size(); at += 16) {
        if (b.mid(at, 4) == "01wb" && ++sound == 40) {
            // Makes the index claim 2 MiB for the 40th sound chunk, while the chunk itself stays
            // as it was.
            putLittleEndian32(b, at + 12, 2 << 20);
            break;
        }
    }
    EXPECT_EQ(sound, 40) << "too few sound chunks in the index";
    return writeCopy(QStringLiteral("cinepak_8fps_garbled_index.avi"), b);
}

QString undecodableCopy(const QString& source)
{
    QByteArray b = readAll(source);
    const int media = b.indexOf("mdat");
    EXPECT_GT(media, 0) << "no media data";
    // A fixed seed gives the same noise in every run.
    QRandomGenerator random(19);
    // Overwriting starts after the box's type, so its size and name survive, and runs to the end
    // of the file. A source with its index behind the media would lose that too.
    for (int at = media + 4; media > 0 && at < b.size(); ++at)
        b[at] = char(random.bounded(256));
    return writeCopy(copyName(source, QStringLiteral("noise")), b);
}

QString joinedTransportStreams()
{
    const QString first =
        generatedClip(QStringLiteral("join_first.ts"),
                      {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=4", "-f", "lavfi", "-i",
                       "sine=f=440:sample_rate=44100:d=4", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                       "-c:a", "aac", "-ac", "2"});
    const QString second =
        generatedClip(QStringLiteral("join_second.ts"),
                      {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=4", "-f", "lavfi", "-i",
                       "sine=f=880:sample_rate=48000:d=4", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                       "-c:a", "aac", "-ac", "1"});
    // A transport stream is a row of self-contained packets, so two files can simply be put end to
    // end. At the seam the picture goes from 320x240 to 640x360, the sound from 44.1 kHz stereo to
    // 48 kHz mono, and the times start over.
    return writeCopy(QStringLiteral("joined.ts"), readAll(first) + readAll(second));
}

} // namespace ombrix::test
