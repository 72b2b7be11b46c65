/*
 * Plays one song at a time in a frameless panel. SetPlayMusicInfo() shows a record's facts and
 * calls InitPlayer(), which opens the file in the audio filter, gives the filter to the player and
 * starts playback. From then on a timer drives SlotUpdatePlayTime(), which moves the slider and
 * the time labels and, at the song's end, lets the play mode decide what follows. The panel keeps
 * plain pointers to the library's records, so a record must outlive its use here.
 */
#include "playback/music/song_player_widget.h"

#include "playback/music/music_info.h"
#include "playback/music/play_list_rules.h"

#include "foundation/desktop/colours.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl.h"

#include <sonquell.h>

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTimer>

#include <string>

QPlaySongWidget* QPlaySongWidget::s_songPlayer = nullptr;

namespace {

QString picture(const char* path)
{
    return QZeloUtil::getResourcePath() + QLatin1String(path);
}

const QColor kFacts(0xad, 0xa1, 0xf7);

} // namespace

// Builds the panel at the first call, without a parent. The destructor clears the pointer again,
// so a later call builds a new panel instead of returning a dead one.
QPlaySongWidget* QPlaySongWidget::GetSongPlayer()
{
    if (!s_songPlayer)
        s_songPlayer = new QPlaySongWidget(nullptr);
    return s_songPlayer;
}

QPlaySongWidget::QPlaySongWidget(QWidget* parent)
    : QImageWidget(parent)
    , m_musicTitle(new QLabel(this))
    , m_btnClose(new QImageButton(this))
    , m_coverWidget(new QImageWidget(this))
    , m_musicName(new QLabel(this))
    , m_musicKind(new QLabel(this))
    , m_musicSize(new QLabel(this))
    , m_musicBit(new QLabel(this))
    , m_musicRate(new QLabel(this))
    , m_musicTime(new QLabel(this))
    , m_slider(new qSliderCtrl(this))
    , m_labCurTime(new QLabel(this))
    , m_labLastTime(new QLabel(this))
    , m_btnReplay(new QImageButton(this))
    , m_btnCycle(new QImageButton(this))
    , m_btnCycleOne(new QImageButton(this))
    , m_btnRandom(new QImageButton(this))
    , m_btnPreMusic(new QImageButton(this))
    , m_btnPlay(new QImageButton(this))
    , m_btnStop(new QImageButton(this))
    , m_btnNextMusic(new QImageButton(this))
    , m_btnVol(new QImageButton(this))
    , m_btnMute(new QImageButton(this))
    , m_soundSlider(new qSliderCtrl(this))
{
    setObjectName(QStringLiteral("QPlaySongWidget"));
    // The size has to be set before InitButton(), which centres the title by width().
    resize(518, 334);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    SetImageBackgroud(picture("/images/bg_music_borad.png"), true);
    InitButton();
    InitConnect();
    setMouseTracking(true);
}

QPlaySongWidget::~QPlaySongWidget()
{
    // The player goes before the filter, because SetSource() gave it the filter as its source.
    DestroyPlayer(m_audioPlayer);
    delete m_timer;
    DestroyFilter(m_audioFilter);
    // Drops the pointers only; the records belong to the library's views.
    m_musicList.clear();
    if (s_songPlayer == this)
        s_songPlayer = nullptr;
}

void QPlaySongWidget::InitButton()
{
    auto place = [](QImageButton* b, const char* name, const char* path, int x, int y,
                    bool visible) {
        b->setObjectName(QLatin1String(name));
        b->setBtnImage(picture(path));
        b->move(x, y);
        b->setVisible(visible);
    };
    place(m_btnClose, "m_btnClose", "/images/top_btn_close.png", 7, 2, true);
    place(m_btnReplay, "m_btnReplay", "/images/btn_loop.png", 90, 264, true);
    // The three mode buttons share one place, and only the one for the current mode is visible.
    // Play and pause share a place in the same way, as do sound and mute.
    place(m_btnCycle, "m_btnCycle", "/images/btn_cycle.png", 25, 264, true);
    place(m_btnCycleOne, "m_btnCycleOne", "/images/btn_cycleone.png", 25, 264, false);
    place(m_btnRandom, "m_btnRandom", "/images/btn_random.png", 25, 264, false);
    place(m_btnPreMusic, "m_btnPreMusic", "/images/btn_MovePrevious.png", 168, 257, true);
    place(m_btnPlay, "m_btnPlay", "/images/btn_play.png", 223, 250, false);
    place(m_btnStop, "m_btnStop", "/images/btn_pause.png", 223, 250, true);
    place(m_btnNextMusic, "m_btnNextMusic", "/images/btn_MoveNext.png", 294, 257, true);
    place(m_btnVol, "m_btnVol", "/images/btn_sound.png", 386, 278, true);
    place(m_btnMute, "m_btnMute", "/images/btn_mute.png", 386, 278, false);

    m_coverWidget->setObjectName(QStringLiteral("m_coverWidget"));
    m_coverWidget->setGeometry(50, 70, 141, 131);

    QPalette facts = palette();
    facts.setColor(QPalette::WindowText, kFacts);
    QPalette times = palette();
    times.setColor(QPalette::WindowText, ombrix::colours::side);
    // Centred across the panel: (518 - 391) / 2 puts the left edge at 63.
    m_musicTitle->setGeometry((width() - 391) / 2, 20, 391, 31);
    m_musicTitle->setAlignment(Qt::AlignCenter);
    m_musicTitle->setFont(desktop::pixelFont(14, QFont::Bold));
    m_musicTitle->setPalette(facts);
    const struct
    {
        QLabel* label;
        const char* name;
        QRect at;
    } labels[] = {// One column of values, clear of the widest caption ("Sample rate:").
                  {m_musicName, "m_musicName", {287, 69, 211, 21}},
                  {m_musicKind, "m_musicKind", {287, 94, 181, 21}},
                  {m_musicSize, "m_musicSize", {287, 118, 171, 21}},
                  {m_musicBit, "m_musicBit", {287, 143, 161, 21}},
                  {m_musicRate, "m_musicRate", {287, 168, 181, 21}},
                  {m_musicTime, "m_musicTime", {287, 192, 151, 21}}};
    for (const auto& l : labels) {
        l.label->setObjectName(QLatin1String(l.name));
        l.label->setGeometry(l.at);
        l.label->setFont(desktop::pixelFont(12));
        l.label->setPalette(facts);
    }
    // File names are shown as written; without this a name holding something like <b> could be
    // taken for rich text.
    m_musicName->setTextFormat(Qt::PlainText);
    m_musicTitle->setTextFormat(Qt::PlainText);

    m_slider->setObjectName(QStringLiteral("m_slider"));
    m_slider->setBottomImage(picture("/images/music_trake_slider1.png"));
    m_slider->setTopImage(picture("/images/music_trake_slider_top.png"));
    m_slider->move(0, 236);
    m_slider->setValue(0);
    m_musicTitle->setObjectName(QStringLiteral("m_musicTitle"));
    m_labCurTime->setObjectName(QStringLiteral("m_labCurTime"));
    m_labLastTime->setObjectName(QStringLiteral("m_labLastTime"));
    m_labCurTime->setGeometry(6, 242, 60, 16);
    m_labLastTime->setGeometry(452, 242, 60, 16);
    m_labLastTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {m_labCurTime, m_labLastTime}) {
        l->setFont(desktop::pixelFont(11));
        l->setPalette(times);
    }
    m_soundSlider->setObjectName(QStringLiteral("m_soundSlider"));
    m_soundSlider->setBottomImage(picture("/images/music_sound_trake_slider1.png"));
    m_soundSlider->setTopImage(picture("/images/music_sound_trake_slider.png"));
    m_soundSlider->move(418, 289);
    m_soundSlider->setValue(m_volume);
}

void QPlaySongWidget::InitConnect()
{
    connect(m_btnClose, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnClose);
    connect(m_slider, &qSliderCtrl::sendProgressValue, this,
            &QPlaySongWidget::SlotSetMusicPlayProgressValue);
    connect(m_soundSlider, &qSliderCtrl::sendProgressValue, this,
            &QPlaySongWidget::SlotSetVolumeValue);
    connect(m_btnPlay, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnPlay);
    connect(m_btnStop, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnPause);
    // Both buttons lead to the same toggle, as they are two faces of one switch.
    connect(m_btnVol, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnMute);
    connect(m_btnMute, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnMute);
    // Each mode button moves on to the next mode: normal, repeat one, random, and back to normal.
    connect(m_btnCycle, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnCycle);
    connect(m_btnCycleOne, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnCycleOne);
    connect(m_btnRandom, &QPushButton::clicked, this, &QPlaySongWidget::SlotSetRandomPlayState);
    connect(m_btnReplay, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnReplay);
    connect(m_btnNextMusic, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnPlayNextSong);
    connect(m_btnPreMusic, &QPushButton::clicked, this, &QPlaySongWidget::SlotOnBtnPlayPreSong);
}

QPlaySongWidget::Mode QPlaySongWidget::mode() const
{
    // Random is asked first, in the same order in which SlotUpdatePlayTime() chooses at the end of
    // a song.
    return m_isRandom ? Random : m_isCycleOne ? RepeatOne : Normal;
}

void QPlaySongWidget::SetPlayMusicInfo(QMusicInfo* info)
{
    // The panel comes to the front even when there is no record to show.
    raise();
    if (!info)
        return;
    // A record that is not in the list gives -1; the next button then starts at the first song and
    // the previous button at the last.
    m_curIndex = static_cast<int>(m_musicList.indexOf(info));
    m_curMusicInfo = info;
    // The cover file is loaded once just to see that it can be read; a missing or unreadable one
    // gives way to the standard picture.
    if (!info->coverFile.isEmpty() && !QImage(info->coverFile).isNull())
        m_coverWidget->SetImageBackgroud(info->coverFile, false);
    else
        m_coverWidget->SetImageBackgroud(picture("/images/music_icon.png"), true);
    m_coverWidget->update();
    m_musicName->setText(info->fileName);
    m_musicTitle->setText(info->fileName);
    m_musicKind->setText(info->suffix);
    // Whole thousands, with the rest cut off: 320000 shows as 320Kbps, and a sample rate of 44100
    // below as 44KHZ.
    m_musicBit->setText(QStringLiteral("%1Kbps").arg(static_cast<uint64_t>(info->bitRate) / 1000));
    m_musicSize->setText(QZeloUtil::size2String(static_cast<quint64>(info->size)));
    m_musicRate->setText(
        QStringLiteral("%1KHZ").arg(static_cast<uint64_t>(info->sampleRate) / 1000));
    // The record counts microseconds, convertTime() milliseconds.
    m_musicTime->setText(QZeloUtil::convertTime(static_cast<quint64>(info->duration) / 1000));
    // Comes last because it reads m_curMusicInfo, and it starts playing at once.
    InitPlayer();
}

void QPlaySongWidget::SetPlayMusicList(const QList<QMusicInfo*>& list)
{
    // Leaves m_curIndex alone; the SetPlayMusicInfo() that starts a song from this list looks it
    // up.
    m_musicList = list;
}

void QPlaySongWidget::FollowPlayMusicList(const QList<QMusicInfo*>& list)
{
    m_musicList = list;
    // For a list that changes during playback: the song plays on and only its position is looked
    // up again. If a song before it was removed, index 3 becomes 2; if the song itself is gone,
    // the index is -1.
    m_curIndex = static_cast<int>(m_musicList.indexOf(m_curMusicInfo));
}

void QPlaySongWidget::setVolumeOnAir(int volume)
{
    // There is no filter before the first song, so nothing is set then; InitPlayer() sets the
    // volume at every start.
    if (m_audioFilter)
        m_audioFilter->SetVolume(volume);
}

void QPlaySongWidget::InitPlayer()
{
    if (!m_curMusicInfo)
        return;
    // The path as UCS-4 of whatever length, ending with a zero unit.
    const QVector<uint> units = m_curMusicInfo->filePath.toUcs4();
    std::u32string path(units.begin(), units.end());
    // Player and filter are made at the first song and used again for later ones. If either cannot
    // be made, the method leaves before touching the timer or the buttons, and the next call tries
    // again.
    if (!m_audioPlayer)
        m_audioPlayer = CreatePlayer();
    if (!m_audioFilter)
        m_audioFilter = CreateFilter();
    if (!m_audioPlayer || !m_audioFilter)
        return;
    m_audioFilter->Open(reinterpret_cast<const uint32_t*>(path.c_str()));
    m_audioPlayer->SetSource(m_audioFilter);
    m_labCurTime->setText(QStringLiteral("00:00"));
    m_labLastTime->setText(
        QZeloUtil::convertTime(static_cast<quint64>(m_curMusicInfo->duration) / 1000));
    m_slider->setValue(0);
    // One timer serves all songs. Connecting a new one per song would run the update several times
    // per tick.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &QPlaySongWidget::SlotUpdatePlayTime);
    }
    // Updates the display every 20 ms, about fifty times a second; starting a running timer only
    // restarts its interval.
    m_timer->start(20);
    // Every song starts at half volume, unless the panel is muted: then it stays silent.
    setVolumeOnAir(m_isMute ? 0 : 50);
    m_soundSlider->setValue(m_isMute ? 0 : 50);
    m_audioPlayer->Seek(0);
    m_audioPlayer->Play();
    // Playback has begun, so the pause button takes the place of the play button.
    m_btnPlay->hide();
    m_btnStop->show();
}

void QPlaySongWidget::SlotUpdatePlayTime()
{
    if (!m_audioPlayer)
        return;
    const int pos = m_audioPlayer->GetPosition();
    const int dur = m_audioPlayer->GetDuration();
    // The slider is set in percent, although it reports a fraction from 0 to 1. Position 45000 of
    // 180000 ms gives 25; an unknown duration of 0 gives 0 instead of a division by zero.
    m_slider->setValue(dur > 0 ? static_cast<float>(double(pos) / dur * 100.0) : 0.0f);
    // Negative values are raised to 0 before the cast, since -1 as an unsigned number would show
    // as an enormous time.
    m_labCurTime->setText(QZeloUtil::convertTime(static_cast<quint64>(std::max(0, pos))));
    m_labLastTime->setText(QZeloUtil::convertTime(static_cast<quint64>(std::max(0, dur - pos))));
    if (m_audioPlayer->GetState() != IAudioPlayer::Ended)
        return;
    // The song has ended: the panel is first put back to the start with the play button showing.
    // In normal mode it stays so and does not go on to the next song; the other two modes start a
    // song again from here.
    m_audioPlayer->Stop();
    m_audioPlayer->Seek(0);
    m_slider->setValue(0);
    m_labCurTime->setText(QStringLiteral("00:00"));
    m_labLastTime->setText(QZeloUtil::convertTime(static_cast<quint64>(std::max(0, dur))));
    m_btnPlay->show();
    m_btnStop->hide();
    if (m_isRandom)
        SlotOnBtnRandom();
    else if (m_isCycleOne)
        SetPlayMusicInfo(m_curMusicInfo);
    else
        return;
    m_btnPlay->hide();
    m_btnStop->show();
}

void QPlaySongWidget::SlotOnBtnRandom()
{
    if (m_musicList.isEmpty())
        return;
    // bounded() leaves out its upper limit, so each index is valid, and the list must not be
    // empty. The song that just played may be drawn again.
    const int index = static_cast<int>(QRandomGenerator::global()->bounded(m_musicList.size()));
    SetPlayMusicInfo(m_musicList[index]);
}

void QPlaySongWidget::SlotOnBtnPlayNextSong()
{
    // Follows the list order in every mode, random included. An empty list gives -1 and leaves the
    // current song playing.
    const int next = playback::nextSong(m_curIndex, static_cast<int>(m_musicList.size()));
    if (next < 0)
        return;
    m_curIndex = next;
    SetPlayMusicInfo(m_musicList[next]);
}

void QPlaySongWidget::SlotOnBtnPlayPreSong()
{
    const int previous = playback::previousSong(m_curIndex, static_cast<int>(m_musicList.size()));
    if (previous < 0)
        return;
    m_curIndex = previous;
    SetPlayMusicInfo(m_musicList[previous]);
}

void QPlaySongWidget::SlotSetMusicPlayProgressValue(double fraction)
{
    if (!m_audioPlayer || !m_curMusicInfo)
        return;
    // The record's length is in microseconds and Seek() takes milliseconds: a fraction of 0.25 in
    // a song of 180000000 gives 45000.
    const double duration = static_cast<double>(static_cast<uint64_t>(m_curMusicInfo->duration));
    m_audioPlayer->Seek(static_cast<int>(duration * fraction / 1000));
    // Brings the slider and the times up to date now rather than at the next tick.
    SlotUpdatePlayTime();
}

void QPlaySongWidget::SlotSetVolumeValue(double fraction)
{
    // Kept even while muted, so that a slider moved in silence sets the volume to which unmuting
    // returns. The change reaches the filter only when the panel is not muted.
    m_volume = static_cast<int>(fraction * 100);
    if (m_isMute)
        return;
    setVolumeOnAir(m_volume);
    // Volume 0 shows the mute button as well, without setting m_isMute.
    m_btnMute->setVisible(m_volume == 0);
    m_btnVol->setVisible(m_volume != 0);
}

void QPlaySongWidget::SlotOnBtnMute()
{
    m_isMute = !m_isMute;
    // m_volume is not overwritten by muting: from 70 the filter and slider go to 0, and the second
    // click brings both back to 70.
    setVolumeOnAir(m_isMute ? 0 : m_volume);
    m_soundSlider->setValue(m_isMute ? 0 : m_volume);
    m_btnMute->setVisible(m_isMute);
    m_btnVol->setVisible(!m_isMute);
}

void QPlaySongWidget::SlotOnBtnPlay()
{
    if (m_audioPlayer)
        m_audioPlayer->Play();
    m_btnPlay->hide();
    m_btnStop->show();
}

void QPlaySongWidget::SlotOnBtnPause()
{
    // Without a player only the buttons change places, here and in SlotOnBtnPlay().
    if (m_audioPlayer)
        m_audioPlayer->Pause();
    m_btnPlay->show();
    m_btnStop->hide();
}

void QPlaySongWidget::SlotOnBtnCycle()
{
    m_btnCycle->hide();
    m_btnCycleOne->show();
    m_isCycleOne = true;
}

void QPlaySongWidget::SlotOnBtnCycleOne()
{
    m_btnCycleOne->hide();
    m_btnRandom->show();
    // The two flags are changed together, so that repeat one and random are not both on.
    m_isCycleOne = false;
    m_isRandom = true;
}

void QPlaySongWidget::SlotSetRandomPlayState()
{
    m_btnRandom->hide();
    m_btnCycle->show();
    m_isRandom = false;
}

void QPlaySongWidget::SlotOnBtnReplay()
{
    // Opens the current file afresh and plays it from the start, with the volume set as for a new
    // song. Before a first song is chosen nothing happens.
    InitPlayer();
}

void QPlaySongWidget::SlotOnBtnClose()
{
    // Silences the song before the window closes. The player itself is kept here and destroyed
    // only in the destructor.
    if (m_audioPlayer)
        m_audioPlayer->Stop();
    close();
}

void QPlaySongWidget::mousePressEvent(QMouseEvent* event)
{
    m_isPress = true;
    // The grabbed point, measured from the window's corner. With the window at (100, 100), a press
    // at (150, 120) stores (50, 20); moving the pointer to (160, 140) puts the window at (110,
    // 120), with the same point under the pointer.
    m_pressOffset = event->globalPos() - frameGeometry().topLeft();
    // Past the picture widget, which would drag by any point: this window drags by its
    // top part alone.
    QWidget::mousePressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void QPlaySongWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The height tested is that of the press, not of the pointer now, so a drag begun in the top
    // part goes on wherever the pointer moves. The press flag is needed because mouse tracking
    // also delivers moves with no button held.
    if (m_isPress && m_pressOffset.y() <= 239)
        move(event->globalPos() - m_pressOffset);
    QWidget::mouseMoveEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void QPlaySongWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_isPress = false;
    QWidget::mouseReleaseEvent(event); // NOLINT(bugprone-parent-virtual-call)
}
