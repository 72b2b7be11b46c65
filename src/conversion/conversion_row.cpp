/*
 * Shows one source, a file or a video stream of a disc title, as a row of the list and carries out
 * its engine work. setVideoPath or setDVDInfo comes first, as it fills in the facts, edits and
 * track lists that the rest reads. startPiece then sets up the engine from the shared settings
 * record and the row's edits, a timer polls through UpdataTime, and a signal tells the end of the
 * piece. The row then waits for setReady, setFinished, FailConverVideo or another piece;
 * setConvertState derives the controls from its state.
 */
#include "conversion/conversion_row.h"

#include "conversion/conversion_log.h"
#include "conversion/conversion_rules.h"
#include "conversion/converter_operate.h"
#include "conversion/disc_name.h"
#include "editor/video_edit_dlg.h"
#include "edits/trim_timeline.h"
#include "formats/settings/setting_dialog.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/documents/finished_document.h"
#include "foundation/util/exclusive_files.h"
#include "foundation/util/file_name_parts.h"
#include "foundation/util/output_names.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/downed_videoinfo_widget.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_widget.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/mouse_image_widget.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"
#include "foundation/widgets/thumbnail_geometry.h"
#include "foundation/widgets/window_placement.h"

#include <strovex.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace conversion;

// One switch for all rows. It counts in outputChoice, so a finished row no longer matches once it
// is turned, and during a run it decides whether a row's buttons stay usable.
bool VideoConvertBar::s_merge = false;

namespace {

const QString kSubtitleMenuStyle = QStringLiteral(
    "QMenu{background-color:rgb(226,226,226);}QMenu:item{color:rgb(101,101,101);"
    "font-weight:0px;font-size:12px;margin:1px;height:20px;width:75px;padding-left:15px;}"
    "QMenu:item:selected{background-color:rgb(219,212,229);}");
const QString kAudioMenuStyle = QStringLiteral(
    "QMenu{background-color:rgb(226,226,226);}QMenu:item{color:rgb(101,101,101);"
    "font-weight:0px;font-size:12px;margin:1px;height:20px;width:115px;padding-left:15px;}"
    "QMenu:item:selected{background-color:rgb(219,212,229);}");

QString picture(const char* path)
{
    return resourceFile(QLatin1String(path));
}

void warn(const QString& text)
{
    QMessageDialog box;
    box.ShowMessages(text, false);
    box.exec();
}

// Null when no settings record is set; each caller tests for that and most work from a default
// AttributeSetting instead.
const AttributeSetting* record()
{
    return QSettingDlg::m_attributeSetting;
}

QImageButton* imageButton(QWidget* parent, const char* name, const char* path)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setBtnImage(picture(path));
    return button;
}

// The chosen track's name over a track button, beside its icon.
RetractLabel* captionOn(QImageButton* button)
{
    auto* label = new RetractLabel(button);
    // Leaves 24 pixels for the icon and 4 at the right: a button 100 wide gives a label of 72. The
    // size is taken once, so the button must have its own already.
    label->setGeometry(24, 0, std::max(10, button->width() - 28), button->height());
    label->setFont(desktop::pixelFont(11));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(101, 101, 101));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A pointer to void has no type to delete by, so the unique_ptr is given the engine's release
// call.
struct InfoRelease
{
    void operator()(void* info) const { Info_Release(info); }
};

} // namespace

VideoConvertBar::VideoConvertBar(QWidget* parent)
    : ListRow(parent)
{
    buildForm();
}

VideoConvertBar::~VideoConvertBar() = default;

// Makes the controls as children of the row, so that Qt deletes them with it. Sizes are set here
// and positions left to placeControls, which runs last because it centres some controls by their
// sizes.
void VideoConvertBar::buildForm()
{
    setObjectName(QStringLiteral("VideoConvertBar"));
    setMouseTracking(true);
    setMinimumHeight(97);
    setMaximumHeight(97);
    resize(734, 97);

    m_videoIconWidget = new MouseImageWidget(this);
    m_videoIconWidget->setObjectName(QStringLiteral("m_videoIconWidget"));
    m_btnEdit = imageButton(this, "m_btnEdit", "/images/download/write_icon.png");
    m_labVideoName = new RetractLabel(this);
    m_labVideoName->setObjectName(QStringLiteral("m_labVideoName"));
    m_labVideoName->resize(361, 22);
    m_labVideoName->setFont(desktop::pixelFont(12, QFont::Bold));
    QPalette namePalette = m_labVideoName->palette();
    namePalette.setColor(QPalette::Active, QPalette::WindowText, QColor(38, 55, 60));
    namePalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(38, 55, 60));
    namePalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(118, 116, 108));
    m_labVideoName->setPalette(namePalette);
    m_labVideoName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_btnClose = imageButton(this, "m_btnClose", "/images/download/button_delete.png");
    m_infoWidget = new QDownedVideoinfoWidget(this);
    m_infoWidget->setObjectName(QStringLiteral("m_infoWidget"));
    m_infoWidget->resize(251, 60);
    m_ConvertInfo = new QDownedVideoinfoWidget(this);
    m_ConvertInfo->setObjectName(QStringLiteral("m_ConvertInfo"));
    m_ConvertInfo->resize(221, 60);
    m_ConvertInfo->setDlgInfoFlag(true);
    m_progressBar = new qSliderCtrl(this);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_progressBar->setBottomImage(picture("/images/download/convert_trake_slider_bm.png"));
    m_progressBar->setTopImage(picture("/images/download/convert_trake_slider_top.png"));
    m_progressBar->setCircle(true);
    m_progressBar->setCircleLenght(7);
    m_progressBar->setEnabledPull(false);
    m_progressBar->setValueRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->hide();
    m_arrowWidget = new QImageWidget(this);
    m_arrowWidget->setObjectName(QStringLiteral("m_arrowWidget"));
    m_arrowWidget->SetImageBackgroud(picture("/images/download/words_bg_first.png"), true);
    // A child of m_arrowWidget, so its position is counted from that widget and it moves along
    // with it.
    m_labWait = new QLabel(m_arrowWidget);
    m_labWait->setObjectName(QStringLiteral("m_labWait"));
    m_labWait->resize(51, 41);
    m_labWait->setAlignment(Qt::AlignCenter);
    m_labWait->setFont(desktop::pixelFont(13, QFont::Medium));
    QPalette accent = m_labWait->palette();
    accent.setColor(QPalette::WindowText, QColor(0x66, 0x50, 0xd8));
    m_labWait->setPalette(accent);
    m_labWait->hide();
    m_labRemainTime = new QLabel(this);
    m_labRemainTime->setObjectName(QStringLiteral("m_labRemainTime"));
    m_labRemainTime->resize(131, 21);
    m_labRemainTime->setText(QStringLiteral("Remaining:00:00:00"));
    m_labRemainTime->hide();
    m_btnPause = imageButton(this, "m_btnPause", "/images/download/btn_download_pause.png");
    m_btnPaly = imageButton(this, "m_btnPaly", "/images/download/btn_download_play.png");
    m_labSucessImage = new QLabel(this);
    m_labSucessImage->setObjectName(QStringLiteral("m_labSucessImage"));
    m_labSucessImage->resize(51, 51);
    m_labSucessImage->setAlignment(Qt::AlignCenter);
    m_labSucessImage->setPixmap(
        resourcePixmap(QStringLiteral("/images/download/convert_finished.png")));
    m_labSucessImage->hide();
    m_btnCut = imageButton(this, "m_btnCut", "/images/download/btn_edit.png");
    m_btnCut->setToolTip(QStringLiteral("Edit"));
    m_btnNone = imageButton(this, "m_btnNone", "/images/download/btn_none.png");
    m_btnAdvanced = imageButton(this, "m_btnAdvanced", "/images/download/btn_advanced.png");
    m_btnTransfer = imageButton(this, "m_btnTransfer", "/images/download/btn_Transfer_to.png");
    m_labSubtitle = captionOn(m_btnNone);
    m_labAudio = captionOn(m_btnAdvanced);
    m_subtitleMenu = new QMenu(this);
    m_audioMenu = new QMenu(this);
    m_pollTimer = new QTimer(this);
    // Two polls a second; UpdataTime redraws the figures on every other one.
    m_pollTimer->setInterval(500);

    setHoverButtons({m_btnClose, m_btnEdit});
    m_btnEdit->hide();
    m_btnPause->hide();
    m_btnPaly->hide();
    m_btnTransfer->hide();
    m_infoWidget->setHiddenTop(false);

    connect(m_btnEdit, &QPushButton::clicked, this, &VideoConvertBar::OnBtnEdit);
    connect(m_btnClose, &QPushButton::clicked, this, &VideoConvertBar::OnBtnDelete);
    connect(m_btnCut, &QPushButton::clicked, this, &VideoConvertBar::OnEditVideo);
    connect(m_btnTransfer, &QPushButton::clicked, this,
            &VideoConvertBar::SlotSendVideoToTransferWidget);
    connect(m_btnNone, &QPushButton::clicked, this, &VideoConvertBar::SlotOnBtnShowSubtitleMenu);
    connect(m_btnAdvanced, &QPushButton::clicked, this,
            &VideoConvertBar::SlotOnBtnShowAdvancedMenu);
    connect(m_btnPause, &QPushButton::clicked, this, &VideoConvertBar::OnPauseConvert);
    connect(m_btnPaly, &QPushButton::clicked, this, &VideoConvertBar::OnContinueConvert);
    connect(m_labVideoName, &RetractLabel::emitChangeName, this, &VideoConvertBar::ChangeName);
    connect(m_videoIconWidget, &MouseImageWidget::emitMouseRelease, this,
            &VideoConvertBar::VideoStartPlay);
    connect(m_pollTimer, &QTimer::timeout, this, &VideoConvertBar::UpdataTime);
    placeControls();
}

// Left-hand controls have fixed places and right-hand ones follow the width. Some share a spot,
// such as m_btnCut with the finished mark or the pause button with the play button, because
// setConvertState shows at most one of each pair.
void VideoConvertBar::placeControls()
{
    const int W = width();
    const int H = height();
    m_videoIconWidget->move(10, 8);
    m_btnEdit->move(140, 10);
    m_labVideoName->move(m_btnEdit->width() + 140, 10);
    // The name may reach to W - 300, where m_ConvertInfo begins, within limits of 60 and 361.
    m_labVideoName->resize(std::max(60, std::min(361, W - 300 - m_labVideoName->x())),
                           m_labVideoName->height());
    m_labVideoName->setText(getVideoName());
    m_infoWidget->move(131, 21);
    m_ConvertInfo->move(W - 300, 21);
    m_btnClose->move(W - m_btnClose->width() - 5, 3);
    m_btnCut->move(W - 74, (H - m_btnCut->height()) / 2);
    m_labSucessImage->move(W - 74, 23);
    m_arrowWidget->move((W - m_arrowWidget->width()) / 2 + 40, (H - m_arrowWidget->height()) / 2);
    m_labWait->move((m_arrowWidget->width() - m_labWait->width()) / 2,
                    (m_arrowWidget->height() - m_labWait->height()) / 2);
    m_progressBar->move(161, 76);
    m_progressBar->setWidth(std::max(40, W - 306));
    m_btnPaly->move(m_progressBar->width() + 165, 70);
    m_btnPause->move(m_progressBar->width() + 165, 70);
    m_btnNone->move(160, 70);
    m_btnAdvanced->move(258, 70);
    m_btnTransfer->move(W - 83, 70);
}

QString VideoConvertBar::getVideoName() const
{
    // Before a run, the name that the output will have; from the start of a piece on,
    // the file itself, which a free name may have numbered ("clip1.mp4").
    const QString written = m_state == ConvertFinished ? m_convertedPath
                            : m_state == ConvertConverting || m_state == ConvertPaused ? m_writing
                                                                                       : QString();
    return written.isEmpty() ? m_displayName : QFileInfo(written).fileName();
}

// With a settings record the new format is only remembered: the record's extension is what
// outputChoice compares and settingChange shows.
void VideoConvertBar::ConverterFormat(const QString& format)
{
    m_outputFormat = format;
    if (!record())
        m_ConvertInfo->setFormat(format);
    outputChoiceChanged();
}

// The order matters: the thumbnail needs the facts and the duration, the probe replaces the trim
// and the track lists, and settingChange comes last because it works out the size from all of
// these.
void VideoConvertBar::setVideoPath(const QString& path)
{
    m_dvd = false;
    m_sourcePath = path;
    m_displayName = QFileInfo(path).fileName();
    m_labVideoName->setText(getVideoName());
    std::unique_ptr<void, InfoRelease> info(Info_Create(-1));
    Info_Open(info.get(), QFile::encodeName(path).constData());
    m_duration = Info_GetDuration(info.get());
    const double megabytes = double(QFileInfo(path).size()) / 1048576.0;
    m_infoWidget->setSize(QStringLiteral("%1MB").arg(megabytes, 0, 'f', 2));
    const char* format = Info_GetFormatName(info.get());
    m_infoWidget->setFormat(format ? QString::fromUtf8(format) : QString());
    m_ConvertInfo->setFormat(m_outputFormat);
    // A negative answer becomes 0 rather than a huge unsigned number; 0 later counts as having no
    // picture.
    m_facts.width = unsigned(std::max(0, Info_GetVideoWidth(info.get())));
    m_facts.height = unsigned(std::max(0, Info_GetVideoHeight(info.get())));
    m_facts.aspectX = Info_GetVideoAspectRatioX(info.get());
    m_facts.aspectY = Info_GetVideoAspectRatioY(info.get());
    m_facts.sampleRate = Info_GetAudioSampleRate(info.get());
    m_facts.channels = unsigned(std::max(0, Info_GetAudioChannels(info.get())));
    // Kept in thousands, like the record's rates that settingChange may use in their place:
    // 1500000 becomes 1500.
    m_sourceVideoKbps = Info_GetVideoBitRate(info.get()) / 1000;
    m_sourceAudioKbps = Info_GetAudioBitRate(info.get()) / 1000;
    takeThumbnail(info.get());
    // Lets go of the file before the editor probe opens it by itself.
    info.reset();
    probeWithEditor(QString());
    settingChange();
}

void VideoConvertBar::setDVDInfo(const DiscInfo& disc, int program, int videoIndex,
                                 const QString& dvdPath)
{
    m_dvd = true;
    m_disc = disc;
    m_sourcePath = dvdPath;
    m_edits.streams.program_index = program;
    m_edits.streams.video_index = videoIndex;
    void* info = disc.get();
    // Has to precede the readings below, which take no title number and so answer for the title
    // chosen on the handle.
    Info_SetProgrIndex(info, program);
    const char* name = Info_GetProgrName(info);
    // A title without a name of its own is called after its disc, so that two discs'
    // rows, and their outputs, can be told apart.
    QString title = name ? QString::fromUtf8(name) : QString();
    if (title.isEmpty())
        title = conversion::discName(dvdPath);
    if (title.isEmpty())
        title = QStringLiteral("dvd");
    const QString ext = m_outputFormat.toLower();
    // Titles count from 0 in program and from 1 in the name: the first title of a disc called
    // Movie shows Movie_1.mp4 when the format is mp4.
    m_displayName = QStringLiteral("%1_%2.%3").arg(title).arg(program + 1).arg(ext);
    m_labVideoName->setText(getVideoName());
    m_duration = Info_GetDuration(info);
    const char* format = Info_GetFormatName(info);
    m_infoWidget->setFormat(format ? QString::fromUtf8(format) : QString());
    // A single title has no file size of its own, so the figure comes from its video rate and its
    // duration, with a negative duration taken as 0.
    const uint64_t bytes = uint64_t(Info_GetVideoBitRate(info) / 8000) *
                           uint64_t(std::max<int64_t>(0, m_duration)) / 1000;
    m_infoWidget->setSize(QZeloUtil::size2String(bytes));
    m_ConvertInfo->setFormat(m_outputFormat);
    m_facts.width = unsigned(std::max(0, Info_GetVideoWidth(info)));
    m_facts.height = unsigned(std::max(0, Info_GetVideoHeight(info)));
    m_facts.aspectX = Info_GetVideoAspectRatioX(info);
    m_facts.aspectY = Info_GetVideoAspectRatioY(info);
    m_facts.sampleRate = Info_GetAudioSampleRate(info);
    m_facts.channels = unsigned(std::max(0, Info_GetAudioChannels(info)));
    m_sourceVideoKbps = Info_GetVideoBitRate(info) / 1000;
    m_sourceAudioKbps = Info_GetAudioBitRate(info) / 1000;
    takeThumbnail(info);
    probeWithEditor(m_displayName);
    settingChange();
}

void VideoConvertBar::takeThumbnail(void* info)
{
    // The still is kept at the size that the thumbnail draws it, at its own shape.
    const QSize frameSize =
        resourcePixmap(QStringLiteral("/images/download/video_icon.png")).size();
    const QRect box = thumbnailBoxes(frameSize.isEmpty() ? QSize(124, 81) : frameSize, true).image;
    const QSize shown =
        displayedFrame(m_facts.width, m_facts.height, Info_GetVideoAspectRatioX(info),
                       Info_GetVideoAspectRatioY(info));
    // The still covers the box; what lies outside it is cut evenly.
    const QSize size =
        shown.isEmpty() ? QSize()
                        : shown.scaled(box.size(), Qt::KeepAspectRatioByExpanding).boundedTo(shown);
    m_thumbnail = QImage();
    if (!size.isEmpty()) {
        // An input that cannot seek is asked for its picture at 0 rather than at a third of its
        // length.
        const int64_t at = Info_CanSeek(info) ? m_duration / 3 : 0;
        if (const unsigned char* pixels =
                Info_GetVideoImage(info, at, 1, size.width(), size.height())) {
            // This QImage wraps the engine's buffer past its header without copying it, so the
            // pixels are drawn at once into m_thumbnail, which owns its memory. A line takes four
            // bytes for each pixel.
            const QImage still(pixels + STROVEX_IMAGE_HEADER_SIZE, size.width(), size.height(),
                               size.width() * 4, QImage::Format_RGB32);
            m_thumbnail = QImage(box.size(), QImage::Format_RGB32);
            m_thumbnail.fill(Qt::black);
            QPainter painter(&m_thumbnail);
            painter.drawImage((box.width() - size.width()) / 2, (box.height() - size.height()) / 2,
                              still);
        }
    }
    m_videoIconWidget->setAllImage(picture("/images/download/video_icon.png"),
                                   m_thumbnail.isNull() ? nullptr : &m_thumbnail,
                                   picture("/images/download/PLAY_BTN_play.png"));
}

// Uses an editor dialog that is never shown to learn the play time, the starting edits and the
// track lists, so a fresh row holds the values that the editor itself reports for this source.
void VideoConvertBar::probeWithEditor(const QString& dvdTitle)
{
    QVideoEditDlg probe;
    // Ranges of an earlier source mean nothing for this one.
    m_edits.trim = TrimSettings();
    if (m_dvd)
        probe.SetDVDFile(m_sourcePath, m_edits.streams.program_index, m_edits.streams.video_index,
                         dvdTitle, m_facts.width, m_facts.height);
    else
        probe.SetVideoFile(m_sourcePath, 0, 0);
    m_playTime = int64_t(probe.getPlayTime());
    // GetSubtitleInfo is handed the whole of streams, so the disc's title and stream numbers are
    // put aside here and restored after it.
    const int program = m_edits.streams.program_index;
    const int video = m_edits.streams.video_index;
    probe.GetEditSettings(m_edits.crop);
    probe.GetWatermarkTextSettings(m_edits.text);
    probe.GetWatermarkImageSettings(m_edits.image);
    probe.GetSubtitleSettings(m_edits.subtitle);
    probe.GetSubtitleInfo(m_edits.streams);
    if (m_dvd) {
        m_edits.streams.program_index = program;
        m_edits.streams.video_index = video;
    }
    m_subtitleEntries = probe.GetSubtitleList();
    m_audioEntries = probe.GetAudioList();
    buildMenus();
}

// An action's place in its menu is the index of its entry, and SlotSetSubtitle and SlotSetAudio
// rely on that; anything else in a menu has to come after the entries, as the separator does.
void VideoConvertBar::buildMenus()
{
    // Also deletes the old actions, and with them their connections.
    m_subtitleMenu->clear();
    for (const QString& entry : qAsConst(m_subtitleEntries)) {
        QAction* action = m_subtitleMenu->addAction(
            QIcon(resourcePixmap(QStringLiteral("/images/download/icon_subtitle.png"))), entry);
        connect(action, &QAction::triggered, this, &VideoConvertBar::SlotSetSubtitle);
    }
    m_subtitleMenu->addSeparator();
    m_subtitleMenu->setStyleSheet(kSubtitleMenuStyle);
    // An input that did not open lists no tracks; its button still reads as a choice.
    m_labSubtitle->setText(m_subtitleEntries.value(0, QStringLiteral("None")));
    m_edits.streams.subtitle_index = 0;

    m_audioMenu->clear();
    for (const QString& entry : qAsConst(m_audioEntries)) {
        QAction* action = m_audioMenu->addAction(
            QIcon(resourcePixmap(QStringLiteral("/images/download/icon_auido.png"))), entry);
        connect(action, &QAction::triggered, this, &VideoConvertBar::SlotSetAudio);
    }
    m_audioMenu->setStyleSheet(kAudioMenuStyle);
    const QString audio =
        m_audioEntries.isEmpty() ? QStringLiteral("Unknown") : m_audioEntries.first();
    m_labAudio->setText(audio);
    m_btnAdvanced->setToolTip(m_audioEntries.isEmpty() ? audio : QString());
}

// An untrimmed row is one piece. A trim that keeps nothing gives 0, which the queue answers with a
// failure instead of a start.
int VideoConvertBar::pieceCount() const
{
    if (!isTrimed())
        return 1;
    return int(trimPieces(m_edits.trim, double(m_playTime)).size());
}

// Cuts the trim up again with the same inputs as pieceCount, so the numbers agree as long as the
// trim stays the same; m_btnCut is disabled during a run. An index outside the pieces leaves start
// and length at their defaults.
EnginePiece VideoConvertBar::piece(int index) const
{
    EnginePiece p;
    p.input = m_sourcePath;
    p.dvd = m_dvd;
    if (isTrimed()) {
        const std::vector<TrimPiece> pieces = trimPieces(m_edits.trim, double(m_playTime));
        if (index >= 0 && size_t(index) < pieces.size()) {
            p.start = pieces[size_t(index)].start;
            p.length = pieces[size_t(index)].length;
        }
    }
    return p;
}

// A disc row has one source path for all titles, so its display name serves as the title; a file
// row uses the source's name.
QString VideoConvertBar::outputPathFor(const QString& extension) const
{
    const QString title = m_dvd ? m_displayName : QFileInfo(m_sourcePath).fileName();
    return freeOutputPath(QConverterOperate::getConverterPath(), title, extension,
                          [](const QString& path) { return ombrix::outputPathTaken(path); });
}

// Tells a merger that could not be opened from a piece that could not be started, as the first
// concerns every row of the output. On failure the state is left alone and no timer runs; the
// caller has to settle the row.
VideoConvertBar::StartResult VideoConvertBar::startPiece(int index, SharedMerger* merger,
                                                         bool opensMerger)
{
    stopWork();
    const AttributeSetting fallback;
    const AttributeSetting& settings = record() ? *record() : fallback;
    const QByteArray format = engineFormatName(settings);
    const EnginePiece p = piece(index);
    // Released on every way out, the early returns included.
    std::unique_ptr<void, void (*)(void*)> config(Config_Create(), Config_Release);
    configureStep(config.get(), settings, m_facts, m_edits);

    const QString folder = QConverterOperate::getConverterPath();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    if (merger) {
        // Only the first piece opens the output; later ones, also those of other rows, are added
        // to it.
        if (opensMerger &&
            !merger->open(outputPathFor(outputExtension(settings)), format, config.get()))
            return StartResult::MergerFailed;
        if (!merger->add(p, config.get()))
            return StartResult::PieceFailed;
        // Set only once the piece is in, so a failed start leaves the row without a merger.
        m_merger = merger;
    } else {
        m_stepOutput = outputPathFor(outputExtension(settings));
        if (!m_converter.start(p, m_stepOutput, format, config.get()))
            return StartResult::PieceFailed;
    }
    m_pieceLength = p.length;
    // On the merger every row shows the same file, the shared output.
    m_writing = merger ? merger->outputPath() : m_stepOutput;
    // Remembered now, because the folder, the settings or the merge switch may change before the
    // piece ends.
    m_startedWith = outputChoice();
    // Comes last: it sets the state, and the name and pause button shown then depend on m_writing
    // and m_merger.
    beginPolling();
    return StartResult::Running;
}

// The bar and the clock start anew for each piece, so a row of two pieces fills its bar twice.
void VideoConvertBar::beginPolling()
{
    m_startTime = uint64_t(QDateTime::currentSecsSinceEpoch());
    m_pollTicks = 0;
    m_progressBar->setValue(0);
    m_labWait->setText(QString());
    m_pollTimer->start();
    setState(ConvertConverting);
}

// Ends this row's own converter, but only lets go of the merger: that serves all rows of the
// output, and closing it is left to the caller. The state stays as it was.
void VideoConvertBar::stopWork()
{
    m_pollTimer->stop();
    m_converter.stop();
    m_merger = nullptr;
}

void VideoConvertBar::UpdataTime()
{
    PieceProgress progress;
    if (m_merger)
        progress = m_merger->poll();
    else if (m_converter.running())
        progress = m_converter.poll();
    else {
        m_pollTimer->stop();
        return;
    }
    if (progress.state != PieceState::Running) {
        // Timer and merger are cleared before the signal goes out, because a slot may start this
        // row's next piece within the emit and set both again. mergerBroke is noted before the
        // pointer goes, as it needs it.
        m_pollTimer->stop();
        const bool mergerBroke = m_merger && progress.state == PieceState::Failed;
        m_merger = nullptr;
        if (progress.state == PieceState::Done) {
            m_progressBar->setValue(100);
            m_labWait->setText(QStringLiteral("100%"));
        }
        // A break on the merger concerns the whole output, so it goes out as a signal of its own;
        // a failed converter concerns this row alone.
        if (mergerBroke)
            emit emitMergerFailed();
        else
            emit emitPieceEnded(progress.state == PieceState::Done);
        return;
    }
    // Each row counts its own polls, so that rows that convert side by side all show.
    ++m_pollTicks;
    const uint64_t now = uint64_t(QDateTime::currentSecsSinceEpoch());
    // At position 0 there is nothing to reckon from; odd ticks alone refresh the figures, about
    // once a second.
    if (progress.position > 0 && (m_pollTicks & 1u)) {
        // A clock set back gives 0 elapsed seconds; the unsigned difference would otherwise be
        // enormous.
        m_labRemainTime->setText(remainingText(progress.duration, progress.position,
                                               now > m_startTime ? now - m_startTime : 0));
        const int percent = percentOf(progress.duration, progress.position);
        m_progressBar->setValue(float(percent));
        m_labWait->setText(QStringLiteral("%1%").arg(percent));
    }
}

// Only a converter of the row's own can pause. Polling stops with it, so UpdataTime stays quiet
// until OnContinueConvert starts the timer again.
void VideoConvertBar::OnPauseConvert()
{
    if (m_state != ConvertConverting || !m_converter.running())
        return;
    m_pollTimer->stop();
    m_converter.pause();
    setState(ConvertPaused);
}

void VideoConvertBar::OnContinueConvert()
{
    if (m_state != ConvertPaused)
        return;
    m_converter.resume();
    m_pollTimer->start();
    setState(ConvertConverting);
}

void VideoConvertBar::setReady()
{
    stopWork();
    m_progressBar->setValue(0);
    setState(ConvertReady);
}

void VideoConvertBar::setFinished(const QString& output)
{
    stopWork();
    m_convertedPath = output;
    // The file was written under the choice made at the start of the piece, so that one and not
    // the present one is what later changes are compared with.
    m_finishedWith = m_startedWith;
    setState(ConvertFinished);
}

// Rows of one merged output hold the same path, so each one must be told; rows with another path
// ignore it.
void VideoConvertBar::writtenRenamed(const QString& from, const QString& to)
{
    if (m_convertedPath != from)
        return;
    m_convertedPath = to;
    m_labVideoName->setText(getVideoName());
}

// Gathers what decides the output into one value that can be compared. Without a record, the
// extension is the only setting that varies.
VideoConvertBar::OutputChoice VideoConvertBar::outputChoice() const
{
    OutputChoice choice;
    choice.folder = QConverterOperate::getConverterPath();
    if (record())
        choice.settings = *record();
    else
        choice.settings.extension = m_outputFormat;
    choice.merge = s_merge;
    return choice;
}

void VideoConvertBar::outputChoiceChanged()
{
    // The mark and "Transfer to" stand for the output under the name shown: once that
    // would be another file, the row is to be converted again.
    if (m_state == ConvertFinished && outputChoice() != m_finishedWith)
        setReady();
}

void VideoConvertBar::FailConverVideo()
{
    stopWork();
    setState(ConvertFailed);
}

void VideoConvertBar::setState(QConvertBarState state)
{
    m_state = state;
    setConvertState();
}

// Works everything out from m_state, m_merger, m_queueRunning and s_merge, so it can be called
// again whenever one of them changes.
void VideoConvertBar::setConvertState()
{
    m_labVideoName->setText(getVideoName());
    const bool busy = m_state == ConvertConverting || m_state == ConvertPaused;
    m_infoWidget->show();
    m_progressBar->setVisible(busy);
    if (!busy)
        m_progressBar->setValue(0);
    m_btnNone->setVisible(!busy);
    m_btnAdvanced->setVisible(!busy);
    m_arrowWidget->SetImageBackgroud(busy ? picture("/images/download/words_bg.png")
                                          : picture("/images/download/words_bg_first.png"),
                                     true);
    m_labWait->setVisible(busy);
    // A piece on the merger cannot pause.
    m_btnPause->setVisible(m_state == ConvertConverting && !m_merger);
    m_btnPaly->setVisible(m_state == ConvertPaused);
    m_labSucessImage->setVisible(m_state == ConvertFinished);
    m_btnTransfer->setVisible(m_state == ConvertFinished);
    m_btnCut->setVisible(m_state == ConvertReady || m_state == ConvertFailed);
    // While a run is under way nothing is edited; in a merged run no row changes.
    const bool mergedRun = m_queueRunning && s_merge;
    m_btnCut->setEnabled(!m_queueRunning);
    m_btnEdit->setEnabled(!busy && !mergedRun);
    m_videoIconWidget->setEnabled(!busy && !mergedRun);
    m_btnClose->setEnabled(!busy && !mergedRun);
    placeControls();
    update();
}

// Concerns the run as a whole: a row that is not converting also loses the use of its cut button
// while others are.
void VideoConvertBar::StartConvertSet(bool start)
{
    m_queueRunning = start;
    setConvertState();
}

void VideoConvertBar::settingChange()
{
    const AttributeSetting fallback;
    const AttributeSetting& settings = record() ? *record() : fallback;
    const QString extension = record() ? settings.extension : m_outputFormat;
    m_ConvertInfo->setFormat(extension);
    m_displayName = nameWithExtension(m_displayName, extension);
    m_labVideoName->setText(getVideoName());
    int64_t length = m_duration;
    // Only the kept pieces count: pieces of 10000 and 5000 give 15000, and a trim that keeps
    // nothing gives 0.
    if (isTrimed()) {
        length = 0;
        for (const TrimPiece& p : trimPieces(m_edits.trim, double(m_playTime)))
            length += p.length;
    }
    // A rate that the record keeps is the source's; a source without a picture gets
    // none in the output either.
    const unsigned video = settings.videoBitRate ? settings.videoBitRate : m_sourceVideoKbps;
    // With a source rate of 128, a record rate of 0 gives 128 and one of 192 stays 192.
    const unsigned audio = settings.audioBitRate ? settings.audioBitRate : m_sourceAudioKbps;
    const bool sound = settings.onlyAudio || m_facts.width == 0 || m_facts.height == 0;
    m_estimate = estimatedSize(length, sound ? 0 : video, audio, sound);
    m_ConvertInfo->setSize(m_estimate);
    // A finished row may go back to ready here, if the settings now differ from those it was
    // written with.
    outputChoiceChanged();
}

void VideoConvertBar::setEditSetting(const CropSettings& crop)
{
    m_edits.crop = crop;
}

void VideoConvertBar::setWaterSetting(const WatermarkTextSettings& text,
                                      const WatermarkImageSettings& image)
{
    m_edits.text = text;
    m_edits.image = image;
}

// popup returns at once; the choice arrives later in SlotSetSubtitle. The menu opens at the
// button's lower left corner.
void VideoConvertBar::SlotOnBtnShowSubtitleMenu()
{
    m_subtitleMenu->popup(m_btnNone->mapToGlobal(QPoint(0, m_btnNone->height())));
}

void VideoConvertBar::SlotOnBtnShowAdvancedMenu()
{
    m_audioMenu->popup(m_btnAdvanced->mapToGlobal(QPoint(0, m_btnAdvanced->height())));
}

void VideoConvertBar::SlotSetSubtitle()
{
    // sender() is the chosen action. A call from anywhere else finds no action and changes
    // nothing.
    const int c = m_subtitleMenu->actions().indexOf(qobject_cast<QAction*>(sender()));
    if (c < 0)
        return;
    m_labSubtitle->setText(m_subtitleEntries.value(c));
    m_edits.streams.subtitle_index = c;
}

void VideoConvertBar::SlotSetAudio()
{
    const int d = m_audioMenu->actions().indexOf(qobject_cast<QAction*>(sender()));
    if (d < 0)
        return;
    m_labAudio->setText(m_audioEntries.value(d));
    m_edits.streams.audio_index = d;
}

// Each side falls back on its own: a record of 0 by 0 gives the source's frame, one of 1280 by 720
// gives that.
QSize VideoConvertBar::outputFrame() const
{
    const AttributeSetting fallback;
    const AttributeSetting& settings = record() ? *record() : fallback;
    return QSize(int(settings.width ? settings.width : m_facts.width),
                 int(settings.height ? settings.height : m_facts.height));
}

// The source has to be open before the present edits are loaded, and they are read back only when
// the dialog is accepted.
void VideoConvertBar::OnEditVideo()
{
    const unsigned w = unsigned(outputFrame().width());
    const unsigned h = unsigned(outputFrame().height());
    QVideoEditDlg dialog;
    const bool opened = m_dvd ? dialog.SetDVDFile(m_sourcePath, m_edits.streams.program_index,
                                                  m_edits.streams.video_index, m_displayName, w, h)
                              : dialog.SetVideoFile(m_sourcePath, w, h);
    if (!opened) {
        warn(QStringLiteral("                  Not Supported!"));
        return;
    }
    dialog.InitTrimSetDlg(m_edits.trim);
    dialog.IninEditSettingDlg(m_edits.crop);
    dialog.IninTextSettingsDlg(m_edits.text);
    dialog.IninImageSettingDlg(m_edits.image);
    dialog.SetSubtitleInfo(m_edits.streams);
    dialog.IninSubtlSettingDlg(m_edits.subtitle);
    connect(&dialog, &QVideoEditDlg::seedApplyEditSetting, this, &VideoConvertBar::seedEditSetting);
    connect(&dialog, &QVideoEditDlg::seedApplyWaterSetting, this,
            &VideoConvertBar::seedWaterSetting);
    placeOver(&dialog, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.getTrimSetting(m_edits.trim);
    dialog.GetEditSettings(m_edits.crop);
    dialog.GetWatermarkTextSettings(m_edits.text);
    dialog.GetWatermarkImageSettings(m_edits.image);
    dialog.GetSubtitleSettings(m_edits.subtitle);
    dialog.GetSubtitleInfo(m_edits.streams);
    // From now on VideoStartPlay asks for the edited preview.
    m_edited = true;
    showTrackCaptions();
    settingChange();
}

void VideoConvertBar::showTrackCaptions()
{
    // The editor may have chosen a subtitle file or another track: the buttons say so.
    const SubtitleValueInfo& s = m_edits.streams;
    // With a subtitle_count of 2 and a path set, an index of 4 or more stands for the chosen file;
    // up to 3 the caption comes from the list. An index that fits neither leaves the caption
    // alone.
    if (s.subtitle_index > s.subtitle_count + 1 && !s.subtitle_path.isEmpty())
        m_labSubtitle->setText(QFileInfo(s.subtitle_path).fileName());
    else if (s.subtitle_index >= 0 && s.subtitle_index < m_subtitleEntries.size())
        m_labSubtitle->setText(m_subtitleEntries.at(s.subtitle_index));
    if (s.audio_index >= 0 && s.audio_index < m_audioEntries.size())
        m_labAudio->setText(m_audioEntries.at(s.audio_index));
}

// The row plays nothing itself: it sends the source with all its edits once edited, or else with
// its track choice alone. An unedited source whose path is gone sends nothing.
void VideoConvertBar::VideoStartPlay()
{
    if (m_dvd) {
        if (m_edited)
            emit emitDVDHadBeenEditedSetting(m_sourcePath, m_edits.streams.program_index,
                                             m_edits.streams.video_index, m_edits, outputFrame());
        else if (QFileInfo::exists(m_sourcePath))
            emit emitPlayDVD(m_sourcePath, m_edits.streams);
        return;
    }
    if (m_edited)
        // Previewed in the frame that the conversion writes, so that watermarks stand
        // where the file has them.
        emit emitVideoHadBeenEditedSetting(m_sourcePath, m_edits, outputFrame());
    else if (QFileInfo::exists(m_sourcePath))
        emit emitVideoPlay(m_sourcePath, m_edits.streams);
}

void VideoConvertBar::OnBtnEdit()
{
    m_labVideoName->setCanEditText();
}

// Whatever branch is taken, the label is set again from getVideoName, so a refused name
// disappears.
void VideoConvertBar::ChangeName()
{
    const QString shown = m_labVideoName->getName();
    // A finished row shows the file that it wrote: that file takes the name, keeping its
    // own extension, and the source stays as it is.
    if (m_state == ConvertFinished && !m_convertedPath.isEmpty()) {
        const QFileInfo written(m_convertedPath);
        // With clip.mp4 written, typing trip.avi gives trip.mp4.
        const QString newName = baseOf(shown) + extensionOf(written.fileName());
        const QString newPath = written.path() + QLatin1Char('/') + newName;
        const QString oldPath = m_convertedPath;
        if (isAcceptableNewName(newName) && newPath != oldPath &&
            ombrix::files::renameExclusive(oldPath, newPath)) {
            // The row's own path changes before the signal, so writtenRenamed finds no match if it
            // reaches this row too.
            m_convertedPath = newPath;
            emit emitWrittenRenamed(oldPath, newPath);
        }
        m_labVideoName->setText(getVideoName());
        return;
    }
    // A disc title's name names its output.
    if (m_dvd) {
        if (isAcceptableNewName(shown))
            m_displayName = shown;
        m_labVideoName->setText(getVideoName());
        return;
    }
    // The file keeps its own extension; the label goes on showing the output's.
    const QFileInfo source(m_sourcePath);
    // A source a.avi may be shown as a.mp4; typing b.mp4 renames the file to b.avi while the row
    // shows b.mp4.
    const QString newName = baseOf(shown) + extensionOf(source.fileName());
    const QString newPath = source.path() + QLatin1Char('/') + newName;
    // The rename stands last, so the disk is touched only for an acceptable name that differs.
    if (!isAcceptableNewName(newName) || newPath == m_sourcePath ||
        !ombrix::files::renameExclusive(m_sourcePath, newPath)) {
        m_labVideoName->setText(getVideoName());
        return;
    }
    m_sourcePath = newPath;
    m_displayName = shown;
    m_labVideoName->setText(getVideoName());
    // The renamed file is found under its new name in the Download page's Finished list.
    ombrix::documents::appendFinished(ombrix::documents::finishedDocumentPath(),
                                      {newPath, m_url, QString()});
}

void VideoConvertBar::SlotSendVideoToTransferWidget()
{
    // The file may have been moved or deleted since it was written, so it is looked for at each
    // click.
    if (!m_convertedPath.isEmpty() && QFileInfo::exists(m_convertedPath))
        emit emitSendVideoToTransferWidget(m_convertedPath);
    else
        warn(QStringLiteral("                     Transferred Failed!"));
}

void VideoConvertBar::OnBtnDelete()
{
    if (m_state == ConvertConverting || m_state == ConvertPaused) {
        QMessageDialog box;
        box.ShowMessages(QStringLiteral("Are you sure you want to delete the converting file?"),
                         true);
        // Once the file is written whole, the row goes as a finished one does, unasked.
        if (box.execWhile([this] {
                return m_state == ConvertConverting || m_state == ConvertPaused;
            }) != QMessageDialog::Accepted)
            return;
    }
    // The row only asks to be removed and touches nothing of its own afterwards.
    emit emitDelete();
}

void VideoConvertBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap strip = resourcePixmap(QStringLiteral("/images/download/downbar_bg.png"));
    if (strip.isNull())
        return;
    // The strip holds four pictures side by side, picked by the mouse state: in one 400 pixels
    // wide, state 2 starts at 200.
    const int frame = strip.width() / 4;
    painter.drawPixmap(rect(), strip, QRect(frame * int(mouseState()), 0, frame, strip.height()));
}

void VideoConvertBar::resizeEvent(QResizeEvent*)
{
    placeControls();
}

// Swallows the event; QWidget's own handler would treat it as another press.
void VideoConvertBar::mouseDoubleClickEvent(QMouseEvent*)
{}

QString VideoConvertBar::subtitleCaption() const
{
    return m_labSubtitle->getName();
}

QString VideoConvertBar::audioCaption() const
{
    return m_labAudio->getName();
}
