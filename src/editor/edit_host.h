// What the editor's panels need of the dialog that holds them: its working records,
// which every panel action reads, changes and hands back, and the source picture's
// place on screen.
#pragma once

#include "edits/crop_settings.h"
#include "edits/subtitle_settings.h"
#include "edits/watermark_settings.h"

#include <QRect>

class EditHost
{
public:
    virtual ~EditHost() = default;

    virtual CropSettings cropSettings() const = 0;
    virtual void applyCropSettings(const CropSettings& crop) = 0;
    virtual WatermarkTextSettings textSettings() const = 0;
    virtual void applyTextSettings(const WatermarkTextSettings& text) = 0;
    virtual WatermarkImageSettings imageSettings() const = 0;
    virtual void applyImageSettings(const WatermarkImageSettings& image) = 0;
    virtual SubtitleSettings subtitleSettings() const = 0;
    virtual void applySubtitleSettings(const SubtitleSettings& style) = 0;
    // The source window's picture rectangle.
    virtual QRect originalRect() const = 0;
    // Embedded subtitle tracks of the item.
    virtual int subtitleCount() const = 0;
};
