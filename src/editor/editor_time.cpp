/*
 * Turns integer times into the clock values the editor shows and back, and computes where a
 * picture sits in a window. Fractions are cut off, not rounded, and hours wrap at 24, so
 * editMicroseconds(editTime(t)) returns t without its part below a millisecond, and only for t
 * under one day.
 */
#include "editor/editor_time.h"

namespace editor {

QString clockText(uint64_t milliseconds)
{
    const uint64_t seconds = milliseconds / 1000;
    const QTime t(static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return t.toString(QStringLiteral("hh:mm:ss"));
}

QString playTimeText(uint64_t positionMs, uint64_t totalMs)
{
    QString text = clockText(positionMs);
    if (totalMs != 0)
        text += QStringLiteral(" / ") + clockText(totalMs);
    return text;
}

QTime editTime(uint64_t microseconds)
{
    const uint64_t ms = microseconds / 1000;
    const uint64_t s = ms / 1000;
    return QTime(static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                 static_cast<int>(s % 60), static_cast<int>(ms % 1000));
}

uint64_t editMicroseconds(const QTime& t)
{
    return (static_cast<uint64_t>(t.hour()) * 3600000 + static_cast<uint64_t>(t.minute()) * 60000 +
            static_cast<uint64_t>(t.second()) * 1000 + static_cast<uint64_t>(t.msec())) *
           1000;
}

QRect fitPicture(QSize picture, QSize window)
{
    const int w = picture.width(), h = picture.height();
    const int W = window.width(), H = window.height();
    if (w < 1 || h < 1 || W < 1 || H < 1)
        return QRect();
    // As floats, ratios that differ by a tiny fraction count as equal, and the picture fills the
    // window. Otherwise one side shrinks: 1920x1080 in 800x800 keeps the width 800 and gets the
    // height 1080 * 800 / 1920 = 450, at y 175.
    const float pictureAspect = static_cast<float>(double(w) / h);
    const float windowAspect = static_cast<float>(double(W) / H);
    int width = W, height = H;
    if (pictureAspect > windowAspect)
        height = static_cast<int>(static_cast<double>(static_cast<int64_t>(h) * W) / w);
    else if (pictureAspect < windowAspect)
        width = static_cast<int>(static_cast<double>(static_cast<int64_t>(w) * H) / h);
    return QRect((W - width) / 2, (H - height) / 2, width, height);
}

} // namespace editor
