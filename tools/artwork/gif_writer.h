// Writes an endlessly looping animated GIF: Qt reads GIF but cannot write it.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace ombrix::artwork {

// Writes `frames` (all of one size) with `delayMs` between them. Each frame is reduced
// to `colours` (at most 256; an entry with alpha 0 becomes the transparent colour),
// each pixel to its nearest entry. Returns false when the file cannot be written.
bool writeGif(const QString& file, const QVector<QImage>& frames, const QVector<QRgb>& colours,
              int delayMs);

} // namespace ombrix::artwork
