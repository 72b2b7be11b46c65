/*
 * Runs the video edit dialog, from opening an item to switching between its trim, crop, watermark
 * and subtitle pages. An item is first opened in the info object, for its length, size and tracks,
 * and in the player only once the dialog is visible. Settings made before that wait in member
 * records, which openPlayer() hands over before it starts playback. The engine delivers frames on
 * its own thread to two windows, one for the source and one for the edited output. Page changes go
 * through makeCurrentType() and setEditType(), which clear the previous page before showing the
 * next.
 */
#include "editor/video_edit_dlg.h"

#include "editor/crop_operate_dlg.h"
#include "editor/editor_log.h"
#include "editor/editor_look.h"
#include "editor/subtitle_operate_dlg.h"
#include "editor/trim_operate_dlg.h"
#include "editor/trim_slider.h"
#include "editor/video_image_window.h"
#include "editor/watermark_operate_dlg.h"

#include "foundation/widgets/dual_slider.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl.h"
#include "playback/surface/video_show_widget.h"

#include <strovex.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Both video windows start from this rectangle, and setEditType() puts the preview back to it at
// each page change.
const QRect kPreviewArea(15, 40, 550, 330);
const QRect kPanelArea(582, 107, 319, 386);

QImageButton* formButton(QWidget* parent, const char* name, const char* picture, int x, int y)
{
    return editor::pictureButton(parent, name, QLatin1String(picture), x, y);
}

// The engine's thread: the frame goes to the window that the callback was given.
int deliverFrame(void* window, void* frame)
{
    // The cast holds because openPlayer() registers a VideoImageWindow with each of the two frame
    // handles. The stride goes along with the first plane because a row in memory can be longer
    // than the picture is wide.
    static_cast<VideoImageWindow*>(window)->showImage(
        Frame_GetVideoData0(frame), unsigned(Frame_GetVideoWidth(frame)),
        unsigned(Frame_GetVideoHeight(frame)), unsigned(Frame_GetVideoStride0(frame)));
    return 1;
}

} // namespace

// Every widget is a child of d and is deleted with it. Creation order is also stacking order,
// later ones on top, so the source window lies over the preview, which has the same rectangle.
void Ui::QVideoEditDlg::setupUi(QWidget* d)
{
    m_btnClose = formButton(d, "m_btnClose", "/images/top_btn_close.png", 10, 10);
    m_btnCancel = formButton(d, "m_btnCancel", "/images/videoEdit/btn_Cancel.png", 765, 505);
    m_btnOk = formButton(d, "m_btnOk", "/images/videoEdit/btn_OK.png", 659, 505);
    m_btnTrim = formButton(d, "m_btnTrim", "/images/videoEdit/btn_Trim.png", 581, 32);
    m_btnCrop = formButton(d, "m_btnCrop", "/images/videoEdit/btn_adjust.png", 660, 32);
    m_btnWatermark =
        formButton(d, "m_btnWatermark", "/images/videoEdit/btn_watermark.png", 739, 32);
    m_btnSubtitle = formButton(d, "m_btnSubtitle", "/images/videoEdit/btn_subtitle.png", 818, 32);
    m_videoPreviewWidget = new VideoImageWindow(d);
    m_videoPreviewWidget->setObjectName(QStringLiteral("m_videoPreviewWidget"));
    m_videoPreviewWidget->setGeometry(kPreviewArea);
    // Play and pause share one spot, so showing one goes together with hiding the other.
    m_btnPlay = formButton(d, "m_btnPlay", "/images/videoEdit/btn_play.png", 281, 445);
    m_btnPause = formButton(d, "m_btnPause", "/images/videoEdit/btn_pause.png", 281, 445);
    m_playSlider = new qSliderCtrl(d);
    m_playSlider->setObjectName(QStringLiteral("m_playSlider"));
    m_playSlider->setBottomImage(
        editor::picture(QStringLiteral("/images/videoEdit/play_trake_slider.png")));
    m_playSlider->setTopImage(
        editor::picture(QStringLiteral("/images/videoEdit/play_trake_rate.png")));
    m_playSlider->move(17, 414);
    m_labPlayTime = formLabel<QLabel>(d, "m_labPlayTime", QRect(444, 432, 130, 21),
                                      QStringLiteral("00:00:00 / 00:00:00"), 11, Qt::white,
                                      QColor(120, 120, 120));
    m_labPlayTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_TrimDSlider = new QDualSlider(d);
    m_TrimDSlider->setObjectName(QStringLiteral("m_TrimDSlider"));
    m_TrimDSlider->setBottomImage(
        editor::picture(QStringLiteral("/images/videoEdit/play_trake_bg.png")));
    m_TrimDSlider->setTopImage(
        editor::picture(QStringLiteral("/images/videoEdit/play_trake_bg.png")));
    m_TrimDSlider->setStartBtnImage(
        editor::picture(QStringLiteral("/images/videoEdit/btn_start_slider.png")));
    m_TrimDSlider->setEndBtnImage(
        editor::picture(QStringLiteral("/images/videoEdit/btn_end_slider.png")));
    m_TrimDSlider->move(12, 407);
    m_videoOrignalWidget = new VideoImageWindow(d);
    m_videoOrignalWidget->setObjectName(QStringLiteral("m_videoOrignalWidget"));
    m_videoOrignalWidget->setGeometry(kPreviewArea);
    m_btnNextFrame =
        formButton(d, "m_btnNextFrame", "/images/videoEdit/btn_next_frame.png", 331, 445);
    m_btnPreFrame = formButton(d, "m_btnPreFrame", "/images/videoEdit/btn_pre_frame.png", 231, 445);
    m_btnFast = formButton(d, "m_btnFast", "/images/videoEdit/btn_fast.png", 381, 456);
    m_btnbask = formButton(d, "m_btnbask", "/images/videoEdit/btn_bask.png", 191, 456);
    m_TrimSlider = new QTrimSlider(d);
}

QVideoEditDlg::QVideoEditDlg(QWidget* parent)
    : QImageDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui.setupUi(this);
    setWindowTitle(QStringLiteral("Calvenor"));
    SetImageBackgroud(editor::picture(QStringLiteral("/images/videoEdit/videoedit_bg.png")));

    // The panels have to exist before makeCurrentType() is called below, because setEditType()
    // hides all four and calls the trim panel.
    m_trimPanel = new QTrimOperatedlgDlg(this);
    m_cropPanel = new QCropOperateDlg(this, this);
    m_watermarkPanel = new QWatermarkOperateDlg(this, this);
    m_subtitlePanel = new QSubtitleOperateDlg(this, this);
    for (QWidget* panel : std::initializer_list<QWidget*>{m_trimPanel, m_cropPanel,
                                                          m_watermarkPanel, m_subtitlePanel}) {
        panel->setGeometry(kPanelArea);
        panel->hide();
    }

    ui.m_btnPause->hide();
    ui.m_btnbask->setEnabled(false);
    ui.m_btnFast->setEnabled(false);
    ui.m_playSlider->setCircle(true);
    ui.m_playSlider->setCircleLenght(4);
    ui.m_playSlider->setEnabledPull(false);
    ui.m_playSlider->hide();
    ui.m_TrimDSlider->setCircle(true);
    ui.m_TrimDSlider->setCircleLenght(10);
    ui.m_TrimDSlider->hide();
    ui.m_TrimSlider->setGeometry(12, 407, 559, 22);
    ui.m_TrimSlider->ResetLayout();
    ui.m_TrimSlider->show();
    // The crop page is only the state before an item is loaded; openItem() switches to the trim
    // page.
    m_currentTypeButton = ui.m_btnCrop;
    makeCurrentType(ui.m_btnCrop, EditType_Crop);

    // Intervals are in milliseconds: the time is refreshed up to ten times a second and the screen
    // up to twenty. Both timers are only set up here, not started.
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(100);
    m_screenTimer = new QTimer(this);
    m_screenTimer->setInterval(50);

    // Closing a visible QDialog rejects it, so the close and cancel buttons end the same way and
    // only OK gives the caller an accepted result.
    connect(ui.m_btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui.m_btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(ui.m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.m_btnTrim, &QPushButton::clicked, this, &QVideoEditDlg::OnTrimBtn);
    connect(ui.m_btnCrop, &QPushButton::clicked, this, &QVideoEditDlg::OnCropBtn);
    connect(ui.m_btnWatermark, &QPushButton::clicked, this, &QVideoEditDlg::OnWatermarkBtn);
    connect(ui.m_btnSubtitle, &QPushButton::clicked, this, &QVideoEditDlg::OnSubtitleBtn);
    connect(ui.m_btnPlay, &QPushButton::clicked, this, &QVideoEditDlg::OnBtnPlay);
    connect(ui.m_btnPause, &QPushButton::clicked, this, &QVideoEditDlg::OnBtnPause);
    connect(ui.m_btnPreFrame, &QPushButton::clicked, this, &QVideoEditDlg::OnPreviousStep);
    connect(ui.m_btnNextFrame, &QPushButton::clicked, this, &QVideoEditDlg::OnNextStep);
    // The play slider and the trim bar lead to the same slot, because on the trim page the bar
    // takes the slider's place.
    connect(ui.m_playSlider, &qSliderCtrl::sendProgressValue, this,
            &QVideoEditDlg::PlayProValueChange);
    connect(ui.m_TrimSlider, &QTrimSlider::sendProgressValue, this,
            &QVideoEditDlg::PlayProValueChange);
    connect(ui.m_TrimSlider, &QTrimSlider::emitCurrTimeChange, this,
            &QVideoEditDlg::TrimTimeChange);
    connect(ui.m_TrimSlider, &QTrimSlider::emitPlayedThrough, this,
            &QVideoEditDlg::sectionPlayEnded);
    connect(m_playTimer, &QTimer::timeout, this, &QVideoEditDlg::UpdateTime);
    connect(m_screenTimer, &QTimer::timeout, this, &QVideoEditDlg::UpdataScreen);
    // The boxes that can be grabbed are outlined by the surfaces, a screen pixel wide
    // at any size of picture or window.
    ui.m_videoOrignalWidget->surface()->setOutlines([this] { return cropOutline(); });
    ui.m_videoPreviewWidget->surface()->setOutlines([this] { return watermarkOutlines(); });
    // Mouse events of the preview go to the watermark handlers, those of the source window further
    // down to the crop handlers.
    connect(ui.m_videoPreviewWidget, &VideoImageWindow::emitMouseMove, this,
            &QVideoEditDlg::mouseMoveFormVideo);
    connect(ui.m_videoPreviewWidget, &VideoImageWindow::emitMouseDown, this,
            &QVideoEditDlg::mouseDownFormVideo);
    connect(ui.m_videoPreviewWidget, &VideoImageWindow::emitMouseUp, this,
            &QVideoEditDlg::mouseUpFormVideo);
    connect(ui.m_videoOrignalWidget, &VideoImageWindow::emitMouseMove, this,
            &QVideoEditDlg::mouseCropMoveVideo);
    connect(ui.m_videoOrignalWidget, &VideoImageWindow::emitMouseDown, this,
            &QVideoEditDlg::mouseCropDownVideo);
    connect(ui.m_videoOrignalWidget, &VideoImageWindow::emitMouseUp, this,
            &QVideoEditDlg::mouseCropUpVideo);
    connect(m_subtitlePanel, &QSubtitleOperateDlg::AudioSelChange, this,
            &QVideoEditDlg::OnSelChangeAudio);
    connect(m_subtitlePanel, &QSubtitleOperateDlg::SubtlSelChange, this,
            &QVideoEditDlg::OnSelChangeSubtl);
    connect(m_trimPanel, &QTrimOperatedlgDlg::emitPlaySection, this, &QVideoEditDlg::PlaySection);
    connect(m_trimPanel, &QTrimOperatedlgDlg::emitStopSection, this,
            &QVideoEditDlg::StopPlaySection);
    connect(m_trimPanel, &QTrimOperatedlgDlg::OnTrimBtn, this, &QVideoEditDlg::OnTrimVideo);
    connect(m_trimPanel, &QTrimOperatedlgDlg::OnResetTrim, this, &QVideoEditDlg::ResetTrimTime);
    connect(m_trimPanel, &QTrimOperatedlgDlg::emitKeepOrDelete, this,
            &QVideoEditDlg::keepOrDeleteTrim);
    connect(m_cropPanel, &QCropOperateDlg::radCheckChange, this,
            &QVideoEditDlg::radRatioTypeChange);
    connect(m_cropPanel, &QCropOperateDlg::seedFillModeChange, this,
            &QVideoEditDlg::FillModeChange);
    connect(m_cropPanel, &QCropOperateDlg::ApplyToAll, this, &QVideoEditDlg::ApplyEditSettingToAll);
    connect(m_cropPanel, &QCropOperateDlg::emitShowOriginal, this, &QVideoEditDlg::showOriginal);
    connect(m_watermarkPanel, &QWatermarkOperateDlg::ApplyToAll, this,
            &QVideoEditDlg::ApplyWaterSettingToAll);

    // The default records; the watermark's text and picture are the panel's.
    m_textSettings.text = m_watermarkPanel->GetWaterText();
    m_imageSettings.image_path = m_watermarkPanel->getImagePath();
}

// The timers stop first, so that neither can tick once the player is gone, and the player is
// closed before it is released. This has to happen in the destructor's body: the video windows
// that deliverFrame() writes to are children, deleted only afterwards by the QWidget destructor.
QVideoEditDlg::~QVideoEditDlg()
{
    m_playTimer->stop();
    m_screenTimer->stop();
    if (m_player) {
        Player_Close(m_player);
        Player_Release(m_player);
    }
    if (m_info)
        Info_Release(m_info);
}

// The title -1 and the video index 0 are placeholders for a plain file; openItem() and
// openPlayer() use those values only for a disc.
bool QVideoEditDlg::SetVideoFile(const QString& path, unsigned outWidth, unsigned outHeight)
{
    return openItem(path, false, -1, 0, outWidth, outHeight);
}

bool QVideoEditDlg::SetDVDFile(const QString& dvdPath, int program, int videoIndex,
                               const QString& title, unsigned outWidth, unsigned outHeight)
{
    Q_UNUSED(title)
    return openItem(dvdPath, true, program, videoIndex, outWidth, outHeight);
}

// Opens the item in the info object and stores what openPlayer() needs later: the path, the kind,
// the title and the output size. If the info object cannot open it, failOpen() resets the controls
// and the result is false.
bool QVideoEditDlg::openItem(const QString& path, bool dvd, int program, int videoIndex,
                             unsigned outWidth, unsigned outHeight)
{
    if (m_player) {
        // Another item: the player opens it at the next show.
        OnBtnStop();
        Player_Close(m_player);
        // Has to be cleared before the calls below: getPlayTime() and IsNoVideoSet() ask the
        // player while it is set, and m_info otherwise.
        m_playerOpen = false;
    }
    // Created for the first item and kept for the next ones; the destructor releases it.
    if (!m_info)
        m_info = Info_Create(-1);
    // The bytes need a named variable, because constData() points into them and is valid only as
    // long as they live.
    const QByteArray file = path.toUtf8();
    if (!m_info ||
        !(dvd ? Info_OpenDVD(m_info, file.constData()) : Info_Open(m_info, file.constData()))) {
        failOpen();
        return false;
    }
    m_path = path;
    m_dvd = dvd;
    m_dvdProgram = program;
    m_dvdVideoIndex = videoIndex;
    m_outWidth = outWidth;
    m_outHeight = outHeight;
    // Crop settings belong to one item and start from the defaults again, whereas the watermark
    // records are left as they are.
    m_editSettings = CropSettings();
    if (dvd) {
        m_programIndex = program;
        // The title is chosen first, so that its own tracks are listed.
        Info_SetProgrIndex(m_info, program);
    } else {
        SetProgram();
    }
    if (m_sourceWidth == 0)
        m_sourceWidth = Info_GetVideoWidth(m_info);
    if (m_sourceHeight == 0)
        m_sourceHeight = Info_GetVideoHeight(m_info);
    setAudioSubtlCount();
    ShowTime(0);
    m_windowStart = m_windowEnd = 0;
    makeCurrentType(ui.m_btnTrim, EditType_Trim);
    IsNoVideoSet();
    ui.m_playSlider->setEnabledPull(true);
    // A dialog that is already visible gets no new show event, so the player has to be opened
    // here; otherwise showEvent() does it.
    if (isVisible())
        openPlayer();
    return true;
}

// Brings the controls to the stopped state when the info object or the player cannot open an item.
// The play button is back, the time and sliders stand at zero, the play slider cannot be pulled
// and the preview is hidden, so no earlier frame stays in view. openItem() allows pulling again
// with the next item that opens.
void QVideoEditDlg::failOpen()
{
    m_playTimer->stop();
    m_screenTimer->stop();
    ui.m_btnPlay->show();
    ui.m_btnPause->hide();
    ShowTime(0);
    setSliders(0);
    ui.m_playSlider->setEnabledPull(false);
    ui.m_videoPreviewWidget->hide();
}

// Can be called at any time: an open player is left alone, and without a path nothing happens. The
// result tells whether the player is open. After a failure m_playerOpen stays false, so the next
// show tries again.
bool QVideoEditDlg::openPlayer()
{
    if (m_playerOpen || m_path.isEmpty())
        return m_playerOpen;
    // The player is created at first need and reused for later items, which only close and reopen
    // it.
    if (!m_player) {
        m_player = Player_Create(-1);
        if (!m_player)
            return false;
        Player_SetAudioVolume(m_player, 100);
    }
    const QByteArray file = m_path.toUtf8();
    const int opened =
        m_dvd
            ? Player_OpenDVDEx(m_player, file.constData(), int(m_outWidth), int(m_outHeight), 0, 0)
            : Player_OpenEx(m_player, file.constData(), int(m_outWidth), int(m_outHeight), 0, 0);
    if (!opened) {
        failOpen();
        return false;
    }
    // The title and the video index are chosen on the opened disc; a plain file has neither.
    if (m_dvd) {
        Player_SetProgrIndex(m_player, m_dvdProgram);
        Player_SetVideoIndex(m_player, m_dvdVideoIndex);
    }
    // Set before the settings are handed over and the outlines requested, because cropOutline()
    // and watermarkBox() yield nothing while it is false.
    m_playerOpen = true;
    Player_SetAudioVolume(m_player, int(m_volume));
    // The last argument comes back as the first one of deliverFrame(), which is how a single
    // callback serves both windows: source frames go to one, edited frames to the other.
    Player_SetOrignalVideoFrameHandle(m_player, deliverFrame, ui.m_videoOrignalWidget);
    Player_SetVideoFrameHandle(m_player, deliverFrame, ui.m_videoPreviewWidget);
    if (m_sourceWidth == 0)
        m_sourceWidth = Player_GetVideoWidth(m_player);
    if (m_sourceHeight == 0)
        m_sourceHeight = Player_GetVideoHeight(m_player);
    // Everything loaded while the dialog was unshown reaches the player now.
    SetEditSettings(m_editSettings);
    SetWatermarkTextSettings(m_textSettings);
    SetWatermarkImageSettings(m_imageSettings);
    SetSubtitleSettings(m_subtitleSettings);
    // A negative index means that no audio track is selected in the panel, and the player then
    // keeps its own choice.
    if (m_subtitlePanel->GetAudioIndex() >= 0)
        OnSelChangeAudio(m_subtitlePanel->GetAudioIndex());
    applySubtitleChoice(m_subtitlePanel->GetSubtlIndex());
    showOutlines();
    ResizeVideoWindow();
    // failOpen() hides the preview, and setEditType() shows it only with an open player, so it has
    // to be shown here.
    ui.m_videoPreviewWidget->show();
    OnBtnPlay();
    if (m_editType == EditType_Trim)
        showOriginal(true);
    return true;
}

void QVideoEditDlg::showEvent(QShowEvent* event)
{
    QImageDialog::showEvent(event);
    openPlayer();
}

uint64_t QVideoEditDlg::getPlayTime() const
{
    if (m_playerOpen)
        return uint64_t(Player_GetDuration(m_player));
    // The length is raised to at least 0 before the cast, since a negative one would wrap: -1
    // would become 18446744073709551615. Without an info object the length is 0 too.
    return m_info ? uint64_t(std::max<int64_t>(0, Info_GetDuration(m_info))) : 0;
}

// Enabling the old button before disabling the new one lets both be the same, as in the
// constructor's call: the button ends up disabled. A disabled button cannot be clicked again, and
// its over picture marks the current page. setEditType() runs even if the type stays the same.
void QVideoEditDlg::makeCurrentType(QImageButton* button, QEditType type)
{
    if (m_currentTypeButton)
        m_currentTypeButton->setEnabled(true);
    m_currentTypeButton = button;
    button->setEnabled(false);
    button->setOverState(true);
    for (QImageButton* b : {ui.m_btnTrim, ui.m_btnCrop, ui.m_btnWatermark, ui.m_btnSubtitle})
        if (b != button)
            b->setOverState(false);
    setEditType(type);
}

void QVideoEditDlg::OnTrimBtn()
{
    makeCurrentType(ui.m_btnTrim, EditType_Trim);
}
void QVideoEditDlg::OnCropBtn()
{
    makeCurrentType(ui.m_btnCrop, EditType_Crop);
}
void QVideoEditDlg::OnWatermarkBtn()
{
    makeCurrentType(ui.m_btnWatermark, EditType_Watermark);
}
void QVideoEditDlg::OnSubtitleBtn()
{
    makeCurrentType(ui.m_btnSubtitle, EditType_Subtitle);
}

// First clears everything that belongs to a page, then lets the switch add what the chosen one
// needs. The play slider is the default, which only the trim page swaps for its own bar. A page
// therefore does not have to know which one was open before it.
void QVideoEditDlg::setEditType(QEditType type)
{
    m_editType = type;
    // These flags do more than draw outlines: the press and move handlers return early without
    // them. Clearing them here is what keeps the marks from being dragged outside the watermark
    // page and the crop box outside the crop page.
    m_textSettings.border = 0;
    m_imageSettings.border = 0;
    m_cropBorder = false;
    showOutlines();
    for (QWidget* panel : std::initializer_list<QWidget*>{m_trimPanel, m_cropPanel,
                                                          m_watermarkPanel, m_subtitlePanel})
        panel->hide();
    ui.m_TrimDSlider->hide();
    ui.m_TrimSlider->hide();
    ui.m_playSlider->show();
    ui.m_videoOrignalWidget->hide();
    ui.m_videoPreviewWidget->setGeometry(kPreviewArea);
    if (m_playerOpen)
        ui.m_videoPreviewWidget->show();
    ResizeVideoWindow();
    // Section play does not outlast a page change, so the bar and the panel are both told to end
    // it; otherwise the bar would go on skipping parts on a page where it is hidden.
    ui.m_TrimSlider->setPlayingTrim(false);
    m_trimPanel->StopPlaySet();
    switch (type) {
    case EditType_Trim:
        m_trimPanel->show();
        ui.m_TrimSlider->show();
        ui.m_playSlider->hide();
        break;
    case EditType_Crop:
        // The source window takes the preview's exact place and is raised above it, so that the
        // crop box is dragged over the uncropped picture.
        ui.m_videoOrignalWidget->setGeometry(ui.m_videoPreviewWidget->geometry());
        ui.m_videoOrignalWidget->show();
        ui.m_videoOrignalWidget->raise();
        // Repeated because the source window has only now received its geometry, after the call
        // above.
        ResizeVideoWindow();
        // The request to repaint has to follow the flag, which cropOutline() reads; the earlier
        // request was made while it was down.
        m_cropBorder = true;
        showOutlines();
        m_cropPanel->show();
        break;
    case EditType_Watermark:
        m_textSettings.border = 1;
        m_imageSettings.border = 1;
        showOutlines();
        m_watermarkPanel->show();
        break;
    case EditType_Subtitle:
        m_subtitlePanel->show();
        break;
    }
    refreshPreview();
}

// An item with sound but no picture loses the crop, watermark and subtitle buttons, and one with a
// picture gets them back. With neither, the buttons stay as they are. The player is asked if it is
// open, the info object if not.
void QVideoEditDlg::IsNoVideoSet()
{
    if (!m_info)
        return;
    const bool video =
        m_playerOpen ? Player_HasVideo(m_player) != 0 : Info_GetVideoCount(m_info) > 0;
    const bool audio =
        m_playerOpen ? Player_HasAudio(m_player) != 0 : Info_GetAudioCount(m_info) > 0;
    for (QImageButton* b : {ui.m_btnCrop, ui.m_btnWatermark, ui.m_btnSubtitle}) {
        if (video) {
            b->setOverState(false);
            b->show();
        } else if (audio) {
            b->hide();
        }
    }
}

void QVideoEditDlg::mousePressEvent(QMouseEvent* event)
{
    // The offset from the window's corner to the cursor keeps the grabbed point under the mouse. A
    // press at 400, 215 on a window at 300, 200 stores 100, 15; with the cursor at 410, 225 the
    // window then moves to 310, 210.
    m_moveOffset = event->globalPos() - frameGeometry().topLeft();
    m_moving = true;
    // Past the picture dialog, which would drag by any point: this one drags by its
    // title strip alone.
    QDialog::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void QVideoEditDlg::mouseMoveEvent(QMouseEvent* event)
{
    // The height is that of the press, not of the current position: a press at 29 drags the window
    // and one at 30 does not, and a drag once begun goes on wherever the cursor goes.
    if (m_moving && m_moveOffset.y() < 30)
        move(event->globalPos() - m_moveOffset);
    QDialog::mouseMoveEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void QVideoEditDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_moving = false;
    QDialog::mouseReleaseEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void QVideoEditDlg::keyPressEvent(QKeyEvent* event)
{
    // Space plays and pauses, the arrow keys step a frame, as on the buttons.
    switch (event->key()) {
    case Qt::Key_Space:
        // The visible pause button stands for running playback, so the key does what a click on
        // the button in view would do.
        if (ui.m_btnPause->isVisible())
            OnBtnPause();
        else
            OnBtnPlay();
        return;
    case Qt::Key_Left:
        OnPreviousStep();
        return;
    case Qt::Key_Right:
        OnNextStep();
        return;
    default:
        // Other keys keep the meaning that the base dialog gives them; the ones handled above
        // return before they get here.
        QImageDialog::keyPressEvent(event);
    }
}
