/*
 * Plays one item at a time through an engine handle and keeps the window, control bar and timers
 * in step with it. An open stops the previous item, opens the new one, applies edits or neutral
 * settings, then the stream choice, then sizes the window and starts playback; frames come back
 * through a callback that hands them to the holder. During playback a 500 ms timer polls the
 * position, skips cut parts and notices the end; during a pause a 50 ms timer asks for the frame
 * instead. The stored edit records must be set before an open with edits, which reads them.
 */
#include "playback/video/video_player_widget.h"

#include "playback/playback_log.h"
#include "playback/video/play_media_widget.h"
#include "playback/video/player_btn_widget.h"
#include "playback/video/player_rules.h"

#include "edits/engine_edits.h"
#include "foundation/widgets/image_button.h"

#include <strovex.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

QVideoPlayerWidget* QVideoPlayerWidget::s_playerWidget = nullptr;

namespace {

// Layout, full-screen placement and the mouse hit tests all use this height and must agree on it.
constexpr int kBarHeight = 65;

} // namespace

QVideoPlayerWidget* QVideoPlayerWidget::GetPlayer()
{
    if (!s_playerWidget)
        s_playerWidget = new QVideoPlayerWidget(nullptr);
    return s_playerWidget;
}

QVideoPlayerWidget::QVideoPlayerWidget(QWidget* parent)
    : QWidget(parent)
    , m_btnClose(new QImageButton(this))
    , m_videoWidget(new PlayMediaWidget(this))
    , m_playBtnWidget(new QVideoPlayerBtnWidget(this))
    , m_timeTimer(new QTimer(this))
    , m_screenTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("QVideoPlayerWidget"));
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    m_btnClose->setGeometry(530, 10, 31, 31);
    m_videoWidget->setGeometry(30, 60, 551, 281);
    m_playBtnWidget->setGeometry(0, 351, 601, kBarHeight);
    setWindowTitle(QStringLiteral("Player"));
    resize(604, 414);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_player = Player_Create(-1);
    Player_SetAudioVolume(m_player, m_volume);
    m_playBtnWidget->setVolume(m_volume);
    m_timeTimer->setInterval(500);
    m_screenTimer->setInterval(50);

    connect(m_btnClose, &QPushButton::clicked, this, &QVideoPlayerWidget::SlotOnBtnClose);
    connect(m_timeTimer, &QTimer::timeout, this, &QVideoPlayerWidget::UpdateTime);
    connect(m_screenTimer, &QTimer::timeout, this, &QVideoPlayerWidget::UpdataScreen);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnFullScreen, this,
            &QVideoPlayerWidget::OnBtnFullScreen);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnFast, this,
            &QVideoPlayerWidget::OnBtnFast);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnBack, this,
            &QVideoPlayerWidget::OnBtnBack);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnPause, this,
            &QVideoPlayerWidget::OnBtnPause);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnPlay, this,
            &QVideoPlayerWidget::OnBtnPlay);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::emitBtnVolume, this,
            &QVideoPlayerWidget::OnBtnVolume);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::sendProgressValue, this,
            &QVideoPlayerWidget::ProgressValueChange);
    connect(m_playBtnWidget, &QVideoPlayerBtnWidget::sendVolumeValue, this,
            &QVideoPlayerWidget::VolumeValueChange);
    connect(m_videoWidget, &PlayMediaWidget::emitBtnFullScreen, this,
            &QVideoPlayerWidget::OnBtnFullScreen);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // bring up the full-screen bar on a plain hover.
    setMouseTracking(true);
    // Replaces the provisional geometries above: in a 604 x 414 window the holder gets 604 x 349
    // and the bar the 65 rows below it.
    ResizeVideoWindow();
}

QVideoPlayerWidget::~QVideoPlayerWidget()
{
    // The engine goes first, while the holder that receives its frames still exists; child widgets
    // are deleted only after this body, by the base destructor.
    Player_Stop(m_player);
    Player_Close(m_player);
    Player_Release(m_player);
    // Clearing the pointer lets a later GetPlayer make a new window instead of returning a
    // dangling address.
    if (s_playerWidget == this)
        s_playerWidget = nullptr;
}

// Engine callback; `user` is the window that startPlaying registered. It is static because the
// engine takes a plain function pointer, and it hands the holder one data plane with its own
// stride, which may differ from the width.
int QVideoPlayerWidget::VideoFrameLoops(void* user, void* frame)
{
    auto* self = static_cast<QVideoPlayerWidget*>(user);
    self->m_videoWidget->showImage(Frame_GetVideoData0(frame),
                                   static_cast<uint>(Frame_GetVideoWidth(frame)),
                                   static_cast<uint>(Frame_GetVideoHeight(frame)),
                                   static_cast<uint>(Frame_GetVideoStride0(frame)));
    return 1;
}

void QVideoPlayerWidget::SetVideoTitle(const QString& title)
{
    setWindowTitle(title);
}

void QVideoPlayerWidget::SetSubtitleAndAudio(const SubtitleValueInfo& info)
{
    m_streamChoice = info;
}

// Fills the members before the open, because PlayVideoFile reads them while it runs. The records
// stay afterwards, so a later PlayVideoFile with edits uses them again; the stream choice is used
// up by this one open.
void QVideoPlayerWidget::InitEditSetting(const QString& path, const CropSettings& crop,
                                         const WatermarkTextSettings& text,
                                         const WatermarkImageSettings& image,
                                         const SubtitleSettings& subtitle,
                                         const SubtitleValueInfo& info, const TrimSettings& trim,
                                         const QSize& frame)
{
    m_editFrame = frame;
    m_crop = crop;
    m_text = text;
    m_image = image;
    m_subtitle = subtitle;
    m_trimSettings = trim;
    m_streamChoice = info;
    PlayVideoFile(path, true);
}

// Differs from the file variant in how the choice travels: it goes to StartToPlayDVD as an
// argument, which also takes the program from info.program_index.
void QVideoPlayerWidget::InitDVDEditSetting(const QString& dvdPath, int, int, const QString& title,
                                            const CropSettings& crop,
                                            const WatermarkTextSettings& text,
                                            const WatermarkImageSettings& image,
                                            const SubtitleSettings& subtitle,
                                            const SubtitleValueInfo& info, const TrimSettings& trim,
                                            const QSize& frame)
{
    m_editFrame = frame;
    m_crop = crop;
    m_text = text;
    m_image = image;
    m_subtitle = subtitle;
    m_trimSettings = trim;
    StartToPlayDVD(dvdPath, info, title, true);
}

// Puts the window into the state of having nothing to play. Stopped matters here: with it the step
// buttons and a click on the picture do nothing.
void QVideoPlayerWidget::openFailed()
{
    qCDebug(playbackLog) << "error :---------OPen file Fail--------";
    m_playState = Stopped;
    m_playBtnWidget->VideoFinished();
    m_screenTimer->stop();
    m_timeTimer->stop();
    m_videoWidget->hide();
    m_playBtnWidget->setBtnScreenEnable(false);
    m_playBtnWidget->setProcessValue(0);
}

void QVideoPlayerWidget::PlayVideoFile(const QString& path, bool withEdit)
{
    if (!m_player)
        return;
    if (!Player_IsCompleted(m_player))
        Player_Stop(m_player);
    // The choice belongs to this open, whether it succeeds or not.
    const std::optional<SubtitleValueInfo> choice = std::exchange(m_streamChoice, std::nullopt);
    const QByteArray file = path.toUtf8();
    // A default QSize is -1 x -1, which the max calls below turn into 0 x 0, so an open without
    // edits asks for no particular frame size.
    const QSize frame = withEdit ? m_editFrame : QSize();
    if (!Player_OpenEx(m_player, file.constData(), std::max(0, frame.width()),
                       std::max(0, frame.height()), 0, 0)) {
        openFailed();
        return;
    }
    // "/a/b.mp4" shows as "b.mp4"; without a slash lastIndexOf gives -1 and the whole path is
    // shown.
    setWindowTitle(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    // Put back only after a successful open, for applyStreamChoice to consume. The failure path
    // returns with the member empty, so the next item cannot inherit this choice.
    m_streamChoice = choice;
    afterOpen(withEdit);
    applyStreamChoice();
    const bool video = Player_HasVideo(m_player) != 0;
    m_videoWidget->setVisible(video);
    m_playBtnWidget->setBtnScreenEnable(video);
    ResizeWIndow();
    if (!isFullScreen())
        ResizeVideoWindow();
    startPlaying(true);
}

void QVideoPlayerWidget::StartToPlayDVD(const QString& dvdPath, const SubtitleValueInfo& info,
                                        const QString& title, bool withEdit)
{
    if (!m_player)
        return;
    if (!Player_IsCompleted(m_player))
        Player_Stop(m_player);
    setWindowTitle(title);
    const QByteArray disc = dvdPath.toUtf8();
    const QSize frame = withEdit ? m_editFrame : QSize();
    if (!Player_OpenDVDEx(m_player, disc.constData(), std::max(0, frame.width()),
                          std::max(0, frame.height()), 0, 0)) {
        openFailed();
        return;
    }
    // Selected before afterOpen, because applyEdits builds the trim timeline from the duration the
    // engine reports at that moment.
    Player_SetProgrIndex(m_player, info.program_index);
    afterOpen(withEdit);
    // A second, short-lived handle checks that the disc can be read for its stream information. If
    // it cannot, the choice is dropped and applyStreamChoice falls back to the default streams;
    // the handle is released either way.
    void* probe = Info_Create(-1);
    if (Info_OpenDVD(probe, disc.constData()))
        m_streamChoice = info;
    else
        m_streamChoice.reset();
    Info_Release(probe);
    applyStreamChoice();
    const bool video = Player_HasVideo(m_player) != 0;
    m_videoWidget->setVisible(video);
    m_playBtnWidget->setBtnScreenEnable(video);
    ResizeWIndow();
    if (!isFullScreen())
        ResizeVideoWindow();
    startPlaying(false);
}

void QVideoPlayerWidget::afterOpen(bool withEdit)
{
    if (withEdit) {
        applyEdits();
        return;
    }
    // An empty timeline makes UpdateTime and ProgressValueChange work on the whole media again.
    m_trim = TrimTimeline();
    // An open without edits shows the picture as it is, and subtitles in the default
    // style, whatever an edited item set before.
    edits::applyPicture(m_player, CropSettings{});
    edits::applySubtitleStyle(m_player, SubtitleSettings{});
    edits::applyWatermarks(m_player, WatermarkTextSettings{}, [] {
        WatermarkImageSettings none;
        return none;
    }());
    Player_SetWatermarkText(m_player, nullptr);
}

void QVideoPlayerWidget::applyEdits()
{
    edits::applyPicture(m_player, m_crop);
    edits::applyWatermarks(m_player, m_text, m_image);
    edits::applySubtitleStyle(m_player, m_subtitle);
    // The timeline needs the media's duration, so it can be built only once the item is open.
    m_trim = TrimTimeline(m_trimSettings, static_cast<double>(Player_GetDuration(m_player)));
    // Moves to the first kept part before playback starts. A trim that keeps nothing has no such
    // part, so the position is left alone.
    if (m_trim.isOn() && !m_trim.keepsNothing())
        Player_Seek(m_player, m_trim.segmentStart());
}

void QVideoPlayerWidget::applyStreamChoice()
{
    // An open without a choice of its own plays the media's default streams: no subtitle
    // file or track of an earlier item stays on.
    edits::applySubtitleChoice(m_player, m_streamChoice.value_or(SubtitleValueInfo{}));
    m_streamChoice.reset();
}

void QVideoPlayerWidget::startPlaying(bool raiseWindow)
{
    // Registered before Player_Play so that the first frame already has a receiver.
    Player_SetVideoFrameHandle(m_player, &QVideoPlayerWidget::VideoFrameLoops, this);
    Player_EnableVideoCropBorder(m_player, 1);
    if (!Player_Play(m_player)) {
        m_playState = Failed;
        qCDebug(playbackLog) << "error :---------Play Fail--------";
        return;
    }
    // Mute and volume belong to the window, not the item, so each new item gets them again.
    Player_SetAudioVolume(m_player, m_muted ? 0 : m_volume);
    m_playState = Playing;
    m_playBtnWidget->VideoBeginPlay(true);
    m_timeTimer->start(500);
    // A restart still pending from an earlier trimmed item must not make the next OnBtnPlay seek
    // in this one.
    m_restart = false;
    if (raiseWindow)
        raise();
}

void QVideoPlayerWidget::ResizeWIndow()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect r =
        playback::videoWindowRect(Player_GetVideoWidth(m_player), Player_GetVideoHeight(m_player),
                                  screen->availableGeometry());
    // The previous item's minimum would keep the window from shrinking to a smaller video, so it
    // is lifted first and then set to the new size.
    setMinimumSize(0, 0);
    setGeometry(r);
    setMinimumSize(r.size());
}

void QVideoPlayerWidget::ResizeVideoWindow()
{
    const int w = width(), h = height();
    m_videoWidget->setGeometry(0, 0, w, h - kBarHeight);
    // In full screen the bar is a window of its own in screen coordinates, placed by
    // updateFullScreenLook and resizeEvent; these window coordinates suit only a child.
    if (m_playBtnWidget->parentWidget() == this && !m_playBtnWidget->isWindow())
        m_playBtnWidget->setGeometry(0, h - kBarHeight, w, kBarHeight);
    m_btnClose->move(w - 5 - m_btnClose->width(), 2);
}

// Common ending for a completed item, a finished trim and a close. It does not set m_playState:
// callers do that first, since Finished lets a click play again and Stopped does not.
void QVideoPlayerWidget::finish()
{
    m_timeTimer->stop();
    m_playBtnWidget->VideoFinished();
    m_screenTimer->stop();
    // Full screen is left here because OnBtnFullScreen ignores requests once the holder is hidden.
    leaveFullScreen();
    m_videoWidget->hide();
    m_playBtnWidget->setBtnScreenEnable(false);
    m_playBtnWidget->setProcessValue(0);
}

void QVideoPlayerWidget::leaveFullScreen()
{
    if (!isFullScreen())
        return;
    showNormal();
    updateFullScreenLook();
}

// Each tick handles the trim first, then the end of the media, and only then the display, so a
// tick that jumps or ends never shows an outdated time.
void QVideoPlayerWidget::UpdateTime()
{
    if (!m_player)
        return;
    if (m_trim.isOn()) {
        const int64_t position = Player_GetPlayTime(m_player);
        const TrimTimeline::Step step = m_trim.poll(position);
        // The position just read is stale after the seek, so the display waits for the next tick.
        if (step.kind == TrimTimeline::Step::Jump) {
            Player_Seek(m_player, step.seekTo);
            return;
        }
        // The last kept part can end well before the media does, so the engine is stopped by hand,
        // and m_restart tells OnBtnPlay to seek to the kept segment when play is pressed again.
        if (step.kind == TrimTimeline::Step::Finished) {
            m_playState = Finished;
            m_restart = true;
            Player_Stop(m_player);
            finish();
            return;
        }
    }
    if (Player_IsCompleted(m_player)) {
        m_playState = Finished;
        qCDebug(playbackLog) << "paly__finish---";
        finish();
        return;
    }
    const int64_t position = Player_GetPlayTime(m_player);
    // Below one millisecond the label and slider keep what they show.
    if (position < 1000)
        return;
    uint64_t elapsed, total;
    // With a trim on, time counts only the kept parts. A kept total under 1000 goes to the next
    // branch, whose total of 0 gives an empty time text and a slider at 0.
    if (m_trim.isOn() && m_trim.keptTotal() >= 1000) {
        elapsed = static_cast<uint64_t>(m_trim.elapsedMs(position));
        total = static_cast<uint64_t>(m_trim.keptTotalMs());
    } else if (m_trim.isOn()) {
        elapsed = static_cast<uint64_t>(position / 1000);
        total = 0;
    } else {
        elapsed = static_cast<uint64_t>(position / 1000);
        total = static_cast<uint64_t>(Player_GetDuration(m_player) / 1000);
    }
    // 30000 of 120000 gives 0.25 and "00:30 / 02:00"; the test avoids a division by zero.
    m_playBtnWidget->setProcessValue(total ? double(elapsed) / double(total) : 0.0);
    m_playBtnWidget->setTimeLabel(playback::timeText(elapsed, total));
}

// Ticks during a pause, when the position timer is stopped.
void QVideoPlayerWidget::UpdataScreen()
{
    if (Player_HasVideo(m_player) && !Player_IsCompleted(m_player))
        Player_ShowVideoFrame(m_player);
}

// From 12000000 this seeks to 7000000, and from 3000000 to 0. Steps move along the whole media
// even with a trim on; the next poll in UpdateTime then judges the new position.
void QVideoPlayerWidget::OnBtnBack()
{
    if (m_playState != Playing && m_playState != Paused)
        return;
    Player_Seek(m_player, playback::backStepTarget(Player_GetPlayTime(m_player)));
}

void QVideoPlayerWidget::OnBtnFast()
{
    if (m_playState != Playing && m_playState != Paused)
        return;
    Player_Seek(m_player, playback::forwardStepTarget(Player_GetPlayTime(m_player),
                                                      Player_GetDuration(m_player)));
}

// Reverses the mapping that UpdateTime displays: over the kept parts with a trim on, otherwise
// over the duration, where 0.25 of 120000000 seeks to 30000000.
void QVideoPlayerWidget::ProgressValueChange(double fraction)
{
    if (!m_player)
        return;
    if (m_trim.isOn()) {
        Player_Seek(m_player, m_trim.seekFraction(fraction));
        return;
    }
    Player_Seek(m_player,
                static_cast<int64_t>(static_cast<double>(Player_GetDuration(m_player)) * fraction));
}

// The 0 for mute goes to the engine and the bar without being assigned to m_volume here, so
// unmuting passes on the level held there.
void QVideoPlayerWidget::OnBtnVolume(bool muted)
{
    m_muted = muted;
    Player_SetAudioVolume(m_player, muted ? 0 : m_volume);
    m_playBtnWidget->setVolume(muted ? 0 : m_volume);
}

void QVideoPlayerWidget::VolumeValueChange(double fraction)
{
    // Truncates to a whole percent, so 0.755 becomes 75. While the bar is muted the new level is
    // only stored.
    m_volume = static_cast<int>(fraction * 100);
    if (!m_playBtnWidget->IsMute())
        Player_SetAudioVolume(m_player, m_volume);
}

void QVideoPlayerWidget::OnBtnPause()
{
    // State and timers change only after the engine has paused, so a refusal leaves playback and
    // its polling running.
    if (!Player_Pause(m_player)) {
        qCDebug(playbackLog) << "error :---------Pause Fail--------";
        return;
    }
    m_playState = Paused;
    m_screenTimer->start(50);
    m_timeTimer->stop();
}

void QVideoPlayerWidget::OnBtnPlay()
{
    if (!Player_HasVideo(m_player) && !Player_HasAudio(m_player)) {
        m_playBtnWidget->VideoFinished();
        return;
    }
    // True when a trimmed item stands beyond the end of its current kept segment.
    const bool pastSegment = m_trim.isOn() && m_trim.segmentEnd() != 0 &&
                             Player_GetPlayTime(m_player) > m_trim.segmentEnd();
    // A completed or overrun item is stopped first, so that Player_Play begins it anew instead of
    // resuming at its end.
    if (Player_IsCompleted(m_player) || pastSegment)
        Player_Stop(m_player);
    if (!Player_Play(m_player)) {
        m_playState = Failed;
        qCDebug(playbackLog) << "error :---------Play Fail--------";
        return;
    }
    m_playState = Playing;
    const bool video = Player_HasVideo(m_player) != 0;
    // finish() hid the holder and disabled the full-screen button, so a replay has to bring both
    // back.
    m_videoWidget->setVisible(video);
    m_playBtnWidget->setBtnScreenEnable(video);
    m_screenTimer->stop();
    m_timeTimer->start(500);
    // Reached only after Player_Play succeeded; a failed attempt keeps the flag for the next one.
    if (m_restart) {
        m_restart = false;
        Player_Seek(m_player, m_trim.segmentStart());
    }
}

// A click on the picture toggles play and pause. Idle and Stopped have nothing to resume, while
// Paused, Finished and Failed go through OnBtnPlay.
void QVideoPlayerWidget::VideoWidgetPress()
{
    if (m_playState == Playing) {
        if (!Player_Pause(m_player)) {
            qCDebug(playbackLog) << "error :---------Pause Fail--------";
            return;
        }
        m_playState = Paused;
        m_screenTimer->start(50);
        m_timeTimer->stop();
        // The click did not come from the bar, so its buttons have to be switched from here.
        m_playBtnWidget->VideoBeginPlay(false);
        return;
    }
    if (m_playState == Idle || m_playState == Stopped)
        return;
    m_playBtnWidget->VideoBeginPlay(true);
    OnBtnPlay();
    // The bar was switched to playing in advance; this takes it back if OnBtnPlay did not reach
    // Playing.
    if (m_playState != Playing)
        m_playBtnWidget->VideoBeginPlay(false);
}

void QVideoPlayerWidget::OnBtnFullScreen()
{
    // The holder is hidden for media without video and after an item ends, when there is no
    // picture to enlarge. The bar follows later, through changeEvent.
    if (m_videoWidget->isHidden())
        return;
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

// Derives everything from the window's current state, so running it twice for one change, as
// leaveFullScreen can, gives the same result.
void QVideoPlayerWidget::updateFullScreenLook()
{
    // The window's own state tells full screen, whatever the screens add up to.
    const bool full = isFullScreen();
    m_playBtnWidget->setDialogWindow(full);
    // Back under this window before ResizeVideoWindow runs, which positions the bar only when it
    // is a child.
    if (!full)
        m_playBtnWidget->setParent(this);
    m_playBtnWidget->OnBtnFullScreen(full);
    if (full) {
        const QRect s = geometry();
        // QRect::bottom() is the last row inside, hence the + 1: on a screen of 1080 rows from 0
        // the bar starts at 1079 - 65 + 1 = 1015.
        m_playBtnWidget->setGeometry(s.x(), s.bottom() - kBarHeight + 1, s.width(), kBarHeight);
        m_playBtnWidget->hide();
    } else {
        // Full screen hid the bar, and a change of parent hides a widget too, so it needs an
        // explicit show.
        m_playBtnWidget->show();
    }
    ResizeVideoWindow();
}

void QVideoPlayerWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The button, Escape and the desktop's own controls all end in this event, so the bar follows
    // whichever was used.
    if (event->type() == QEvent::WindowStateChange)
        updateFullScreenLook();
}

void QVideoPlayerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeVideoWindow();
    // The new size can arrive after the state change, so the separate bar window is placed again
    // from the geometry now in force.
    if (isFullScreen()) {
        const QRect s = geometry();
        m_playBtnWidget->setGeometry(s.x(), s.bottom() - kBarHeight + 1, s.width(), kBarHeight);
    }
}

void QVideoPlayerWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen())
        showNormal();
}

void QVideoPlayerWidget::mousePressEvent(QMouseEvent* event)
{
    m_press = event->pos();
}

void QVideoPlayerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts as a click only when released on the very point of the press and above the bar's
    // rows; a drag does nothing.
    if (event->pos() == m_press && event->pos().y() < height() - kBarHeight)
        VideoWidgetPress();
}

void QVideoPlayerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!isFullScreen())
        return;
    // In full screen the bar shows only while the pointer is in the bottom rows: at a height of
    // 1080, for y above 1015.
    m_playBtnWidget->setVisible(event->pos().y() > height() - kBarHeight);
}

void QVideoPlayerWidget::SlotOnBtnClose()
{
    if (!m_player || (!Player_HasVideo(m_player) && !Player_HasAudio(m_player)))
        return;
    // If the engine refuses to stop, the window stays open with its state and timers unchanged.
    if (!Player_Stop(m_player)) {
        qCDebug(playbackLog) << "error :---------Stop Fail--------";
        return;
    }
    m_playState = Stopped;
    m_timeTimer->stop();
    finish();
    // Closes the media but keeps the handle, which the next open uses again; the destructor
    // releases it.
    Player_Close(m_player);
    hide();
}

void QVideoPlayerWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing by the title bar must also end playback, since the window object outlives its
    // closing and would otherwise play on unseen.
    SlotOnBtnClose();
}
