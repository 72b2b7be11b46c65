/*
 * Runs one row of the Finished list: it reads a file's facts and still through an info handle and
 * converts the file through a converter handle. A conversion goes from SlotOnBtnConverter, which
 * loads the profile, to StartToConvertVideo, and then a 500 ms timer calls UpdataTime until the
 * engine fails or completes. m_convertState and m_converter move together: the handle is set while
 * the state is Converting or Paused, and released on the way to Ready or Finished. After a change
 * of state setConvertState must run, since it decides which conversion controls show.
 */
#include "download/finished_bar.h"

#include "download/downed_facts_strip.h"
#include "download/download_log.h"
#include "download/download_message_dialog.h"
#include "download/picture_buttons.h"
#include "foundation/desktop/colours.h"
#include "foundation/documents/finished_document.h"
#include "foundation/util/exclusive_files.h"
#include "foundation/util/file_name_parts.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/mouse_image_widget.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include <strovex.h>

#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

#include <memory>

using namespace ombrix::download;
using namespace ombrix::documents;

namespace {

constexpr int kRowHeight = 98;
const QSize kStillRoom(120, 77); // inside the frame of the thumbnail

// Lets a unique_ptr own an info handle, closing it before it is released. It also runs for a
// handle whose Info_Open failed, and not at all when Info_Create gave null.
struct InfoRelease
{
    void operator()(void* info) const
    {
        Info_Close(info);
        Info_Release(info);
    }
};

// Negative durations count as zero and parts of a second are cut off. Hours appear from 3600
// seconds on: 65000000 gives 01:05, 3725000000 gives 01:02:05.
QString durationText(qint64 microseconds)
{
    const int seconds = int(qMax<qint64>(microseconds, 0) / 1000000);
    const QTime t = QTime(0, 0).addSecs(seconds);
    return t.toString(seconds >= 3600 ? QStringLiteral("hh:mm:ss") : QStringLiteral("mm:ss"));
}

} // namespace

QDownloadFinishedBar::QDownloadFinishedBar(QWidget* parent)
    : ListRow(parent)
    , m_videoIconWidget(new MouseImageWidget(this))
    , m_labNameIcon(new QLabel(this))
    , m_labVideoName(formLabel<RetractLabel>(this, "m_labVideoName", {170, 12, 452, 18}, QString(),
                                             13, ombrix::colours::ink, ombrix::colours::muted))
    , m_progressBar(new qSliderCtrl(this))
    , m_labProgress(formLabel<QLabel>(this, "m_labProgress", {0, 0, 44, 20}, QStringLiteral("0%"),
                                      12, ombrix::colours::accent, ombrix::colours::muted))
    , m_btnPlay(new QImageButton(this))
    , m_btnPause(new QImageButton(this))
    , m_btnConvert(new QImageButton(this))
    , m_btnStop(new QImageButton(this))
    , m_btnClose(new QImageButton(this))
    , m_btnEdit(new QImageButton(this))
    , m_infoWidget(new DownedVideoinfoWidget(this))
    , m_labSucessImage(new QLabel(this))
    , m_labelFormatTo(formLabel<QLabel>(this, "m_labelFormatTo", {152, 64, 400, 20}, QString(), 12,
                                        ombrix::colours::muted, ombrix::colours::muted))
{
    setObjectName(QStringLiteral("QDownloadFinishedBar"));
    setWindowTitle(QStringLiteral("Form"));
    resize(852, kRowHeight);
    setFixedHeight(kRowHeight);
    setMouseTracking(true);
    setHoverButtons({m_btnClose, m_btnEdit});
    m_videoIconWidget->setObjectName(QStringLiteral("m_videoIconWidget"));
    m_videoIconWidget->move(12, 8);
    m_labNameIcon->setObjectName(QStringLiteral("m_labNameIcon"));
    m_labNameIcon->setPixmap(resourcePixmap(QStringLiteral("/images/download/icon_analysed.png")));
    m_labNameIcon->setGeometry(148, 13, 16, 16);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_progressBar->setBottomImage(
        resourceFile(QStringLiteral("/images/download/download_trake_rate_bottom.png")));
    m_progressBar->setTopImage(
        resourceFile(QStringLiteral("/images/download/download_progrocess_slider_top.png")));
    m_progressBar->setCircle(true);
    m_progressBar->setCircleLenght(7);
    m_progressBar->setCircleCanBeDrag(false);
    m_progressBar->setValueRange(0, 100);
    m_progressBar->setValue(0);
    m_labProgress->setAlignment(Qt::AlignCenter);
    dressButtons({
        {m_btnPlay, "m_btnPlay", "/images/download/btn_download_play.png", "|>", "Go on"},
        {m_btnPause, "m_btnPause", "/images/download/btn_download_pause.png", "||", "Pause"},
        {m_btnConvert, "m_btnConvert", "/images/download/btn_Convert.png", "Converter"},
        {m_btnStop, "m_btnStop", "/images/download/btn_Cancel_conver.png", "Cancel"},
        {m_btnClose, "m_btnClose", "/images/download/list_close.png", "X", "Remove from the list"},
        {m_btnEdit, "m_btnEdit", "/images/download/BTN_T.png", "T", "Rename"},
    });
    m_labSucessImage->setObjectName(QStringLiteral("m_labSucessImage"));
    m_labSucessImage->setPixmap(resourcePixmap(QStringLiteral("/images/download/sure_icon.png")));
    m_labSucessImage->adjustSize();
    m_infoWidget->setObjectName(QStringLiteral("m_infoWidget"));
    m_infoWidget->setHiddenTop(false);
    m_infoWidget->move(152, 62);
    m_btnClose->hide();
    m_btnEdit->hide();
    setConvertState();

    connect(m_btnClose, &QPushButton::clicked, this, &QDownloadFinishedBar::OnBtnDelete);
    connect(m_btnConvert, &QPushButton::clicked, this, &QDownloadFinishedBar::SlotOnBtnConverter);
    connect(m_btnEdit, &QPushButton::clicked, this, &QDownloadFinishedBar::OnBtnEdit);
    connect(m_labVideoName, &RetractLabel::emitChangeName, this, &QDownloadFinishedBar::ChangeName);
    connect(m_videoIconWidget, &MouseImageWidget::emitMouseRelease, this,
            &QDownloadFinishedBar::VideoStartPlay);
    connect(m_btnStop, &QPushButton::clicked, this, &QDownloadFinishedBar::OnCancelConvert);
    connect(m_btnPause, &QPushButton::clicked, this, &QDownloadFinishedBar::OnPauseConvert);
    connect(m_btnPlay, &QPushButton::clicked, this, &QDownloadFinishedBar::OnContinueConvert);
}

QDownloadFinishedBar::~QDownloadFinishedBar()
{
    stopConverter();
}

void QDownloadFinishedBar::setVideoPath(const QString& path)
{
    m_videoPath = path;
    m_videoName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    showName();
    // Cleared first, so that a file that does not open shows 0*0, a time of 00:00 and no still,
    // rather than the facts of the file before it.
    m_source = SourceFacts();
    m_thumbnail = QImage();
    std::unique_ptr<void, InfoRelease> info(Info_Create(-1));
    qint64 duration = 0;
    QString format;
    if (info && Info_Open(info.get(), QFile::encodeName(path).constData()) != 0) {
        duration = Info_GetDuration(info.get());
        if (const char* name = Info_GetFormatName(info.get()))
            format = QString::fromUtf8(name);
        m_source.width = qMax(0, Info_GetVideoWidth(info.get()));
        m_source.height = qMax(0, Info_GetVideoHeight(info.get()));
        m_source.audioBitRate = Info_GetAudioBitRate(info.get());
        m_source.channels = Info_GetAudioChannels(info.get());
        m_source.sampleRate = Info_GetAudioSampleRate(info.get());
        if (m_source.width > 0 && m_source.height > 0) {
            // The still keeps the picture's proportions inside 120 by 77: 1920 by 1080 becomes 120
            // by 67. A very flat one such as 4000 by 10 would scale to height 0, so each side is
            // held to at least 2.
            const QSize still = QSize(m_source.width, m_source.height)
                                    .scaled(kStillRoom, Qt::KeepAspectRatio)
                                    .expandedTo(QSize(2, 2));
            const qint64 at = Info_CanSeek(info.get()) ? duration / 3 : 0;
            if (const unsigned char* picture =
                    Info_GetVideoImage(info.get(), at, 1, still.width(), still.height())) {
                // The engine's block lasts only until its next call on the handle.
                m_thumbnail = QImage(picture + STROVEX_IMAGE_HEADER_SIZE, still.width(),
                                     still.height(), still.width() * 4, QImage::Format_RGB32)
                                  .copy();
            }
        }
    }
    m_infoWidget->setTime(durationText(duration));
    // Whole units of 1048576 bytes, rounded down: 5500000 bytes show as 5MB, anything below one
    // unit as 0MB.
    m_infoWidget->setSize(QStringLiteral("%1MB").arg(QFileInfo(path).size() >> 20));
    m_infoWidget->setFormat(format);
    m_infoWidget->setResolution(QStringLiteral("%1*%2").arg(m_source.width).arg(m_source.height));
    m_videoIconWidget->setAllImage(
        resourceFile(QStringLiteral("/images/download/video_icon.png")),
        m_thumbnail.isNull() ? nullptr : &m_thumbnail,
        resourceFile(QStringLiteral("/images/download/PLAY_BTN_play.png")));
}

void QDownloadFinishedBar::OnBtnEdit()
{
    m_labVideoName->setCanEditText(true);
}

// Renames the file within its folder: the name b.mp4 turns /v/a.mp4 into /v/b.mp4. The name is
// checked before the disk is touched, and a refusal at either step puts the old name back in the
// label. The stored path and name change only after the rename has worked.
void QDownloadFinishedBar::ChangeName()
{
    const QString newName = m_labVideoName->getName();
    const QString newPath =
        m_videoPath.left(m_videoPath.lastIndexOf(QLatin1Char('/')) + 1) + newName;
    if (!isAcceptableNewName(newName) || !ombrix::files::renameExclusive(m_videoPath, newPath)) {
        showName();
        return;
    }
    m_videoPath = newPath;
    m_videoName = newName;
    showName();
    appendFinished(finishedDocumentPath(), {m_videoPath, m_url, m_convertFormat});
}

void QDownloadFinishedBar::VideoStartPlay()
{
    if (QFileInfo::exists(m_videoPath))
        emit emitVideoPlay(m_videoPath);
}

void QDownloadFinishedBar::SlotOnBtnConverter()
{
    // The button is hidden while a conversion runs, but the slot is public, so the state is
    // checked too. A finished row may be converted again.
    if (m_convertState == Converting || m_convertState == Paused)
        return;
    if (m_convertFormat.isEmpty()) {
        emit emitSendVideoPathToConvertWidget(m_videoPath);
        return;
    }
    if (!readFormatProfile(formatProfilePath(m_convertFormat), m_profile)) {
        qCDebug(lcDownloadPage) << "no profile" << m_convertFormat;
        conversionFailed();
        return;
    }
    StartToConvertVideo();
}

// Needs m_profile filled and no converter held. The state becomes Converting only once the engine
// has opened and started; a failure before that ends in conversionFailed with no handle kept.
void QDownloadFinishedBar::StartToConvertVideo()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(500);
        connect(m_timer, &QTimer::timeout, this, &QDownloadFinishedBar::UpdataTime);
    }
    const ConversionValues values = conversionValues(m_profile, m_source);
    m_convertingPath = convertedOutputName(m_videoPath, m_profile.V_Extend);
    m_converter = Converter_Create(27);
    if (!m_converter) {
        conversionFailed();
        return;
    }
    void* config = Config_Create();
    applyConversionValues(config, values);
    const QByteArray format = values.format.toUtf8();
    const int opened =
        Converter_Open(m_converter, QFile::encodeName(m_videoPath).constData(),
                       QFile::encodeName(m_convertingPath).constData(),
                       values.format.isEmpty() ? nullptr : format.constData(), config);
    Config_Release(config);
    if (!opened || !Converter_Start(m_converter)) {
        qCDebug(lcDownloadPage) << "cannot convert into" << m_convertingPath;
        stopConverter();
        conversionFailed();
        return;
    }
    m_percent = 0;
    m_progressBar->setValue(0);
    m_labProgress->setText(QStringLiteral("0%"));
    m_labelFormatTo->setText(QStringLiteral("%1 --> %2").arg(m_videoName, values.extension));
    m_convertState = Converting;
    setConvertState();
    m_timer->start();
}

// Without a converter this only stops the timer. The handle is set to null after its release, so a
// second call, such as the destructor's after a cancel, does not release it twice. The caller sets
// the state afterwards.
void QDownloadFinishedBar::stopConverter()
{
    if (m_timer)
        m_timer->stop();
    if (!m_converter)
        return;
    Converter_Stop(m_converter);
    Converter_Close(m_converter);
    Converter_Release(m_converter);
    m_converter = nullptr;
}

// The state and controls are reset before the message, which returns only after OK. Callers hold
// no converter by then, so no tick works on one while the box is open.
void QDownloadFinishedBar::conversionFailed()
{
    m_convertState = Ready;
    setConvertState();
    showDownloadMessage(QStringLiteral("Conversion failed!"));
}

void QDownloadFinishedBar::UpdataTime()
{
    if (!m_converter)
        return;
    if (Converter_HasFailed(m_converter)) {
        stopConverter(); // the engine keeps nothing of a failed output
        conversionFailed();
        return;
    }
    if (Converter_IsCompleted(m_converter)) {
        // Stop is not called here: a completed conversion is only closed and released.
        // m_convertedPath is set at this point alone, so a failed or cancelled run leaves the
        // earlier result in place.
        m_timer->stop();
        Converter_Close(m_converter);
        Converter_Release(m_converter);
        m_converter = nullptr;
        m_percent = 100;
        m_convertedPath = m_convertingPath;
        m_convertState = Finished;
        setConvertState();
        return;
    }
    const double done = double(quint64(Converter_GetConvertTime(m_converter)));
    const double all = double(quint64(Converter_GetDuration(m_converter)));
    // Held at 99 while the converter runs, so 100 means completed: 30 of 120 gives 25, and 120 of
    // 120 still gives 99. A duration of zero gives 0 and avoids the division.
    m_percent = all > 0 ? qBound(0, int(done / all * 100.0), 99) : 0;
    m_progressBar->setValue(float(m_percent));
    m_labProgress->setText(QStringLiteral("%1%").arg(m_percent));
}

// The handle is kept, so that OnContinueConvert can go on with the same converter through
// Converter_Start. The timer rests meanwhile, and the last percent stays on show.
void QDownloadFinishedBar::OnPauseConvert()
{
    if (m_convertState != Converting)
        return;
    m_timer->stop();
    Converter_Pause(m_converter);
    m_convertState = Paused;
    setConvertState();
}

void QDownloadFinishedBar::OnContinueConvert()
{
    if (m_convertState != Paused)
        return;
    Converter_Start(m_converter);
    m_timer->start();
    m_convertState = Converting;
    setConvertState();
}

// Outside Converting and Paused this changes nothing, so OnBtnDelete can call it without looking
// at the state. An earlier m_convertedPath is kept.
void QDownloadFinishedBar::OnCancelConvert()
{
    if (m_convertState != Converting && m_convertState != Paused)
        return;
    stopConverter();
    m_percent = 0;
    m_progressBar->setValue(0);
    m_convertState = Ready;
    setConvertState();
}

// The conversion ends before the signal, so the receiver gets a row that holds no converter.
// Neither the file nor the stored list is touched here.
void QDownloadFinishedBar::OnBtnDelete()
{
    OnCancelConvert();
    emit emitDelete();
}

// Derives the conversion controls from m_convertState alone. The facts strip and the format label
// lie in the same place and take turns. The rename button is disabled while running, so that it
// cannot start a rename of the file being converted.
void QDownloadFinishedBar::setConvertState()
{
    const int s = m_convertState;
    const bool running = s == Converting || s == Paused;
    m_infoWidget->setVisible(!running);
    m_progressBar->setVisible(running);
    m_labProgress->setVisible(running);
    m_labelFormatTo->setVisible(running);
    m_btnConvert->setVisible(!running);
    m_btnStop->setVisible(running);
    m_btnPause->setVisible(s == Converting);
    m_btnPlay->setVisible(s == Paused);
    m_labSucessImage->setVisible(s == Finished);
    m_btnEdit->setEnabled(!running);
}

void QDownloadFinishedBar::resizeEvent(QResizeEvent*)
{
    const int w = width();
    m_btnClose->move(w - m_btnClose->width() - 9, 7);
    // 420 is 152 to the left of the bar, 4 of gap, 44 for the percent label and 220 from the pause
    // button to the right edge. At a width of 852 the bar gets 432 and the label ends at 632,
    // where the button starts.
    m_progressBar->setWidth(qMax(60, w - 420));
    m_progressBar->move(152, 44);
    m_labProgress->move(m_progressBar->x() + m_progressBar->width() + 4,
                        m_progressBar->y() + (m_progressBar->height() - 20) / 2);
    m_labSucessImage->move(w - 220, (kRowHeight - m_labSucessImage->height()) / 2);
    m_labVideoName->resize(qMax(60, w - 430), m_labVideoName->height());
    showName();
    for (QImageButton* b : {m_btnConvert, m_btnStop})
        b->move(w - 170, (kRowHeight - b->height()) / 2);
    // Pause, continue and the success sign share one place; setConvertState shows at most one of
    // them.
    for (QImageButton* b : {m_btnPause, m_btnPlay})
        b->move(w - 220, (kRowHeight - b->height()) / 2);
}

void QDownloadFinishedBar::showName()
{
    m_labVideoName->setText(m_videoName);
    // Six pixels after the text, but no further than the label's end: with the label at 170 and
    // 422 wide, a text of 100 puts the button at 276, one wider than the label at 598.
    m_btnEdit->move(qMin(m_labVideoName->x() + m_labVideoName->getTextWidth() + 6,
                         m_labVideoName->x() + m_labVideoName->width() + 6),
                    11);
}
