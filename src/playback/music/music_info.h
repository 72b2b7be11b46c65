// What the library knows of one music file: names, path, tag texts, length, date,
// size, rates, and its cover picture. The library's views own the records; the music
// panel reads them.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

struct QMusicInfo
{
    QString fileName;
    QString tagText2; // tag frame kind 2: the artist
    QString tagText1; // kind 1: the title
    QString extraText;
    QString tagText3; // kind 3: the album
    QString tagText5; // kind 5: the genre
    QString filePath;
    QString lengthText;
    int64_t duration = 0; // microseconds
    QString dateText;
    int64_t size = 0;
    int64_t tagNumber4 = 0; // kind 4: the year
    int64_t bitRate = 0;    // bits a second
    int64_t sampleRate = 0; // hertz
    QString suffix;
    QImage cover;
    QString coverFile;
};
