/*
 * Drives the engine through one conversion at a time and measures results independently, by
 * running ffprobe and ffmpeg as separate programs. Pictures and sound are decoded to a raw file in
 * the scratch folder, read back as bytes and reduced to means or samples that a test can compare.
 * Static counters keep the names of outputs and raw files apart within a run. Failures come back
 * as values, such as -1, an empty array or a false flag, so the caller has to check them.
 */
#include "engine_test_support.h"

#include "support/test_environment.h"

#include <QFile>

namespace ombrix::test {

Colour meanColour(const unsigned char* bitmap, int width, int x, int y, int w, int h)
{
    long long b = 0, g = 0, r = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Pixels start after the 54 bytes of bitmap headers, four bytes each and rows in
            // stored order. At width 160, pixel (40, 30) is at 54 + (30 * 160 + 40) * 4 = 19414.
            const unsigned char* p = bitmap + 54 + (static_cast<long long>(j) * width + i) * 4;
            b += p[0];
            g += p[1];
            r += p[2];
        }
    // The block must hold at least one pixel, as n is the divisor; the means are rounded down.
    const long long n = static_cast<long long>(w) * h;
    return {static_cast<int>(b / n), static_cast<int>(g / n), static_cast<int>(r / n)};
}

QString freshPath(const QString& name)
{
    static int serial = 0;
    // The name is appended after arg() has run, so a % in it stays as it is.
    const QString path = scratchFolder() + QStringLiteral("/out%1_").arg(++serial) + name;
    QFile::remove(path);
    return path;
}

// For "/a/x.mp4" this gives "/a/.x.mp4.part". Without a slash lastIndexOf returns -1, and the
// whole string is taken as the name.
QString partialPath(const QString& output)
{
    const int slash = output.lastIndexOf(QLatin1Char('/'));
    return output.left(slash + 1) + QLatin1Char('.') + output.mid(slash + 1) +
           QStringLiteral(".part");
}

} // namespace ombrix::test

#include "support/media_fixtures.h"

namespace ombrix::test {

// Reuse goes by name alone, so another angle needs another name. The streams are copied, not
// encoded again.
QString rotatedCopy(const QString& source, const QString& name, int degrees)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    if (!QFile::exists(path))
        runProgram(QStringLiteral("ffmpeg"),
                   {"-nostdin", "-v", "error", "-y", "-i", source, "-c", "copy", "-metadata:s:v:0",
                    QStringLiteral("rotate=%1").arg(degrees), path});
    return path;
}

} // namespace ombrix::test

#include "support/wait.h"

namespace ombrix::test {

ConversionResult convert(const QString& input, const QString& output, const char* format,
                         const std::function<void(void*)>& configure, int64_t start, int64_t length,
                         bool dvd)
{
    ConversionResult result;
    void* converter = Converter_Create(-1);
    void* config = Config_Create();
    // Calling an empty std::function would throw.
    if (configure)
        configure(config);
    const QByteArray in = input.toUtf8(), out = output.toUtf8();
    result.opened =
        dvd ? Converter_OpenDVD(converter, in.constData(), out.constData(), format, config)
            : Converter_Open(converter, in.constData(), out.constData(), format, config);
    // The settings are gone before the conversion starts, so configure must not keep the pointer.
    Config_Release(config);
    if (result.opened) {
        Converter_SetSplitTime(converter, start, length);
        result.started = Converter_Start(converter);
        if (result.started)
            waitFor(
                [&] { return Converter_IsCompleted(converter) || Converter_HasFailed(converter); },
                120000);
        // Both answers are read before Stop and Close can affect them. If the wait ran out, both
        // are normally still false.
        result.completed = Converter_IsCompleted(converter);
        result.failed = Converter_HasFailed(converter);
        Converter_Stop(converter);
        result.closedWhole = Converter_Close(converter);
    }
    Converter_Release(converter);
    return result;
}

// Text that is no number, such as ffprobe's "N/A", gives -1, which no expected length comes near.
double probedDuration(const QString& path, const QString& type)
{
    const QString v = probeValue(path, type, QStringLiteral("duration"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : -1;
}

int probedInt(const QString& path, const QString& type, const QString& field)
{
    bool ok = false;
    const int v = probeValue(path, type, field).toInt(&ok);
    return ok ? v : -1;
}

// The stream is decoded to count its frames, so a count stated in the header plays no part.
// Unreadable output gives 0.
int countedFrames(const QString& path)
{
    QString out;
    runProgram(QStringLiteral("ffprobe"),
               {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                "stream=nb_read_frames", "-of", "default=nokey=1:noprint_wrappers=1", path},
               &out);
    return out.trimmed().toInt();
}

} // namespace ombrix::test

namespace ombrix::test {

namespace {

// The arguments follow the input and so act on the output: an -ss among them decodes from the
// start and drops what comes earlier, which is exact but slower for late positions.
QByteArray decodeToFile(const QString& path, const QStringList& arguments)
{
    static int serial = 0;
    const QString raw = scratchFolder() + QStringLiteral("/decoded%1.raw").arg(++serial);
    QStringList args{"-nostdin", "-v", "error", "-y", "-i", path};
    args << arguments << raw;
    if (runProgram(QStringLiteral("ffmpeg"), args) != 0)
        return {};
    QFile file(raw);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(raw);
    return bytes;
}

} // namespace

// Frames lie back to back without padding, so frame i starts at byte i * width * height. A count
// of 0 takes them all.
QByteArray greyFrames(const QString& path, int width, int height, int frames, double fps)
{
    QString filters = QStringLiteral("scale=%1:%2").arg(width).arg(height);
    if (fps > 0)
        filters += QStringLiteral(",fps=%1:start_time=0").arg(fps);
    QStringList args{"-vf", filters, "-pix_fmt", "gray", "-f", "rawvideo"};
    if (frames > 0)
        args << "-frames:v" << QString::number(frames);
    return decodeToFile(path, args);
}

// There is no bitmap header here, whereas meanColour skips 54 bytes.
QByteArray bgraFrames(const QString& path, int width, int height)
{
    // Each decoded frame once, whatever the container's clock says of it.
    return decodeToFile(path, {"-vsync", "passthrough", "-vf",
                               QStringLiteral("scale=%1:%2").arg(width).arg(height), "-pix_fmt",
                               "bgra", "-f", "rawvideo"});
}

QByteArray rgbFrame(const QString& path, int width, int height, double at)
{
    QStringList args;
    if (at > 0)
        args << "-ss" << QString::number(at);
    args << "-vf" << QStringLiteral("scale=%1:%2").arg(width).arg(height) << "-frames:v"
         << "1"
         << "-pix_fmt"
         << "rgb24"
         << "-f"
         << "rawvideo";
    return decodeToFile(path, args);
}

QVector<qint16> monoSamples(const QString& path, int rate, bool onClock)
{
    QStringList args{"-vn", "-ac", "1", "-ar", QString::number(rate)};
    if (onClock)
        args << "-af"
             << "aresample=async=1:first_pts=0";
    const QByteArray bytes = decodeToFile(path, args << "-f"
                                                     << "s16le");
    QVector<qint16> samples(bytes.size() / 2);
    // The bytes are little-endian and copied as they are, which needs a little-endian host.
    memcpy(samples.data(), bytes.constData(), static_cast<size_t>(samples.size()) * 2);
    return samples;
}

// A negative w or h means the full width or height. The result is -1 if the data ends before frame
// `index` does.
double meanGrey(const QByteArray& frames, int width, int height, int index, int x, int y, int w,
                int h)
{
    if (w < 0)
        w = width;
    if (h < 0)
        h = height;
    const long long base = static_cast<long long>(index) * width * height;
    if (base + static_cast<long long>(width) * height > frames.size())
        return -1;
    double sum = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            sum += static_cast<unsigned char>(frames.at(static_cast<int>(base + j * width + i)));
    return sum / (static_cast<double>(w) * h);
}

} // namespace ombrix::test
