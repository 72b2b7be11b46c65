/*
 * Translates a settings record into calls on the engine's settings handle. configureStep sets the
 * format first, then size, rates and sound with the source's values filling gaps, and last the
 * row's edits. The handle stays the caller's, and a null one is ignored.
 */
#include "conversion/engine_config.h"

#include "edits/engine_edits.h"
#include "formats/settings/attribute_setting.h"

#include <strovex.h>

namespace conversion {

QByteArray engineFormatName(const AttributeSetting& record)
{
    // Either field missing empties both this name and outputExtension, so the two agree.
    if (record.format.isEmpty() || record.extension.isEmpty())
        return {};
    return record.format.toLower().toUtf8();
}

QString outputExtension(const AttributeSetting& record)
{
    if (record.format.isEmpty() || record.extension.isEmpty())
        return {};
    return record.extension.toLower();
}

bool wantsConstantFrameRate(const QString& format)
{
    const QString f = format.toLower();
    return f == QLatin1String("avi") || f == QLatin1String("mpegts") ||
           f == QLatin1String("mpeg1video");
}

void configureStep(void* config, const AttributeSetting& record, const SourceFacts& source,
                   const ItemEdits& edits)
{
    if (!config)
        return;
    if (!engineFormatName(record).isEmpty()) {
        // -1 in place of a codec id marks a step without video.
        Config_SetVideoFormat(config, record.onlyAudio ? -1 : record.videoCodecId);
        Config_SetAudioFormat(config, record.audioCodecId);
    }
    // Width and height fall back separately: a record of 0 x 480 on a 720 x 576 source gives 720 x
    // 480.
    Config_SetVideoSize(config, int(record.width ? record.width : source.width),
                        int(record.height ? record.height : source.height));
    // A zero bit rate or frame rate is not passed on, which leaves the handle's own value.
    if (record.videoBitRate)
        Config_SetVideoBitRate(config, int(record.videoBitRate));
    if (wantsConstantFrameRate(record.format))
        Config_SetVideoFrameRateFlag(config, 1);
    if (record.frameRateNum)
        Config_SetVideoFrameRate(config, int(record.frameRateNum), int(record.frameRateDen));
    // Record first, then source, then a fixed stereo and 44100 Hz.
    const unsigned channels = record.channels ? record.channels : source.channels;
    Config_SetAudioChannels(config, int(channels ? channels : 2));
    const unsigned rate = record.sampleRate ? record.sampleRate : source.sampleRate;
    Config_SetAudioSampleRate(config, int(rate ? rate : 44100));
    if (record.audioBitRate)
        Config_SetAudioBitRate(config, int(record.audioBitRate));

    // The crop gets the source's size, not the output's. edits.trim is not applied here.
    edits::configurePicture(config, edits.crop, int(source.width), int(source.height),
                            source.aspectX, source.aspectY);
    edits::configureStreams(config, edits.streams);
    edits::configureSubtitleStyle(config, edits.subtitle);
    edits::configureWatermarks(config, edits.text, edits.image);
}

} // namespace conversion
