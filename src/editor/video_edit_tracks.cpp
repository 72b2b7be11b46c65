// The edit dialog's audio and subtitle tracks: the program, the two name lists, the
// choice and the subtitle style on the preview.
#include "editor/video_edit_dlg.h"

#include "editor/editor_log.h"
#include "editor/subtitle_operate_dlg.h"
#include "editor/track_names.h"

#include "edits/engine_edits.h"

#include <strovex.h>

// The counts describe the program last selected with Info_SetProgrIndex, so the loop selects each
// one before asking. It stops at the first program that has a video or an audio stream; if none
// has one, m_programIndex becomes -1.
void QVideoEditDlg::SetProgram()
{
    const int count = Info_GetProgrCount(m_info);
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        Info_SetProgrIndex(m_info, i);
        qCDebug(lcEditor) << "program" << i << Info_GetProgrName(m_info);
        if (Info_GetVideoCount(m_info) != 0 || Info_GetAudioCount(m_info) != 0) {
            chosen = i;
            break;
        }
    }
    m_programIndex = chosen;
    Info_SetProgrIndex(m_info, chosen);
}

// Rebuilds both name lists from m_info and returns the choice to the first tracks. "None" takes
// entry 0 of the subtitle list, so track j stands at entry j + 1, an offset that
// applySubtitleChoice takes off again.
void QVideoEditDlg::setAudioSubtlCount()
{
    m_audioList.clear();
    m_subtitleList.clear();
    const int audio = Info_GetAudioCount(m_info);
    for (int i = 0; i < audio; ++i) {
        Info_SetAudioIndex(m_info, i);
        m_audioList << editor::languageName(Info_GetAudioLanguage(m_info));
    }
    m_subtitleList << tr("None");
    const int subtitles = Info_GetSubtlCount(m_info);
    for (int j = 0; j < subtitles; ++j) {
        Info_SetSubtlIndex(m_info, j);
        m_subtitleList << editor::languageName(Info_GetSubtlLanguage(m_info));
    }
    // The loops above leave the last track selected in m_info, so the first one is selected again
    // here.
    if (audio > 0) {
        Info_SetAudioIndex(m_info, 0);
        m_subtitlePanel->setAudioCmb(m_audioList, 0);
    }
    if (subtitles > 0)
        Info_SetSubtlIndex(m_info, 0);
    // With two tracks the list has three entries and entry 1, which is track 0, is chosen; with no
    // tracks it is entry 0, "None".
    m_subtitlePanel->setSubtlCmb(m_subtitleList, subtitles > 0 ? 1 : 0);
    if (m_playerOpen) {
        if (audio > 0)
            Player_SetAudioIndex(m_player, 0);
        if (subtitles > 0)
            Player_SetSubtlIndex(m_player, 0);
    }
}

int QVideoEditDlg::getSubtlCount() const
{
    return m_info ? Info_GetSubtlCount(m_info) : 0;
}

void QVideoEditDlg::OnSelChangeAudio(int index)
{
    // Unless the engine answers 1, the player stays on its present track.
    if (!m_info || Info_SetAudioIndex(m_info, index) != 1)
        return;
    if (m_playerOpen) {
        Player_SetAudioIndex(m_player, index);
        refreshPreview();
    }
}

void QVideoEditDlg::OnSelChangeSubtl(int index)
{
    applySubtitleChoice(index);
}

// Maps an entry of the panel to the engine. With two tracks, 0 gives track -1 (none), 1 and 2 give
// tracks 0 and 1, 3 gives closed captions, and anything higher gives the subtitle file.
void QVideoEditDlg::applySubtitleChoice(int index)
{
    if (!m_playerOpen || index < 0)
        return;
    const unsigned n = unsigned(getSubtlCount());
    const unsigned i = unsigned(index);
    qCDebug(lcEditor) << "subtitle choice" << index << "of" << n << "tracks";
    if (i <= n) {
        // An earlier choice may have turned captions on, so they go off before a track is set.
        Player_EnableClosedCaption(m_player, 0);
        Player_SetSubtlIndex(m_player, index - 1);
    } else if (i == n + 1) {
        Player_EnableClosedCaption(m_player, 1);
    } else {
        const QByteArray file = m_subtitlePanel->getSubtlPath().toUtf8();
        // An empty path or a refused file ends the change here, with no new style and no refresh.
        if (file.isEmpty() || !Player_SetSubtlFile(m_player, file.constData()))
            return;
    }
    SetSubtitleSettings(m_subtitleSettings);
    refreshPreview();
}

// subtitle_index counts "None" as 0, so edits::subtitleChoice can read it only together with
// subtitle_count.
void QVideoEditDlg::GetSubtitleInfo(SubtitleValueInfo& info) const
{
    info.audio_index = m_subtitlePanel->GetAudioIndex();
    info.subtitle_index = m_subtitlePanel->GetSubtlIndex();
    info.subtitle_path = m_subtitlePanel->getSubtlPath();
    info.subtitle_count = getSubtlCount();
    info.program_index = m_programIndex;
}

// Just the path and the two indexes go back to the panel; subtitle_count and program_index are not
// read.
void QVideoEditDlg::SetSubtitleInfo(SubtitleValueInfo& info)
{
    if (!info.subtitle_path.isEmpty())
        m_subtitlePanel->setSubtitlePath(info.subtitle_path);
    m_subtitlePanel->SetAudioIndex(info.audio_index);
    m_subtitlePanel->setSubtlIndex(info.subtitle_index);
}

void QVideoEditDlg::IninSubtlSettingDlg(SubtitleSettings& style)
{
    SetSubtitleSettings(style);
}

void QVideoEditDlg::SetSubtitleSettings(const SubtitleSettings& style)
{
    if (m_playerOpen) {
        edits::applySubtitleStyle(m_player, style);
        refreshPreview();
    }
    // applySubtitleChoice passes m_subtitleSettings itself, which needs no copy. The style is kept
    // even while no player is open.
    if (&style != &m_subtitleSettings)
        m_subtitleSettings = style;
}

void QVideoEditDlg::GetSubtitleSettings(SubtitleSettings& style) const
{
    if (&style != &m_subtitleSettings)
        style = m_subtitleSettings;
}
