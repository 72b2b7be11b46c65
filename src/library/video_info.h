// What the library knows of one video file: names, path, length, date, size and the
// thumbnail its tile draws.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

struct QVideoInfo
{
    QString fileName;
    QString filePath;
    QString extraText;
    QString lengthText;
    int64_t duration = 0; // microseconds
    QString dateText;
    int64_t size = 0;
    QString suffix;
    QImage thumbnail; // at the size the tile draws it; null until a probe found one
};
