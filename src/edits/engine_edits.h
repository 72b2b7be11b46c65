// The one mapping from an item's edit records to the media engine's values, shared by
// the player window, the editor's preview and the conversion, so that what is seen
// while editing is what is converted.
#pragma once

#include "edits/crop_settings.h"
#include "edits/subtitle_settings.h"
#include "edits/subtitle_value_info.h"
#include "edits/watermark_settings.h"

#include <QByteArray>

#include <cstdint>

namespace edits {

struct EnginePicture
{
    int rotate = 0;
    int mirror = 0;
    int pad = 1;
    uint32_t padColor = 0xFF000000;
    double cropX = 0, cropY = 0, cropW = 1, cropH = 1;
    int aspectX = 0, aspectY = 0;
};

// Crop, turn, mirror, padding and aspect of `crop` on a source picture of
// `sourceWidth` x `sourceHeight` pixels that shows at `sourceAspectX`:`sourceAspectY`
// (0 when the source tells none: square pixels). Pan and scan shows its rectangle
// unpadded at the source's shape. An aspect that names the unturned picture ("Full
// Screen", "Keep Original", pan and scan) is swapped for a quarter turn; as it counts
// the source's pixels, it is given at the shape that those pixels show.
EnginePicture pictureValues(const CropSettings& crop, int sourceWidth, int sourceHeight,
                            int sourceAspectX = 0, int sourceAspectY = 0);

struct EngineTextStyle
{
    QByteArray font; // UTF-8, without a leading "@"; empty for the engine's face
    int alpha = 255;
    int scaleX = 100, scaleY = 100;
    int size = 0;
    int bold = 0, italic = 0, underline = 0, strikeout = 0;
    uint32_t color = 0, shadowColor = 0, outlineColor = 0;
    double shadowOffset = 0, outlineSize = 0;
};

// A family as the engine takes it: UTF-8, one leading "@" removed.
QByteArray engineFont(const QString& family);

EngineTextStyle subtitleStyle(const SubtitleSettings& style);
EngineTextStyle watermarkTextStyle(const WatermarkTextSettings& text);

struct EngineSubtitleChoice
{
    int track = -1; // embedded track, -1 none
    bool closedCaptions = false;
    bool external = false;
    QByteArray file; // UTF-8, for an external file
};

EngineSubtitleChoice subtitleChoice(const SubtitleValueInfo& info);

// The delay as the engine takes it.
inline int64_t subtitleDelay(const SubtitleSettings& style)
{
    return static_cast<int64_t>(static_cast<int32_t>(style.delay * 1000));
}

// The calls themselves. A null handle does nothing.
void applyPicture(void* player, const CropSettings& crop);
void applySubtitleStyle(void* player, const SubtitleSettings& style);
void applySubtitleChoice(void* player, const SubtitleValueInfo& info);
// The look and place of the text watermark, and the place of the picture watermark,
// without their text or file: the editor sets those itself, only when they change.
void applyWatermarkTextStyle(void* player, const WatermarkTextSettings& text);
void applyWatermarkImagePlace(void* player, const WatermarkImageSettings& image);
void applyWatermarks(void* player, const WatermarkTextSettings& text,
                     const WatermarkImageSettings& image);

// The same values on a settings handle of a conversion; the source size is the
// probed one.
void configurePicture(void* config, const CropSettings& crop, int sourceWidth, int sourceHeight,
                      int sourceAspectX, int sourceAspectY);
void configureStreams(void* config, const SubtitleValueInfo& info);
void configureSubtitleStyle(void* config, const SubtitleSettings& style);
void configureWatermarks(void* config, const WatermarkTextSettings& text,
                         const WatermarkImageSettings& image);

} // namespace edits
