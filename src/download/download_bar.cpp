#include "download/download_bar.h"

#include "download/download_log.h"
#include "download/download_message_dialog.h"
#include "download/page_analysis_worker.h"
#include "download/picture_buttons.h"
#include "download/range_downloader.h"
#include "download/task_progress.h"
#include "foundation/desktop/colours.h"
#include "foundation/util/exclusive_files.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_widget.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>

using namespace ombrix::download;

namespace {

constexpr int kRowHeight = 98;
constexpr int kNoMediaTries = 2; // a segment that is no media is fetched this often again

QString analysingMovie()
{
    return resourceFile(QStringLiteral("/images/download/download_analysising.gif"));
}

const QString kDownloadFailed =
    QStringLiteral("Download failed,try to download it again with intel connected");
const QString kAnalysisFailed = QStringLiteral("Analysis failed!");
const QString kNotAnalysed = QStringLiteral("Not analysed yet: press Restart to go on");

} // namespace

QDownloadBar::QDownloadBar(QWidget* parent)
    : ListRow(parent)
    , m_iconWidget(new QImageWidget(this))
    , m_labURL(formLabel<RetractLabel>(this, "m_labURL", {166, 14, 515, 18}, QString(), 13,
                                       ombrix::colours::ink, ombrix::colours::muted))
    , m_downloadSlider(new qSliderCtrl(this))
    , m_labProgrocess(formLabel<QLabel>(this, "m_labProgrocess", {0, 36, 44, 20},
                                        QStringLiteral("0%"), 12, ombrix::colours::accent,
                                        ombrix::colours::muted))
    , m_labSize(formLabel<RetractLabel>(this, "m_labSize", {146, 62, 420, 18}, QString(), 12,
                                        ombrix::colours::muted, ombrix::colours::muted))
    , m_btnPause(new QImageButton(this))
    , m_btnPlay(new QImageButton(this))
    , m_btnReStart(new QImageButton(this))
    , m_btnClose(new QImageButton(this))
    , m_labFailText(formLabel<QLabel>(this, "m_labFailText", {166, 46, 520, 18}, kDownloadFailed,
                                      12, ombrix::colours::failure, ombrix::colours::muted))
{
    setObjectName(QStringLiteral("QDownloadBar"));
    setWindowTitle(QStringLiteral("Form"));
    resize(831, kRowHeight);
    setFixedHeight(kRowHeight);
    setMouseTracking(true);
    setHoverButtons({m_btnClose});

    m_iconWidget->setObjectName(QStringLiteral("m_iconWidget"));
    m_iconWidget->SetImageBackgroud(resourceFile(QStringLiteral("/images/download/video_icon.png")),
                                    true);
    m_iconWidget->move(12, 8);
    m_webIcon = QStringLiteral("/images/download/icon_web.png");
    m_labProgrocess->setAlignment(Qt::AlignCenter);

    m_downloadSlider->setObjectName(QStringLiteral("m_downloadSlider"));
    m_downloadSlider->setBottomImage(
        resourceFile(QStringLiteral("/images/download/download_trake_rate_bottom.png")));
    m_downloadSlider->setTopImage(
        resourceFile(QStringLiteral("/images/download/download_progrocess_slider_top.png")));
    m_downloadSlider->setCircle(true);
    m_downloadSlider->setCircleCanBeDrag(false);
    m_downloadSlider->setValueRange(0, 100);
    m_downloadSlider->setValue(0);

    dressButtons({
        {m_btnPause, "m_btnPause", "/images/download/btn_download_pause.png", "||", "Pause"},
        {m_btnPlay, "m_btnPlay", "/images/download/btn_download_play.png", "|>", "Go on"},
        {m_btnReStart, "m_btnReStart", "/images/download/btn_refresh.png", "", "Try again"},
        {m_btnClose, "m_btnClose", "/images/download/list_close.png", "X", "Remove from the list"},
    });
    m_btnPlay->hide();
    m_btnReStart->hide();
    m_btnClose->hide();
    m_labFailText->hide();

    connect(m_btnPause, &QPushButton::clicked, this, &QDownloadBar::SlotOnBtnPause);
    connect(m_btnPlay, &QPushButton::clicked, this, &QDownloadBar::SlotOnBtnPlay);
    connect(m_btnReStart, &QPushButton::clicked, this, &QDownloadBar::SlotOnBtnRestart);
    connect(m_btnClose, &QPushButton::clicked, this, &QDownloadBar::SlotOnBtnClose);
}

QDownloadBar::~QDownloadBar() = default;

QString QDownloadBar::shownName() const
{
    return m_labURL->getName();
}

QString QDownloadBar::sizeText() const
{
    return m_labSize->getName();
}

bool QDownloadBar::usesPath(const QString& path) const
{
    return path == m_videoPath || m_paths.contains(path);
}

bool QDownloadBar::taken(const QString& path) const
{
    return m_taken && m_taken(path);
}

DownloadTaskRecord QDownloadBar::taskRecord() const
{
    DownloadTaskRecord task;
    task.url = m_url;
    task.saveFolder = m_saveFolder;
    task.converterFormat = m_converterFormat;
    task.addresses = m_addresses;
    task.paths = m_paths;
    task.stamps = m_stamps;
    task.fileName = m_videoPath;
    task.headers = m_headers;
    task.total = quint64(m_fileSize);
    const qint64 held = getReviceFileSize();
    task.received = quint64(m_fileSize > 0 ? qMin(held, m_fileSize) : held);
    task.analysisPending = m_paths.isEmpty();
    if (m_state == Failed && m_labFailText->text() != kNotAnalysed) {
        task.failureNotice = m_labFailText->text();
        task.failureReason = m_failureReason;
        task.failedInAnalysis = m_needsAnalysis;
    }
    return task;
}

void QDownloadBar::ensureWorker()
{
    if (m_worker)
        return;
    m_worker = std::make_unique<QDownloadURLAnalysis>();
    m_worker->SetUrl(m_url);
    connect(m_worker.get(), &QDownloadURLAnalysis::emitAnalysisOK, this, &QDownloadBar::AnalysisOK);
    connect(m_worker.get(), &QDownloadURLAnalysis::emitCombinFinish, this, &QDownloadBar::combinOK);
}

void QDownloadBar::runAnalysis()
{
    ensureWorker();
    m_worker->SetUrl(m_url);
    m_worker->startAnalysis();
}

void QDownloadBar::setURL(const QString& url, const QString& savePath)
{
    m_url = url;
    m_saveFolder = usableSaveFolder(savePath);
    m_labURL->setText(url);
    m_labURL->setToolTip(url);
    setState(Analysing);
    runAnalysis();
}

void QDownloadBar::InitTaskUrl(const QString& url, const QString& savePath)
{
    m_url = url;
    m_saveFolder = usableSaveFolder(savePath);
    m_labURL->setText(url);
    m_labURL->setToolTip(url);
    m_needsAnalysis = true;
    m_failureReason = kNotAnalysed;
    m_labFailText->setText(kNotAnalysed);
    setState(Failed);
    ensureWorker();
}

void QDownloadBar::InitAnylisisUrl(const DownloadTaskRecord& task)
{
    m_url = task.url;
    m_saveFolder = usableSaveFolder(task.saveFolder.isEmpty() ? QFileInfo(task.fileName).path()
                                                              : task.saveFolder);
    m_addresses = task.addresses;
    m_paths = task.paths;
    m_stamps = task.stamps;
    m_videoPath = task.fileName;
    m_headers = task.headers;
    m_fileSize = qint64(task.total);
    m_labURL->setToolTip(m_url);
    ensureWorker();
    if (m_paths.isEmpty() || m_paths.size() != m_addresses.size()) {
        m_paths.clear();
        m_addresses.clear();
        m_stamps.clear();
        m_labURL->setText(m_url);
        m_needsAnalysis = true;
        m_failureReason = kNotAnalysed;
        m_labFailText->setText(kNotAnalysed);
        setState(Failed);
        return;
    }
    m_displayName = QFileInfo(m_videoPath).fileName();
    m_labURL->setText(m_displayName);
    m_webIcon = QStringLiteral("/images/download/icon_analysed.png");
    update();
    m_canResume = true;
    while (m_stamps.size() < m_paths.size())
        m_stamps << QString();
    const int next = firstUnfinished(m_paths, m_stamps);
    m_current = next < 0 ? m_paths.size() - 1 : next;
    m_receiveSize = heldOnDisk(m_paths, m_stamps, next < 0 ? m_paths.size() : next);
    m_lastReported = 0;
    setState(DownloadPaused);
    showProgress(m_receiveSize, 0);
    m_labSize->setText(pausedSizeText(m_labSize->getName()));
}

void QDownloadBar::restoreFailure(const DownloadTaskRecord& task)
{
    m_needsAnalysis = task.failedInAnalysis || m_paths.isEmpty();
    m_canResume = !m_needsAnalysis;
    m_failureReason = task.failureReason;
    m_labFailText->setText(task.failureNotice);
    m_labFailText->setToolTip(task.failureReason);
    setState(Failed);
}

void QDownloadBar::AnalysisOK(const PageAnalysis& result)
{
    if (m_state != Analysing && m_state != AnalysisPaused)
        return; // dropped by a restart or an exit
    if (!result.found()) {
        // A final failure (no video, live, encrypted, apart) is told; a network failure
        // that outlasted its tries only shows in the row.
        analysisFailed(kAnalysisFailed, result.code == -2);
        return;
    }
    dropPlan();
    m_fileSize = result.totalSize;
    m_headers = result.headers;
    QDir().mkpath(m_saveFolder);
    const TakenTest others = [this](const QString& path) { return taken(path); };
    const OutputName name = freeOutputName(m_saveFolder, result.title, result.extension, others);
    const QFileInfo folder(m_saveFolder);
    if (name.path.isEmpty() || !folder.isDir() || !folder.isWritable()) {
        // A file in the folder's place, or a folder that cannot be read or written.
        qCDebug(lcDownloadPage) << "cannot write into" << m_saveFolder;
        m_failureReason = QStringLiteral("The folder %1 cannot be written.").arg(m_saveFolder);
        analysisFailed(QStringLiteral("Create file failed!"), true);
        return;
    }
    m_videoPath = name.path;
    m_displayName = name.displayName;
    m_labURL->setText(m_displayName);
    m_webIcon = QStringLiteral("/images/download/icon_analysed.png");
    update();
    qCDebug(lcDownloadPage) << "output" << m_videoPath << "size" << m_fileSize;
    setState(Downloading);
    if (!result.directUrl.isEmpty()) {
        // One stream goes straight into the output.
        m_addresses << result.directUrl;
        m_paths << m_videoPath;
    } else if (!planSegments(result.segmentUrls, safeExtension(result.extension))) {
        return;
    }
    m_stamps = QVector<QString>(m_paths.size()).toList();
    m_canResume = true;
    emit emitPlanMade();
    goOnFrom(0);
}

bool QDownloadBar::planSegments(const QStringList& urls, const QString& extension)
{
    // The names are this task's from now on: the other tasks of this program avoid them,
    // and an empty file at each keeps it from other programs (another instance downloading
    // into the same folder) until the segment, fetched, takes its place.
    TakenTest taken = [this](const QString& path) {
        return this->taken(path) || m_paths.contains(path);
    };
    for (const QString& url : urls) {
        QString path;
        QFile hold;
        QString why;
        do {
            path = freeSegmentName(m_saveFolder, extension, m_scratchNumber, taken);
        } while (!path.isEmpty() && !ombrix::files::createExclusive(hold, path, {}, &why) &&
                 ombrix::files::nameTaken(path));
        if (path.isEmpty() || !hold.isOpen()) {
            qCDebug(lcDownloadPage) << "cannot hold" << path << why;
            m_failureReason = QStringLiteral("The folder %1 cannot be written.").arg(m_saveFolder);
            removeTaskFiles();
            analysisFailed(QStringLiteral("Create file failed!"), true);
            return false;
        }
        hold.close();
        m_paths << path;
        m_addresses << url;
    }
    return true;
}

bool QDownloadBar::finished(int index) const
{
    return finishedHere(m_paths.value(index), m_stamps.value(index));
}

bool QDownloadBar::madeHere(const QString& path) const
{
    // What the task makes lies in its own folder: the output under the name it was given,
    // and segments under the names it gives them.
    static const QRegularExpression segment(
        QStringLiteral("^ZQtemp[0-9]+(\\([0-9]+\\))?\\.[a-z0-9]{1,8}$"));
    const QFileInfo file(path);
    return !m_videoPath.isEmpty() && file.absolutePath() == QFileInfo(m_videoPath).absolutePath() &&
           (path == m_videoPath || segment.match(file.fileName()).hasMatch());
}

bool QDownloadBar::heldName(const QString& path) const
{
    // An empty file of this user's at a planned segment's name is the task's hold on it.
    return path != m_videoPath && m_paths.contains(path) && madeHere(path) &&
           ombrix::files::ownFileSize(path) == 0;
}

void QDownloadBar::removeTaskFiles()
{
    // Only what the task made goes: the scratch of its files, the holds on its names, and
    // the segments that it finished and that are still as it left them. The output, once
    // whole, stays.
    for (int i = 0; i < m_paths.size(); ++i) {
        const QString& path = m_paths[i];
        if (!madeHere(path))
            continue;
        DownloadingDownThread::removeScratchOf(path);
        if (path != m_videoPath && (finished(i) || heldName(path)))
            QFile::remove(path);
    }
}

void QDownloadBar::dropPlan()
{
    // A new analysis makes a new plan: the scratch of the old one goes.
    removeTaskFiles();
    m_paths.clear();
    m_addresses.clear();
    m_stamps.clear();
    m_current = 0;
    m_receiveSize = 0;
    m_lastReported = 0;
}

void QDownloadBar::analysisFailed(const QString& message, bool box)
{
    m_needsAnalysis = true;
    m_canResume = false;
    if (m_failureReason.isEmpty())
        m_failureReason = message;
    m_labFailText->setText(message);
    setState(Failed);
    emit emitPlanMade(); // the failure outlives the program
    if (box)
        showDownloadMessage(message);
}

void QDownloadBar::goOnFrom(int index)
{
    // Only what the task fetched itself is joined: a file that took a planned name, before
    // its download or after, is not the server's; the download goes on and takes a free name.
    for (int i = index; i < m_paths.size(); ++i) {
        if (!finished(i)) {
            startDownload(i);
            return;
        }
    }
    joinFiles();
}

void QDownloadBar::startDownload(int index)
{
    m_current = index;
    m_receiveSize = heldOnDisk(m_paths, m_stamps, index);
    m_lastReported = 0;
    showProgress(m_receiveSize, 0);
    // The folder may have gone while the task waited.
    QDir().mkpath(QFileInfo(m_paths[index]).path());
    QDir().mkpath(QFileInfo(m_videoPath).path());
    if (!m_downloader) {
        m_downloader = std::make_unique<DownloadingDownThread>();
        m_downloader->setRetryQuestion([this](const QString& error) { return askToRetry(error); });
        m_downloader->setTakenTest([this](const QString& path) {
            return taken(path) || (m_paths.contains(path) && path != m_paths.value(m_current));
        });
        m_downloader->setBeforeNaming([this](const QString& path) {
            if (heldName(path))
                QFile::remove(path); // the segment takes the name that the task held for it
        });
        connect(m_downloader.get(), &DownloadingDownThread::emitDownOK, this,
                &QDownloadBar::downOK);
        connect(m_downloader.get(), &DownloadingDownThread::emitDownloadSize, this,
                &QDownloadBar::UpdateSize);
    }
    qCDebug(lcDownloadPage) << "fetching" << m_addresses[index] << "into" << m_paths[index];
    m_downloader->setRequestHeaders(m_headers);
    m_downloader->StartDownload(m_paths[index], m_addresses[index]);
}

void QDownloadBar::joinFiles()
{
    m_receiveSize = heldOnDisk(m_paths, m_stamps, m_paths.size());
    m_lastReported = 0;
    if (m_fileSize > 0 && m_receiveSize < m_fileSize)
        m_fileSize = m_receiveSize; // the estimate was high; the bytes are all there
    showProgress(m_receiveSize, 0);
    ensureWorker();
    m_worker->combineFiles(m_videoPath, m_paths);
}

bool QDownloadBar::askToRetry(const QString& error)
{
    // The reason is a sentence of its own; the question ends it with its own mark.
    QString reason = error.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return QMessageBox::information(nullptr, QStringLiteral("Failed"),
                                    QStringLiteral("Download failed: %1! Try again?").arg(reason),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QDownloadBar::downOK(int result)
{
    if (result < 0) {
        fail(m_downloader ? m_downloader->errorString() : QString());
        // A disk that refuses the files is the user's to mend: it is told in a box, with the
        // file and folder that the user knows, not the scratch file that failed.
        switch (m_downloader ? m_downloader->diskFailure()
                             : DownloadingDownThread::DiskFailure::None) {
        case DownloadingDownThread::DiskFailure::None:
            break;
        case DownloadingDownThread::DiskFailure::Open:
            showDownloadMessage(QStringLiteral("Open %1 failed!").arg(m_videoPath));
            break;
        case DownloadingDownThread::DiskFailure::Write:
            showDownloadMessage(
                QStringLiteral("Write %1 failed: is the disk full?").arg(m_videoPath));
            break;
        }
        return;
    }
    fileFinished(m_downloader->finishedPath());
    if (m_state != Downloading)
        return; // paused while the outcome was on its way: Play goes on
    goOnFrom(m_current + 1);
}

void QDownloadBar::fileFinished(const QString& path)
{
    if (path.isEmpty() || m_current < 0 || m_current >= m_paths.size())
        return;
    // A file that took the planned name meanwhile stays; the download took the next one.
    if (path != m_paths[m_current]) {
        qCDebug(lcDownloadPage) << m_paths[m_current] << "was taken; saved as" << path;
        if (m_paths[m_current] == m_videoPath) {
            m_videoPath = path;
            m_displayName = QFileInfo(path).fileName();
            m_labURL->setText(m_displayName);
        }
        m_paths[m_current] = path;
    }
    while (m_stamps.size() < m_paths.size())
        m_stamps << QString();
    // The file as the download left it: only that file is read back as this one's.
    m_stamps[m_current] = ombrix::files::ownStamp(path).text();
    emit emitPlanMade();
}

void QDownloadBar::combinOK(int result, const QString& path)
{
    if (m_state != Downloading && m_state != DownloadPaused)
        return;
    const int segment = m_paths.indexOf(path);
    if (result == QDownloadURLAnalysis::kNoMedia && segment >= 0) {
        // The server sent something else for this segment (a page of its own): a failed try.
        // It is fetched again, a few times, before the task fails.
        qCDebug(lcDownloadPage) << "no media in" << path;
        if (finished(segment) && madeHere(path))
            QFile::remove(path);
        if (segment < m_stamps.size())
            m_stamps[segment].clear();
        emit emitPlanMade();
        if (m_state == DownloadPaused)
            return; // Play fetches it again
        if (++m_noMediaTries <= kNoMediaTries) {
            goOnFrom(segment);
            return;
        }
        m_noMediaTries = 0;
        fail(QStringLiteral("The server sent segment %1 of %2 as something that is no video.")
                 .arg(segment + 1)
                 .arg(m_paths.size()));
        showDownloadMessage(QStringLiteral("Combin files failed, Please retry!"));
        return;
    }
    if (result != 0) {
        fail(QStringLiteral("The downloaded files could not be joined."));
        showDownloadMessage(QStringLiteral("Combin files failed, Please retry!"));
        return;
    }
    removeTaskFiles(); // a hold on a name that the segment did not take after all
    if (!path.isEmpty())
        m_videoPath = path;
    emit emitDowningOK(m_videoPath); // the list deletes this row here
}

void QDownloadBar::fail(const QString& reason)
{
    m_failureReason = reason;
    m_canResume = true;
    m_labFailText->setText(kDownloadFailed);
    m_labFailText->setToolTip(reason);
    setState(Failed);
    emit emitPlanMade(); // the failure outlives the program
}

void QDownloadBar::UpdateSize(qlonglong size)
{
    if (m_state != Downloading)
        return;
    const qint64 speed = qMax<qint64>(size - m_lastReported, 0);
    m_lastReported = size;
    showProgress(m_receiveSize + size, speed);
}

void QDownloadBar::showProgress(qint64 done, qint64 speed)
{
    m_percent = progressPercent(done, m_fileSize);
    m_downloadSlider->setValue(float(m_percent));
    m_labProgrocess->setText(QStringLiteral("%1%").arg(m_percent));
    m_labSize->setText(progressSizeText(done, m_fileSize, speed));
}

void QDownloadBar::SlotOnBtnPause()
{
    if (m_state == Downloading)
        pauseDownload();
    else if (m_state == Analysing)
        setState(AnalysisPaused); // the analysis goes on; its result starts the download
}

void QDownloadBar::pauseDownload()
{
    setState(DownloadPaused);
    if (m_downloader)
        m_downloader->PauseDownload();
    m_receiveSize = heldOnDisk(m_paths, m_stamps, m_current);
    m_lastReported = 0;
    showProgress(m_receiveSize, 0);
    m_labSize->setText(pausedSizeText(m_labSize->getName()));
}

void QDownloadBar::SlotOnBtnPlay()
{
    if (m_state == DownloadPaused) {
        setState(Downloading);
        goOnFrom(0);
    } else if (m_state == AnalysisPaused) {
        setState(Analysing);
    }
}

void QDownloadBar::SlotOnBtnRestart()
{
    if (m_state != Failed)
        return;
    m_failureReason.clear();
    if (m_needsAnalysis) {
        m_needsAnalysis = false;
        m_canResume = false;
        if (m_saveFolder.isEmpty())
            m_saveFolder =
                usableSaveFolder(m_videoPath.isEmpty() ? QString() : QFileInfo(m_videoPath).path());
        setState(Analysing);
        runAnalysis();
    } else if (m_canResume) {
        setState(DownloadPaused);
        SlotOnBtnPlay();
    }
    if (m_state != Failed)
        emit emitPlanMade(); // no longer failed, should the program end now
}

void QDownloadBar::SlotOnBtnClose()
{
    emit emitDelete();
}

void QDownloadBar::DeleteAllDownload()
{
    // The worker's run, if any, ends by itself; its result is dropped with it.
    m_worker.reset();
    if (m_downloader && (m_state == Downloading || m_state == DownloadPaused))
        m_downloader->DeleteDownload();
    removeTaskFiles();
}

bool QDownloadBar::MainWindowExit()
{
    if (m_state == Analysing || m_state == AnalysisPaused)
        m_worker.reset();
    if (m_state == Downloading)
        pauseDownload();
    return true;
}

void QDownloadBar::setState(int state)
{
    m_state = state;
    const bool failed = state == Failed;
    const bool analysing = state == Analysing || state == Created;
    const bool analysisPaused = state == AnalysisPaused;
    const bool running = state == Analysing || state == Created || state == Downloading;
    m_labFailText->setVisible(failed);
    m_btnReStart->setVisible(failed);
    m_downloadSlider->setVisible(!failed);
    m_labProgrocess->setVisible(!failed);
    m_labSize->setVisible(!failed);
    m_btnPause->setVisible(!failed && running);
    m_btnPlay->setVisible(!failed && !running);
    // The analysing picture is made only for a row that analyses: a list restored with
    // thousands of tasks holds none.
    if ((analysing || analysisPaused) && !m_movie) {
        m_movie = new QMovie(analysingMovie(), QByteArray(), this);
        m_labAnalysisMovie = new QLabel(m_iconWidget);
        m_labAnalysisMovie->setObjectName(QStringLiteral("m_labAnalysisMovie"));
        m_labAnalysisMovie->setMovie(m_movie);
        m_movie->jumpToFrame(0);
        const QSize movie = m_movie->currentImage().size();
        m_labAnalysisMovie->setGeometry((m_iconWidget->width() - movie.width()) / 2,
                                        (m_iconWidget->height() - movie.height()) / 2,
                                        movie.width(), movie.height());
    }
    if (m_labAnalysisMovie)
        m_labAnalysisMovie->setVisible(analysing || analysisPaused);
    if (m_movie && analysing)
        m_movie->start();
    else if (m_movie)
        m_movie->setPaused(true);
    if (analysing)
        m_labSize->setText(QStringLiteral("Analyzing..."));
    else if (analysisPaused)
        m_labSize->setText(QStringLiteral("Paused"));
    if (failed && m_labFailText->text().isEmpty())
        m_labFailText->setText(kDownloadFailed);
    update();
}

void QDownloadBar::paintEvent(QPaintEvent* event)
{
    ListRow::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(145, 15, 16, 16, resourcePixmap(m_webIcon));
    if (m_state == Failed)
        painter.drawPixmap(146, 48, 16, 16,
                           resourcePixmap(QStringLiteral("/images/download/icon_Failed.png")));
}

void QDownloadBar::resizeEvent(QResizeEvent*)
{
    const int w = width();
    m_labURL->resize(qMax(60, w - 316), m_labURL->height());
    m_labURL->setText(m_labURL->getName());
    m_downloadSlider->setWidth(qMax(60, w - 300));
    m_downloadSlider->move(146, 40);
    m_labProgrocess->move(m_downloadSlider->x() + m_downloadSlider->width() + 4,
                          m_downloadSlider->y() + (m_downloadSlider->height() - 20) / 2);
    m_labSize->resize(qMax(60, w - 316), m_labSize->height());
    m_labFailText->resize(qMax(60, w - 300), m_labFailText->height());
    for (QImageButton* b : {m_btnPause, m_btnPlay, m_btnReStart})
        b->move(w - 105 + (48 - b->width()) / 2, (kRowHeight - b->height()) / 2);
    m_btnClose->move(w - m_btnClose->width() - 10, 5);
}
