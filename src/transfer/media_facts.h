// What the Transfer page shows of a local file, read through the media engine: its
// container, length, picture and sound facts and a still from a third of the way in.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

struct MediaFacts
{
    QString formatName;
    std::uint64_t durationUs = 0;
    unsigned width = 0;
    unsigned height = 0;
    int aspectX = 0;
    int aspectY = 0;
    bool canSeek = false;
    unsigned sampleRate = 0;
    int channels = 0;
    std::uint32_t videoBitRate = 0;
    int frameRate = 0;
};

// The facts of `path`; a file that the engine cannot open gives zeros and empty texts.
MediaFacts readMediaFacts(const QString& path);

// The facts and, when the file has a picture, a still taken at a third of its length
// (at its start when it cannot seek): of the display size, or with `room` the display
// shape just large enough to cover `room`, never larger than the display size.
MediaFacts readMediaFactsWithStill(const QString& path, QImage* still, QSize room = QSize());

// The frame size shown for a stored frame of w x h with display aspect ax:ay (0 when
// the file gives none): the wider side keeps its length.
QSize displaySize(unsigned w, unsigned h, int ax, int ay);

// The texts of the information window.
QString durationText(std::uint64_t durationUs);
QString sampleRateText(unsigned hertz);           // "44.1 KHz"
QString bitRateText(std::uint32_t bitsPerSecond); // "128 Kbps"
