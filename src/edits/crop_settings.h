// The picture edit of one item: output aspect, quarter turns, mirror, padding, and the
// crop and pan-and-scan rectangles as fractions of the source frame.
#pragma once

#include <cstdint>

// The aspect modes of the crop panel, as stored in CropSettings::ratio_type.
enum RatioType {
    Ratio_OriginalAspect = 0, // "Original Aspect": the picture keeps its display aspect
    Ratio_OriginalSize = 1,   // "Keep Original": the crop's own size in pixels
    Ratio_FullScreen = 2,     // "Full Screen": the source picture's size, never padded
    Ratio_16_9 = 3,
    Ratio_4_3 = 4,
};

struct CropSettings
{
    int ratio_type = Ratio_OriginalAspect;
    int fill_type = 0; // 1: pan and scan
    int aspect_x = 0;
    int aspect_y = 0;
    int rotate = 0; // clockwise degrees: 0, 90, 180 or 270
    int mirror = 0;
    int pad = 1;
    uint32_t pad_color = 0xFF000000;
    double crop_x = 0, crop_y = 0, crop_w = 1, crop_h = 1;
    double pan_x = 0, pan_y = 0, pan_w = 1, pan_h = 1;

    // The pan-and-scan rectangle stands in for the crop rectangle.
    bool panScan() const { return pad != 0 && fill_type == 1 && ratio_type != Ratio_FullScreen; }
    bool quarterTurn() const { return rotate % 180 != 0; }

    bool operator==(const CropSettings& o) const
    {
        return ratio_type == o.ratio_type && fill_type == o.fill_type && aspect_x == o.aspect_x &&
               aspect_y == o.aspect_y && rotate == o.rotate && mirror == o.mirror && pad == o.pad &&
               pad_color == o.pad_color && crop_x == o.crop_x && crop_y == o.crop_y &&
               crop_w == o.crop_w && crop_h == o.crop_h && pan_x == o.pan_x && pan_y == o.pan_y &&
               pan_w == o.pan_w && pan_h == o.pan_h;
    }
    bool operator!=(const CropSettings& o) const { return !(*this == o); }
};
