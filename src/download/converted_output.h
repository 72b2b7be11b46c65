// The rules of converting a finished download: where the output goes and the values
// the media engine is given, taken from the output format's profile and, where the
// profile says "Original" or "Auto", from the downloaded file itself.
#pragma once

#include "formats/data/format_profile.h"

#include <QSize>
#include <QString>

namespace ombrix::download {

// "<folder>/<base>_lumbrisa.<ext>" beside the source, or "_lumbrisa<n>" with the first n
// that names no file.
QString convertedOutputName(const QString& source, const QString& extension);

// What the conversion needs of the downloaded file.
struct SourceFacts
{
    int width = 0;
    int height = 0;
    unsigned audioBitRate = 0; // bit/s
    int channels = 0;
    unsigned sampleRate = 0; // Hz
};

struct ConversionValues
{
    int videoCodec = 0; // -1: no picture
    QSize frameSize;
    int videoKbps = 0; // 0: the engine chooses
    bool constantFrameRate = false;
    unsigned frameRateNum = 0; // 0: the source's rate
    unsigned frameRateDen = 1;
    int audioCodec = 0;
    int channels = 0;
    int sampleRate = 0;
    int audioKbps = 0;
    QString format;    // the engine's format name, lower case; empty: from the extension
    QString extension; // lower case
};

// "1280*720" gives 1280 x 720; a side that is missing or 0 is the source's.
QSize outputFrameSize(const QString& resolution, QSize source);

ConversionValues conversionValues(const FormatProfile& profile, const SourceFacts& source);

// Makes the settings calls of the values on a settings handle of the media engine.
void applyConversionValues(void* config, const ConversionValues& values);

} // namespace ombrix::download
