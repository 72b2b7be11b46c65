/*
 * Builds a libass track, writes the caller's style over the track's own styles, and blends the
 * masks that libass renders onto frames. The constructor makes the renderer; setting a watermark
 * or a track header then makes the track, replacing an earlier one, and subtitle lines are added
 * after that. Without a renderer no track is made, and without a track nothing is drawn. Times
 * come in microseconds and go to libass in milliseconds.
 */
#include "text_layer.h"

#include "frame_blender.h"

extern "C" {
#include <ass/ass.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace strovex {

namespace {

// Without a callback of its own libass prints its messages to stderr; this one drops them.
void quietMessages(int, const char*, va_list, void*)
{}

// ASS colours are &HAABBGGRR with alpha counting transparency.
std::string assColour(uint32_t argb, int alpha)
{
    // The colour's own opacity is scaled by the style's alpha, then inverted: 0x80FF0000 with
    // alpha 255 has opacity 128 and is written as &H7F0000FF.
    const int opacity = static_cast<int>((argb >> 24) & 0xFF) * std::clamp(alpha, 0, 255) / 255;
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%02X%02X%02X%02X", 255 - opacity, argb & 0xFF,
                  (argb >> 8) & 0xFF, (argb >> 16) & 0xFF);
    return buf;
}

// The track's style fields want RRGGBBAA, not the script's order, again with transparency in the
// alpha byte: 0x80FF0000 at alpha 255 becomes 0xFF00007F.
uint32_t libassColour(uint32_t argb, int alpha)
{
    const uint32_t opacity =
        ((argb >> 24) & 0xFF) * static_cast<uint32_t>(std::clamp(alpha, 0, 255)) / 255;
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r << 24 | g << 16 | b << 8 | (255 - opacity);
}

// One library for the process: its font set-up is slow and can be shared.
ASS_Library* library()
{
    // A static's initialiser runs once even when threads meet here. A failed set-up is remembered
    // as null and not tried again.
    static ASS_Library* lib = [] {
        ASS_Library* l = ass_library_init();
        if (l)
            ass_set_message_cb(l, quietMessages, nullptr);
        return l;
    }();
    return lib;
}

std::mutex& fontMutex()
{
    static std::mutex m; // font set-up of renderers is not safe side by side
    return m;
}

} // namespace

// Going byte by byte is fine for UTF-8: the bytes of a multi-byte character are all 0x80 or more
// and match none of these cases.
std::string literalAssText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Dropped so that "\r\n" gives one break, not two.
        if (c == '\r')
            continue;
        if (c == '\n') {
            out += "\\N";
        } else if (c == '{') {
            out += "\\{";
        } else if (c == '}') {
            out += "\\}";
        } else if (c == '\\') {
            out += "\\\xE2\x81\xA0"; // a word joiner keeps "\N" and kin from being read
        } else {
            out += c;
        }
    }
    return out;
}

struct TextLayer::Impl
{
    int width = 0, height = 0;
    ASS_Renderer* renderer = nullptr;
    ASS_Track* track = nullptr;
    TextStyle style;
    double unit = 1; // track pixels to one pixel of a 360-line frame
    bool restyle = false;
    // Track and renderer belong to the layer; the library is shared and must stay.
    ~Impl()
    {
        if (track)
            ass_free_track(track);
        if (renderer)
            ass_renderer_done(renderer);
    }
    // Width of a 360-line grid with the frame's proportions: 1920x1080 gives 640, 1080x1920 gives
    // 202.5, rounded to 203. The constructor keeps the height at 1 or more, so the division holds.
    int playWidth() const
    {
        return std::max(1, static_cast<int>(std::lround(360.0 * width / height)));
    }
    void applyStyle(ASS_Style* s) const
    {
        // The track frees this name with free(), so the new one must come from malloc, as strdup's
        // does.
        free(s->FontName);
        s->FontName = strdup(style.font.empty() ? "sans-serif" : style.font.c_str());
        // On a track that declares 1080 lines the unit is 3, so size 18 becomes 54 and looks the
        // same as on a 360-line grid.
        s->FontSize = std::max(1.0, style.size * unit);
        s->PrimaryColour = libassColour(style.color, style.alpha);
        s->SecondaryColour = s->PrimaryColour;
        s->OutlineColour = libassColour(style.outlineColor, style.alpha);
        s->BackColour = libassColour(style.shadowColor, style.alpha);
        // ASS writes true as -1.
        s->Bold = style.bold ? -1 : 0;
        s->Italic = style.italic ? -1 : 0;
        s->Underline = style.underline ? -1 : 0;
        s->StrikeOut = style.strikeout ? -1 : 0;
        // The style counts in percent, libass in factors: 150 becomes 1.5.
        s->ScaleX = std::max(1, style.scaleX) / 100.0;
        s->ScaleY = std::max(1, style.scaleY) / 100.0;
        s->Outline = std::max(0.0, style.outlineSize * unit);
        s->Shadow = std::max(0.0, style.shadowOffset * unit);
        s->BorderStyle = 1;
    }
};

TextLayer::TextLayer(int frameWidth, int frameHeight)
    : m(std::make_unique<Impl>())
{
    // At least 1 each, as playWidth() divides by the height.
    m->width = std::max(1, frameWidth);
    m->height = std::max(1, frameHeight);
    if (!library())
        return;
    std::lock_guard<std::mutex> lock(fontMutex());
    m->renderer = ass_renderer_init(library());
    if (!m->renderer)
        return;
    ass_set_frame_size(m->renderer, m->width, m->height);
    ass_set_storage_size(m->renderer, m->width, m->height);
    ass_set_fonts(m->renderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
}

TextLayer::~TextLayer() = default;

bool TextLayer::valid() const
{
    return m->renderer != nullptr;
}

bool TextLayer::setWatermark(const std::string& text, const TextStyle& style, double x, double y)
{
    if (!m->renderer)
        return false;
    const int pw = m->playWidth();
    char pos[64];
    // \an7 anchors the text by its top-left corner. On a 1920x1080 frame, (0.5, 0.1) becomes
    // \pos(320.00,36.00).
    std::snprintf(pos, sizeof pos, "{\\an7\\pos(%.2f,%.2f)}", x * pw, y * 360.0);
    // WrapStyle 2 breaks lines only at explicit breaks, so a long watermark is not wrapped.
    std::string script =
        "[Script Info]\nScriptType: v4.00+\nWrapStyle: 2\nScaledBorderAndShadow: yes\n";
    script += "PlayResX: " + std::to_string(pw) + "\nPlayResY: 360\n\n[V4+ Styles]\n";
    script +=
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, "
        "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
        "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n";
    // The font, size, colours, outline and shadow here are placeholders that applyStyle()
    // overwrites once the script is parsed; spacing, angle, alignment and margins stay as written.
    script += "Style: Default,sans-serif,18," + assColour(style.color, style.alpha) +
              ",&H00000000," + assColour(style.outlineColor, style.alpha) + "," +
              assColour(style.shadowColor, style.alpha) +
              ",0,0,0,0,100,100,0,0,1,1,0,7,0,0,0,1\n\n[Events]\n";
    script += "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    script += "Dialogue: 0,0:00:00.00,999:00:00.00,Default,,0,0,0,," + std::string(pos) +
              literalAssText(text) + "\n";
    std::vector<char> buffer(script.begin(), script.end());
    // The old track goes first, so if parsing fails the layer has none and draws nothing.
    if (m->track)
        ass_free_track(m->track);
    m->track = ass_read_memory(library(), buffer.data(), buffer.size(), nullptr);
    if (!m->track)
        return false;
    m->unit = 1;
    m->style = style;
    for (int i = 0; i < m->track->n_styles; ++i)
        m->applyStyle(&m->track->styles[i]);
    return true;
}

bool TextLayer::setTrackHeader(const std::string& header, const TextStyle& style)
{
    if (!m->renderer)
        return false;
    if (m->track)
        ass_free_track(m->track);
    m->track = ass_new_track(library());
    if (!m->track)
        return false;
    // The header may be empty; the track then gets the 360-line grid and a single style below.
    std::vector<char> buffer(header.begin(), header.end());
    if (!buffer.empty())
        ass_process_codec_private(m->track, buffer.data(), static_cast<int>(buffer.size()));
    // Positions keep the grid that the track declares; sizes count pixels of a
    // 360-line frame whatever the grid.
    if (m->track->PlayResY > 0 && m->track->PlayResX > 0) {
        m->unit = m->track->PlayResY / 360.0;
    } else {
        m->track->PlayResY = 360;
        m->track->PlayResX = m->playWidth();
        m->unit = 1;
    }
    m->style = style;
    // Gives applyStyle() something to fill when the header declares no style.
    if (m->track->n_styles == 0)
        ass_alloc_style(m->track);
    for (int i = 0; i < m->track->n_styles; ++i)
        m->applyStyle(&m->track->styles[i]);
    return true;
}

// Ignored until there is a track. A duration under a millisecond, say 500 microseconds, would
// divide to 0 and is raised to 1.
void TextLayer::addLine(const char* line, int64_t start, int64_t duration)
{
    if (!m->track || !line)
        return;
    std::vector<char> buffer(line, line + std::strlen(line));
    ass_process_chunk(m->track, buffer.data(), static_cast<int>(buffer.size()), start / 1000,
                      std::max<int64_t>(1, duration / 1000));
}

void TextLayer::endLinesAt(int64_t time)
{
    if (!m->track)
        return;
    const long long at = time / 1000;
    for (int i = 0; i < m->track->n_events; ++i) {
        ASS_Event& e = m->track->events[i];
        // A line from 1000 lasting 5000 is cut to 2000 at 3000. One that starts exactly at the
        // time keeps 1 ms, and lines already over or still to come are untouched.
        if (e.Start <= at && e.Start + e.Duration > at)
            e.Duration = std::max(1LL, at - e.Start);
    }
}

// With a null frame nothing is blended, but the box is still measured.
void TextLayer::draw(AVFrame* frame, int64_t time, int* boxX, int* boxY, int* boxWidth,
                     int* boxHeight)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    if (m->renderer && m->track) {
        // The image list belongs to the renderer and is not freed here.
        for (ASS_Image* image = ass_render_frame(m->renderer, m->track, time / 1000, nullptr);
             image; image = image->next) {
            if (image->w <= 0 || image->h <= 0)
                continue;
            const uint32_t rgba = image->color;
            // Turns libass's RRGGBBAA back into ARGB with opacity: 0xFF00007F becomes 0x80FF0000.
            const uint32_t argb = (255 - (rgba & 0xFF)) << 24 | (rgba >> 8);
            if (frame)
                blendMask(frame, image->bitmap, image->stride, image->w, image->h, image->dst_x,
                          image->dst_y, argb);
            // The box is the union of the images: x 10 with width 20 and x 25 with width 30 give
            // 10 and 45.
            x0 = std::min(x0, image->dst_x);
            y0 = std::min(y0, image->dst_y);
            x1 = std::max(x1, image->dst_x + image->w);
            y1 = std::max(y1, image->dst_y + image->h);
        }
    }
    // Stays false when no image had an area, as x0 and x1 keep their extremes; the box is then all
    // zeros.
    const bool any = x0 < x1;
    if (boxX)
        *boxX = any ? x0 : 0;
    if (boxY)
        *boxY = any ? y0 : 0;
    if (boxWidth)
        *boxWidth = any ? x1 - x0 : 0;
    if (boxHeight)
        *boxHeight = any ? y1 - y0 : 0;
}

} // namespace strovex
