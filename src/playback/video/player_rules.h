// The rules of the player window that need no window: step targets, the time text,
// and the window's size for a video.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

namespace playback {

// Five seconds back, not before the start.
int64_t backStepTarget(int64_t position);
// Five seconds forward, stopping a second before the end; never before the start,
// even for media shorter than a second.
int64_t forwardStepTarget(int64_t position, int64_t duration);

// "elapsed / total" in milliseconds, both "mm:ss", or both "hh:mm:ss" from an hour of
// total on; empty for a total of 0.
QString timeText(uint64_t elapsedMs, uint64_t totalMs);

// The window for a video of `width` x `height` on a screen whose free area is
// `available`: two pixels wider than the video (600 x 400 for a size of 10 or less),
// kept 304 narrower and 200 lower than the area, centred in it.
QRect videoWindowRect(int width, int height, const QRect& available);

} // namespace playback
