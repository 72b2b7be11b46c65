// The modal editor of one Convert item: a live source and output preview on its own
// player, and the Trim, Crop, Watermark and Subtitle panels over the item's edit
// records. A row also uses it unshown to read an item's facts; until it is shown it
// only reads them, and nothing plays.
#pragma once

#include "editor/box_drag.h"
#include "editor/edit_host.h"
#include "edits/crop_settings.h"
#include "edits/edit_type.h"
#include "edits/subtitle_settings.h"
#include "edits/subtitle_value_info.h"
#include "edits/trim_settings.h"
#include "edits/watermark_settings.h"

#include "foundation/widgets/image_dialog.h"

#include <QStringList>

#include <cstdint>

class QCropOperateDlg;
class QDualSlider;
class QImageButton;
class QLabel;
class QSubtitleOperateDlg;
class QTimer;
class QTrimOperatedlgDlg;
class QTrimSlider;
class QWatermarkOperateDlg;
class VideoImageWindow;
class qSliderCtrl;

namespace Ui {
// The widgets the dialog drives. Every pointer starts null and the dialog's methods use them
// without a test, so setupUi has to fill them in before any of those methods run.
struct QVideoEditDlg
{
    QImageButton* m_btnClose = nullptr;
    QImageButton* m_btnCancel = nullptr;
    QImageButton* m_btnOk = nullptr;
    QImageButton* m_btnTrim = nullptr;
    QImageButton* m_btnCrop = nullptr;
    QImageButton* m_btnWatermark = nullptr;
    QImageButton* m_btnSubtitle = nullptr;
    VideoImageWindow* m_videoPreviewWidget = nullptr;
    QImageButton* m_btnPlay = nullptr;
    QImageButton* m_btnPause = nullptr;
    qSliderCtrl* m_playSlider = nullptr;
    QLabel* m_labPlayTime = nullptr;
    QDualSlider* m_TrimDSlider = nullptr;
    VideoImageWindow* m_videoOrignalWidget = nullptr;
    QImageButton* m_btnNextFrame = nullptr;
    QImageButton* m_btnPreFrame = nullptr;
    QImageButton* m_btnFast = nullptr;
    QImageButton* m_btnbask = nullptr;
    QTrimSlider* m_TrimSlider = nullptr;

    void setupUi(QWidget* dialog);
};
} // namespace Ui

// Keeps one working copy of each edit record and pushes changes to the preview player. A panel
// reaches the records through EditHost, whose apply calls lead to the same Set methods the row
// uses, so the stored record and the picture change together. While the player is closed, a Set
// call only stores. Trim sections are the exception: the trim slider holds them, and the dialog
// itself keeps just the keep flag.
class QVideoEditDlg : public QImageDialog, public EditHost
{
    Q_OBJECT

public:
    explicit QVideoEditDlg(QWidget* parent = nullptr);
    ~QVideoEditDlg() override;

    // Reads the file's facts; false when it cannot be read. The player opens it when
    // the dialog is first shown.
    bool SetVideoFile(const QString& path, unsigned outWidth, unsigned outHeight);
    bool SetDVDFile(const QString& dvdPath, int program, int videoIndex, const QString& title,
                    unsigned outWidth, unsigned outHeight);

    void InitTrimSetDlg(TrimSettings& trim);
    void getTrimSetting(TrimSettings& trim) const;
    void IninEditSettingDlg(CropSettings& crop);
    void IninTextSettingsDlg(WatermarkTextSettings& text);
    void IninImageSettingDlg(WatermarkImageSettings& image);
    void SetSubtitleInfo(SubtitleValueInfo& info);
    void IninSubtlSettingDlg(SubtitleSettings& style);

    // The item's duration in microseconds.
    uint64_t getPlayTime() const;

    // The getters copy the working record out, including edits made while the player was closed.
    // Passing a reference to the dialog's own record is allowed and does nothing.
    void GetEditSettings(CropSettings& crop) const;
    void SetEditSettings(const CropSettings& crop);
    void GetWatermarkTextSettings(WatermarkTextSettings& text) const;
    void SetWatermarkTextSettings(const WatermarkTextSettings& text);
    void GetWatermarkImageSettings(WatermarkImageSettings& image) const;
    void SetWatermarkImageSettings(const WatermarkImageSettings& image);
    void GetSubtitleSettings(SubtitleSettings& style) const;
    void SetSubtitleSettings(const SubtitleSettings& style);
    void GetSubtitleInfo(SubtitleValueInfo& info) const;
    QStringList GetAudioList() const { return m_audioList; }
    QStringList GetSubtitleList() const { return m_subtitleList; }
    int getSubtlCount() const;
    // The rectangle the video occupies inside the original surface, as that widget reports it. It
    // is not the source's pixel size, which is held in m_sourceWidth and m_sourceHeight.
    QRect getOriginalRect() const;

    void setEditType(QEditType type);
    QEditType editType() const { return m_editType; }
    bool cropBorder() const { return m_cropBorder; }
    // Whether the player has opened the item (it does on the first show).
    bool playerOpen() const { return m_playerOpen; }
    // The raw engine handle. The dialog's own engine calls are gated on m_playerOpen rather than
    // on this pointer, so test playerOpen() before using it.
    void* player() const { return m_player; }

    Ui::QVideoEditDlg ui;
    QTrimOperatedlgDlg* trimPanel() const { return m_trimPanel; }
    QCropOperateDlg* cropPanel() const { return m_cropPanel; }
    QWatermarkOperateDlg* watermarkPanel() const { return m_watermarkPanel; }
    QSubtitleOperateDlg* subtitlePanel() const { return m_subtitlePanel; }

    // EditHost
    CropSettings cropSettings() const override { return m_editSettings; }
    // Goes through the setter instead of writing the record, so that an edit from a panel is also
    // applied to an open player and marks the preview for redrawing.
    void applyCropSettings(const CropSettings& crop) override { SetEditSettings(crop); }
    WatermarkTextSettings textSettings() const override { return m_textSettings; }
    void applyTextSettings(const WatermarkTextSettings& t) override { SetWatermarkTextSettings(t); }
    WatermarkImageSettings imageSettings() const override { return m_imageSettings; }
    void applyImageSettings(const WatermarkImageSettings& i) override
    {
        SetWatermarkImageSettings(i);
    }
    SubtitleSettings subtitleSettings() const override { return m_subtitleSettings; }
    void applySubtitleSettings(const SubtitleSettings& s) override { SetSubtitleSettings(s); }
    QRect originalRect() const override { return getOriginalRect(); }
    int subtitleCount() const override { return getSubtlCount(); }

signals:
    // Both signals carry the records by value, so a receiver gets a snapshot that later edits in
    // the dialog do not alter.
    void seedApplyEditSetting(CropSettings cropSetting);
    void seedApplyWaterSetting(WatermarkTextSettings textWater, WatermarkImageSettings imgWater);

public slots:
    void OnTrimBtn();
    void OnCropBtn();
    void OnWatermarkBtn();
    void OnSubtitleBtn();
    void OnBtnPlay();
    void OnBtnPause();
    void OnBtnStop();
    // Moves the display during play and handles the end of the item. It ignores positions under
    // 1000 microseconds, and a zero duration, which would otherwise be divided by.
    void UpdateTime();
    // The counterpart of UpdateTime for a paused or stopped picture. It leaves the sliders alone
    // while m_playTimer is active, so the two do not both move them.
    void UpdataScreen();
    // Takes a fraction of the item, not a percent. With a window start of 10 s and a length of 60
    // s, 0.25 seeks to 25,000,000 microseconds and shows 15 s.
    void PlayProValueChange(double fraction);
    void OnPreviousStep();
    void OnNextStep();
    void showOriginal(bool show);
    void OnSelChangeAudio(int index);
    void OnSelChangeSubtl(int index);
    void OnTrimVideo();
    void ResetTrimTime();
    void keepOrDeleteTrim(bool keep);
    void TrimTimeChange();
    void PlaySection();
    void StopPlaySection();
    // Reached from UpdateTime when the player completes during section play. It pauses instead of
    // stopping, and leaves both sliders at 100 rather than returning them to 0.
    void sectionPlayEnded();
    void radRatioTypeChange();
    void FillModeChange();
    void ApplyEditSettingToAll();
    void ApplyWaterSettingToAll();
    void mouseMoveFormVideo(QMouseEvent* event);
    void mouseDownFormVideo(QMouseEvent* event);
    void mouseUpFormVideo(QMouseEvent* event);
    void mouseCropMoveVideo(QMouseEvent* event);
    void mouseCropDownVideo(QMouseEvent* event);
    void mouseCropUpVideo(QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool openItem(const QString& path, bool dvd, int program, int videoIndex, unsigned outWidth,
                  unsigned outHeight);
    bool openPlayer();
    void failOpen();
    void makeCurrentType(QImageButton* button, QEditType type);
    void ResizeVideoWindow();
    // Takes milliseconds, while getPlayTime and the player's positions are in microseconds;
    // callers divide by 1000 first.
    void ShowTime(uint64_t milliseconds);
    void IsNoVideoSet();
    void SetProgram();
    void setAudioSubtlCount();
    void applySubtitleChoice(int index);
    // Only sets a flag; UpdataScreen does the drawing on its next run. Several edits made between
    // two runs therefore cost one redraw.
    void refreshPreview();
    void showWatermarkOutlines();
    // Takes -1 for back and +1 for forward. Playback is paused first, and the new position then
    // goes to the start value of m_TrimDSlider.
    void stepFrame(int direction);
    // Takes a percent from 0 to 100, unlike PlayProValueChange. Moving the trim slider during
    // section play may end that play, so code that still needs the playing state must run before
    // this call.
    void setSliders(float percent);

    // The boxes on the preview.
    bool CropDown(QMouseEvent* event);
    bool CropMove(QMouseEvent* event);
    bool WatermarkTextDown(QMouseEvent* event);
    bool WatermarkImageDown(QMouseEvent* event);
    bool WatermarkTextMove(QMouseEvent* event);
    bool WatermarkImageMove(QMouseEvent* event);
    void MoveCropPanScan();
    editor::FrameBox cropBox() const;
    bool watermarkBox(bool text, editor::FrameBox* box) const;
    // The outlines of the boxes that can be grabbed now, in each surface's pixels.
    QVector<QRect> cropOutline() const;
    QVector<QRect> watermarkOutlines() const;
    void showOutlines();
    bool pressBox(int* mode, VideoImageWindow* window, const editor::FrameBox& box,
                  const editor::PixelEdges& edges, QMouseEvent* event);
    bool dragWatermark(bool text, QMouseEvent* event);

    QTrimOperatedlgDlg* m_trimPanel = nullptr;
    QCropOperateDlg* m_cropPanel = nullptr;
    QWatermarkOperateDlg* m_watermarkPanel = nullptr;
    QSubtitleOperateDlg* m_subtitlePanel = nullptr;

    void* m_player = nullptr;
    // Handle for the Info_ calls. It answers whether the item has video while the player is not
    // open, and may be null, so it is tested before use.
    void* m_info = nullptr;
    // Runs every 100 ms during play, and m_screenTimer every 50 ms otherwise. Play, pause and stop
    // start one as they stop the other, and UpdataScreen reads this timer's active state as
    // meaning that the item is playing.
    QTimer* m_playTimer = nullptr;
    QTimer* m_screenTimer = nullptr;

    QEditType m_editType = EditType_Crop;
    // Compared with the panel buttons to decide which outlines are wanted. It is null until a
    // panel has been made current.
    QImageButton* m_currentTypeButton = nullptr;

    CropSettings m_editSettings;
    WatermarkTextSettings m_textSettings;
    WatermarkImageSettings m_imageSettings;
    SubtitleSettings m_subtitleSettings;
    SubtitleValueInfo m_streamChoice;
    // True keeps the trim sections and false deletes them. The trim slider is told of each change
    // too, but getTrimSetting reports this copy.
    bool m_keep = true;

    QString m_path;
    bool m_dvd = false;
    int m_dvdProgram = 0;
    int m_dvdVideoIndex = 0;
    bool m_playerOpen = false;
    bool m_previewDirty = false;
    // The player position last put on the display, in microseconds. Starting at -1 makes a first
    // position of 0 count as a change, so it is shown.
    int64_t m_shownPosition = -1;
    // Section play has ended: the display shows the end until the next play, seek or step.
    bool m_showingEnd = false;
    float m_volume = 100.0f;
    int m_programIndex = -1;
    QStringList m_audioList;
    QStringList m_subtitleList;
    // The output size sizes the preview surface. The original surface takes the source's aspect
    // ratio when the player reports one, otherwise its width and height.
    unsigned m_outWidth = 0, m_outHeight = 0;
    // The source size from the file's facts. It stands in for the player's frame size when a ratio
    // is stored with the player closed.
    int m_sourceWidth = 0, m_sourceHeight = 0;
    // Where the item begins on the player's timeline, in microseconds. Seeking adds it and the
    // paused display subtracts it: with a start of 10 s and a length of 40 s, position 20 s puts
    // the sliders at 25 and shows 10 s.
    int64_t m_windowStart = 0, m_windowEnd = 0;
    bool m_cropBorder = false;

    bool m_moving = false;
    QPoint m_moveOffset;

    int m_cropDrag = editor::Drag_None;
    int m_textDrag = editor::Drag_None;
    int m_imageDrag = editor::Drag_None;
    QPoint m_pressPoint;
    editor::FrameBox m_pressBox;
    double m_pressScaleX = 0, m_pressScaleY = 0;
};
