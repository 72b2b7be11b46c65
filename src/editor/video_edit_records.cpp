// The edit dialog's working records: loading them from the row, handing them back,
// and applying every change to the preview player.
#include "editor/video_edit_dlg.h"

#include "editor/crop_operate_dlg.h"
#include "editor/crop_rules.h"
#include "editor/editor_log.h"
#include "editor/trim_operate_dlg.h"
#include "editor/trim_slider.h"
#include "editor/watermark_operate_dlg.h"

#include "edits/engine_edits.h"

#include "foundation/widgets/dual_slider.h"
#include "foundation/widgets/image_button.h"

#include <strovex.h>

#include <utility>

// Crop, aspect, turns and mirror.

void QVideoEditDlg::GetEditSettings(CropSettings& crop) const
{
    if (&crop != &m_editSettings)
        crop = m_editSettings;
}

void QVideoEditDlg::SetEditSettings(const CropSettings& crop)
{
    // The player gets the caller's values before they are stored, and a closed player is skipped,
    // so the record can be edited before the first show.
    if (m_playerOpen) {
        edits::applyPicture(m_player, crop);
        refreshPreview();
    }
    // Methods here often change m_editSettings in place and then pass it back in just to apply it;
    // there is nothing to copy then.
    if (&crop != &m_editSettings)
        m_editSettings = crop;
}

void QVideoEditDlg::IninEditSettingDlg(CropSettings& crop)
{
    // Must come first: the panel is filled from m_editSettings, which would still hold the
    // previous values.
    SetEditSettings(crop);
    m_cropPanel->CropSettingsToDlg(m_editSettings);
    m_cropBorder = m_currentTypeButton == ui.m_btnCrop;
    showOutlines();
}

void QVideoEditDlg::radRatioTypeChange()
{
    // Without the player the type is still stored, from the facts that were read.
    const bool video =
        m_playerOpen ? Player_HasVideo(m_player) == 1 : m_info && Info_GetVideoCount(m_info) > 0;
    // An item without video has no frame to work a ratio from, so its record stays as it was.
    if (!video)
        return;
    const int type = m_cropPanel->getRatioType();
    qCDebug(lcEditor) << "ratio type" << type;
    CropSettings& c = m_editSettings;
    // Choosing a ratio ends the fill mode that FillModeChange turns on.
    c.fill_type = 0;
    const int frameWidth = m_playerOpen ? Player_GetVideoWidth(m_player) : m_sourceWidth;
    const int frameHeight = m_playerOpen ? Player_GetVideoHeight(m_player) : m_sourceHeight;
    // With the player closed both size pairs are the same, for example 1920 by 1080 twice. With it
    // open, the first pair is the player's own frame size.
    editor::storeRatioType(c, type, frameWidth, frameHeight, m_sourceWidth, m_sourceHeight);
    SetEditSettings(m_editSettings);
}

void QVideoEditDlg::FillModeChange()
{
    const bool video =
        m_playerOpen ? Player_HasVideo(m_player) == 1 : m_info && Info_GetVideoCount(m_info) > 0;
    if (!video)
        return;
    // Has to run before the assignments below. It stores the panel's ratio and sets fill_type to
    // 0, so running it later would undo the fill mode chosen here.
    if (m_editSettings.ratio_type != Ratio_OriginalAspect)
        radRatioTypeChange();
    m_editSettings.ratio_type = Ratio_OriginalAspect;
    m_editSettings.aspect_x = m_editSettings.aspect_y = 0;
    m_editSettings.fill_type = 1;
    SetEditSettings(m_editSettings);
}

void QVideoEditDlg::ApplyEditSettingToAll()
{
    emit seedApplyEditSetting(m_editSettings);
}

// Watermarks.

void QVideoEditDlg::GetWatermarkTextSettings(WatermarkTextSettings& text) const
{
    if (&text != &m_textSettings)
        text = m_textSettings;
}

void QVideoEditDlg::GetWatermarkImageSettings(WatermarkImageSettings& image) const
{
    if (&image != &m_imageSettings)
        image = m_imageSettings;
}

void QVideoEditDlg::SetWatermarkTextSettings(const WatermarkTextSettings& text)
{
    if (m_playerOpen) {
        void* h = m_player;
        edits::applyWatermarkTextStyle(h, text);
        // A named local keeps the UTF-8 bytes alive until the player call below has returned.
        const QByteArray words = text.text.toUtf8();
        if (words.isEmpty())
            Player_SetWatermarkText(h, text.border ? "" : nullptr);
        else if (&text == &m_textSettings || text.text != m_textSettings.text)
            Player_SetWatermarkText(h, words.constData());
        refreshPreview();
    }
    // Stored last because the test above compares the new words with the old ones. When the caller
    // passes the member itself that comparison can show no change, so the words are then sent
    // regardless.
    if (&text != &m_textSettings)
        m_textSettings = text;
}

void QVideoEditDlg::SetWatermarkImageSettings(const WatermarkImageSettings& image)
{
    if (m_playerOpen) {
        void* h = m_player;
        edits::applyWatermarkImagePlace(h, image);
        const QByteArray path = image.image_path.toUtf8();
        // An empty path removes the file from the player. Otherwise the file is sent only if the
        // path differs or the record passed is the member, so moving an image through a separate
        // copy does not send it again.
        if (path.isEmpty())
            Player_SetWatermarkImageFile(h, nullptr);
        else if (&image == &m_imageSettings || image.image_path != m_imageSettings.image_path)
            Player_SetWatermarkImageFile(h, path.constData());
        refreshPreview();
    }
    if (&image != &m_imageSettings)
        m_imageSettings = image;
}

void QVideoEditDlg::showWatermarkOutlines()
{
    // The boxes are outlined while the Watermark panel is current.
    const int border = m_currentTypeButton == ui.m_btnWatermark ? 1 : 0;
    // Written straight into the records, without a setter, so this alone does not mark the preview
    // for redrawing.
    m_textSettings.border = border;
    m_imageSettings.border = border;
    showOutlines();
}

void QVideoEditDlg::IninTextSettingsDlg(WatermarkTextSettings& text)
{
    SetWatermarkTextSettings(text);
    m_watermarkPanel->TextSettingsToDlg(text);
    // Must follow the setter, which copies the incoming border value over the member. A record
    // arriving with border 0 while the Watermark panel is current ends up with 1.
    showWatermarkOutlines();
}

void QVideoEditDlg::IninImageSettingDlg(WatermarkImageSettings& image)
{
    SetWatermarkImageSettings(image);
    m_watermarkPanel->ImageSettingsToDlg(image);
    showWatermarkOutlines();
}

void QVideoEditDlg::ApplyWaterSettingToAll()
{
    emit seedApplyWaterSetting(m_textSettings, m_imageSettings);
}

// Trim sections.

void QVideoEditDlg::InitTrimSetDlg(TrimSettings& trim)
{
    m_trimPanel->setSelectedSection(trim.keep);
    m_keep = trim.keep;
    ui.m_TrimSlider->setTrimSetting(trim);
    // The marker controls are switched on only when there are sections to act on; an empty list
    // leaves them as they are.
    if (!trim.sections.empty())
        m_trimPanel->MarkerSetCtrl(true);
}

void QVideoEditDlg::getTrimSetting(TrimSettings& trim) const
{
    // The record is put together from two places: the flag from the dialog, the sections from the
    // slider.
    trim.keep = m_keep;
    ui.m_TrimSlider->getTrimSetting(trim);
}

void QVideoEditDlg::OnTrimVideo()
{
    ui.m_TrimSlider->AddTrimMarker();
}

void QVideoEditDlg::ResetTrimTime()
{
    // Stopping first ends play and returns the sliders to 0 before the markers under them are
    // reset.
    OnBtnStop();
    ui.m_TrimSlider->ResetAllMarker();
}

void QVideoEditDlg::keepOrDeleteTrim(bool keep)
{
    // Both copies must change together, or the slider would show one mode while getTrimSetting
    // returned the other.
    m_keep = keep;
    ui.m_TrimSlider->keepSelectedSection(keep);
}

void QVideoEditDlg::TrimTimeChange()
{
    // The panel takes the duration in microseconds, undivided.
    m_trimPanel->setDuration(getPlayTime());
    m_trimPanel->setCurrTrimBtn(ui.m_TrimSlider->getSelSliderBtn());
}

void QVideoEditDlg::PlaySection()
{
    // Set before play starts, because UpdateTime checks it at the item's end to choose between
    // sectionPlayEnded and a plain stop.
    ui.m_TrimSlider->setPlayingTrim(true);
    // Section play begins at the item's start, wherever a step left the picture.
    if (m_playerOpen)
        Player_Seek(m_player, m_windowStart);
    OnBtnPlay();
}

void QVideoEditDlg::StopPlaySection()
{
    // Cleared before the stop, which moves the trim slider to 0; the slider would otherwise take
    // that move as part of section play.
    ui.m_TrimSlider->setPlayingTrim(false);
    OnBtnStop();
}
