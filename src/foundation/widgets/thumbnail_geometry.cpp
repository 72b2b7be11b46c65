/*
 * Plain integer arithmetic on sizes, with no state kept between calls.
 */
#include "foundation/widgets/thumbnail_geometry.h"

ThumbnailBoxes thumbnailBoxes(const QSize& s, bool large)
{
    const int w = s.width();
    const int h = s.height();
    if (large)
        return {{14, 7, w - 27, h - 15}, {(w - 55) / 2, (h - 55) / 2, 55, 55}};
    return {{6, 3, w - 12, h - 6}, {(w - 31) / 2, (h - 31) / 2, 31, 31}};
}

QRect coveredPart(const QSize& image, const QSize& box)
{
    // An empty size would lead to a division by zero below, so the whole still is given back.
    if (image.isEmpty() || box.isEmpty())
        return QRect(QPoint(0, 0), image);
    // Compared as products, so that no rounding makes a shape wider than it is.
    const qint64 wide = qint64(image.width()) * box.height();
    const qint64 tall = qint64(image.height()) * box.width();
    // A still of 1920 x 1080 in a box of 100 x 100 compares 192000 with 108000, so the sides are
    // cut: w is 1080 and x is 420.
    if (wide > tall) {
        const int w = int((qint64(box.width()) * image.height() + box.height() / 2) / box.height());
        return {(image.width() - w) / 2, 0, w, image.height()};
    }
    const int h = int((qint64(box.height()) * image.width() + box.width() / 2) / box.width());
    return {0, (image.height() - h) / 2, image.width(), h};
}

QRect stateSlice(const QSize& pictureSize, int state)
{
    const int q = pictureSize.width() / 4;
    // Any state other than 1 and 2 falls back to the first frame.
    const int k = state == 1 || state == 2 ? state : 0;
    return {k * q, 0, q, pictureSize.height()};
}
