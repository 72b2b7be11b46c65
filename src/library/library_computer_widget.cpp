/*
 * Fills the tile grid from one folder at a time and keeps the visited folders in a list to step
 * along. Folder tiles, Back and Forward all lead to SlotOpenFolder, which clears the view, updates
 * the history, probes the files and builds the tiles. Sort keys are appended to m_keys together
 * with each tile, in the same order. Media tiles report their selection, which m_currentIcon keeps
 * for playing.
 */
#include "library/library_computer_widget.h"

#include "foundation/util/zelo_util.h"
#include "library/busy_cursor.h"
#include "library/cover_files.h"
#include "library/library_log.h"
#include "library/media_scan.h"
#include "library/music_probe.h"
#include "library/play_hand.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "library/video_icon_widget.h"
#include "library/video_probe.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardPaths>

namespace {

// The type key of a folder is what follows the last dot of its name: "photos.old" gives "old", and
// "photos" gives "folder".
QString folderType(const QFileInfo& folder)
{
    const QString suffix = folder.suffix();
    return suffix.isEmpty() ? QStringLiteral("folder") : suffix;
}

} // namespace

QLibraryComputerWidget::QLibraryComputerWidget(QWidget* parent)
    : SortedTileView(QStringLiteral("m_computerWidget"),
                     QStringLiteral("/images/library/empty_folder.png"), parent)
{
    InitDir();
    InitMenu();
}

QLibraryComputerWidget::~QLibraryComputerWidget() = default;

// The start screen, a single tile for the home folder. It does not enter the history, so Back
// stops at the first folder opened and does not return here.
void QLibraryComputerWidget::InitDir()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QFileInfo folder(home);
    auto* tile = new QVideoIconWidget;
    // The part after the last slash is the name: "/home/user" gives "user". Without a slash
    // lastIndexOf gives -1, and the whole string is kept.
    tile->SetComputerIconWidget(home.mid(home.lastIndexOf(QLatin1Char('/')) + 1), home);
    m_keys.append(tile->GetIconName(), folder.lastModified(), folderType(folder), folder.size(), 0);
    connect(tile, &QVideoIconWidget::emitOpenFolder, this, &QLibraryComputerWidget::SlotOpenFolder);
    connect(tile, &QVideoIconWidget::emitIconWasRightClick, this,
            &QLibraryComputerWidget::SlotShowMenu);
    m_grid->append(tile);
}

void QLibraryComputerWidget::InitMenu()
{
    m_actPlay = m_contextMenu->addAction(tr("Play"));
    m_actDelete = m_contextMenu->addAction(tr("Delete"));
    m_actChromecast = m_contextMenu->addAction(tr("Chromecast"));
    m_actLocation = m_contextMenu->addAction(tr("Location"));
    // The actions start disabled; SlotShowMenu decides about Play at each opening of the menu.
    for (QAction* action : {m_actPlay, m_actDelete, m_actChromecast, m_actLocation})
        action->setEnabled(false);
    connect(m_actPlay, &QAction::triggered, this, &QLibraryComputerWidget::SlotOnMenuPlay);
    m_contextMenu->addMenu(m_sortMenu);
    m_contextMenu->setStyleSheet(LibrarySortMenu::darkStyle(10) +
                                 QStringLiteral("QMenu:item:!enabled{color:rgb(128,128,128);}QMenu:"
                                                "right-arrow{color:rgb(255,255,255)}"));
}

void QLibraryComputerWidget::SlotOpenFolder(const QString& folderName)
{
    emit emitShowDir(folderName);
    m_grid->clear();
    m_musicInfoList.clear();
    m_keys = SortKeys();
    // The selection belonged to the folder just left; with null here, SlotOnMenuPlay does nothing
    // until a new tile is selected.
    m_currentIcon = nullptr;

    // Back and Forward have already set both indexes and raise this flag so that the history stays
    // as it is. It holds for one opening only.
    if (m_isNavigating) {
        m_isNavigating = false;
    } else {
        // Opening a folder after a step back drops what lay ahead. With A, B, C in the list and B
        // shown, m_whichOne is 2; opening D removes C and leaves A, B, D with both indexes at 3.
        while (m_dirList.size() > m_whichOne)
            m_dirList.removeLast();
        m_dirList.append(folderName);
        m_whichOne = static_cast<int>(m_dirList.size());
        m_goWhichOne = m_whichOne;
    }

    // The facts of every playable file are read first, all cores at once; the tiles
    // then follow in listing order.
    const QFileInfoList entries = listFolder(folderName);
    QStringList videoPaths;
    QVector<MusicProbeInput> musicInputs;
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile())
            continue;
        // Music is tested before video here and in the tile loop below, so a suffix that both
        // tests accept counts as music in both passes.
        if (QZeloUtil::IsMusic(entry.suffix()))
            musicInputs.append({entry.filePath()});
        else if (QZeloUtil::IsVideo(entry.suffix()))
            videoPaths.append(entry.filePath());
    }
    QVector<VideoFacts> videoFacts;
    QVector<MusicFacts> musicFacts;
    if (!videoPaths.isEmpty() || !musicInputs.isEmpty()) {
        // The wait cursor lasts for this block; its destructor takes it back before the tiles are
        // built.
        const BusyCursor busy;
        videoFacts = probeVideos(videoPaths, kTilePictureSize);
        // coverFolder() makes the folder on its first call, so it is asked for only when there is
        // music.
        if (!musicInputs.isEmpty())
            musicFacts = probeMusicFiles(musicInputs, coverFolder(), false);
    }

    // Without this the grid could repaint while it is being filled; updates come back on after the
    // last tile.
    m_grid->setUpdatesEnabled(false);
    // Each kind has its own counter, which picks the facts: for a.mp4, b.mp3, c.mp4 the song b
    // takes musicFacts[0] and the video c takes videoFacts[1].
    int folders = 0, videos = 0, songs = 0;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            addFolderTile(entry, folders++);
        } else if (QZeloUtil::IsMusic(entry.suffix())) {
            const MusicRecord record = makeMusicRecord(entry);
            // The facts go in before the tile and the length key read the record.
            applyMusicFacts(*record, musicFacts[songs++]);
            auto* tile = new QVideoIconWidget;
            tile->SetMusicIconWidgetInfo(record);
            m_musicInfoList.append(record);
            addMediaTile(tile, entry, record->duration);
        } else if (QZeloUtil::IsVideo(entry.suffix())) {
            const VideoRecord record = makeVideoRecord(entry);
            applyVideoFacts(*record, videoFacts[videos++]);
            auto* tile = new QVideoIconWidget;
            tile->SetVideoIconWidgetInfo(record);
            addMediaTile(tile, entry, record->duration);
        }
    }
    m_grid->setUpdatesEnabled(true);
}

void QLibraryComputerWidget::addFolderTile(const QFileInfo& folder, int folderNumber)
{
    auto* tile = new QVideoIconWidget;
    tile->SetComputerIconWidget(folder.fileName(), folder.filePath());
    // A folder has no playing length, so its number among the folders fills that key; the third
    // folder gets 2.
    m_keys.append(folder.fileName(), folder.lastModified(), folderType(folder), folder.size(),
                  folderNumber);
    // Folder tiles are not connected to SlotSetSelectIcon, so opening or right-clicking one does
    // not make it the tile to play.
    connect(tile, &QVideoIconWidget::emitOpenFolder, this, &QLibraryComputerWidget::SlotOpenFolder);
    connect(tile, &QVideoIconWidget::emitIconWasRightClick, this,
            &QLibraryComputerWidget::SlotShowMenu);
    m_grid->append(tile);
}

void QLibraryComputerWidget::addMediaTile(QVideoIconWidget* tile, const QFileInfo& file,
                                          int64_t length)
{
    tile->SetMusicAndVideofromComputer();
    m_keys.append(file.fileName(), file.lastModified(), file.suffix(), file.size(), length);
    connect(tile, &QVideoIconWidget::emitIconWasRightClick, this,
            &QLibraryComputerWidget::SlotShowMenu);
    connect(tile, &QVideoIconWidget::emitIconWasSelected, this,
            &QLibraryComputerWidget::SlotSetSelectIcon);
    // SlotOnMenuPlay plays m_currentIcon, not the sender, so a tile must have reported its
    // selection before this signal can play it.
    connect(tile, &QVideoIconWidget::emitIconWasPlayed, this,
            &QLibraryComputerWidget::SlotOnMenuPlay);
    m_grid->append(tile);
}

void QLibraryComputerWidget::SlotBackToThePreDir()
{
    if (m_whichOne < 2)
        return;
    // m_whichOne counts from 1. With A, B, C and C shown it is 3, so the target is index 1, which
    // is B. Both indexes then become 2, which is also the index of C, where Forward goes next.
    const QString target = m_dirList[m_whichOne - 2];
    m_whichOne -= 1;
    m_goWhichOne = m_whichOne;
    qCDebug(libraryLog) << target << "--------thePreDir";
    qCDebug(libraryLog) << m_whichOne << "+++m_whichOne";
    m_isNavigating = true;
    SlotOpenFolder(target);
}

void QLibraryComputerWidget::SlotGoToTheNextDir()
{
    if (m_goWhichOne >= m_dirList.size())
        return;
    // m_goWhichOne is both the position of the shown folder counted from 1 and the index of the
    // next one counted from 0, so it is read before it grows. At the end of the list it equals the
    // size, and the check above stops.
    const QString target = m_dirList[m_goWhichOne];
    m_goWhichOne += 1;
    m_whichOne = m_goWhichOne;
    qCDebug(libraryLog) << target << "*****************theNextDir";
    qCDebug(libraryLog) << m_goWhichOne << "%%%%%%%%%%%%%%%%%%m_goWhichOne";
    m_isNavigating = true;
    SlotOpenFolder(target);
}

void QLibraryComputerWidget::SlotShowMenu()
{
    // Without a tile as sender the cast gives null, and Play stays disabled.
    const auto* tile = qobject_cast<QVideoIconWidget*>(sender());
    m_actPlay->setEnabled(tile && (tile->GetIsVideoIcon() || tile->GetIsMusicIcon()));
    m_contextMenu->popup(QCursor::pos());
}

void QLibraryComputerWidget::SlotSetSelectIcon()
{
    m_currentIcon = qobject_cast<QVideoIconWidget*>(sender());
}

void QLibraryComputerWidget::SlotOnMenuPlay()
{
    if (!m_currentIcon)
        return;
    // A video goes to the player alone, while a song goes with the list from songsAsDrawn().
    if (m_currentIcon->GetIsVideoIcon() && m_currentIcon->GetVideoInfo())
        playInVideoPlayer(m_currentIcon->GetVideoInfo());
    else if (m_currentIcon->GetIsMusicIcon())
        playInMusicPanel(this, songsAsDrawn(), m_currentIcon->GetMusicInfo());
}

void QLibraryComputerWidget::Searchfile(const QString& text)
{
    m_grid->filter(text);
    tilesRearranged();
}

void QLibraryComputerWidget::tilesSorted(SortKey key, int count)
{
    if (key == SortKey::Size)
        qCDebug(libraryLog) << count << "----------size";
}
