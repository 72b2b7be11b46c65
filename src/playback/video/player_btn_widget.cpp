/*
 * Shows the player's controls and turns clicks and slider moves into signals; it plays nothing
 * itself. The play state, mute and full screen are held only in which button of each pair is
 * hidden, so both buttons of a pair must change together. Clicks on play and mute switch their
 * pair at once and then emit, while the full screen pair waits for OnBtnFullScreen. The owner
 * reports back through VideoBeginPlay, VideoFinished, setProcessValue and setTimeLabel, which emit
 * no signal of this widget directly.
 */
#include "playback/video/player_btn_widget.h"

#include "foundation/desktop/colours.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

QString picture(const char* path)
{
    return QZeloUtil::getResourcePath() + QLatin1String(path);
}

// The visibility given here is also the starting state: not muted, not playing and not full
// screen.
QImageButton* button(QWidget* parent, const char* name, const char* path, bool visible)
{
    auto* b = new QImageButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setBtnImage(picture(path));
    b->setVisible(visible);
    return b;
}

const QString kNoTime = QStringLiteral("00:00:00 / 00:00:00");

} // namespace

QVideoPlayerBtnWidget::QVideoPlayerBtnWidget(QWidget* parent)
    : QWidget(parent)
    , m_btnMute(button(this, "m_btnMute", "/images/video_play_mute_btn.png", false))
    , m_btnNextVideo(button(this, "m_btnNextVideo", "/images/video_btn_next.png", true))
    , m_btnFullScreen(
          button(this, "m_btnFullScreen", "/images/video_play_btn_Full_Screen1.png", true))
    , m_btnVolume(button(this, "m_btnVolume", "/images/video_play_mute_on_btn.png", true))
    , m_btnPreVideo(button(this, "m_btnPreVideo", "/images/video_btn_Previous.png", true))
    , m_btnPlay(button(this, "m_btnPlay", "/images/video_btn_play.png", true))
    , m_btnPause(button(this, "m_btnPause", "/images/video_btn_pause.png", false))
    , m_btnNormalScreen(
          button(this, "m_btnNormalScreen", "/images/video_play_btn_normal.png", false))
    , m_volumeSlider(new qSliderCtrl(this))
    , m_timeLabel(new QLabel(this))
    , m_videoProSlider(new qSliderCtrl(this))
{
    setObjectName(QStringLiteral("QVideoPlayerBtnWidget"));
    resize(643, 65);
    m_volumeSlider->setObjectName(QStringLiteral("m_volumeSlider"));
    m_volumeSlider->setBottomImage(picture("/images/video_play_mute_line.png"));
    m_volumeSlider->setTopImage(picture("/images/video_play_mute_line1.png"));
    m_volumeSlider->setBtnImage(picture("/images/video_play_mute_on_btn1.png"));
    m_volumeSlider->setCircle(true);
    m_videoProSlider->setObjectName(QStringLiteral("m_videoProSlider"));
    m_videoProSlider->setBottomImage(picture("/images/video_play_slider_bottom.png"));
    m_videoProSlider->setTopImage(picture("/images/video_play_slider_top.png"));
    m_videoProSlider->setValue(0);
    m_timeLabel->setObjectName(QStringLiteral("m_timeLabel"));
    m_timeLabel->resize(171, 21);
    m_timeLabel->setFont(desktop::pixelFont(12));
    QPalette light = m_timeLabel->palette();
    light.setColor(QPalette::WindowText, ombrix::colours::side);
    m_timeLabel->setPalette(light);
    m_timeLabel->setText(QStringLiteral("00:00 / 00:00"));
    m_background.load(picture("/images/video_play_foot_bg.png"));

    connect(m_btnFullScreen, &QPushButton::clicked, this,
            &QVideoPlayerBtnWidget::emitBtnFullScreen);
    // Both screen buttons emit the same signal, a request to toggle; the receiver has to know
    // which way to go.
    connect(m_btnNormalScreen, &QPushButton::clicked, this,
            &QVideoPlayerBtnWidget::emitBtnFullScreen);
    // Next and previous leave as emitBtnFast and emitBtnBack.
    connect(m_btnNextVideo, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::emitBtnFast);
    connect(m_btnPreVideo, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::emitBtnBack);
    connect(m_btnPlay, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::OnBtnPalyOrPause);
    connect(m_btnPause, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::OnBtnPalyOrPause);
    connect(m_btnVolume, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::OnBtnMute);
    connect(m_btnMute, &QPushButton::clicked, this, &QVideoPlayerBtnWidget::OnBtnMute);
    // Slider values are passed on as they come, with no scaling here.
    connect(m_videoProSlider, &qSliderCtrl::sendProgressValue, this,
            &QVideoPlayerBtnWidget::sendProgressValue);
    connect(m_volumeSlider, &qSliderCtrl::sendProgressValue, this,
            &QVideoPlayerBtnWidget::sendVolumeValue);
    setMouseTracking(true);
    // Runs after all the children exist and the images are set, as it reads the buttons' widths.
    layOut();
}

// Takes a percentage, unlike setProcessValue, which takes a fraction.
void QVideoPlayerBtnWidget::setVolume(double percent)
{
    m_volumeSlider->setValue(static_cast<float>(percent));
}

void QVideoPlayerBtnWidget::setProcessValue(double fraction)
{
    // The slider works in percent: a fraction of 0.25 sets it to 25.
    m_videoProSlider->setValue(static_cast<float>(100.0 * fraction));
    // At or near the start the time is hidden and reset, so an old text cannot reappear when the
    // label is next shown.
    if (fraction > 0.0001) {
        m_timeLabel->show();
    } else {
        m_timeLabel->hide();
        m_timeLabel->setText(kNoTime);
    }
}

// Changes the text only; a hidden label stays hidden until setProcessValue gets a fraction above
// 0.0001.
void QVideoPlayerBtnWidget::setTimeLabel(const QString& text)
{
    m_timeLabel->setText(text);
}

// Puts back the play button without emitting emitBtnPause, so the owner is not asked to pause a
// video that has ended. The progress slider keeps its value.
void QVideoPlayerBtnWidget::VideoFinished()
{
    m_btnPause->hide();
    m_btnPlay->show();
    m_timeLabel->setText(kNoTime);
    m_timeLabel->hide();
}

// Matches the buttons to the real play state without a signal, so the owner can call it in answer
// to emitBtnPlay without a loop.
void QVideoPlayerBtnWidget::VideoBeginPlay(bool playing)
{
    m_btnPause->setVisible(playing);
    m_btnPlay->setVisible(!playing);
}

bool QVideoPlayerBtnWidget::IsMute() const
{
    // The volume button is the one hidden while muted. isHidden tells whether the button itself
    // was hidden, where isVisible would also be false whenever the whole bar is not on screen.
    return m_btnVolume->isHidden();
}

void QVideoPlayerBtnWidget::setBtnScreenEnable(bool enable)
{
    m_btnFullScreen->setEnabled(enable);
    m_btnNormalScreen->setEnabled(enable);
}

void QVideoPlayerBtnWidget::setDialogWindow(bool dialog)
{
    // Qt hides a widget when its window flags are changed, so the caller has to show it again.
    // Without the dialog flag the bar is an ordinary child if it has a parent.
    setWindowFlags(dialog ? Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          : Qt::FramelessWindowHint);
}

void QVideoPlayerBtnWidget::OnBtnPalyOrPause()
{
    // A hidden pause button means not playing, so this click starts play. The buttons are switched
    // before the signal goes out, so a receiver that calls VideoBeginPlay has the last word.
    if (m_btnPause->isHidden()) {
        m_btnPause->show();
        m_btnPlay->hide();
        emit emitBtnPlay();
    } else {
        m_btnPause->hide();
        m_btnPlay->show();
        emit emitBtnPause();
    }
}

void QVideoPlayerBtnWidget::OnBtnMute()
{
    // This is the new state, not the old one: a volume button still shown means sound was on, so
    // the click mutes and true is emitted.
    const bool muted = !m_btnVolume->isHidden();
    m_btnVolume->setVisible(!muted);
    m_btnMute->setVisible(muted);
    emit emitBtnVolume(muted);
}

// Shows the state the window has reached and emits nothing. While setBtnScreenEnable(false) holds,
// the pair stays as it was.
void QVideoPlayerBtnWidget::OnBtnFullScreen(bool full)
{
    if (!m_btnFullScreen->isEnabled())
        return;
    m_btnFullScreen->setVisible(!full);
    m_btnNormalScreen->setVisible(full);
}

void QVideoPlayerBtnWidget::keyPressEvent(QKeyEvent* event)
{
    // The full screen button is hidden only in full screen, so Escape can leave that state but not
    // enter it.
    if (event->key() == Qt::Key_Escape && m_btnFullScreen->isHidden())
        emit emitBtnFullScreen();
}

// Places the children from the current width; the buttons of a pair share one spot, since one
// replaces the other. With a width of 643 and a play button 43 wide, play and pause stand at x =
// 300, next starts at 343 and previous ends at 300.
void QVideoPlayerBtnWidget::layOut()
{
    const int w = width();
    const int p = m_btnPlay->width();
    const int x = (w - p) / 2;
    m_btnPlay->move(x, 15);
    m_btnPause->move(x, 15);
    m_btnPreVideo->move(x - m_btnPreVideo->width(), 15);
    m_btnNextVideo->move(x + p, 15);
    m_btnVolume->move(w - 130, 32);
    m_btnMute->move(w - 130, 32);
    // Starts 6 pixels right of the volume button's edge, whatever that button's width.
    m_volumeSlider->move(w - 124 + m_btnVolume->width(), 35);
    m_btnFullScreen->move(w - 38, 30);
    m_btnNormalScreen->move(w - 38, 30);
    m_timeLabel->move(11, 7);
    // The progress slider spans the full width along the top edge and keeps its own height.
    m_videoProSlider->setGeometry(0, 0, w, m_videoProSlider->height());
}

void QVideoPlayerBtnWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void QVideoPlayerBtnWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is stretched across the width but keeps its own height; if it failed to load, a
    // plain colour fills the bar.
    if (!m_background.isNull())
        painter.drawPixmap(QRect(0, 0, width(), m_background.height()), m_background);
    else
        painter.fillRect(rect(), ombrix::colours::night);
}
