/*
 * Collects songs from the music folder and from imports in m_musicInfoList, and shows them as
 * tiles once they have been probed. Retrieval and import change the list and call GetMusicInfo,
 * which starts the reader thread; its finish signal leads to runFinished, which applies the facts
 * and has SetMusicIconWidget build the tiles. A list change during a run only sets m_runAgain, and
 * one more run then covers all that changed meanwhile. The menu and the tile signals act on
 * m_currentIcon.
 */
#include "library/library_music_widget.h"

#include "foundation/util/zelo_util.h"
#include "library/get_music_info_thread.h"
#include "library/library_log.h"
#include "library/library_settings.h"
#include "library/media_scan.h"
#include "library/play_hand.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"

#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>

namespace {

// Init reads the folder under this key and importFiles writes it; the two must agree.
const QString kLastPathKey = QStringLiteral("last_music_path");

} // namespace

QLibraryMusicWidget::QLibraryMusicWidget(QWidget* parent)
    : SortedTileView(QStringLiteral("m_musicWidget"),
                     QStringLiteral("/images/library/empty_music.png"), parent)
{
    Init();
    InitMenu();
}

QLibraryMusicWidget::~QLibraryMusicWidget()
{
    // The signal is cut off before the wait, so that a run ending now no longer queues runFinished
    // for a view that is going away.
    if (m_getMusicInfoThread) {
        m_getMusicInfoThread->disconnect(this);
        m_getMusicInfoThread->wait();
    }
}

void QLibraryMusicWidget::Init()
{
    m_lastMusicPath = lastFolder(kLastPathKey);
}

void QLibraryMusicWidget::InitMenu()
{
    m_actPlay = m_contextMenu->addAction(tr("Play"));
    m_actDelete = m_contextMenu->addAction(tr("Delete"));
    m_actLocation = m_contextMenu->addAction(tr("Location"));
    connect(m_actPlay, &QAction::triggered, this, &QLibraryMusicWidget::SlotOnMenuPlayMusic);
    connect(m_actDelete, &QAction::triggered, this, &QLibraryMusicWidget::SlotMusicWasDelete);
    connect(m_actLocation, &QAction::triggered, this, &QLibraryMusicWidget::SlotOnMenuShowLocation);
    m_contextMenu->addMenu(m_sortMenu);
}

QString QLibraryMusicWidget::musicFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

// This only steers the file dialog; importFiles makes a record of each path it is given, without a
// look at the suffix.
QString QLibraryMusicWidget::importFilter()
{
    return QStringLiteral(
        "AllSupported Music Format (*.mp3 *.wma *.aac *.ape *.flac *.ogg *.wav *.mp1 *.mp2 "
        "*.m4a *.m4r *.aa *.fla *.mpc *.mp *.aif *.aifc *.aiff *.mid *.midi *.rmi *.snd *.au "
        "*.ra *.ac3 *.a52 *.dts *.dtswav *.apple lossless)");
}

bool QLibraryMusicWidget::isIdle() const
{
    // A rerun that is still owed counts as work, even when the thread itself has already ended.
    return !m_runAgain && !(m_getMusicInfoThread && m_getMusicInfoThread->isRunning());
}

void QLibraryMusicWidget::SlotBeginToRetrievalMusic()
{
    m_musicInfoList.clear();
    const QFileInfoList found = scanFolder(
        musicFolder(), [](const QFileInfo& file) { return QZeloUtil::IsMusic(file.suffix()); });
    for (const QFileInfo& file : found)
        m_musicInfoList.append(makeMusicRecord(file));
    // The list was rebuilt from the disk alone, so the songs of the last import are added again;
    // otherwise a rescan would drop them.
    m_musicInfoList.append(m_addMusicInfoList);
    // The old tiles stay in the grid until the run has finished, but none of them counts as
    // selected any more.
    m_currentIcon = nullptr;
    GetMusicInfo();
}

void QLibraryMusicWidget::SlotStartToAddMusic()
{
    m_addMusicInfoList.clear();
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open"), m_lastMusicPath, importFilter(), nullptr, QFileDialog::ReadOnly);
    if (paths.isEmpty())
        return;
    importFiles(paths);
}

void QLibraryMusicWidget::importFiles(const QStringList& paths)
{
    m_addMusicInfoList.clear();
    if (paths.isEmpty())
        return;
    // The first path stands for the whole choice: the next dialog opens in its folder.
    m_lastMusicPath = QFileInfo(paths.first()).path();
    rememberFolder(kLastPathKey, m_lastMusicPath);
    for (const QString& path : paths) {
        const MusicRecord record = makeMusicRecord(QFileInfo(path));
        // The record goes into both lists: m_musicInfoList is what gets probed and shown, and
        // m_addMusicInfoList carries the song over the next rescan.
        m_addMusicInfoList.append(record);
        m_musicInfoList.append(record);
    }
    m_currentIcon = nullptr;
    GetMusicInfo();
}

void QLibraryMusicWidget::GetMusicInfo()
{
    if (!m_getMusicInfoThread) {
        m_getMusicInfoThread = std::make_unique<QGetMusicInfoThread>();
        // The signal is emitted in the reader thread. The queued connection runs runFinished in
        // the view's own thread, where records and widgets may be changed.
        connect(m_getMusicInfoThread.get(), &QGetMusicInfoThread::emitSendGetMusicInfoFinish, this,
                &QLibraryMusicWidget::runFinished, Qt::QueuedConnection);
    }
    // An owed rerun holds back later calls too, since runFinished will start it with the list as
    // it is then.
    if (m_getMusicInfoThread->isRunning() || m_runAgain) {
        // The list changed during a run: read it once more when the run has ended.
        m_runAgain = true;
        return;
    }
    // The list goes in before the start, because the thread ignores a new one while it runs.
    m_getMusicInfoThread->SetGetMusicInfoList(m_musicInfoList);
    m_getMusicInfoThread->start();
}

void QLibraryMusicWidget::runFinished()
{
    // The finish signal comes as the run's last step; the thread may not have ended.
    m_getMusicInfoThread->wait();
    const QList<MusicRecord>& records = m_getMusicInfoThread->runRecords();
    const QVector<MusicFacts>& facts = m_getMusicInfoThread->runFacts();
    // The loop goes over the run's own list, not m_musicInfoList, which may have changed since the
    // start. If a song was imported during a run of ten, the view has eleven records, but facts[i]
    // still belongs to records[i].
    for (int i = 0; i < records.size() && i < facts.size(); ++i)
        applyMusicFacts(*records[i], facts[i]);
    if (m_runAgain) {
        // The flag is cleared first; GetMusicInfo would otherwise take the rerun as still owed and
        // return without starting it. The tiles wait for that run.
        m_runAgain = false;
        GetMusicInfo();
        return;
    }
    SetMusicIconWidget();
}

void QLibraryMusicWidget::SetMusicIconWidget()
{
    // A rebuild may be put off here; SlotMusicWasDelete makes up for it when rebuildWaits() says
    // so.
    if (holdRebuild())
        return;
    m_grid->clear();
    m_currentIcon = nullptr;
    m_grid->setUpdatesEnabled(false);
    // The thread object holds a copy of this list that may still share its data; qAsConst keeps
    // the loop from detaching and copying it.
    for (const MusicRecord& record : qAsConst(m_musicInfoList)) {
        auto* tile = new QVideoIconWidget;
        tile->SetMusicIconWidgetInfo(record);
        connect(tile, &QVideoIconWidget::emitIconWasSelected, this,
                &QLibraryMusicWidget::selectSenderTile);
        connect(tile, &QVideoIconWidget::emitIconWasDelete, this,
                &QLibraryMusicWidget::SlotMusicWasDelete);
        connect(tile, &QVideoIconWidget::emitIconWasRightClick, this,
                &QLibraryMusicWidget::SlotShowMenu);
        connect(tile, &QVideoIconWidget::emitIconWasPlayed, this,
                &QLibraryMusicWidget::SlotOnMenuPlayMusic);
        m_grid->append(tile);
    }
    m_grid->setUpdatesEnabled(true);
    emit emitMusicCount(static_cast<int>(m_musicInfoList.size()));
}

// Without a tile this gives a null record, so that callers need to test only the record.
MusicRecord QLibraryMusicWidget::recordOf(const QVideoIconWidget* tile) const
{
    return tile ? tile->GetMusicInfo() : MusicRecord();
}

void QLibraryMusicWidget::SlotShowMenu()
{
    m_contextMenu->popup(QCursor::pos());
}

void QLibraryMusicWidget::SlotOnMenuPlayMusic()
{
    const MusicRecord record = recordOf(m_currentIcon);
    if (record)
        playInMusicPanel(this, songsAsDrawn(), record);
}

void QLibraryMusicWidget::SlotMusicWasDelete()
{
    // The record is taken before the question and the tile is found through it, so nothing here
    // relies on m_currentIcon once the box has been answered.
    const MusicRecord record = recordOf(m_currentIcon);
    const bool deleted = deleteWithQuestion(
        true, record ? record->filePath : QString(),
        [&](const QVideoIconWidget* tile) { return tile->GetMusicInfo() == record; });
    if (deleted) {
        // The song leaves both lists; if it stayed among the imported ones, the next rescan would
        // bring it back.
        m_addMusicInfoList.removeOne(record);
        m_musicInfoList.removeOne(record);
    }
    // A rebuild that was put off is done only now, after the lists have lost the deleted song, so
    // that it gets no new tile.
    if (rebuildWaits())
        SetMusicIconWidget();
    update();
    emit emitMusicCount(static_cast<int>(m_musicInfoList.size()));
}

void QLibraryMusicWidget::SlotOnMenuShowLocation()
{
    if (const MusicRecord record = recordOf(m_currentIcon))
        showFolderOf(record->filePath);
}

void QLibraryMusicWidget::SearchMusic(const QString& text)
{
    m_grid->filter(text);
    tilesRearranged();
}

SortKeys QLibraryMusicWidget::tileSortKeys() const
{
    // The keys of the tiles as they stand, which a list change waiting for its probe
    // does not touch.
    SortKeys keys;
    // The keys follow the order of tiles(), so that key i describes tile i.
    for (const QVideoIconWidget* tile : m_grid->tiles()) {
        const MusicRecord& record = tile->GetMusicInfo();
        keys.append(record->fileName, dayOf(record->dateText), record->suffix, record->size,
                    record->duration);
    }
    return keys;
}

void QLibraryMusicWidget::mousePressEvent(QMouseEvent* event)
{
    // Presses that a child widget accepts do not arrive here. The selected tile is told of the
    // others, but m_currentIcon keeps pointing to it.
    if (m_currentIcon)
        m_currentIcon->SetMouseState();
    QWidget::mousePressEvent(event);
}
