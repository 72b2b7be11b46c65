// The three boxes dragged on the preview: the crop rectangle on the source window,
// the text and the picture watermark on the output window. One press state and one
// drag routine serve all three.
#include "editor/video_edit_dlg.h"

#include "editor/crop_operate_dlg.h"
#include "editor/editor_log.h"
#include "editor/video_image_window.h"

#include "playback/surface/video_show_widget.h"

#include <strovex.h>

#include <QMouseEvent>

using namespace editor;

// While panScan() holds, the pan rectangle stands in for the crop rectangle, so the outline, the
// hit test and the box remembered at a press all work from the same one.
FrameBox QVideoEditDlg::cropBox() const
{
    const CropSettings& c = m_editSettings;
    if (c.panScan())
        return {c.pan_x, c.pan_y, c.pan_w, c.pan_h};
    return {c.crop_x, c.crop_y, c.crop_w, c.crop_h};
}

// Fills box in fractions of the output picture and returns true. Without an open player, or when
// the mark is too small to grab, it returns false and leaves box as it was. The size is asked from
// the player, while the position comes from the record.
bool QVideoEditDlg::watermarkBox(bool text, FrameBox* box) const
{
    if (!m_playerOpen)
        return false;
    const double w =
        text ? Player_GetWatermarkTextWidth(m_player) : Player_GetWatermarkImageWidth(m_player);
    const double h =
        text ? Player_GetWatermarkTextHeight(m_player) : Player_GetWatermarkImageHeight(m_player);
    if (w <= kNothingToGrab || h <= kNothingToGrab)
        return false;
    // Positions are kept in thousandths, so pos_x 250 gives a box that starts at 0.25 of the
    // width.
    const int x = text ? m_textSettings.pos_x : m_imageSettings.pos_x;
    const int y = text ? m_textSettings.pos_y : m_imageSettings.pos_y;
    *box = {x / 1000.0, y / 1000.0, w, h};
    return true;
}

namespace {

// This QRect constructor counts the bottom right point as part of the rectangle: left 10 and right
// 19 give a width of 10.
QRect outlineOf(const PixelEdges& e)
{
    return QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom));
}

// Outlines are drawn in the surface's own coordinates, so the video rectangle is moved to the
// origin. The mouse handlers use getVideoRect() with its offset instead.
QRect surfaceArea(const VideoImageWindow* window)
{
    return QRect(QPoint(0, 0), window->getVideoRect().size());
}

} // namespace

// The constructor hands this to the source surface as a callback, so it works from the current
// records and nobody has to pass it a changed box.
QVector<QRect> QVideoEditDlg::cropOutline() const
{
    const FrameBox box = cropBox();
    if (!m_playerOpen || !m_cropBorder || box.w <= kNothingToGrab || box.h <= kNothingToGrab)
        return {};
    return {outlineOf(cropEdges(box, surfaceArea(ui.m_videoOrignalWidget)))};
}

QVector<QRect> QVideoEditDlg::watermarkOutlines() const
{
    QVector<QRect> outlines;
    const QRect area = surfaceArea(ui.m_videoPreviewWidget);
    FrameBox box;
    // The order around && matters: watermarkBox() must have filled box before the edges are worked
    // out from it. The picture below then overwrites what the text left there.
    if (m_textSettings.border && watermarkBox(true, &box))
        outlines.append(outlineOf(
            watermarkEdges(m_textSettings.pos_x, m_textSettings.pos_y, box.w, box.h, area)));
    if (m_imageSettings.border && watermarkBox(false, &box))
        outlines.append(outlineOf(
            watermarkEdges(m_imageSettings.pos_x, m_imageSettings.pos_y, box.w, box.h, area)));
    return outlines;
}

void QVideoEditDlg::showOutlines()
{
    ui.m_videoOrignalWidget->surface()->update();
    ui.m_videoPreviewWidget->surface()->update();
}

// Begins a drag: writes the zone under the cursor to mode and, if there is one, remembers the
// press point and the box as they are now. Later moves are measured from these two and not from
// the move before, so rounding does not add up along the way. On a miss mode is Drag_None and the
// remembered press stays as it was.
bool QVideoEditDlg::pressBox(int* mode, VideoImageWindow* window, const FrameBox& box,
                             const PixelEdges& edges, QMouseEvent* event)
{
    *mode = hitTest(edges, videoWidth(window->getVideoRect()), event->x(), event->y());
    if (*mode == Drag_None)
        return false;
    window->setCursor(dragCursor(*mode));
    m_pressPoint = event->pos();
    m_pressBox = box;
    return true;
}

bool QVideoEditDlg::CropDown(QMouseEvent* event)
{
    if (!m_playerOpen || !m_cropBorder)
        return false;
    const FrameBox box = cropBox();
    if (box.w <= kNothingToGrab || box.h <= kNothingToGrab)
        return false;
    VideoImageWindow* window = ui.m_videoOrignalWidget;
    return pressBox(&m_cropDrag, window, box, cropEdges(box, window->getVideoRect()), event);
}

bool QVideoEditDlg::WatermarkTextDown(QMouseEvent* event)
{
    FrameBox box;
    if (!m_textSettings.border || !watermarkBox(true, &box))
        return false;
    VideoImageWindow* window = ui.m_videoPreviewWidget;
    if (!pressBox(&m_textDrag, window, box,
                  watermarkEdges(m_textSettings.pos_x, m_textSettings.pos_y, box.w, box.h,
                                 window->getVideoRect()),
                  event))
        return false;
    // A grabbed mark comes to the front. The order is kept in the text record alone, 1 for the
    // text on top and 0 for the picture, and the player is told only when it changes.
    if (m_textSettings.topmost != 1) {
        m_textSettings.topmost = 1;
        Player_SetWatermarkTextLayerTopmost(m_player, 1);
    }
    // The scales at the press belong to m_pressBox: watermarkPlacement() gets them together, so a
    // resize is worked out from the start of the drag.
    m_pressScaleX = m_textSettings.scale_x;
    m_pressScaleY = m_textSettings.scale_y;
    return true;
}

bool QVideoEditDlg::WatermarkImageDown(QMouseEvent* event)
{
    FrameBox box;
    if (!m_imageSettings.border || !watermarkBox(false, &box))
        return false;
    VideoImageWindow* window = ui.m_videoPreviewWidget;
    if (!pressBox(&m_imageDrag, window, box,
                  watermarkEdges(m_imageSettings.pos_x, m_imageSettings.pos_y, box.w, box.h,
                                 window->getVideoRect()),
                  event))
        return false;
    // The picture comes to the front by clearing the text record's flag; its own record takes no
    // part in the order.
    if (m_textSettings.topmost != 0) {
        m_textSettings.topmost = 0;
        Player_SetWatermarkTextLayerTopmost(m_player, 0);
    }
    m_pressScaleX = m_imageSettings.scale_x;
    m_pressScaleY = m_imageSettings.scale_y;
    return true;
}

namespace {

// Hovering: the zone's cursor, without grabbing.
bool hover(VideoImageWindow* window, const PixelEdges& edges, QMouseEvent* event)
{
    const int mode = hitTest(edges, videoWidth(window->getVideoRect()), event->x(), event->y());
    if (mode == Drag_None)
        return false;
    window->setCursor(dragCursor(mode));
    return true;
}

FrameBox dragged(int mode, const QPoint& press, const FrameBox& box, VideoImageWindow* window,
                 QMouseEvent* event)
{
    const QRect video = window->getVideoRect();
    // Mouse travel becomes a fraction of the shown video: 50 pixels to the right over a width of
    // 500 give dX 0.1, whatever the size of the window. The shift is applied to the box as it was
    // pressed.
    const double dX = double(event->x() - press.x()) / videoWidth(video);
    const double dY = double(event->y() - press.y()) / videoHeight(video);
    window->setCursor(dragCursor(mode));
    return dragBox(mode, box, dX, dY);
}

} // namespace

bool QVideoEditDlg::CropMove(QMouseEvent* event)
{
    if (!m_playerOpen || !m_cropBorder)
        return false;
    VideoImageWindow* window = ui.m_videoOrignalWidget;
    // The arrow is set first and replaced by hover() or dragged() when a zone applies, so the
    // cursor falls back to it once the mouse leaves the box.
    window->setCursor(Qt::ArrowCursor);
    if (m_cropDrag == Drag_None) {
        const FrameBox box = cropBox();
        if (box.w <= kNothingToGrab || box.h <= kNothingToGrab)
            return false;
        return hover(window, cropEdges(box, window->getVideoRect()), event);
    }
    const FrameBox b = dragged(m_cropDrag, m_pressPoint, m_pressBox, window, event);
    CropSettings& c = m_editSettings;
    // The dragged box goes to the crop fields first, even if the press box came from the pan
    // fields, because MoveCropPanScan() corrects the crop fields in place. The copy to the pan
    // fields must follow that correction; after a move both rectangles are equal.
    c.crop_x = b.x;
    c.crop_y = b.y;
    c.crop_w = b.w;
    c.crop_h = b.h;
    if (c.pad && c.fill_type == 1 && c.ratio_type <= Ratio_OriginalSize)
        MoveCropPanScan();
    c.pan_x = c.crop_x;
    c.pan_y = c.crop_y;
    c.pan_w = c.crop_w;
    c.pan_h = c.crop_h;
    if (c.ratio_type == Ratio_OriginalSize || (c.ratio_type == Ratio_OriginalAspect && !c.pad)) {
        radRatioTypeChange();
    } else {
        SetEditSettings(m_editSettings);
    }
    m_cropPanel->SetCropSize();
    return true;
}

// Replaces the freely dragged crop box with the one that lockProportion() makes of it, given the
// drag zone and the box at the press. Without an open player or a picture the free box stands.
void QVideoEditDlg::MoveCropPanScan()
{
    if (!m_playerOpen || Player_HasVideo(m_player) != 1)
        return;
    CropSettings& c = m_editSettings;
    const FrameBox b =
        lockProportion(m_cropDrag, m_pressBox, {c.crop_x, c.crop_y, c.crop_w, c.crop_h});
    c.crop_x = b.x;
    c.crop_y = b.y;
    c.crop_w = b.w;
    c.crop_h = b.h;
}

// Serves both marks; text picks the record, the drag state and the player calls. True means that
// this mark answered, by hovering or by moving, and mouseMoveFormVideo() then leaves the other one
// alone.
bool QVideoEditDlg::dragWatermark(bool text, QMouseEvent* event)
{
    const int border = text ? m_textSettings.border : m_imageSettings.border;
    if (!m_playerOpen || !border)
        return false;
    VideoImageWindow* window = ui.m_videoPreviewWidget;
    // Resetting the cursor here is harmless to the other mark, since this one is tried second only
    // if the first did not answer.
    window->setCursor(Qt::ArrowCursor);
    const int mode = text ? m_textDrag : m_imageDrag;
    if (mode == Drag_None) {
        FrameBox box;
        if (!watermarkBox(text, &box))
            return false;
        const int x = text ? m_textSettings.pos_x : m_imageSettings.pos_x;
        const int y = text ? m_textSettings.pos_y : m_imageSettings.pos_y;
        return hover(window, watermarkEdges(x, y, box.w, box.h, window->getVideoRect()), event);
    }
    const FrameBox b = dragged(mode, m_pressPoint, m_pressBox, window, event);
    // The current values go along so that watermarkPlacement() can tell what changed; the player
    // is then called for the position, the scale, both or neither.
    WatermarkPlacement now;
    now.posX = text ? m_textSettings.pos_x : m_imageSettings.pos_x;
    now.posY = text ? m_textSettings.pos_y : m_imageSettings.pos_y;
    now.scaleX = text ? m_textSettings.scale_x : m_imageSettings.scale_x;
    now.scaleY = text ? m_textSettings.scale_y : m_imageSettings.scale_y;
    const WatermarkPlacement p =
        watermarkPlacement(mode, m_pressBox, b, m_pressScaleX, m_pressScaleY, now);
    if (text) {
        m_textSettings.pos_x = p.posX;
        m_textSettings.pos_y = p.posY;
        m_textSettings.scale_x = p.scaleX;
        m_textSettings.scale_y = p.scaleY;
        if (p.positionChanged)
            Player_SetWatermarkTextPosition(m_player, p.posX / 1000.0, p.posY / 1000.0);
        if (p.scaleChanged)
            Player_SetWatermarkTextScale(m_player, p.scaleX, p.scaleY);
    } else {
        m_imageSettings.pos_x = p.posX;
        m_imageSettings.pos_y = p.posY;
        m_imageSettings.scale_x = p.scaleX;
        m_imageSettings.scale_y = p.scaleY;
        if (p.positionChanged)
            Player_SetWatermarkImagePosition(m_player, p.posX / 1000.0, p.posY / 1000.0);
        if (p.scaleChanged)
            Player_SetWatermarkImageScale(m_player, p.scaleX, p.scaleY);
    }
    refreshPreview();
    return true;
}

bool QVideoEditDlg::WatermarkTextMove(QMouseEvent* event)
{
    return dragWatermark(true, event);
}
bool QVideoEditDlg::WatermarkImageMove(QMouseEvent* event)
{
    return dragWatermark(false, event);
}

// The mark on top is offered the press first, so where the two overlap the one in view is grabbed.
// The other gets it only after a miss.
void QVideoEditDlg::mouseDownFormVideo(QMouseEvent* event)
{
    qCDebug(lcEditor) << "Down-----" << event->pos();
    if (m_textSettings.topmost) {
        if (!WatermarkTextDown(event))
            WatermarkImageDown(event);
    } else if (!WatermarkImageDown(event)) {
        WatermarkTextDown(event);
    }
}

void QVideoEditDlg::mouseMoveFormVideo(QMouseEvent* event)
{
    // The box on top is tried first; while one is dragged only it moves.
    const bool textFirst =
        m_imageDrag == Drag_None && (m_textDrag != Drag_None || m_textSettings.topmost);
    if (textFirst) {
        if (!WatermarkTextMove(event))
            WatermarkImageMove(event);
    } else if (!WatermarkImageMove(event)) {
        WatermarkTextMove(event);
    }
}

// The release does not say which mark was held, so both states are cleared and later moves only
// hover. Each move has already updated the record and the player, which leaves nothing to apply
// here.
void QVideoEditDlg::mouseUpFormVideo(QMouseEvent*)
{
    m_textDrag = Drag_None;
    m_imageDrag = Drag_None;
}

void QVideoEditDlg::mouseCropMoveVideo(QMouseEvent* event)
{
    CropMove(event);
}
void QVideoEditDlg::mouseCropDownVideo(QMouseEvent* event)
{
    CropDown(event);
}
// The last move has already stored the rectangle, so ending the drag is all that is left.
void QVideoEditDlg::mouseCropUpVideo(QMouseEvent*)
{
    m_cropDrag = Drag_None;
}
