// The music panel: plays one song of the library's play list at a time through the
// audio library, shows its facts and cover, and offers play and pause, previous and
// next, replay, seeking, volume and mute, and the normal, repeat-one and random modes.
#pragma once

#include "foundation/widgets/image_widget.h"

#include <QList>
#include <QPoint>

class IAudioFilter;
class IAudioPlayer;
class QImageButton;
class QLabel;
class QTimer;
class qSliderCtrl;
struct QMusicInfo;

class QPlaySongWidget : public QImageWidget
{
    Q_OBJECT

public:
    // The panel, made on the first call and kept for the run.
    static QPlaySongWidget* GetSongPlayer();
    // The panel if it has been made, else null; for closing it without making it.
    static QPlaySongWidget* ExistingSongPlayer() { return s_songPlayer; }
    ~QPlaySongWidget() override;

    // Raises the panel; plays `info` from its beginning when it is not null.
    void SetPlayMusicInfo(QMusicInfo* info);
    void SetPlayMusicList(const QList<QMusicInfo*>& list);
    // Takes `list` in place of the play list while the record played stays: Next and
    // Previous walk on from where it stands in `list`, from the ends when it is not
    // there. For a list that the user stood in another order.
    void FollowPlayMusicList(const QList<QMusicInfo*>& list);

    enum Mode { Normal, RepeatOne, Random };
    Mode mode() const;
    bool isMuted() const { return m_isMute; }
    int chosenVolume() const { return m_volume; }
    int currentIndex() const { return m_curIndex; }
    QMusicInfo* current() const { return m_curMusicInfo; }
    IAudioPlayer* audioPlayer() const { return m_audioPlayer; }

public slots:
    void SlotOnBtnClose();
    void SlotUpdatePlayTime();
    void SlotSetMusicPlayProgressValue(double fraction);
    void SlotSetVolumeValue(double fraction);
    void SlotOnBtnPlay();
    void SlotOnBtnPause();
    void SlotOnBtnMute();
    void SlotOnBtnCycle();
    void SlotOnBtnCycleOne();
    void SlotSetRandomPlayState();
    void SlotOnBtnReplay();
    void SlotOnBtnPlayNextSong();
    void SlotOnBtnPlayPreSong();
    void SlotOnBtnRandom();

protected:
    explicit QPlaySongWidget(QWidget* parent = nullptr);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitButton();
    void InitConnect();
    void InitPlayer();
    void setVolumeOnAir(int volume);

    static QPlaySongWidget* s_songPlayer;

    QLabel* m_musicTitle;
    QImageButton* m_btnClose;
    QImageWidget* m_coverWidget;
    QLabel* m_musicName;
    QLabel* m_musicKind;
    QLabel* m_musicSize;
    QLabel* m_musicBit;
    QLabel* m_musicRate;
    QLabel* m_musicTime;
    qSliderCtrl* m_slider;
    QLabel* m_labCurTime;
    QLabel* m_labLastTime;
    QImageButton* m_btnReplay;
    QImageButton* m_btnCycle;
    QImageButton* m_btnCycleOne;
    QImageButton* m_btnRandom;
    QImageButton* m_btnPreMusic;
    QImageButton* m_btnPlay;
    QImageButton* m_btnStop;
    QImageButton* m_btnNextMusic;
    QImageButton* m_btnVol;
    QImageButton* m_btnMute;
    qSliderCtrl* m_soundSlider;

    QMusicInfo* m_curMusicInfo = nullptr;
    QList<QMusicInfo*> m_musicList;
    IAudioPlayer* m_audioPlayer = nullptr;
    IAudioFilter* m_audioFilter = nullptr;
    QTimer* m_timer = nullptr;
    int m_curIndex = 0;
    int m_volume = 50;
    bool m_isMute = false;
    bool m_isRandom = false;
    bool m_isCycleOne = false;
    bool m_isPress = false;
    QPoint m_pressOffset;
};
