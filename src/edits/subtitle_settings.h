// The style in which subtitles are drawn into the picture.
#pragma once

#include <QString>

#include <cstdint>

struct SubtitleSettings
{
    int alpha = 255;
    int scale_x = 100, scale_y = 100;
    int delay = 0; // reaches the engine times 1000
    QString font;
    int font_size = 18;
    int bold = 0, italic = 0, underline = 0, strikeout = 0;
    uint32_t color = 0xFFFFFFFF;
    uint32_t shadow_color = 0x80000000;
    uint32_t outline_color = 0xFF000000;
    int shadow_offset = 500;
    int outline_size = 1000;
};
