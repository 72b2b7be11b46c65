/*
 * Connects a media engine player to the tests: its callbacks copy each frame into the object, and
 * the tests read pictures and counts from their own thread. The pictures are guarded by a mutex
 * and the counts are atomic. Sound goes another way: useSoundDriver names a recording file before
 * the player opens its device, and recordedSound measures that file once playing is over.
 */
#include "player_fixture.h"

#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QFile>

#include <cmath>
#include <cstdlib>

namespace ombrix::test {

RecordingPlayer::RecordingPlayer()
    : m_handle(Player_Create(-1))
{
    // The engine keeps this object's address as the callbacks' user pointer, so the object must
    // stay where it is until the destructor has released the player.
    Player_SetVideoFrameHandle(m_handle, &RecordingPlayer::onFrame, this);
    Player_SetOrignalVideoFrameHandle(m_handle, &RecordingPlayer::onSourceFrame, this);
}

RecordingPlayer::~RecordingPlayer()
{
    // The player is released in the destructor's body, while the mutex and pictures still exist,
    // since members are destroyed only after it.
    Player_Stop(m_handle);
    Player_Close(m_handle);
    Player_Release(m_handle);
}

namespace {

QImage copyOf(void* frame)
{
    const int w = Frame_GetVideoWidth(frame), h = Frame_GetVideoHeight(frame);
    const int stride = Frame_GetVideoStride0(frame);
    const unsigned char* data = Frame_GetVideoData0(frame);
    if (Frame_GetVideoFormat(frame) != STROVEX_FRAME_BGRA || !data || w <= 0 || h <= 0)
        return {};
    // The QImage constructor only wraps the frame's memory; copy() gives the picture its own
    // pixels, which stay valid after the callback returns.
    return QImage(data, w, h, stride, QImage::Format_RGB32).copy();
}

} // namespace

int RecordingPlayer::onFrame(void* user, void* frame)
{
    auto* self = static_cast<RecordingPlayer*>(user);
    QImage image = copyOf(frame);
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_last = std::move(image);
    }
    // Counted only after the picture is stored, so a test that sees the count rise finds this
    // picture or a newer one. A frame that could not be copied counts too and leaves a null
    // picture.
    ++self->m_frames;
    return 1;
}

int RecordingPlayer::onSourceFrame(void* user, void* frame)
{
    auto* self = static_cast<RecordingPlayer*>(user);
    QImage image = copyOf(frame);
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lastSource = std::move(image);
    }
    ++self->m_sourceFrames;
    return 1;
}

QImage RecordingPlayer::lastFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last;
}

QImage RecordingPlayer::lastSourceFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastSource;
}

int RecordingPlayer::lastNumber() const
{
    const QImage image = lastSourceFrame();
    if (image.isNull())
        return -1;
    const QRgb c = image.pixel(image.width() / 2, image.height() / 2);
    // Luma 16 + 2n shown in full-range RGB.
    return static_cast<int>(std::lround(qGreen(c) * 219.0 / 255.0 / 2.0));
}

bool RecordingPlayer::waitForFrame(int timeoutMs)
{
    // Only frames after this point count; one that arrived between the caller's last action and
    // this call is not seen.
    const int before = m_sourceFrames.load();
    return waitFor([&] { return m_sourceFrames.load() > before; }, timeoutMs);
}

// Only the counts are cleared. The old pictures stay, so wait for a count above 0 before reading a
// number.
void RecordingPlayer::reset()
{
    m_frames = 0;
    m_sourceFrames = 0;
}

QString numberedClip(double seconds)
{
    const QString d = QString::number(seconds);
    return generatedClip(
        QStringLiteral("numbered%1.mp4").arg(d),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("nullsrc=s=64x48:r=25:d=%1,format=yuv420p,geq=lum='16+2*N':cb=128:cr=128")
             .arg(d),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(d),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-qp"),
         QStringLiteral("0"), QStringLiteral("-g"), QStringLiteral("25"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-shortest")});
}

RecordedSound recordedSound(const QString& file)
{
    QFile f(file);
    RecordedSound r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray bytes = f.readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    // One frame is two channels of two bytes, with the left sample at 2 * i.
    const qsizetype frames = bytes.size() / 4;
    double sum = 0;
    qsizetype loud = 0, crossings = 0;
    int previous = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        const int left = s[2 * i];
        if (std::abs(left) > 40) {
            if (!loud)
                r.firstLoud = i / 48000.0;
            sum += double(left) * left;
            ++loud;
        }
        // A tone changes sign twice in each period, so 440 Hz gives about 880 crossings per
        // second.
        if ((left >= 0) != (previous >= 0))
            ++crossings;
        previous = left;
    }
    // With nothing loud the defaults stay, 0 seconds and firstLoud -1, and no division by zero
    // happens.
    if (loud) {
        r.rms = std::sqrt(sum / loud);
        r.seconds = loud / 48000.0;
        r.crossingsPerSecond = crossings / r.seconds;
    }
    return r;
}

// The variables hold for the whole process and outlast the test, so each test that plays must
// choose its own driver.
void useSoundDriver(const char* driver, const QString& file)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (!file.isEmpty())
        setenv("SDL_DISKAUDIOFILE", file.toLocal8Bit().constData(), 1);
}

} // namespace ombrix::test
