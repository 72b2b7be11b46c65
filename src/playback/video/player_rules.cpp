/*
 * Pure arithmetic on engine positions in microseconds, display times in milliseconds and window
 * sizes in pixels; nothing here keeps state.
 */
#include "playback/video/player_rules.h"

#include <algorithm>

namespace playback {

namespace {

constexpr int64_t kStep = 5000000;

QString clock(uint64_t ms, bool hours)
{
    const uint64_t s = ms / 1000;
    if (hours)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600, 2, 10, QLatin1Char('0'))
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2")
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int64_t backStepTarget(int64_t position)
{
    return position > kStep ? position - kStep : 0;
}

int64_t forwardStepTarget(int64_t position, int64_t duration)
{
    // Media of 400000 gives max(0, -600000) = 0, so the upper bound never drops below the lower
    // one, which std::clamp requires.
    const int64_t last = std::max<int64_t>(0, duration - 1000000);
    return std::clamp<int64_t>(position + kStep, 0, last);
}

QString timeText(uint64_t elapsedMs, uint64_t totalMs)
{
    if (totalMs == 0)
        return QString();
    // The total picks the form for both halves: 5000 of 3600000 reads "00:00:05 / 01:00:00".
    const bool hours = totalMs / 1000 >= 3600;
    return clock(elapsedMs, hours) + QStringLiteral(" / ") + clock(totalMs, hours);
}

QRect videoWindowRect(int width, int height, const QRect& available)
{
    int w = width + 2 > 10 ? width + 2 : 600;
    int h = height > 10 ? height : 400;
    // A 1920 x 1080 video on a 1440 x 900 area becomes 1136 x 700, offset by 152 and 100.
    w = std::min(w, available.width() - 304);
    h = std::min(h, available.height() - 200);
    return QRect(available.x() + (available.width() - w) / 2,
                 available.y() + (available.height() - h) / 2, w, h);
}

} // namespace playback
