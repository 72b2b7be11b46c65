/*
 * Keeps the list of files and disc titles as rows and carries out conversion runs over them. Files
 * come in through addImportFile and disc titles through addLoadDVD; both end in makeRow, which
 * connects a row's signals to the list. m_queue decides what a run does next and answers each
 * event with commands. execute lines these up in m_pending, and carryOut applies them to the rows
 * and to m_merger, often reporting a result back to the queue. The queue knows a row only by an id
 * made from its address, which rowOf looks up in m_barList.
 */
#include "conversion/conversion_list.h"

#include "conversion/conversion_log.h"
#include "conversion/dvd_import.h"
#include "conversion/media_file_dialog.h"
#include "formats/choosers/format_widget.h"
#include "foundation/widgets/file_add_run.h"
#include "foundation/widgets/list_menu.h"
#include "foundation/widgets/loading_dialog.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "playback/video/video_player_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace conversion;

namespace {

void warn(const QString& text)
{
    QMessageDialog box;
    box.ShowMessages(text, false);
    box.exec();
}

} // namespace

DownloadedWidget::DownloadedWidget(QWidget* parent)
    : QWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_scrollAreaWidget(new QWidget)
    , m_listLayout(new QVBoxLayout)
    , m_menu(makeListMenu(this))
    , m_fileAdd(new FileAddRun(this))
{
    setObjectName(QStringLiteral("DownloadedWidget"));
    resize(734, 476);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setMouseTracking(true);
    m_scrollAreaWidget->setObjectName(QStringLiteral("m_scrollAreaWidget"));
    m_scrollAreaWidget->setMouseTracking(true);
    QPalette area = m_scrollAreaWidget->palette();
    area.setColor(QPalette::Window, QColor(232, 231, 228));
    m_scrollAreaWidget->setPalette(area);
    m_scrollAreaWidget->setAutoFillBackground(true);
    auto* convertLayout = new QVBoxLayout(m_scrollAreaWidget);
    convertLayout->setSpacing(0);
    convertLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(3);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    convertLayout->addLayout(m_listLayout);
    // The stretch takes up the spare height, so that a few rows stay at the top instead of
    // spreading out.
    convertLayout->addStretch(1);
    m_scrollArea->setWidget(m_scrollAreaWidget);
    // Hidden as long as there are no rows, which leaves the background drawn by paintEvent in
    // view. Adding a row shows it, and removeRows hides it again when the last one goes.
    m_scrollArea->hide();
    // A right press below the rows opens the list's own menu.
    m_scrollAreaWidget->installEventFilter(this);

    // The texts double as keys: enableMenu finds these actions through menuAction by the same
    // words, so a text must be changed in both places together.
    m_menu->addAction(QStringLiteral("Play"), this, &DownloadedWidget::OnACtionPlay);
    m_menu->addAction(QStringLiteral("Convert"), this, &DownloadedWidget::OnACtionConvert);
    m_menu->addAction(QStringLiteral("Rename"), this, &DownloadedWidget::OnACtionRename);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Delete"), this, &DownloadedWidget::OnACtionDelete);
    m_menu->addAction(QStringLiteral("Delete ALL"), this, &DownloadedWidget::OnACtionDeleteAll);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Import"), this, &DownloadedWidget::OnACtionImport);
    m_menu->addAction(QStringLiteral("Clear invalid files"), this,
                      &DownloadedWidget::OnACtionClearInvalidFile);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Check All"), this, &DownloadedWidget::OnACtionCheckAll);

    setAcceptDrops(true);
}

DownloadedWidget::~DownloadedWidget()
{
    // The disc reader goes first, because its callbacks add rows to this list.
    m_pDVDThread.reset();
    m_pending.clear();
    m_executing = true; // nothing more is carried out while the rows go
    // A row that reports an ended piece from here only adds to m_pending, since m_executing is
    // set.
    for (VideoConvertBar* row : qAsConst(m_barList))
        row->stopWork();
    // Stopped after the rows, which may have been given this merger to write into by startPiece.
    m_merger.stop();
}

// The match is on the exact text; an unknown text gives null.
QAction* DownloadedWidget::menuAction(const QString& text) const
{
    for (QAction* action : m_menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

ItemId DownloadedWidget::idOf(const VideoConvertBar* row)
{
    // The address serves as a plain number that is unique among living rows. It is never cast back
    // to a pointer.
    return reinterpret_cast<ItemId>(row);
}

// Compares ids over the present rows, so the id of a row that has been removed gives null and not
// a dangling pointer. Callers have to expect that null.
VideoConvertBar* DownloadedWidget::rowOf(ItemId id) const
{
    for (VideoConvertBar* row : m_barList) {
        if (idOf(row) == id)
            return row;
    }
    return nullptr;
}

// Adding -------------------------------------------------------------------------

void DownloadedWidget::addImportFile(const QStringList& fileNames)
{
    if (m_fileAdd->running() || m_pLoadingDlg) {
        // A file handed in while another add or a disc runs (a download, say) waits
        // for its end rather than being lost.
        m_waitingFiles += fileNames;
        return;
    }
    QStringList listed;
    // Paths already in the list are left out, compared as exact text.
    for (const VideoConvertBar* row : qAsConst(m_barList))
        listed.append(row->getVideoPath());
    QStringList added;
    for (const QString& path : fileNames) {
        if (!path.isEmpty() && !listed.contains(path))
            added.append(path);
    }
    m_fileAdd->run(added, [this](const QString& path) { addNewItemBar(path); });
    // Takes up files that were handed in during the run. If an add or a disc is still under way
    // the call does nothing, and they go on waiting.
    addWaitingFiles();
}

void DownloadedWidget::addWaitingFiles()
{
    if (m_waitingFiles.isEmpty() || m_fileAdd->running() || m_pLoadingDlg)
        return;
    QStringList next;
    // The waiting list is emptied before the files are handed on, because addImportFile may append
    // to it again and also calls back here. The two stop calling each other once nothing is
    // waiting.
    next.swap(m_waitingFiles);
    addImportFile(next);
}

void DownloadedWidget::StopAddFileThree()
{
    m_fileAdd->cancel();
}

// Does what file rows and disc rows have in common. The caller still has to give the row its
// source and put it into m_listLayout; until then it is in m_barList but has no place on screen.
VideoConvertBar* DownloadedWidget::makeRow()
{
    auto* row = new VideoConvertBar(m_scrollAreaWidget);
    m_barList.append(row);
    // Later changes of format and run state reach rows through formatChangeSet and
    // emitIsStartConverter, so a new row has to be given the present values here.
    row->ConverterFormat(m_converterFormat);
    row->StartConvertSet(m_queue.running());
    // Several of these slots find their row through sender(), so they work only when called by a
    // row's signal; a direct call finds no row and does nothing.
    connect(row, &VideoConvertBar::emitMousePress, this, &DownloadedWidget::respondMouseStateEmit);
    connect(row, &VideoConvertBar::emitDelete, this, &DownloadedWidget::respondDeleteEmit);
    connect(row, &VideoConvertBar::emitshowTreeMenu, this, &DownloadedWidget::respondShowTreeMenu);
    connect(row, &VideoConvertBar::emitPieceEnded, this, &DownloadedWidget::pieceEnded);
    connect(row, &VideoConvertBar::emitMergerFailed, this, &DownloadedWidget::mergedPieceFailed);
    connect(this, &DownloadedWidget::seedSettingChange, row, &VideoConvertBar::settingChange);
    connect(this, &DownloadedWidget::emitIsStartConverter, row, &VideoConvertBar::StartConvertSet);
    connect(row, &VideoConvertBar::emitSendVideoToTransferWidget, this,
            &DownloadedWidget::emitSendVideoPathToTransferWidget);
    connect(row, &VideoConvertBar::emitConvert, this, &DownloadedWidget::respondConvert);
    // The rows of a merged run share their file.
    connect(row, &VideoConvertBar::emitWrittenRenamed, this,
            [this](const QString& from, const QString& to) {
                writtenRenamed(from, to);
                emit emitWrittenRenamed(from, to);
            });
    // Settings applied from one row go to the whole list, the sending row included.
    connect(row, &VideoConvertBar::seedEditSetting, this, [this](const CropSettings& crop) {
        for (VideoConvertBar* r : qAsConst(m_barList))
            r->setEditSetting(crop);
    });
    connect(row, &VideoConvertBar::seedWaterSetting, this,
            [this](const WatermarkTextSettings& text, const WatermarkImageSettings& image) {
                for (VideoConvertBar* r : qAsConst(m_barList))
                    r->setWaterSetting(text, image);
            });
    connect(row, &VideoConvertBar::emitVideoPlay, this,
            [](const QString& path, const SubtitleValueInfo& info) {
                QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
                player->SetSubtitleAndAudio(info);
                player->PlayVideoFile(path, false);
                player->show();
            });
    connect(row, &VideoConvertBar::emitVideoHadBeenEditedSetting, this,
            [](const QString& path, const ItemEdits& e, const QSize& frame) {
                QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
                player->InitEditSetting(path, e.crop, e.text, e.image, e.subtitle, e.streams,
                                        e.trim, frame);
                player->show();
            });
    // The captured row is also the sender, so the connection ends with it and the pointer cannot
    // outlive it. The name is read when playing starts, so a rename made before then is seen.
    connect(row, &VideoConvertBar::emitPlayDVD, this,
            [row](const QString& dvdPath, const SubtitleValueInfo& info) {
                QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
                player->StartToPlayDVD(dvdPath, info, row->getVideoName(), false);
                player->show();
            });
    connect(row, &VideoConvertBar::emitDVDHadBeenEditedSetting, this,
            [row](const QString& dvdPath, int program, int video, const ItemEdits& e,
                  const QSize& frame) {
                QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
                player->InitDVDEditSetting(dvdPath, program, video, row->getVideoName(), e.crop,
                                           e.text, e.image, e.subtitle, e.streams, e.trim, frame);
                player->show();
            });
    return row;
}

void DownloadedWidget::addNewItemBar(const QString& path)
{
    VideoConvertBar* row = makeRow();
    row->setVideoPath(path);
    row->setURL(QString());
    m_listLayout->addWidget(row);
    m_scrollArea->show();
    emit seedIsAddItem(true);
}

// Starts reading a disc in the background and returns at once. The request is dropped, not kept
// for later, while files are being added or another disc is being read. Titles then arrive one by
// one in addDvdTitle, and dvdWalkEnded closes the walk.
void DownloadedWidget::addLoadDVD(const QString& path)
{
    if (path.isEmpty() || m_fileAdd->running() || m_pLoadingDlg ||
        (m_pDVDThread && m_pDVDThread->isRunning()))
        return;
    // A disc whose titles are already listed is not read a second time.
    for (const VideoConvertBar* row : qAsConst(m_barList)) {
        if (row->getVideoPath() == path)
            return;
    }
    m_dvdPath = path;
    // The reader is created once and given a new path for each further disc.
    if (!m_pDVDThread) {
        m_pDVDThread = std::make_unique<QGetDVDInfoThread>(
            this,
            [this](const DiscInfo& disc, int program, int video, int count) {
                addDvdTitle(disc, program, video, count);
            },
            [this](bool opened) { dvdWalkEnded(opened); });
    }
    m_pDVDThread->SetGetDVDInfoPath(path);
    // The dialog is made now but shown only with the first title. Its mere existence marks a disc
    // as being read, which is what addImportFile and addWaitingFiles test.
    m_pLoadingDlg = std::make_unique<QLoadingDlg>();
    // A direct connection runs StopAddFile at once in the thread that emits the signal, without
    // waiting for an event loop to deliver it.
    connect(m_pLoadingDlg.get(), &QLoadingDlg::seedStopAddFile, m_pDVDThread.get(),
            &QGetDVDInfoThread::StopAddFile, Qt::DirectConnection);
    m_pDVDThread->start();
}

void DownloadedWidget::addDvdTitle(const DiscInfo& disc, int program, int videoIndex, int count)
{
    if (m_pLoadingDlg) {
        m_pLoadingDlg->setAddFilePath(m_dvdPath);
        // `program` counts from zero: program 1 of 4 shows "2/4" and 50 percent.
        m_pLoadingDlg->setAddCount(QStringLiteral("%1/%2").arg(program + 1).arg(count));
        m_pLoadingDlg->setProgressVale(float((program + 1) * 100.0 / count));
        if (!m_pLoadingDlg->isVisible())
            m_pLoadingDlg->show();
    }
    VideoConvertBar* row = makeRow();
    row->setDVDInfo(disc, program, videoIndex, m_dvdPath);
    m_listLayout->addWidget(row);
    m_scrollArea->show();
    emit seedIsAddItem(true);
}

void DownloadedWidget::dvdWalkEnded(bool opened)
{
    // The dialog has to go before the waiting files are taken up, as addWaitingFiles does nothing
    // while it exists. The timer runs that from the event loop, outside the reader's callback.
    m_pLoadingDlg.reset();
    QTimer::singleShot(0, this, &DownloadedWidget::addWaitingFiles);
    if (!opened)
        warn(QStringLiteral("                  Not Supported!"));
}

void DownloadedWidget::writtenRenamed(const QString& from, const QString& to)
{
    for (VideoConvertBar* row : qAsConst(m_barList))
        row->writtenRenamed(from, to);
}

void DownloadedWidget::formatChangeSet(const QString& format)
{
    // Kept as well as passed on, because makeRow gives it to rows added later.
    m_converterFormat = format;
    for (VideoConvertBar* row : qAsConst(m_barList))
        row->ConverterFormat(format);
}

void DownloadedWidget::outputChoiceChanged()
{
    for (VideoConvertBar* row : qAsConst(m_barList))
        row->outputChoiceChanged();
}

// Rows and menus ---------------------------------------------------------------

void DownloadedWidget::respondMouseStateEmit()
{
    auto* row = qobject_cast<VideoConvertBar*>(sender());
    if (!row)
        return;
    // The current row is the one that the list menu's Play, Convert, Rename and Delete act on.
    ListRow::makeCurrent(m_pCurrentBar, row, m_barList);
}

// Sets the menu for a click on a row or, with `onRow` false, on the empty area. Play, Convert,
// Rename and Delete need a row. During a run Delete, Delete ALL, Import and Check All are off,
// whatever was clicked.
void DownloadedWidget::enableMenu(bool onRow)
{
    const bool running = m_queue.running();
    const bool merge = VideoConvertBar::getConvertTypeIsMerge();
    bool busy = false;
    if (onRow && m_pCurrentBar) {
        const int s = m_pCurrentBar->getConvertState();
        // A failed row counts as busy too: outside merge mode and with no run it can be deleted
        // from this menu, but not played, converted or renamed.
        busy = s == ConvertConverting || s == ConvertPaused || s == ConvertFailed;
    }
    const bool rowFree = onRow && !busy;
    menuAction(QStringLiteral("Play"))->setEnabled(rowFree && !(running && merge));
    menuAction(QStringLiteral("Convert"))->setEnabled(rowFree && !(running && merge));
    menuAction(QStringLiteral("Rename"))->setEnabled(rowFree && !(running && merge));
    menuAction(QStringLiteral("Delete"))->setEnabled(onRow && (!busy || !merge) && !running);
    menuAction(QStringLiteral("Delete ALL"))->setEnabled((!onRow || !busy || !merge) && !running);
    menuAction(QStringLiteral("Import"))->setEnabled(!running);
    menuAction(QStringLiteral("Clear invalid files"))->setEnabled(true);
    menuAction(QStringLiteral("Check All"))->setEnabled((!onRow || !busy) && !running);
}

// The menu is set up for m_pCurrentBar, not for the row that sent the signal.
void DownloadedWidget::respondShowTreeMenu()
{
    enableMenu(true);
    m_menu->popup(QCursor::pos());
}

void DownloadedWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    enableMenu(false);
    m_menu->popup(QCursor::pos());
}

bool DownloadedWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollAreaWidget && event->type() == QEvent::MouseButtonPress) {
        mousePressEvent(static_cast<QMouseEvent*>(event));
        // Returning true ends the event here, so the press is not handled again on its way up
        // through the parent widgets.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DownloadedWidget::enterEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void DownloadedWidget::OnACtionPlay()
{
    VideoConvertBar* row = m_pCurrentBar;
    if (!row)
        return;
    QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
    if (row->isDvd()) {
        // A disc row plays its own title, not the disc as a file.
        player->StartToPlayDVD(row->getVideoPath(), row->edits().streams, row->getVideoName(),
                               false);
    } else {
        player->PlayVideoFile(row->getVideoPath(), false);
        player->SetVideoTitle(QFileInfo(row->getVideoPath()).fileName());
    }
    player->show();
}

void DownloadedWidget::OnACtionConvert()
{
    if (!m_pCurrentBar)
        return;
    // In merge mode the output belongs to the whole list, so Convert on one row starts the merged
    // run over all of them.
    if (VideoConvertBar::getConvertTypeIsMerge()) {
        OnStartToMerger();
        return;
    }
    execute(m_queue.startOne({idOf(m_pCurrentBar), m_pCurrentBar->pieceCount()}));
}

void DownloadedWidget::OnACtionRename()
{
    if (m_pCurrentBar)
        m_pCurrentBar->OnBtnEdit();
}

void DownloadedWidget::OnACtionDelete()
{
    if (m_pCurrentBar)
        m_pCurrentBar->OnBtnDelete();
}

void DownloadedWidget::OnACtionDeleteAll()
{
    ActionDeleteALL();
}

void DownloadedWidget::OnACtionImport()
{
    addImportFile(chooseMediaFiles(this));
}

void DownloadedWidget::OnACtionClearInvalidFile()
{
    // Gathered first, since removeRows takes rows out of the list that is walked here.
    QList<VideoConvertBar*> gone;
    for (VideoConvertBar* row : qAsConst(m_barList)) {
        if (!QFileInfo::exists(row->getVideoPath()))
            gone.append(row);
    }
    removeRows(gone);
}

void DownloadedWidget::respondDeleteEmit()
{
    if (auto* row = qobject_cast<VideoConvertBar*>(sender()))
        removeRows({row});
}

void DownloadedWidget::ActionDeleteALL()
{
    removeRows(m_barList);
}

void DownloadedWidget::removeRows(const QList<VideoConvertBar*>& rows)
{
    for (VideoConvertBar* row : rows) {
        // A row that has already left the list is skipped, so asking twice to remove it does no
        // harm.
        if (!m_barList.contains(row))
            continue;
        // Its work ends before it goes; the run goes on with the others.
        execute(m_queue.remove(idOf(row)));
        // Also called directly, because execute only lines commands up when it is entered while
        // another is at work. By the time those are carried out, rowOf no longer finds this row.
        row->stopWork();
        m_barList.removeOne(row);
        m_listLayout->removeWidget(row);
        // Both pointers are cleared so that no later menu action or format choice reaches a
        // deleted row.
        if (m_pCurrentBar == row)
            m_pCurrentBar = nullptr;
        if (m_convertBar == row)
            m_convertBar = nullptr;
        row->hide();
        // The row may be inside its own signal: it goes once that has returned.
        row->deleteLater();
    }
    if (m_barList.isEmpty()) {
        m_scrollArea->hide();
        emit seedIsAddItem(false);
    }
}

void DownloadedWidget::respondConvert()
{
    // Remembers which row asked, since the format chooser is shared by all rows and answers later.
    m_convertBar = qobject_cast<VideoConvertBar*>(sender());
    if (!m_formatChooser)
        m_formatChooser = FormatWidget::getFormatWidget(this);
    // This runs at each press of a row's convert button. Without the unique connection every
    // further press would add one more call of StartToConvertVideo for a single choice.
    connect(m_formatChooser, &FormatWidget::emitChooseFormat, this,
            &DownloadedWidget::StartToConvertVideo, Qt::UniqueConnection);
    m_formatChooser->showBeside(this);
}

// Drops and painting -------------------------------------------------------------

void DownloadedWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag is accepted on entry; dropEvent then ignores what carries no addresses.
    event->acceptProposedAction();
}

void DownloadedWidget::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    // Copied out of the event, which no longer exists when the timer fires.
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drag's source waits for the drop to return: the files are added after it.
    QTimer::singleShot(0, this, [this, urls] { addDroppedUrls(urls); });
}

void DownloadedWidget::addDroppedUrls(const QList<QUrl>& urls)
{
    // Tested when the files are added and not at the drop, so a run that began in between counts
    // as well. The dropped files are then left out.
    if (m_queue.running())
        return;
    QStringList paths;
    for (const QUrl& url : urls) {
        // An address that is no local file makes no row.
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            paths.append(path);
    }
    addImportFile(paths);
}

void DownloadedWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is stretched to the widget, while the drag picture keeps its size and is
    // centred. Both are covered when the scroll area is shown, as it fills the layout and paints
    // its own background.
    painter.drawPixmap(rect(), resourcePixmap(QStringLiteral("/images/middle_bg_right.png")));
    const QPixmap drag = resourcePixmap(QStringLiteral("/images/download/DRAG_BG.png"));
    painter.drawPixmap((width() - drag.width()) / 2, (height() - drag.height()) / 2, drag);
}

// The run ------------------------------------------------------------------------

void DownloadedWidget::OnStartToCoverter()
{
    startRun(false);
}

void DownloadedWidget::OnStartToMerger()
{
    startRun(true);
}

// A merged run takes every row, in list order. Otherwise only the current row is started, and
// without one the user is asked to choose.
void DownloadedWidget::startRun(bool merged)
{
    if (m_barList.isEmpty())
        return;
    if (merged) {
        std::vector<QueueItem> items;
        // Each item carries its number of pieces, so the queue can plan the run without access to
        // the row.
        for (const VideoConvertBar* row : qAsConst(m_barList))
            items.push_back({idOf(row), row->pieceCount()});
        execute(m_queue.startMerged(items));
        return;
    }
    if (!m_pCurrentBar) {
        warn(QStringLiteral("        Please select the video file you want to convert!"));
        return;
    }
    execute(m_queue.startOne({idOf(m_pCurrentBar), m_pCurrentBar->pieceCount()}));
}

void DownloadedWidget::OnStopConvert()
{
    // The queue answers with the commands that end the run; nothing is stopped here directly.
    execute(m_queue.stopAll());
}

void DownloadedWidget::pieceEnded(bool ok)
{
    // The queue's answer to an ended piece holds whatever comes next, so this is what drives a run
    // forward.
    if (auto* row = qobject_cast<VideoConvertBar*>(sender()))
        execute(m_queue.pieceEnded(idOf(row), ok));
}

void DownloadedWidget::mergedPieceFailed()
{
    if (auto* row = qobject_cast<VideoConvertBar*>(sender()))
        execute(m_queue.mergedPieceFailed(idOf(row)));
}

// Carries out commands strictly in order, even when one of them causes more. carryOut may call
// back into execute; such an inner call only appends and returns, and the outermost loop gets to
// the new commands after those already waiting. If a batch of A and B is at work and A yields C,
// the order is A, B, C.
void DownloadedWidget::execute(const Commands& commands)
{
    m_pending.insert(m_pending.end(), commands.begin(), commands.end());
    if (m_executing)
        return;
    m_executing = true;
    while (!m_pending.empty()) {
        // Copied before pop_front, which destroys the element, and because carryOut may add to
        // m_pending while it uses the command.
        const QueueCommand c = m_pending.front();
        m_pending.pop_front();
        carryOut(c);
    }
    m_executing = false;
}

// Polls until the merger has finished, then closes it and tells the queue. `close` is the number
// of the close this call belongs to. If that one was stopped and another begun, m_closingMerger
// holds a different number, so an old timer returns without touching the new output.
void DownloadedWidget::closeMergerWhenFinished(int close)
{
    if (close != m_closingMerger)
        return; // stopped meanwhile
    if (m_merger.finishing()) {
        // Waiting by timer keeps the event loop running, so the window still responds and the run
        // can still be stopped.
        QTimer::singleShot(kMergerFinishPoll, this,
                           [this, close] { closeMergerWhenFinished(close); });
        return;
    }
    m_closingMerger = 0;
    const QString output = m_merger.outputPath();
    const bool whole = m_merger.close();
    // Stored before the queue is told, because the Finished commands that may follow give this
    // path to the rows.
    m_mergedOutput = output;
    execute(m_queue.mergerClosed(whole));
}

void DownloadedWidget::carryOut(const QueueCommand& c)
{
    // Null when the command names no row or one removed in the meantime; the cases that use the
    // row test for it.
    VideoConvertBar* row = rowOf(c.item);
    switch (c.kind) {
    case QueueCommand::RunStarted:
        // Reaches every row through the connection to StartConvertSet made in makeRow.
        emit emitIsStartConverter(true);
        break;
    case QueueCommand::RunEnded:
        emit emitIsStartConverter(false);
        break;
    case QueueCommand::ShowFailure:
        // m_executing stays set while the message is open, so commands that arrive meanwhile wait
        // in m_pending.
        warn(QStringLiteral("                  Conversion failed!"));
        break;
    case QueueCommand::StartPiece: {
        // The piece of a vanished row is reported as failed, since no row is left to signal its
        // end and the run would wait for ever.
        if (!row) {
            execute(m_queue.pieceEnded(c.item, false));
            break;
        }
        switch (row->startPiece(c.piece, c.viaMerger ? &m_merger : nullptr, c.opensMerger)) {
        // Nothing to report yet: the end arrives later through emitPieceEnded or emitMergerFailed.
        case VideoConvertBar::StartResult::Running:
            break;
        case VideoConvertBar::StartResult::PieceFailed:
            qCDebug(conversionLog) << "a piece did not start" << row->getVideoPath() << c.piece;
            execute(m_queue.pieceEnded(c.item, false));
            break;
        // Kept apart from a failed piece, because here the output shared by the merged run is what
        // failed, not just one row's part.
        case VideoConvertBar::StartResult::MergerFailed:
            qCDebug(conversionLog) << "the merged output did not open";
            execute(m_queue.mergerFailed(c.item));
            break;
        }
        break;
    }
    case QueueCommand::StopWork:
        // The row stops before the merger that it may be writing into.
        if (row)
            row->stopWork();
        if (c.viaMerger) {
            // Zero means that no close is awaited. A poll still on its timer then finds another
            // number and returns without closing the merger or telling the queue.
            m_closingMerger = 0;
            m_merger.stop();
        }
        break;
    case QueueCommand::CloseMerger:
        // The engine finishes the merged output on its own threads; the window goes on.
        m_merger.finish();
        // Each close takes a fresh number, so no timer from an earlier one can match it.
        m_closingMerger = ++m_mergerCloses;
        closeMergerWhenFinished(m_closingMerger);
        break;
    case QueueCommand::Finished:
        // All rows of a merged run are given the same file; a row converted alone gets its own.
        if (row)
            row->setFinished(c.viaMerger ? m_mergedOutput : row->stepOutput());
        break;
    case QueueCommand::Failed:
        if (row)
            row->FailConverVideo();
        break;
    // The queue tells these two states apart, but a row shows both in the same way.
    case QueueCommand::Ready:
    case QueueCommand::Waiting:
        if (row)
            row->setReady();
        break;
    }
}
