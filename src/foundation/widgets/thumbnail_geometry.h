// Where a video thumbnail draws its still image and its play icon.
#pragma once

#include <QRect>
#include <QSize>

struct ThumbnailBoxes
{
    QRect image;
    QRect icon;
};

// For a thumbnail of `size` in the large or the small layout.
ThumbnailBoxes thumbnailBoxes(const QSize& size, bool large);

// The part of a still of `image` size that a thumbnail's `box` shows: the still keeps
// its shape and covers the box, and what stands out of it is cut evenly on both sides.
QRect coveredPart(const QSize& image, const QSize& box);

// The slice of a four-frame state picture of `pictureSize` for mouse `state`
// (0 normal, 1 hover, 2 pressed).
QRect stateSlice(const QSize& pictureSize, int state);
