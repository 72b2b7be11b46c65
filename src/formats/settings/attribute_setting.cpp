/*
 * Turns the texts of a QualitySet into the numbers and codec ids of an AttributeSetting. Numbers
 * are cut off at a unit letter or at the star of a frame size, and whatever does not parse becomes
 * 0, the value that keeps the source's. Codec ids and the frame rate fraction come from
 * AVCodecAnalysis.
 */
#include "formats/settings/attribute_setting.h"

#include "formats/data/codec_analysis.h"
#include "formats/data/video_setting_xml.h"

#include <cmath>

namespace {

bool keepsSource(const QString& text)
{
    return text == QLatin1String("Original") || text == QLatin1String("Auto");
}

// The whole text has to be an unsigned integer: " 720 " gives 720, while "1.5" and "-1" give 0.
unsigned wholeNumber(const QString& text)
{
    bool ok = false;
    const unsigned value = text.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

// The number before the first `unit` letter ("1000 kbps" before "k"); 0 without one.
unsigned numberBefore(const QString& text, QChar unit)
{
    if (keepsSource(text))
        return 0;
    const int at = text.indexOf(unit);
    return at < 0 ? 0 : wholeNumber(text.left(at));
}

void frameSize(const QString& text, unsigned& width, unsigned& height)
{
    // For "1280*720" the star is at 4, so the parts are "1280" and "720"; "Original" has no star
    // and gives 0 for both.
    const int star = text.indexOf(QLatin1Char('*'));
    width = star < 0 ? 0 : wholeNumber(text.left(star));
    height = star < 0 ? 0 : wholeNumber(text.mid(star + 1));
}

void frameRate(const QString& text, unsigned& num, unsigned& den)
{
    if (keepsSource(text)) {
        num = 0;
        den = 1;
        return;
    }
    const int at = text.indexOf(QLatin1Char('f'));
    bool ok = false;
    const double fps = (at < 0 ? QString() : text.left(at)).trimmed().toDouble(&ok);
    // The fraction is cut off, not rounded: "29.97 fps" is passed on as 29. Negative, infinite and
    // unreadable rates become 0.
    const unsigned whole = ok && fps > 0 && std::isfinite(fps) ? static_cast<unsigned>(fps) : 0;
    AVCodecAnalysis::GetVideoFrameRate(whole, num, den);
}

int codecId(const QString& encoder, int (*lookUp)(const QString&))
{
    // An empty encoder text means no stream, so it gets -1 without a lookup.
    return encoder.isEmpty() ? -1 : lookUp(encoder);
}

} // namespace

void fillAttributeSetting(AttributeSetting& setting, const QualitySet& texts, bool onlyAudio,
                          const FileFormatInfo* fileFormat)
{
    setting.format = fileFormat ? fileFormat->V_Format : QString();
    setting.extension = fileFormat ? fileFormat->V_Extend : QString();
    setting.onlyAudio = onlyAudio;
    if (onlyAudio) {
        // The record is reused between calls, so the video values of an earlier format have to be
        // cleared. The frame rate's denominator may stay, as it has no meaning with a numerator of
        // 0.
        setting.videoEncoder.clear();
        setting.videoCodecId = -1;
        setting.width = setting.height = setting.frameRateNum = setting.videoBitRate = 0;
    } else {
        setting.videoEncoder = texts.V_Encoder;
        setting.videoCodecId = codecId(texts.V_Encoder, &AVCodecAnalysis::GetVideoCodec);
        frameSize(texts.V_Resolution, setting.width, setting.height);
        frameRate(texts.V_FrameRate, setting.frameRateNum, setting.frameRateDen);
        setting.videoBitRate = numberBefore(texts.V_BitRate, QLatin1Char('k'));
    }
    setting.audioEncoder = texts.A_Encoder;
    setting.audioCodecId = codecId(texts.A_Encoder, &AVCodecAnalysis::GetAudioCodec);
    setting.channels =
        texts.A_Channel == QLatin1String("Original") ? 0 : wholeNumber(texts.A_Channel);
    setting.sampleRate = numberBefore(texts.A_SampleRate, QLatin1Char('H'));
    setting.audioBitRate = numberBefore(texts.A_BitRate, QLatin1Char('k'));
}
