// Helpers shared by the engine's tests: handles that release themselves, and clips
// made for the cases the engine must get right.
#pragma once

#include <strovex.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

namespace ombrix::test {

struct InfoHandle
{
    void* handle = Info_Create(-1);
    ~InfoHandle() { Info_Release(handle); }
    operator void*() const { return handle; }
};

struct ConfigHandle
{
    void* handle = Config_Create();
    ~ConfigHandle() { Config_Release(handle); }
    operator void*() const { return handle; }
};

inline QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// The mean B, G, R of a block of pixels of a bitmap from Info_GetVideoImage.
struct Colour
{
    int b = 0, g = 0, r = 0;
};
Colour meanColour(const unsigned char* bitmap, int width, int x, int y, int w, int h);

// A path in the scratch folder that does not exist yet.
QString freshPath(const QString& name);

// The hidden name that an output is written under until it is whole.
QString partialPath(const QString& output);

} // namespace ombrix::test

namespace ombrix::test {
// A copy of `source` whose video stream carries a rotation tag, made once.
QString rotatedCopy(const QString& source, const QString& name, int degrees);
} // namespace ombrix::test

#include <functional>

namespace ombrix::test {

// Runs one conversion to its end. `configure` fills the settings. Returns
// Converter_IsCompleted's final answer; `failed` gets Converter_HasFailed's.
struct ConversionResult
{
    bool opened = false;
    bool started = false;
    bool completed = false;
    bool failed = false;
    bool closedWhole = false;
};
ConversionResult convert(const QString& input, const QString& output, const char* format,
                         const std::function<void(void*)>& configure = {}, int64_t start = 0,
                         int64_t length = 0, bool dvd = false);

// ffprobe's duration of a stream ("v", "a") or of the format, in seconds; -1 if none.
double probedDuration(const QString& path, const QString& type);
int probedInt(const QString& path, const QString& type, const QString& field);
// The number of video frames ffprobe counts.
int countedFrames(const QString& path);

} // namespace ombrix::test

namespace ombrix::test {

// The first `frames` video frames of a file as 8-bit grey, `width` x `height` each; with
// `fps`, the picture shown at each step of 1/fps s from the file's time 0, whatever the
// file's own rate and the time of its first frame.
QByteArray greyFrames(const QString& path, int width, int height, int frames = 0, double fps = 0);
// Every video frame of a file as B, G, R, unused, `width` x `height` each, turned as its
// rotation tag says: the layout of the pixels of Info_GetVideoImage.
QByteArray bgraFrames(const QString& path, int width, int height);
// The first video frame of a file as packed RGB at its own size.
QByteArray rgbFrame(const QString& path, int width, int height, double at = 0);
// The sound of a file as mono 16-bit samples at `rate`; `onClock` puts each sample at
// its time in the file, with silence before the first.
QVector<qint16> monoSamples(const QString& path, int rate, bool onClock = false);
// Mean of a byte range of a grey frame.
double meanGrey(const QByteArray& frames, int width, int height, int index, int x = 0, int y = 0,
                int w = -1, int h = -1);

} // namespace ombrix::test
