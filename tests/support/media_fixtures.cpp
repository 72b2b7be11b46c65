/*
 * Makes media for the tests by running ffmpeg, dvdauthor and genisoimage, asks ffprobe about
 * files, and measures how far two pictures differ. The clip makers put together an argument list
 * and pass it to generatedClip, which writes into scratchFolder() and remembers the path by name.
 * A name therefore stands for one set of arguments: a second request gets the first file, whatever
 * else it asks for. A tool that fails is reported through non-fatal gtest expectations, and the
 * path is handed back all the same.
 */
#include "support/media_fixtures.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTransform>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>

namespace ombrix::test {

// The exit code is not looked at: if ffmpeg wrote no picture, the PNG does not load and the caller
// gets a null image. The random part of the name keeps calls from reading each other's files.
QImage frameAt(const QString& path, double seconds)
{
    const QString png = scratchFolder() + QStringLiteral("/frame-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) +
                        QStringLiteral(".png");
    // With -ss ahead of -i ffmpeg jumps to a key frame before the time and decodes on from there,
    // so the picture is the one at `seconds` and not the key frame's.
    runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-ss", QString::number(seconds), "-i",
                                          path, "-frames:v", "1", "-y", png});
    QImage image(png);
    QFile::remove(png);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The mean absolute difference per colour channel, from 0 for equal pictures to 255. Two pictures
// that differ by 30 in red alone give 10. Null pictures and unequal sizes give the largest value,
// so they can't pass for a match, and the division below never meets an empty picture.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Measures `shown` against the clip's frame as it is and against the same frame turned a quarter
// clockwise; the smaller of the two differences tells which way the picture was drawn. If either
// picture is null, the result is a default one.
StillOrientation orientationOf(const QImage& shown, const QString& path, double seconds)
{
    const QImage frame = frameAt(path, seconds);
    if (shown.isNull() || frame.isNull())
        return {};
    // Scales a picture until it covers the size of `shown` and cuts out the middle. A 320 x 240
    // frame for a 100 x 100 still becomes 133 x 100 and loses 16 columns on the left. The result
    // has the size of `shown`, which meanDifference needs to compare at all.
    const auto asShown = [&shown](const QImage& picture) {
        const QImage cover =
            picture.scaled(shown.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        return cover.copy((cover.width() - shown.width()) / 2,
                          (cover.height() - shown.height()) / 2, shown.width(), shown.height());
    };
    const QImage drawn = shown.convertToFormat(QImage::Format_RGB32);
    return {meanDifference(drawn, asShown(frame)),
            meanDifference(drawn, asShown(frame.transformed(QTransform().rotate(90))))};
}

// Returns the program's exit code, or -1 if it did not start, ran past `timeoutMs` or crashed.
// `output` is left untouched when it did not start or timed out, but is filled after a non-zero
// exit too. Error text stays out of it, so JSON from ffprobe can be parsed as it comes.
int runProgram(const QString& program, const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone, so that `process` isn't destroyed while it
        // still runs.
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The extension in `name` picks the container, and the codecs too where `arguments` names none,
// because the path comes last and no format is given here.
QString generatedClip(const QString& name, const QStringList& arguments)
{
    static QHash<QString, QString> made;
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return *found;
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QStringList args{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                     QStringLiteral("-y")};
    args << arguments << path;
    const int code = runProgram(QStringLiteral("ffmpeg"), args);
    EXPECT_EQ(code, 0) << "ffmpeg could not make " << name.toStdString();
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    // Reached after a failed expectation as well, so a clip that can't be made is reported once
    // and not tried again under that name.
    made.insert(name, path);
    return path;
}

// Returns the folder, not the playlist, which is index.m3u8 inside it. Any `type` but "fmp4" gives
// transport stream segments.
QString hlsRendition(const QString& type)
{
    static QHash<QString, QString> made;
    const auto found = made.constFind(type);
    if (found != made.constEnd())
        return *found;
    const QString folder = scratchFolder() + QStringLiteral("/hls-") + type;
    QDir().mkpath(folder);
    // A segment has to begin at a key frame. -g 12 puts one at least every 0.48 s at 25 frames a
    // second, which makes short segments possible; x264's default limit of 250 frames is longer
    // than this whole clip of 200.
    QStringList args{QStringLiteral("-nostdin"),
                     QStringLiteral("-v"),
                     QStringLiteral("error"),
                     QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=160x120:rate=25:duration=8"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=48000:duration=8"),
                     QStringLiteral("-c:v"),
                     QStringLiteral("libx264"),
                     QStringLiteral("-g"),
                     QStringLiteral("12"),
                     QStringLiteral("-pix_fmt"),
                     QStringLiteral("yuv420p"),
                     QStringLiteral("-c:a"),
                     QStringLiteral("aac"),
                     QStringLiteral("-f"),
                     QStringLiteral("hls"),
                     QStringLiteral("-hls_time"),
                     QStringLiteral("0.5"),
                     QStringLiteral("-hls_playlist_type"),
                     QStringLiteral("vod")};
    if (type == QLatin1String("fmp4")) {
        // The init file's name has no folder because ffmpeg puts it beside the playlist, while the
        // segment pattern needs its full path.
        args << QStringLiteral("-hls_segment_type") << QStringLiteral("fmp4")
             << QStringLiteral("-hls_fmp4_init_filename") << QStringLiteral("init.mp4")
             << QStringLiteral("-hls_segment_filename") << folder + QStringLiteral("/part%03d.m4s");
    } else {
        args << QStringLiteral("-hls_segment_filename") << folder + QStringLiteral("/seg%03d.ts");
    }
    args << folder + QStringLiteral("/index.m3u8");
    EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"), args), 0) << "ffmpeg could not make HLS";
    made.insert(type, folder);
    return folder;
}

// `picture` is a lavfi source and must end by itself: only the tone is limited to `seconds`, and
// nothing here stops ffmpeg at the shorter input. The target sets the codecs, picture size and
// rate that a PAL DVD demands.
QString palDvdClip(const QString& name, const QString& picture, int seconds, int toneHz)
{
    return generatedClip(
        name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), picture,
               QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("sine=frequency=%1:sample_rate=48000:d=%2").arg(toneHz).arg(seconds),
               QStringLiteral("-target"), QStringLiteral("pal-dvd"), QStringLiteral("-aspect"),
               QStringLiteral("16:9")});
}

// Each entry of `titles` becomes one -t with its cells after it. Nothing is remembered here, and
// dvdauthor adds to a DVD folder that already exists, so a name is good for one call.
AuthoredDvd authoredDvd(const QString& name, const QList<QStringList>& titles,
                        const QString& volume)
{
    const QString folder = scratchFolder() + QLatin1Char('/') + name;
    QStringList author{QStringLiteral("-o"), folder};
    for (const QStringList& cells : titles)
        author << QStringLiteral("-t") << cells;
    // dvdauthor takes its video standard from this variable. runProgram can't pass an environment,
    // hence the process of its own below.
    QProcessEnvironment pal = QProcessEnvironment::systemEnvironment();
    pal.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    auto dvdauthor = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(pal);
        process.start(QStringLiteral("dvdauthor"), arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    EXPECT_TRUE(dvdauthor(author)) << "dvdauthor could not make " << name.toStdString();
    // The table of contents is written from the title sets found in the folder, so this run has to
    // follow the one that makes them, and the image comes last.
    EXPECT_TRUE(dvdauthor({QStringLiteral("-o"), folder, QStringLiteral("-T")}));
    const QString image = folder + QStringLiteral(".iso");
    QStringList pack{QStringLiteral("-quiet"), QStringLiteral("-dvd-video")};
    if (!volume.isEmpty())
        pack << QStringLiteral("-V") << volume;
    EXPECT_EQ(
        runProgram(QStringLiteral("genisoimage"), pack << QStringLiteral("-o") << image << folder),
        0);
    return {folder, image};
}

// `fps` is text so that it can be a fraction such as 30000/1001, which a rounded number would not
// hit exactly.
QString testClip(const QString& name, int width, int height, double seconds, const QString& fps)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString length = QString::number(seconds);
    return generatedClip(
        name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size, fps, length),
               QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(length),
               QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest")});
}

QString realLikeClip(const QString& name, const RealLikeClip& clip)
{
    const QString length = QString::number(clip.seconds);
    // The picture runs at 30 frames a second, so a key frame every 1.6 s means every 48 frames.
    // The same number as least and greatest distance, with scene cut detection off, keeps the key
    // frames at those places.
    const QString keys = QString::number(qRound(clip.keyEvery * 30));
    QStringList args{
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=size=%1x%2:rate=30:duration=%3,noise=alls=4:allf=t")
                .arg(clip.width)
                .arg(clip.height)
                .arg(length) +
            (clip.fadeIn > 0 ? QStringLiteral(",fade=in:st=0:d=%1").arg(clip.fadeIn) : QString())};
    // -itsoffset acts on the input that follows it, so it must stand between the picture's -i and
    // the tone's. The tone is shortened by the same amount: 1.6 s starting 0.3 s late leaves 1.3 s
    // of sound, and both end together.
    if (clip.soundLate > 0)
        args << QStringLiteral("-itsoffset") << QString::number(clip.soundLate);
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1")
                .arg(clip.seconds - clip.soundLate)
         << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-profile:v")
         << QStringLiteral("high") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
         << QStringLiteral("-g") << keys << QStringLiteral("-keyint_min") << keys
         << QStringLiteral("-sc_threshold") << QStringLiteral("0") << QStringLiteral("-c:a")
         << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("128k");
    if (clip.indexFirst)
        args << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    const QString extension = QLatin1Char('.') + clip.container;
    if (clip.rotation == 0)
        return generatedClip(name + extension, args);
    // The encoder drops a rotation tag; a phone's file carries it on the stream as is.
    const QString upright = generatedClip(name + QStringLiteral("-upright") + extension, args);
    // Copies the streams without encoding them again. The upright clip has its own name because
    // ffmpeg can't read and write one file, and because generatedClip would otherwise return it in
    // place of the turned one.
    return generatedClip(name + extension,
                         {QStringLiteral("-i"), upright, QStringLiteral("-c"),
                          QStringLiteral("copy"), QStringLiteral("-metadata:s:v:0"),
                          QStringLiteral("rotate=%1").arg(clip.rotation)});
}

// At 1.6 s and 30 frames a second the clip has 48 frames, as many as lie between two key frames,
// so only the first is one. `width` and `height` are the stored size: with the rotation, 640 x 360
// is displayed as 360 x 640.
QString phoneLikeClip(int width, int height)
{
    RealLikeClip phone;
    phone.width = width;
    phone.height = height;
    phone.seconds = 1.6;
    phone.keyEvery = 1.6;
    phone.rotation = 90;
    phone.soundLate = 0.3;
    return realLikeClip(QStringLiteral("phone-%1x%2").arg(width).arg(height), phone);
}

// Writing to pipe:1 keeps the muxer from going back to fill in lengths or an index at the end, as
// in a live recording. A pipe has no extension, so `format` must name the container. The bytes go
// straight to the file, since runProgram would turn them into text.
QString pipedCopy(const QString& source, const QString& name, const QString& format,
                  const QStringList& codecs)
{
    static QHash<QString, QString> made;
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return *found;
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QProcess ffmpeg;
    ffmpeg.setStandardOutputFile(path);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                             QStringLiteral("error"), QStringLiteral("-i"), source}
                     << codecs
                     << QStringList{QStringLiteral("-f"), format, QStringLiteral("pipe:1")});
    EXPECT_TRUE(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0)
        << "ffmpeg could not write " << name.toStdString() << " to a pipe";
    made.insert(name, path);
    return path;
}

QString phoneClockClip(bool uneven)
{
    // settb makes one tick 1/90000 s, the unit the setpts expression below counts in. The even
    // clock has 2999 ticks between frames, slightly faster than 30 frames a second.
    QString picture = QStringLiteral("testsrc2=size=640x360:rate=%1:duration=3,"
                                     "noise=alls=4:allf=t,settb=1/90000,")
                          .arg(uneven ? QStringLiteral("30") : QStringLiteral("90000/2999"));
    // Frame N is late by 0 to 1300 ticks: frames 0 to 4 fall at 0, 3113, 6452, 10017 and 12507.
    // The delay stays under the 3000 ticks between frames, so the times still rise.
    if (uneven)
        picture += QStringLiteral("setpts='N*3000+mod(N*N*7919,1301)',");
    // Turns the picture white around each full second, when the beep sounds. The 0.01 s catches a
    // frame just ahead of it: at 2999 ticks frame 30 comes at 0.9997 s, which without it would
    // count as the end of the second before.
    picture += QStringLiteral("drawbox=c=white:t=fill:enable='lt(mod(t+0.01,1),0.07)'");
    // Variable frame rate and a 90 kHz time base in both encoder and track carry the times above
    // into the file; a constant rate would even them out.
    return generatedClip(
        uneven ? QStringLiteral("phone-uneven-clock.mp4") : QStringLiteral("phone-2999-ticks.mp4"),
        {QStringLiteral("-f"),
         QStringLiteral("lavfi"),
         QStringLiteral("-i"),
         picture,
         QStringLiteral("-f"),
         QStringLiteral("lavfi"),
         QStringLiteral("-i"),
         QStringLiteral("aevalsrc='if(lt(mod(t,1),0.04),0.8*sin(2*PI*1000*t),0)':s=48000:d=3"),
         QStringLiteral("-c:v"),
         QStringLiteral("libx264"),
         QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p"),
         QStringLiteral("-fps_mode"),
         QStringLiteral("vfr"),
         QStringLiteral("-enc_time_base:v"),
         QStringLiteral("1/90000"),
         QStringLiteral("-video_track_timescale"),
         QStringLiteral("90000"),
         QStringLiteral("-c:a"),
         QStringLiteral("aac")});
}

namespace {

// An EBML number at `at`: its value and its length in bytes; false past `end`.
bool ebmlNumber(const QByteArray& data, int at, int end, bool keepMarker, quint64* value,
                int* length)
{
    if (at >= end)
        return false;
    const auto first = static_cast<quint8>(data[at]);
    int n = 1;
    // The zero bits ahead of the first set bit give the length: 0x42 has one, so the number is 2
    // bytes long. The bytes 42 86 read as 0x4286 with the marker kept, as ids are written, and as
    // 0x286 without it, as sizes are. A first byte of 0 has no marker and is refused.
    while (n <= 8 && !(first & (0x80 >> (n - 1))))
        ++n;
    if (n > 8 || at + n > end)
        return false;
    quint64 v = keepMarker ? first : first & (0xFF >> n);
    for (int k = 1; k < n; ++k)
        v = (v << 8) | static_cast<quint8>(data[at + k]);
    *value = v;
    *length = n;
    return true;
}

// Clears the key flag of every block of track 1 and turns the Cues into filler.
void unmarkMatroska(QByteArray& data, int at, int end)
{
    // These ids include their length marker, so they match only what ebmlNumber returns with
    // `keepMarker` set.
    constexpr quint64 kSegment = 0x18538067, kCluster = 0x1F43B675, kBlockGroup = 0xA0,
                      kSimpleBlock = 0xA3, kCues = 0x1C53BB6B;
    while (at < end) {
        quint64 id = 0, size = 0;
        int idLength = 0, sizeLength = 0;
        if (!ebmlNumber(data, at, end, true, &id, &idLength) ||
            !ebmlNumber(data, at + idLength, end, false, &size, &sizeLength))
            return;
        const int body = at + idLength + sizeLength;
        // A size whose value bits are all ones means "not known", 127 for a one-byte size. Such an
        // element is taken to reach to the end of its parent.
        const quint64 unknown = (quint64(1) << (7 * sizeLength)) - 1;
        const int bodyEnd =
            size == unknown ? end : static_cast<int>(std::min<quint64>(end, body + size));
        if (id == kSegment || id == kCluster || id == kBlockGroup) {
            unmarkMatroska(data, body, bodyEnd);
        } else if (id == kSimpleBlock) {
            // A SimpleBlock starts with the track number, then two bytes of time, then the flags,
            // whose top bit marks a key frame. Track 1 is the picture, the first input in
            // unindexedMatroska.
            quint64 track = 0;
            int trackLength = 0;
            if (ebmlNumber(data, body, bodyEnd, false, &track, &trackLength) && track == 1 &&
                body + trackLength + 2 < bodyEnd)
                data[body + trackLength + 2] =
                    static_cast<char>(data[body + trackLength + 2] & 0x7F);
        } else if (id == kCues) {
            // A Void element of the same length: its one-byte id, then a longer size.
            const int header = idLength + sizeLength;
            data[at] = static_cast<char>(0xEC);
            // The id shrinks from 4 bytes to 1 and the size field takes up the rest. With a 2-byte
            // size the header is 6 bytes, so the new size has 5 and its marker is bit 35. Nothing
            // after it moves, so positions stored elsewhere in the file stay right. The new size
            // may have 8 bytes at most, so the old one 5.
            const int n = header - 1;
            const quint64 v = size | (quint64(1) << (7 * n));
            for (int k = 0; k < n; ++k)
                data[at + 1 + k] = static_cast<char>(v >> (8 * (n - 1 - k)));
        }
        at = bodyEnd;
    }
}

} // namespace

// Makes a 12 s clip whose only key frame is the first, then takes away that mark and the index, so
// nothing in the file tells a reader where it can seek to. The static runs this once per process.
QString unindexedMatroska()
{
    static const QString made = [] {
        const QString source = generatedClip(
            QStringLiteral("one-key-indexed.mkv"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc2=size=640x360:rate=30:duration=12,noise=alls=4:allf=t"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("sine=frequency=440:sample_rate=48000:duration=12"),
             QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-x264-params"),
             QStringLiteral("keyint=infinite:scenecut=0"), QStringLiteral("-pix_fmt"),
             QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac")});
        QFile in(source);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray data = in.readAll();
        unmarkMatroska(data, 0, static_cast<int>(data.size()));
        const QString path = scratchFolder() + QStringLiteral("/one-key-unindexed.mkv");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(data) == data.size());
        return path;
    }();
    return made;
}

// Returns an empty string if ffprobe fails, for instance on a file it can't read.
QString probeJson(const QString& path)
{
    QString out;
    const int code =
        runProgram(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                    QStringLiteral("json"), QStringLiteral("-show_format"),
                    QStringLiteral("-show_streams"), path},
                   &out);
    return code == 0 ? out : QString();
}

// `type` is "format" for a field of the container, or a stream letter such as "v" or "a", of which
// the first stream is asked. The output options leave the bare value, without key or section
// lines. A failed probe gives an empty string.
QString probeValue(const QString& path, const QString& type, const QString& field)
{
    QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
    if (type == QLatin1String("format")) {
        args << QStringLiteral("-show_entries") << QStringLiteral("format=") + field;
    } else {
        args << QStringLiteral("-select_streams") << type + QStringLiteral(":0")
             << QStringLiteral("-show_entries") << QStringLiteral("stream=") + field;
    }
    args << QStringLiteral("-of") << QStringLiteral("default=noprint_wrappers=1:nokey=1") << path;
    QString out;
    if (runProgram(QStringLiteral("ffprobe"), args, &out) != 0)
        return {};
    return out.trimmed();
}

} // namespace ombrix::test
