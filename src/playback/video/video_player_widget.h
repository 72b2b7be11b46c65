// The one video player window of the process: plays a file or a DVD title through the
// media engine, with an item's edit records and only its kept parts when asked, in a
// letterboxing holder above the control bar.
#pragma once

#include "edits/crop_settings.h"
#include "edits/subtitle_settings.h"
#include "edits/subtitle_value_info.h"
#include "edits/trim_settings.h"
#include "edits/trim_timeline.h"
#include "edits/watermark_settings.h"

#include <QSize>
#include <QWidget>

#include <optional>

class PlayMediaWidget;
class QImageButton;
class QTimer;
class QVideoPlayerBtnWidget;

class QVideoPlayerWidget : public QWidget
{
    Q_OBJECT

public:
    enum PlayState { Idle = 0, Playing = 1, Paused = 2, Finished = 3, Stopped = 4, Failed = 5 };

    // The window, made on the first call and kept for the run.
    static QVideoPlayerWidget* GetPlayer();
    // The window if it has been made, else null; for closing it without making it.
    static QVideoPlayerWidget* ExistingPlayer() { return s_playerWidget; }
    ~QVideoPlayerWidget() override;

    // Stops what plays, opens `path` and plays it; with `withEdit` the stored edit
    // records apply.
    void PlayVideoFile(const QString& path, bool withEdit);
    void SetVideoTitle(const QString& title);

    // The stream choice of the next open only.
    void SetSubtitleAndAudio(const SubtitleValueInfo& info);
    // Plays `path` with the records, in frames of `frame` (the size that a conversion
    // writes; empty: the edited picture's own shape).
    void InitEditSetting(const QString& path, const CropSettings& crop,
                         const WatermarkTextSettings& text, const WatermarkImageSettings& image,
                         const SubtitleSettings& subtitle, const SubtitleValueInfo& info,
                         const TrimSettings& trim, const QSize& frame = QSize());
    void StartToPlayDVD(const QString& dvdPath, const SubtitleValueInfo& info, const QString& title,
                        bool withEdit);
    void InitDVDEditSetting(const QString& dvdPath, int programI, int videoI, const QString& title,
                            const CropSettings& crop, const WatermarkTextSettings& text,
                            const WatermarkImageSettings& image, const SubtitleSettings& subtitle,
                            const SubtitleValueInfo& info, const TrimSettings& trim,
                            const QSize& frame = QSize());

    int playState() const { return m_playState; }
    bool isMuted() const { return m_muted; }
    int volume() const { return m_volume; }
    const TrimTimeline& trim() const { return m_trim; }
    void* engine() const { return m_player; }
    PlayMediaWidget* holder() const { return m_videoWidget; }
    QVideoPlayerBtnWidget* controls() const { return m_playBtnWidget; }

protected slots:
    void SlotOnBtnClose();
    void OnBtnBack();
    void OnBtnFast();
    void UpdateTime();
    void UpdataScreen();
    void OnBtnFullScreen();
    void OnBtnPause();
    void OnBtnPlay();
    void OnBtnVolume(bool muted);
    void ProgressValueChange(double fraction);
    void VolumeValueChange(double fraction);
    void VideoWidgetPress();

protected:
    explicit QVideoPlayerWidget(QWidget* parent = nullptr);
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static int VideoFrameLoops(void* user, void* frame);
    void openFailed();
    void afterOpen(bool withEdit);
    void applyEdits();
    void applyStreamChoice();
    void startPlaying(bool raise);
    void finish();
    void leaveFullScreen();
    void ResizeWIndow();
    void ResizeVideoWindow();
    void updateFullScreenLook();

    static QVideoPlayerWidget* s_playerWidget;

    QImageButton* m_btnClose;
    PlayMediaWidget* m_videoWidget;
    QVideoPlayerBtnWidget* m_playBtnWidget;
    void* m_player = nullptr;
    QTimer* m_timeTimer;
    QTimer* m_screenTimer;
    int m_volume = 50;
    int m_playState = Idle;
    bool m_muted = false;
    QPoint m_press;

    CropSettings m_crop;
    WatermarkTextSettings m_text;
    WatermarkImageSettings m_image;
    SubtitleSettings m_subtitle;
    TrimSettings m_trimSettings;
    QSize m_editFrame; // of an open with edits
    std::optional<SubtitleValueInfo> m_streamChoice;
    TrimTimeline m_trim;
    bool m_restart = false;
};
