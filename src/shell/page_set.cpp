/*
 * Builds the pages of the main window, wires their signals together and passes the window's
 * requests on to the page concerned. The array is indexed by Page and holds plain QWidget
 * pointers, which the other methods cast back to the class that the constructor put at that index.
 * The casts are unchecked, so a page's class must change in the constructor and in the casts
 * together. The pages are made as children of the given parent, and PageSet itself deletes none of
 * them.
 */
#include "shell/page_set.h"

#include "conversion/convert_page.h"
#include "download/download_widget.h"
#include "library/library_widget.h"
#include "playback/music/song_player_widget.h"
#include "playback/video/video_player_widget.h"
#include "shell/creator_widget.h"
#include "shell/installer_log.h"
#include "shell/main_window.h"
#include "shell/media_components_installing_dlg.h"
#include "transfer/transfer_widget.h"

// A page is made here, and its connections and its steps are added below: nothing
// else of the window changes for it.

PageSet::PageSet(QWidget* parent)
{
    m_pages[Library] = new QLibraryWidget(parent);
    m_pages[Library]->setObjectName(QStringLiteral("m_libraryWidget"));
    m_pages[Download] = new QDownloadWidget(parent);
    m_pages[Download]->setObjectName(QStringLiteral("m_downloadWidget"));
    m_pages[Convert] = new QMainDlg(parent);
    m_pages[Convert]->setObjectName(QStringLiteral("m_convertWidget"));
    m_pages[Transfer] = new QTransferWidget(parent);
    m_pages[Transfer]->setObjectName(QStringLiteral("m_transferWidget"));
    m_pages[DvdCreator] = new QCreatorWidget(parent);
    m_pages[DvdCreator]->setObjectName(QStringLiteral("m_dvdCreatorWidget"));
}

// Meant to run once: QObject::connect keeps duplicate connections, so a second call would deliver
// each of these signals twice.
void PageSet::connectPages(MainWindow* window)
{
    auto* download = static_cast<QDownloadWidget*>(m_pages[Download]);
    QObject::connect(download, &QDownloadWidget::emitSendDownloadingCount, window,
                     &MainWindow::SlotSetDownloadingCount);
    QObject::connect(download, &QDownloadWidget::emitToTransferWidgetVideoPath,
                     static_cast<QTransferWidget*>(m_pages[Transfer]),
                     &QTransferWidget::SlotAddVideoPathFromDownloadWidget);
    QObject::connect(download, &QDownloadWidget::emitVideoPathToConvertWidget,
                     static_cast<QMainDlg*>(m_pages[Convert]),
                     &QMainDlg::SlotAddVideoPathFromDownloadWidget);
    // Converted movies enter the Transfer page through the same slot as downloaded ones.
    QObject::connect(static_cast<QMainDlg*>(m_pages[Convert]), &QMainDlg::SendMovieToTransferWidget,
                     static_cast<QTransferWidget*>(m_pages[Transfer]),
                     &QTransferWidget::SlotAddVideoPathFromDownloadWidget);
    // A file handed on and then renamed on either page: the other page's rows follow.
    QObject::connect(static_cast<QMainDlg*>(m_pages[Convert]), &QMainDlg::MovieRenamed,
                     static_cast<QTransferWidget*>(m_pages[Transfer]),
                     &QTransferWidget::SlotVideoPathRenamed);
    QObject::connect(static_cast<QTransferWidget*>(m_pages[Transfer]),
                     &QTransferWidget::emitVideoRenamed, static_cast<QMainDlg*>(m_pages[Convert]),
                     &QMainDlg::SlotMovieRenamed);
    // Transfer page: the videos copied from a device, relayed as the Library page's own
    // signal, which brings them into its video view.
    QObject::connect(static_cast<QTransferWidget*>(m_pages[Transfer]),
                     &QTransferWidget::emitSendTransferVideoToLibrary,
                     static_cast<QLibraryWidget*>(m_pages[Library]),
                     &QLibraryWidget::emitTransferVideoPathList);
    QObject::connect(static_cast<QCreatorWidget*>(m_pages[DvdCreator]),
                     &QCreatorWidget::emitSendChangeWindow, window,
                     &MainWindow::SlotChangeWindowSize);
}

void PageSet::pageShown(Page which)
{
    // Transfer: device detection, then the media components check.
    if (which == Transfer) {
        static_cast<QTransferWidget*>(m_pages[Transfer])->InitDistingueIOS();
        // The check can block while its box is open, so device detection is started before it. A
        // false result is only logged, and the page stays shown without the components.
        if (!MediaComponentsInstallingDlg::checkMediaComponents())
            qCDebug(installerLog) << "the media components are missing";
    }
    // This runs for every page shown, so leaving the DVD page takes its view down whichever page
    // comes next. DelDVDCreator is therefore also called when no view was added, for example on
    // going from Library to Convert, and has to bear that.
    auto* dvd = static_cast<QCreatorWidget*>(m_pages[DvdCreator]);
    if (which == DvdCreator)
        dvd->AddDVDCreator();
    else
        dvd->DelDVDCreator();
}

// Call it after connectPages: a count that is emitted before the connection exists does not reach
// the window.
void PageSet::restoreStoredTasks()
{
    static_cast<QDownloadWidget*>(m_pages[Download])->InitDownlodTask();
}

bool PageSet::downloadsRunning() const
{
    return static_cast<QDownloadWidget*>(m_pages[Download])->isDownloading();
}

void PageSet::exitStep()
{
    static_cast<QDownloadWidget*>(m_pages[Download])->MainWindowExit();
}

bool PageSet::discInProgress() const
{
    return static_cast<QCreatorWidget*>(m_pages[DvdCreator])->isAuthoring();
}

// Does not ask discInProgress itself, so the decision to stop lies with the caller.
void PageSet::stopDisc()
{
    static_cast<QCreatorWidget*>(m_pages[DvdCreator])->stopAuthoring();
}

void PageSet::closePlayers()
{
    static_cast<QDownloadWidget*>(m_pages[Download])->closeWindows();
    // Only windows that were made: quitting creates none.
    if (QVideoPlayerWidget* player = QVideoPlayerWidget::ExistingPlayer())
        player->close();
    if (QPlaySongWidget* songs = QPlaySongWidget::ExistingSongPlayer())
        songs->SlotOnBtnClose();
}
