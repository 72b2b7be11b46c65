// The player window's control bar: progress across the top, the time, back and
// forward steps, play or pause, sound on or off with its volume, and full screen.
#pragma once

#include <QPixmap>
#include <QWidget>

class QImageButton;
class QLabel;
class qSliderCtrl;

class QVideoPlayerBtnWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QVideoPlayerBtnWidget(QWidget* parent = nullptr);

    void setVolume(double percent);
    // Progress as a fraction of the media; the time shows above 0.0001.
    void setProcessValue(double fraction);
    void setTimeLabel(const QString& text);
    void VideoFinished();
    void VideoBeginPlay(bool playing);
    bool IsMute() const;
    void setBtnScreenEnable(bool enable);
    // A frameless window of its own above the full-screen player, or a child.
    void setDialogWindow(bool dialog);

    // For the window and tests.
    QImageButton* playButton() const { return m_btnPlay; }
    QImageButton* pauseButton() const { return m_btnPause; }
    QImageButton* volumeButton() const { return m_btnVolume; }
    QImageButton* muteButton() const { return m_btnMute; }
    QImageButton* fullScreenButton() const { return m_btnFullScreen; }
    QImageButton* normalScreenButton() const { return m_btnNormalScreen; }
    QImageButton* backButton() const { return m_btnPreVideo; }
    QImageButton* forwardButton() const { return m_btnNextVideo; }
    qSliderCtrl* progressSlider() const { return m_videoProSlider; }
    qSliderCtrl* volumeSlider() const { return m_volumeSlider; }
    QLabel* timeLabel() const { return m_timeLabel; }

signals:
    void emitBtnBack();
    void emitBtnFast();
    void emitBtnFullScreen();
    void emitBtnPause();
    void emitBtnPlay();
    void emitBtnVolume(bool muted);
    void sendVolumeValue(double fraction);
    void sendProgressValue(double fraction);

public slots:
    void OnBtnPalyOrPause();
    void OnBtnMute();
    void OnBtnFullScreen(bool full);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();

    QImageButton* m_btnMute;
    QImageButton* m_btnNextVideo;
    QImageButton* m_btnFullScreen;
    QImageButton* m_btnVolume;
    QImageButton* m_btnPreVideo;
    QImageButton* m_btnPlay;
    QImageButton* m_btnPause;
    QImageButton* m_btnNormalScreen;
    qSliderCtrl* m_volumeSlider;
    QLabel* m_timeLabel;
    qSliderCtrl* m_videoProSlider;
    QPixmap m_background;
};
