/*
 * Collects video records from a folder scan, an import and a hand-off, has them probed in the
 * background and shows them as tiles. Every list change ends in afterListChange, which starts a
 * probe pass over a snapshot of m_videoList; takeFacts fills in the records batch by batch, and
 * passFinished rebuilds the tiles. Until then the old tiles stay on show, so the grid and
 * m_videoList can differ for a while. The menu and tile actions work on m_currentIcon, which is
 * null after a list change or a rebuild until a tile is selected again.
 */
#include "library/library_video_widget.h"

#include "foundation/util/zelo_util.h"
#include "library/library_log.h"
#include "library/library_settings.h"
#include "library/media_scan.h"
#include "library/play_hand.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library/video_probe_pass.h"

#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>

namespace {

const QString kLastPathKey = QStringLiteral("last_video_path");
const QString kEmptyPicture = QStringLiteral("/images/library/empty_video.png");

} // namespace

QLibraryVideoWidget::QLibraryVideoWidget(QWidget* parent)
    : SortedTileView(QStringLiteral("m_videoWidget"), kEmptyPicture, parent)
    , m_probePass(std::make_unique<VideoProbePass>())
{
    connect(m_probePass.get(), &VideoProbePass::batchReady, this, &QLibraryVideoWidget::takeFacts);
    connect(m_probePass.get(), &VideoProbePass::finished, this, &QLibraryVideoWidget::passFinished);
    Init();
    InitMenu();
    setMouseTracking(true);
}

QLibraryVideoWidget::~QLibraryVideoWidget() = default;

void QLibraryVideoWidget::Init()
{
    // With no stored folder this is ".", so the first import dialog opens in the working
    // directory.
    m_lastVideoPath = lastFolder(kLastPathKey);
}

void QLibraryVideoWidget::InitMenu()
{
    connect(m_contextMenu->addAction(tr("Play")), &QAction::triggered, this,
            &QLibraryVideoWidget::SlotPlayVideo);
    connect(m_contextMenu->addAction(tr("Delete")), &QAction::triggered, this,
            &QLibraryVideoWidget::SlotOnMenuDeleteVideo);
    connect(m_contextMenu->addAction(tr("Location")), &QAction::triggered, this,
            &QLibraryVideoWidget::SlotOnMenuShowLocation);
    m_contextMenu->addMenu(m_sortMenu);
    m_contextMenu->setStyleSheet(LibrarySortMenu::darkStyle(10) +
                                 QStringLiteral("QMenu:right-arrow{color:rgb(255,255,255)}"));
}

QString QLibraryVideoWidget::videoFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

QString QLibraryVideoWidget::importFilter()
{
    return QStringLiteral(
        "All Supported Video Format (*.mp4 *.rmvb *.avi *.mkv *.rm *flv *.mov *.3gp *.f4v *.asf "
        "*.wm *.wmp *.wmv *.wma *.ram *.rpm *.scm *.realpix *.dat *.evo *.qt *.air *.aiff *.3g2 "
        "*.3gp2 *.3gpp *.amr *.amv *.bik *.csf *.d2v *.dsm *.dsv *.ivf *.m1v *.m2p *.m2ts *.m2v "
        "*.m4b *.m4p *.m4v *.mqv *.mpe *.mpeg *.mpg *.mts *.ogm *.pmp *.pmp2 *.pss *.pva "
        "*.ratdvd *.smk *.tp *.tpr *.ts *.vg2 *.vid *.vob *.vp6 *.wv *.asm *.avsts *.divx *.dv "
        "*.moi *.swf *.flic *.fli *.flc)");
}

// Rebuilds m_videoList from scratch: the folder's files first, then the records of the latest
// import and hand-off, which lie outside the scan and would otherwise vanish from the view.
void QLibraryVideoWidget::SlotBeginToRetrievalVideo()
{
    m_videoList.clear();
    const QString root = videoFolder();
    qCDebug(libraryLog) << "videoPath====" << root;
    const QFileInfoList found =
        scanFolder(root, [](const QFileInfo& file) { return QZeloUtil::IsVideo(file.suffix()); });
    for (const QFileInfo& file : found)
        m_videoList.append(makeVideoRecord(file));
    m_videoList.append(m_importList);
    m_videoList.append(m_transferList);
    afterListChange();
}

void QLibraryVideoWidget::SlotStartToAddVideo()
{
    m_importList.clear();
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open"), m_lastVideoPath, importFilter(), nullptr, QFileDialog::ReadOnly);
    // A cancelled dialog returns an empty list; m_videoList and the remembered folder then stay as
    // they are.
    if (paths.isEmpty())
        return;
    importFiles(paths);
}

// Appends to m_videoList but replaces m_importList. Files of an earlier import therefore stay on
// show until the next scan, which takes in just the latest one.
void QLibraryVideoWidget::importFiles(const QStringList& paths)
{
    m_importList.clear();
    if (paths.isEmpty())
        return;
    // The first path decides the folder for the next dialog: "/films/trip/a.mp4" gives
    // "/films/trip".
    m_lastVideoPath = QFileInfo(paths.first()).path();
    rememberFolder(kLastPathKey, m_lastVideoPath);
    for (const QString& path : paths)
        m_importList.append(makeVideoRecord(QFileInfo(path)));
    m_videoList.append(m_importList);
    afterListChange();
}

// Works like importFiles for paths handed over by another page, but leaves the import dialog's
// folder alone.
void QLibraryVideoWidget::SlotTransferVideoPathList(const QStringList& videoPathList)
{
    m_transferList.clear();
    if (videoPathList.isEmpty())
        return;
    for (const QString& path : videoPathList)
        m_transferList.append(makeVideoRecord(QFileInfo(path)));
    m_videoList.append(m_transferList);
    afterListChange();
}

void QLibraryVideoWidget::afterListChange()
{
    emit emitSendVideoCount(static_cast<int>(m_videoList.size()));
    // Menu actions must not go on using a selection made before the list changed.
    m_currentIcon = nullptr;
    GetVideoInfo();
}

bool QLibraryVideoWidget::isProbing() const
{
    return m_probePass->isRunning();
}

void QLibraryVideoWidget::GetVideoInfo()
{
    // The snapshot keeps the order of the paths given to the pass, so an index in a batch names
    // the same record here. Deleting a video during the pass shortens m_videoList but not this
    // copy, and the indexes stay right.
    m_probing = m_videoList;
    QStringList paths;
    paths.reserve(m_probing.size());
    for (const VideoRecord& record : qAsConst(m_probing))
        paths.append(record->filePath);
    m_probePass->start(paths, kTilePictureSize);
    // The window answers meanwhile; the view says that it is still reading.
    m_grid->setCursor(Qt::BusyCursor);
    m_grid->setEmptyPicture(QStringLiteral("/images/library/reading_video.png"));
}

// `first` is the position of the batch's first path in the pass: a batch of 4 with `first` 8 fills
// records 8 to 11. The records are shared with m_videoList, so the facts show up there too. The
// second bound drops facts that would fall past the end of m_probing.
void QLibraryVideoWidget::takeFacts(int first, const QVector<VideoFacts>& facts)
{
    for (int i = 0; i < facts.size() && first + i < m_probing.size(); ++i)
        applyVideoFacts(*m_probing[first + i], facts[i]);
}

void QLibraryVideoWidget::passFinished()
{
    m_probing.clear();
    m_grid->unsetCursor();
    m_grid->setEmptyPicture(kEmptyPicture);
    emit emitGetVideoInfoHadEnd();
    SetIconWidget();
}

void QLibraryVideoWidget::SetIconWidget()
{
    // While the rebuild is held back, the old tiles stay; SlotOnMenuDeleteVideo calls this again
    // once its question is closed.
    if (holdRebuild())
        return;
    m_grid->clear();
    // The pointer referred to one of the tiles just cleared.
    m_currentIcon = nullptr;
    // Painting is off while the tiles are added, so the grid is drawn once and not after each
    // append.
    m_grid->setUpdatesEnabled(false);
    for (const VideoRecord& record : qAsConst(m_videoList)) {
        auto* tile = new QVideoIconWidget;
        tile->SetVideoIconWidgetInfo(record);
        // The play, menu and delete slots read m_currentIcon, not the tile that sent the signal.
        connect(tile, &QVideoIconWidget::emitIconWasSelected, this,
                &QLibraryVideoWidget::selectSenderTile);
        connect(tile, &QVideoIconWidget::emitIconWasPlayed, this,
                &QLibraryVideoWidget::SlotPlayVideo);
        connect(tile, &QVideoIconWidget::emitIconWasRightClick, this,
                &QLibraryVideoWidget::SlotShowVideoMenu);
        connect(tile, &QVideoIconWidget::emitIconWasDelete, this,
                &QLibraryVideoWidget::SlotOnMenuDeleteVideo);
        m_grid->append(tile);
    }
    m_grid->setUpdatesEnabled(true);
}

// Gives a null record for a null tile, so callers test the record before they read its fields.
VideoRecord QLibraryVideoWidget::recordOf(const QVideoIconWidget* tile) const
{
    return tile ? tile->GetVideoInfo() : VideoRecord();
}

void QLibraryVideoWidget::SlotPlayVideo()
{
    playInVideoPlayer(recordOf(m_currentIcon));
}

void QLibraryVideoWidget::SlotShowVideoMenu()
{
    m_contextMenu->popup(QCursor::pos());
}

void QLibraryVideoWidget::SlotOnMenuDeleteVideo()
{
    // The record of the tile that is current now: a sort, a search or a hand-off
    // while the question is open does not change which file goes.
    const VideoRecord record = recordOf(m_currentIcon);
    const bool deleted = deleteWithQuestion(
        false, record ? record->filePath : QString(),
        [&](const QVideoIconWidget* tile) { return tile->GetVideoInfo() == record; });
    // The record must leave the import and hand-off lists too, or the next scan would append it
    // again.
    if (deleted) {
        m_importList.removeOne(record);
        m_transferList.removeOne(record);
        m_videoList.removeOne(record);
    }
    // Runs whether or not the file was deleted: a pass may have ended while the question was open,
    // and its rebuild is still due.
    if (rebuildWaits())
        SetIconWidget();
    update();
    emit emitSendVideoCount(static_cast<int>(m_videoList.size()));
}

void QLibraryVideoWidget::SlotOnMenuShowLocation()
{
    if (const VideoRecord record = recordOf(m_currentIcon))
        showFolderOf(record->filePath);
}

void QLibraryVideoWidget::searchVideo(const QString& text)
{
    if (m_grid->count() == 0)
        return;
    m_grid->filter(text);
}

SortKeys QLibraryVideoWidget::tileSortKeys() const
{
    // The keys of the tiles as they stand, which a list change waiting for its probe
    // does not touch.
    SortKeys keys;
    // One key per tile, in the order of the grid's tiles.
    for (const QVideoIconWidget* tile : m_grid->tiles()) {
        const VideoRecord& record = tile->GetVideoInfo();
        keys.append(record->fileName, dayOf(record->dateText), record->suffix, record->size,
                    record->duration);
    }
    return keys;
}

void QLibraryVideoWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_currentIcon)
        m_currentIcon->SetMouseState();
    QWidget::mousePressEvent(event);
}
