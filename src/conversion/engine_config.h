// One conversion step's engine settings: the output format and encoder values of the
// settings record, where 0 keeps the source's, then the row's edits through the one
// mapping that the player and the editor share.
#pragma once

#include "edits/crop_settings.h"
#include "edits/subtitle_settings.h"
#include "edits/subtitle_value_info.h"
#include "edits/trim_settings.h"
#include "edits/watermark_settings.h"

#include <QByteArray>

struct AttributeSetting;

namespace conversion {

// What a row knows of its input.
struct SourceFacts
{
    unsigned width = 0, height = 0;
    int aspectX = 0, aspectY = 0; // the shape the picture shows at; 0 when untold
    unsigned sampleRate = 0;
    unsigned channels = 0;
};

// The six edit records of one item.
struct ItemEdits
{
    TrimSettings trim;
    CropSettings crop;
    WatermarkTextSettings text;
    WatermarkImageSettings image;
    SubtitleSettings subtitle;
    SubtitleValueInfo streams;
};

// The container name for the engine: the record's format in lower case, or empty when
// the record names no format or extension (the engine then goes by the file name).
QByteArray engineFormatName(const AttributeSetting& record);

// The output extension in lower case, empty as engineFormatName.
QString outputExtension(const AttributeSetting& record);

// Whether the format wants a constant frame rate (AVI, MPEG-TS, MPEG-1).
bool wantsConstantFrameRate(const QString& format);

// Fills a fresh settings handle for one step.
void configureStep(void* config, const AttributeSetting& record, const SourceFacts& source,
                   const ItemEdits& edits);

} // namespace conversion
