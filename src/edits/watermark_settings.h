// The two watermarks of one item: a line of text and a picture, each placed by its
// top-left corner in thousandths of the output frame.
#pragma once

#include <QString>

#include <cstdint>

struct WatermarkTextSettings
{
    QString text; // empty: no text watermark
    int alpha = 255;
    int scale_x = 100, scale_y = 100;
    int pos_x = 0, pos_y = 0; // thousandths of the frame
    int border = 1;           // the editor's preview outlines the box
    int topmost = 1;          // drawn above the picture watermark
    QString font;             // empty: the engine's face
    int font_size = 36;
    int bold = 0, italic = 0, underline = 0, strikeout = 0;
    uint32_t color = 0xFFFFFFFF;
    uint32_t shadow_color = 0x80000000;
    uint32_t outline_color = 0xFF000000;
    int shadow_offset = 500; // thousandths
    int outline_size = 1000; // thousandths
};

struct WatermarkImageSettings
{
    QString image_path; // empty: no picture watermark
    int alpha = 255;
    int scale_x = 100, scale_y = 100;
    int pos_x = 0, pos_y = 0;
    int border = 1;
};
