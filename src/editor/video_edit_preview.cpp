// The edit dialog's preview: play, pause, stop, the two timers, the time display,
// seeking with the sliders and stepping frame by frame.
#include "editor/video_edit_dlg.h"

#include "editor/editor_log.h"
#include "editor/editor_time.h"
#include "editor/trim_operate_dlg.h"
#include "editor/trim_slider.h"
#include "editor/video_image_window.h"

#include "foundation/widgets/dual_slider.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl.h"

#include <strovex.h>

#include <QLabel>
#include <QTimer>

#include <cmath>

void QVideoEditDlg::setSliders(float percent)
{
    ui.m_playSlider->setValue(percent);
    ui.m_TrimSlider->setValue(percent);
}

void QVideoEditDlg::ShowTime(uint64_t milliseconds)
{
    ui.m_labPlayTime->setText(editor::playTimeText(milliseconds, getPlayTime() / 1000));
}

void QVideoEditDlg::refreshPreview()
{
    m_previewDirty = true;
}

void QVideoEditDlg::OnBtnPlay()
{
    if (!m_playerOpen)
        return;
    if (!Player_HasVideo(m_player) && !Player_HasAudio(m_player)) {
        ui.m_btnPlay->show();
        ui.m_btnPause->hide();
        ShowTime(0);
        return;
    }
    if (!Player_Play(m_player))
        return;
    m_showingEnd = false;
    ui.m_videoPreviewWidget->show();
    ui.m_btnPlay->hide();
    ui.m_btnPause->show();
    m_screenTimer->stop();
    m_playTimer->start(100);
    ui.m_playSlider->setEnabledPull(true);
    qCDebug(lcEditor) << "play from" << Player_GetPlayTime(m_player);
}

void QVideoEditDlg::OnBtnPause()
{
    if (!m_playerOpen)
        return;
    if (!Player_Pause(m_player)) {
        qCDebug(lcEditor) << "error :---------Pause Fail--------";
        return;
    }
    m_screenTimer->start(50);
    m_playTimer->stop();
    ui.m_btnPlay->show();
    ui.m_btnPause->hide();
}

void QVideoEditDlg::OnBtnStop()
{
    if (m_playerOpen)
        Player_Stop(m_player);
    m_showingEnd = false;
    m_screenTimer->start(50);
    m_playTimer->stop();
    ui.m_btnPlay->show();
    ui.m_btnPause->hide();
    ShowTime(0);
    setSliders(0);
}

void QVideoEditDlg::UpdataScreen()
{
    if (!m_playerOpen)
        return;
    // A step lands a moment after it is asked for: the display follows the picture.
    const int64_t position = Player_GetPlayTime(m_player);
    const double length = double(getPlayTime());
    if (position != m_shownPosition && length > 0 && !m_playTimer->isActive() && !m_showingEnd) {
        m_shownPosition = position;
        setSliders(float(double(position - m_windowStart) * 100 / length));
        ShowTime(uint64_t((position - m_windowStart) / 1000));
    }
    // A paused picture is drawn again only when an edit changed it; nothing is decoded.
    if (!m_previewDirty)
        return;
    m_previewDirty = false;
    if (Player_HasVideo(m_player) && !Player_IsCompleted(m_player))
        Player_ShowVideoFrame(m_player);
}

void QVideoEditDlg::UpdateTime()
{
    if (!m_playerOpen)
        return;
    if (!Player_IsCompleted(m_player)) {
        const int64_t position = Player_GetPlayTime(m_player);
        const int64_t duration = int64_t(getPlayTime());
        if (position < 1000 || duration <= 0)
            return;
        const float progress = float(double(position) * 100 / double(duration));
        ShowTime(uint64_t(position / 1000));
        // Last: in section play the trim slider may end the play here.
        setSliders(progress);
        return;
    }
    qCDebug(lcEditor) << "play finished";
    if (ui.m_TrimSlider->playingTrim()) {
        // The last section reached the item's end.
        sectionPlayEnded();
        return;
    }
    Player_Stop(m_player);
    m_playTimer->stop();
    ui.m_btnPlay->show();
    ui.m_btnPause->hide();
    ShowTime(0);
    m_screenTimer->start(50);
    setSliders(0);
}

void QVideoEditDlg::sectionPlayEnded()
{
    // Play of the sections ends after the last one, showing the end of the timeline;
    // Play Section starts it again from the first.
    ui.m_TrimSlider->setPlayingTrim(false);
    m_trimPanel->StopPlaySet();
    if (m_playerOpen)
        Player_Pause(m_player);
    m_playTimer->stop();
    m_screenTimer->start(50);
    ui.m_btnPlay->show();
    ui.m_btnPause->hide();
    m_showingEnd = true;
    ui.m_playSlider->setValue(100);
    ui.m_TrimSlider->setValue(100);
    ShowTime(getPlayTime() / 1000);
}

void QVideoEditDlg::PlayProValueChange(double fraction)
{
    // Rounded, not cut: a time worked out through a fraction comes back a hair short of
    // itself, which would be the frame and the second before.
    const double length = double(getPlayTime());
    const uint64_t target = uint64_t(std::llround(double(m_windowStart) + length * fraction));
    if (m_playerOpen) {
        Player_Seek(m_player, int64_t(target));
        m_showingEnd = false;
        refreshPreview();
    }
    ShowTime(uint64_t(std::llround(length * fraction / 1000)));
}

void QVideoEditDlg::stepFrame(int direction)
{
    if (!m_playerOpen)
        return;
    if (ui.m_btnPause->isVisible())
        OnBtnPause();
    // The step starts from the picture on screen.
    Player_FrameStep(m_player, direction);
    m_showingEnd = false;
    const int64_t t = Player_GetPlayTime(m_player);
    qCDebug(lcEditor) << (direction < 0 ? "OnPreviousStep()------" : "OnNextStep()------") << t;
    const double length = double(getPlayTime());
    if (length <= 0)
        return;
    ui.m_TrimDSlider->setStartValue(float(double(t - m_windowStart) * 100 / length));
}

void QVideoEditDlg::OnPreviousStep()
{
    stepFrame(-1);
}
void QVideoEditDlg::OnNextStep()
{
    stepFrame(+1);
}

void QVideoEditDlg::showOriginal(bool show)
{
    ui.m_videoPreviewWidget->setVisible(!show);
    if (show) {
        ui.m_videoOrignalWidget->setGeometry(ui.m_videoPreviewWidget->geometry());
        ui.m_videoOrignalWidget->show();
        ui.m_videoOrignalWidget->raise();
    } else {
        ui.m_videoOrignalWidget->hide();
    }
    refreshPreview();
    setCursor(Qt::ArrowCursor);
}

void QVideoEditDlg::ResizeVideoWindow()
{
    if (!m_playerOpen)
        return;
    const bool known = Player_GetDuration(m_player) != 0;
    const int w = known ? Player_GetVideoWidth(m_player) : 0;
    const int h = known ? Player_GetVideoHeight(m_player) : 0;
    const int ax = known ? Player_GetVideoAspectRatioX(m_player) : 0;
    const int ay = known ? Player_GetVideoAspectRatioY(m_player) : 0;
    if (ax != 0 && ay != 0)
        ui.m_videoOrignalWidget->setVideoSize(ax, ay);
    else
        ui.m_videoOrignalWidget->setVideoSize(w, h);
    ui.m_videoPreviewWidget->setVideoSize(int(m_outWidth), int(m_outHeight));
}

QRect QVideoEditDlg::getOriginalRect() const
{
    return ui.m_videoOrignalWidget->getVideoRect();
}
