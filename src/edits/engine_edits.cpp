/*
 * Translates the stored edit settings into engine calls, for a preview player and for a config.
 * pictureValues, subtitleChoice and the text style functions first work out plain engine values;
 * the apply functions send them through Player_ calls and the configure functions through Config_
 * calls. Because both sides share these values, the preview and the config follow the same rules.
 * Nothing is kept between calls, and a null player or config makes the apply and configure
 * functions return at once.
 */
#include "edits/engine_edits.h"

#include <strovex.h>

#include <cstdint>
#include <numeric>
#include <utility>

namespace edits {

namespace {

// `x`:`y`, counted in pixels of a `width` x `height` source that shows at
// `aspectX`:`aspectY`, as the shape that it shows at. Square pixels, or a source that
// tells no shape, leave it as it is.
void toShownAspect(int& x, int& y, int width, int height, int aspectX, int aspectY)
{
    // Besides skipping sources without a known shape, this keeps zeros out of the arithmetic
    // below, so the divisor g is at least 1.
    if (x <= 0 || y <= 0 || width <= 0 || height <= 0 || aspectX <= 0 || aspectY <= 0)
        return;
    // The shape of one pixel is the shown aspect divided by the pixel counts. For 720 x 576 shown
    // at 16:9 it is 16 * 576 : 9 * 720 = 9216:6480, or 64:45. The products are taken in 64 bits,
    // as two large ints can exceed 32.
    const int64_t pixelX = int64_t(aspectX) * height, pixelY = int64_t(aspectY) * width;
    if (pixelX == pixelY)
        return;
    // Continuing that source, 720:576 becomes 6635520:3732480, which the common divisor brings
    // down to 16:9.
    int64_t shownX = x * pixelX, shownY = y * pixelY;
    const int64_t g = std::gcd(shownX, shownY);
    shownX /= g;
    shownY /= g;
    // The result must fit an int again. Halving both sides nearly keeps the ratio, and rounding up
    // keeps the smaller side from reaching 0.
    while (shownX > INT32_MAX || shownY > INT32_MAX) {
        shownX = (shownX + 1) / 2;
        shownY = (shownY + 1) / 2;
    }
    x = int(shownX);
    y = int(shownY);
}

} // namespace

// Chooses the rectangle, the padding and the aspect for one picture. The source size and aspect
// are those of the unturned picture; the quarter turn is accounted for at the end.
EnginePicture pictureValues(const CropSettings& crop, int sourceWidth, int sourceHeight,
                            int sourceAspectX, int sourceAspectY)
{
    EnginePicture v;
    v.rotate = crop.rotate;
    v.mirror = crop.mirror;
    v.padColor = crop.pad_color;
    const bool fullScreen = crop.ratio_type == Ratio_FullScreen;
    if (crop.panScan()) {
        // The pan rectangle replaces the crop rectangle, and padding is off although crop.pad has
        // to be set for this case.
        v.pad = 0;
        v.cropX = crop.pan_x;
        v.cropY = crop.pan_y;
        v.cropW = crop.pan_w;
        v.cropH = crop.pan_h;
    } else {
        // Full Screen is never padded, whatever crop.pad says.
        v.pad = fullScreen ? 0 : crop.pad;
        v.cropX = crop.crop_x;
        v.cropY = crop.crop_y;
        v.cropW = crop.crop_w;
        v.cropH = crop.crop_h;
    }
    // Marks an aspect counted in pixels of the unturned source, which still needs the pixel shape
    // and the turn. Other aspects, such as 16:9, already describe the output and pass unchanged.
    bool unturnedAspect = fullScreen || crop.ratio_type == Ratio_OriginalSize;
    // This test is wider than panScan(): Full Screen with fill_type 1 enters as well, taking the
    // source's size as its aspect but keeping the crop rectangle chosen above.
    if (crop.pad != 0 && crop.fill_type == 1) {
        v.aspectX = sourceWidth;
        v.aspectY = sourceHeight;
        unturnedAspect = true;
    } else {
        v.aspectX = crop.aspect_x;
        v.aspectY = crop.aspect_y;
    }
    if (unturnedAspect) {
        // The pixel shape belongs to the unturned picture, so it is applied before the sides are
        // swapped. A 1920 x 1080 source with square pixels, turned by 90 degrees, stays 1920:1080
        // here and then becomes 1080:1920.
        toShownAspect(v.aspectX, v.aspectY, sourceWidth, sourceHeight, sourceAspectX,
                      sourceAspectY);
        if (crop.quarterTurn())
            std::swap(v.aspectX, v.aspectY);
    }
    return v;
}

// One leading '@' is dropped, so "@Arial" and "Arial" both give "Arial".
QByteArray engineFont(const QString& family)
{
    if (family.startsWith(QLatin1Char('@')))
        return family.mid(1).toUtf8();
    return family.toUtf8();
}

namespace {

// Subtitle and text-watermark records share their style fields, and so their mapping.
template <class Record> EngineTextStyle textStyleOf(const Record& s)
{
    EngineTextStyle v;
    // The bytes belong to the returned record, so callers keep it in a variable while they pass
    // font.constData() to the engine.
    v.font = engineFont(s.font);
    v.alpha = s.alpha;
    v.scaleX = s.scale_x;
    v.scaleY = s.scale_y;
    v.size = s.font_size;
    v.bold = s.bold;
    v.italic = s.italic;
    v.underline = s.underline;
    v.strikeout = s.strikeout;
    v.color = s.color;
    v.shadowColor = s.shadow_color;
    v.outlineColor = s.outline_color;
    // Offsets and outline sizes are stored in thousandths: 1500 becomes 1.5. The divisor is a
    // double, so 25 gives 0.025 and not 0.
    v.shadowOffset = s.shadow_offset / 1000.0;
    v.outlineSize = s.outline_size / 1000.0;
    return v;
}

} // namespace

EngineTextStyle subtitleStyle(const SubtitleSettings& s)
{
    return textStyleOf(s);
}

EngineTextStyle watermarkTextStyle(const WatermarkTextSettings& text)
{
    return textStyleOf(text);
}

// Reads the panel's numbering, in which the entries after the tracks are closed captions and then
// the file. Without tracks, 0 is none, 1 is captions and 2 is the file.
// QVideoEditDlg::applySubtitleChoice uses the same numbering, so the two must change together.
EngineSubtitleChoice subtitleChoice(const SubtitleValueInfo& info)
{
    EngineSubtitleChoice v;
    const int c = info.subtitle_index;
    const int n = info.subtitle_count;
    if (c <= n)
        v.track = c - 1;
    else if (c == n + 1)
        v.closedCaptions = true;
    else {
        v.external = true;
        v.file = info.subtitle_path.toUtf8();
    }
    return v;
}

void applyPicture(void* player, const CropSettings& crop)
{
    if (!player)
        return;
    // The size and the shown aspect come from the player itself, whereas configurePicture gets
    // them from its caller.
    const EnginePicture v =
        pictureValues(crop, Player_GetVideoWidth(player), Player_GetVideoHeight(player),
                      Player_GetVideoAspectRatioX(player), Player_GetVideoAspectRatioY(player));
    Player_SetVideoRotate(player, v.rotate);
    Player_SetVideoMirror(player, v.mirror);
    Player_SetVideoPadAndColor(player, v.pad, v.padColor);
    Player_SetVideoCrop(player, v.cropX, v.cropY, v.cropW, v.cropH);
    Player_SetVideoAspectRatio(player, v.aspectX, v.aspectY);
}

void applySubtitleStyle(void* player, const SubtitleSettings& style)
{
    if (!player)
        return;
    const EngineTextStyle v = subtitleStyle(style);
    Player_SetSubtlAlpha(player, v.alpha);
    Player_SetSubtlScale(player, v.scaleX, v.scaleY);
    // The delay is taken from the settings directly, as textStyleOf, shared with the text
    // watermark, does not fill one in.
    Player_SetSubtlDelay(player, subtitleDelay(style));
    Player_SetSubtlTextFont(player, v.font.constData());
    Player_SetSubtlTextBold(player, v.bold);
    Player_SetSubtlTextItalic(player, v.italic);
    Player_SetSubtlTextUnderline(player, v.underline);
    Player_SetSubtlTextStrikeout(player, v.strikeout);
    Player_SetSubtlTextSize(player, v.size);
    Player_SetSubtlTextColor(player, v.color);
    Player_SetSubtlTextShadowColor(player, v.shadowColor);
    Player_SetSubtlTextOutlineColor(player, v.outlineColor);
    Player_SetSubtlTextShadowOffset(player, v.shadowOffset);
    Player_SetSubtlTextOutlineSize(player, v.outlineSize);
}

// Sets the audio track and exactly one subtitle source. "None" takes the last branch, as track -1.
void applySubtitleChoice(void* player, const SubtitleValueInfo& info)
{
    if (!player)
        return;
    Player_SetAudioIndex(player, info.audio_index);
    const EngineSubtitleChoice v = subtitleChoice(info);
    if (v.closedCaptions)
        Player_EnableClosedCaption(player, 1);
    else if (v.external)
        Player_SetSubtlFile(player, v.file.constData());
    else
        Player_SetSubtlIndex(player, v.track);
}

// Sends the look and the place but not the words, so a change of style need not set the text
// again. Positions are stored in thousandths: 500 becomes 0.5.
void applyWatermarkTextStyle(void* player, const WatermarkTextSettings& text)
{
    if (!player)
        return;
    const EngineTextStyle v = watermarkTextStyle(text);
    Player_SetWatermarkTextAlpha(player, v.alpha);
    Player_SetWatermarkTextScale(player, v.scaleX, v.scaleY);
    Player_SetWatermarkTextPosition(player, text.pos_x / 1000.0, text.pos_y / 1000.0);
    Player_SetWatermarkTextLayerTopmost(player, text.topmost);
    Player_SetWatermarkTextFont(player, v.font.constData());
    Player_SetWatermarkTextBold(player, v.bold);
    Player_SetWatermarkTextItalic(player, v.italic);
    Player_SetWatermarkTextUnderline(player, v.underline);
    Player_SetWatermarkTextStrikeout(player, v.strikeout);
    Player_SetWatermarkTextSize(player, v.size);
    Player_SetWatermarkTextColor(player, v.color);
    Player_SetWatermarkTextShadowColor(player, v.shadowColor);
    Player_SetWatermarkTextOutlineColor(player, v.outlineColor);
    Player_SetWatermarkTextShadowOffset(player, v.shadowOffset);
    Player_SetWatermarkTextOutlineSize(player, v.outlineSize);
}

// Sends the opacity, scale and position without naming the picture file again.
void applyWatermarkImagePlace(void* player, const WatermarkImageSettings& image)
{
    if (!player)
        return;
    Player_SetWatermarkImageAlpha(player, image.alpha);
    Player_SetWatermarkImageScale(player, image.scale_x, image.scale_y);
    Player_SetWatermarkImagePosition(player, image.pos_x / 1000.0, image.pos_y / 1000.0);
}

// The text and file setters are called even when there is nothing to show, with null, because the
// player may hold a mark from an earlier call. configureWatermarks leaves those calls out instead.
void applyWatermarks(void* player, const WatermarkTextSettings& text,
                     const WatermarkImageSettings& image)
{
    if (!player)
        return;
    applyWatermarkTextStyle(player, text);
    const QByteArray words = text.text.toUtf8();
    // An empty text with its outline on keeps the (empty) box for the editor to show.
    Player_SetWatermarkText(player, !words.isEmpty() || text.border ? words.constData() : nullptr);

    applyWatermarkImagePlace(player, image);
    const QByteArray path = image.image_path.toUtf8();
    Player_SetWatermarkImageFile(player, path.isEmpty() ? nullptr : path.constData());
}

// Sends the same values as applyPicture, so the caller must give the source's size and aspect as
// they are before any turn.
void configurePicture(void* config, const CropSettings& crop, int sourceWidth, int sourceHeight,
                      int sourceAspectX, int sourceAspectY)
{
    if (!config)
        return;
    const EnginePicture v =
        pictureValues(crop, sourceWidth, sourceHeight, sourceAspectX, sourceAspectY);
    Config_SetVideoAspectRatio(config, v.aspectX, v.aspectY);
    Config_SetVideoRotate(config, v.rotate);
    Config_SetVideoMirror(config, v.mirror);
    Config_SetVideoPadAndColor(config, v.pad, v.padColor);
    Config_SetVideoCropf(config, v.cropX, v.cropY, v.cropW, v.cropH);
}

void configureStreams(void* config, const SubtitleValueInfo& info)
{
    if (!config)
        return;
    // The program goes first, as the audio and subtitle indexes count tracks within it.
    Config_SetProgrIndex(config, info.program_index);
    Config_SetAudioIndex(config, info.audio_index);
    const EngineSubtitleChoice v = subtitleChoice(info);
    if (v.closedCaptions)
        Config_EnableClosedCaption(config, 1);
    else if (v.external)
        Config_SetSubtlFile(config, v.file.constData());
    else
        Config_SetSubtlIndex(config, v.track);
}

// The config's counterpart of applySubtitleStyle. A style field added to one must be added to the
// other, or the preview and the config will differ.
void configureSubtitleStyle(void* config, const SubtitleSettings& style)
{
    if (!config)
        return;
    const EngineTextStyle v = subtitleStyle(style);
    Config_SetSubtlAlpha(config, v.alpha);
    Config_SetSubtlScale(config, v.scaleX, v.scaleY);
    Config_SetSubtlDelay(config, subtitleDelay(style));
    Config_SetSubtlTextFont(config, v.font.constData());
    Config_SetSubtlTextBold(config, v.bold);
    Config_SetSubtlTextItalic(config, v.italic);
    Config_SetSubtlTextUnderline(config, v.underline);
    Config_SetSubtlTextStrikeout(config, v.strikeout);
    Config_SetSubtlTextSize(config, v.size);
    Config_SetSubtlTextColor(config, v.color);
    Config_SetSubtlTextShadowColor(config, v.shadowColor);
    Config_SetSubtlTextOutlineColor(config, v.outlineColor);
    Config_SetSubtlTextShadowOffset(config, v.shadowOffset);
    Config_SetSubtlTextOutlineSize(config, v.outlineSize);
}

// An empty text or path sets no mark. text.border is not read here, so the empty box that
// applyWatermarks keeps for the editor is not passed to the config.
void configureWatermarks(void* config, const WatermarkTextSettings& text,
                         const WatermarkImageSettings& image)
{
    if (!config)
        return;
    const QByteArray words = text.text.toUtf8();
    if (!words.isEmpty())
        Config_SetWatermarkText(config, words.constData());
    const QByteArray path = image.image_path.toUtf8();
    if (!path.isEmpty())
        Config_SetWatermarkImageFile(config, path.constData());
    // Style, opacity and place are set even when there is no text or picture.
    const EngineTextStyle v = watermarkTextStyle(text);
    Config_SetWatermarkTextFont(config, v.font.constData());
    Config_SetWatermarkTextAlpha(config, v.alpha);
    Config_SetWatermarkTextScale(config, v.scaleX, v.scaleY);
    Config_SetWatermarkTextSize(config, v.size);
    Config_SetWatermarkTextBold(config, v.bold);
    Config_SetWatermarkTextItalic(config, v.italic);
    Config_SetWatermarkTextUnderline(config, v.underline);
    Config_SetWatermarkTextStrikeout(config, v.strikeout);
    Config_SetWatermarkTextColor(config, v.color);
    Config_SetWatermarkTextShadowColor(config, v.shadowColor);
    Config_SetWatermarkTextOutlineColor(config, v.outlineColor);
    Config_SetWatermarkTextShadowOffset(config, v.shadowOffset);
    Config_SetWatermarkTextOutlineSize(config, v.outlineSize);
    Config_SetWatermarkImageAlpha(config, image.alpha);
    Config_SetWatermarkImageScale(config, image.scale_x, image.scale_y);
    // The same thousandths as in the preview: a pos_x of 250 becomes 0.25.
    Config_SetWatermarkTextPosition(config, text.pos_x / 1000.0, text.pos_y / 1000.0);
    Config_SetWatermarkImagePosition(config, image.pos_x / 1000.0, image.pos_y / 1000.0);
    Config_SetWatermarkTextLayerTopmost(config, text.topmost);
}

} // namespace edits
