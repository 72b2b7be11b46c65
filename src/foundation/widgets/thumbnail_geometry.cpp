#include "foundation/widgets/thumbnail_geometry.h"

ThumbnailBoxes thumbnailBoxes(const QSize& s, bool large)
{
    const int w = s.width();
    const int h = s.height();
    if (large)
        return {{14, 7, w - 27, h - 15}, {(w - 55) / 2, (h - 55) / 2, 55, 55}};
    return {{6, 3, w - 12, h - 6}, {(w - 31) / 2, (h - 31) / 2, 31, 31}};
}

QRect stateSlice(const QSize& pictureSize, int state)
{
    const int q = pictureSize.width() / 4;
    const int k = state == 1 || state == 2 ? state : 0;
    return {k * q, 0, q, pictureSize.height()};
}
