// The encoder settings record that every conversion reads, and the rule that turns
// the settings dialog's eight texts into its numbers and codec ids.
#pragma once

#include <QString>

struct QualitySet;
struct FileFormatInfo;

// 0 in a numeric field keeps the source's value.
struct AttributeSetting
{
    bool onlyAudio = false;
    QString format;    // the media engine's container name
    QString extension; // of the output file, without the dot
    QString videoEncoder;
    int videoCodecId = -1; // -1: no video
    unsigned width = 0;
    unsigned height = 0;
    unsigned frameRateNum = 0;
    unsigned frameRateDen = 1; // meaningful only with a frameRateNum
    unsigned videoBitRate = 0; // kbit/s
    QString audioEncoder;
    int audioCodecId = -1; // -1: no sound
    unsigned channels = 0;
    unsigned sampleRate = 0;   // Hz
    unsigned audioBitRate = 0; // kbit/s

    bool operator==(const AttributeSetting& o) const
    {
        return onlyAudio == o.onlyAudio && format == o.format && extension == o.extension &&
               videoEncoder == o.videoEncoder && videoCodecId == o.videoCodecId &&
               width == o.width && height == o.height && frameRateNum == o.frameRateNum &&
               frameRateDen == o.frameRateDen && videoBitRate == o.videoBitRate &&
               audioEncoder == o.audioEncoder && audioCodecId == o.audioCodecId &&
               channels == o.channels && sampleRate == o.sampleRate &&
               audioBitRate == o.audioBitRate;
    }
    bool operator!=(const AttributeSetting& o) const { return !(*this == o); }
};

// Fills `setting` from the texts that the dialog shows ("1280*720", "29.97 fps",
// "1000 kbps", "44100 HZ", "Original", "Auto") and from the device format's engine
// format, which may be null. Texts that are no numbers read as 0.
void fillAttributeSetting(AttributeSetting& setting, const QualitySet& texts, bool onlyAudio,
                          const FileFormatInfo* fileFormat);
