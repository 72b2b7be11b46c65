/*
 * Keeps the list of local files as a stack of row widgets and remembers which row was pressed
 * last. Files arrive through addImportFile(), which hands the new ones to the adding run, and that
 * calls back AddNewVideoBar() for one path at a time. Rows report presses, close clicks, play and
 * menu requests by signal; the menu entries and the two transfer slots then act on m_currentBar,
 * so a press has to come before them. m_videoBarList, the layout and m_currentBar have to change
 * together, and the scroll area is visible just while the list has rows.
 */
#include "transfer/transfer_left_widget.h"

#include "foundation/desktop/desktop_opener.h"
#include "foundation/widgets/file_add_run.h"
#include "foundation/widgets/list_menu.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/window_placement.h"
#include "transfer/transfer_video_bar.h"
#include "transfer/video_info_widget.h"
#include "transfer/video_preview.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The allocator keeps the pages that freed rows held (their stills among them) for
// later use, and the process stays as large as the longest list it ever showed; once a
// row has gone they go back to the system.
void giveBackFreedPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

QTransferLeftWidget::QTransferLeftWidget(QWidget* parent)
    : QWidget(parent)
    , scrollArea(new QScrollArea(this))
    , m_scrollWidget(new QWidget)
    , m_listLayout(new QVBoxLayout)
    , m_menu(makeListMenu(this))
    , m_fileAdd(new FileAddRun(this))
{
    setObjectName(QStringLiteral("QTransferLeftWidget"));
    resize(559, 458);
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(scrollArea);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollWidget->setObjectName(QStringLiteral("m_scrollWidget"));
    m_scrollWidget->setAutoFillBackground(false);
    auto* vLayout = new QVBoxLayout(m_scrollWidget);
    vLayout->setSpacing(0);
    vLayout->setContentsMargins(0, 0, 0, 0);
    // The content widget may not shrink below what its rows need, so a long list scrolls instead
    // of squeezing the rows. The stretch added below the list layout keeps a short list at the
    // top.
    vLayout->setSizeConstraint(QLayout::SetMinimumSize);
    m_listLayout->setSpacing(0);
    vLayout->addLayout(m_listLayout);
    vLayout->addStretch(1);
    // Made without a parent; the scroll area owns it from here. Its layout is already in place, as
    // setWidget() expects.
    scrollArea->setWidget(m_scrollWidget);
    scrollArea->hide(); // the empty list shows what to do instead

    m_menu->addAction(QStringLiteral("Preview"), this, &QTransferLeftWidget::SlotOnMenuPreview);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Remove"), this, &QTransferLeftWidget::SlotOnMenuRemove);
    m_menu->addAction(QStringLiteral("Clear"), this, &QTransferLeftWidget::SlotOnMenuClear);
    m_menu->addAction(QStringLiteral("Rename"), this, &QTransferLeftWidget::SlotOnMenuRename);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Open File Location"), this,
                      &QTransferLeftWidget::SlotOnMenuLocation);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Source File Information"), this,
                      &QTransferLeftWidget::SlotOnMenuFileInfoAction);

    setAcceptDrops(true);
    setMouseTracking(true);
}

// Defined here, where QVideoInfoWidget is a complete type: the header only declares it, and the
// unique_ptr needs its destructor.
QTransferLeftWidget::~QTransferLeftWidget() = default;

void QTransferLeftWidget::addImportFile(const QStringList& fileNames)
{
    // The progress box runs an event loop, so another page or a drop can call in here meanwhile.
    // Such a call is dropped, not queued.
    if (m_fileAdd->running())
        return;
    QStringList listed;
    for (const QTransferVideoBar* row : qAsConst(m_videoBarList))
        listed.append(row->getVideoPath());
    QStringList added;
    // Paths are compared as exact strings with the rows present before the run. With a listed, the
    // input a, b, b gives b, b.
    for (const QString& path : fileNames) {
        if (!listed.contains(path))
            added.append(path);
    }
    m_fileAdd->run(added, [this](const QString& path) { AddNewVideoBar(path); });
}

void QTransferLeftWidget::StopAddFile()
{
    m_fileAdd->cancel();
}

// Builds and wires one row without looking for duplicates; addImportFile() does that. The new row
// is not selected, so m_currentBar stays as it was.
void QTransferLeftWidget::AddNewVideoBar(const QString& videoFilePath)
{
    auto* row = new QTransferVideoBar(m_scrollWidget);
    m_videoBarList.append(row);
    row->setVideoPath(videoFilePath);
    connect(row, &QTransferVideoBar::emitMousePress, this,
            &QTransferLeftWidget::respondMouseStateEmit);
    connect(row, &QTransferVideoBar::emitDeleteTransferVideo, this,
            &QTransferLeftWidget::respondDeleteEmit);
    connect(row, &QTransferVideoBar::emitPlayVideo, this,
            &QTransferLeftWidget::respondVideoPlayEmit);
    connect(row, &QTransferVideoBar::emitshowTreeMenu, this,
            &QTransferLeftWidget::respondShowTreeMenu);
    connect(row, &QTransferVideoBar::emitRenamed, this, &QTransferLeftWidget::emitFileRenamed);
    m_listLayout->addWidget(row);
    scrollArea->show();
    emit seedIsAddVideo(true);
}

void QTransferLeftWidget::fileRenamed(const QString& from, const QString& to)
{
    // Goes through the whole list without stopping at a match, because two rows may show the same
    // file. Nothing is emitted, so a rename that came from outside is not sent back out.
    for (QTransferVideoBar* row : qAsConst(m_videoBarList)) {
        if (row->getVideoPath() == from)
            row->fileRenamed(to);
    }
}

void QTransferLeftWidget::respondMouseStateEmit()
{
    // sender() names the row only while its signal is being delivered, so this slot is of no use
    // when called directly.
    auto* row = qobject_cast<QTransferVideoBar*>(sender());
    if (!row)
        return;
    ListRow::makeCurrent(m_currentBar, row, m_videoBarList);
}

void QTransferLeftWidget::respondVideoPlayEmit(const QString& videoPath)
{
    playTransferVideo(videoPath);
}

void QTransferLeftWidget::respondDeleteEmit()
{
    if (auto* row = qobject_cast<QTransferVideoBar*>(sender()))
        removeRow(row);
}

// Takes one row out of the list, the layout and the selection, then has it deleted later. The
// pointer comes by value, so it stays usable after m_currentBar, which may be the argument, has
// been cleared. A row that is no longer listed is ignored, so a second request for it does
// nothing.
void QTransferLeftWidget::removeRow(QTransferVideoBar* row)
{
    if (!m_videoBarList.removeOne(row))
        return;
    m_listLayout->removeWidget(row);
    if (m_currentBar == row)
        m_currentBar = nullptr;
    // The row may be inside its own signal: it goes once that has returned. Its copy
    // stops when it goes.
    row->hide();
    // destroyed is emitted from the base destructor, when the row's own members, its still among
    // them, have already been released.
    connect(row, &QObject::destroyed, this, &giveBackFreedPages);
    row->deleteLater();
    if (m_videoBarList.isEmpty()) {
        scrollArea->hide();
        emit seedIsAddVideo(false);
    }
}

// Does for the whole list what removeRow() does for one row, but gives the pages back once instead
// of once per row. It emits false even if the list was already empty.
void QTransferLeftWidget::DeleteAllVideoItem()
{
    for (QTransferVideoBar* row : qAsConst(m_videoBarList)) {
        m_listLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // The rows go in the order they were given up: the pages go back after the last.
    if (!m_videoBarList.isEmpty())
        connect(m_videoBarList.last(), &QObject::destroyed, this, &giveBackFreedPages);
    m_videoBarList.clear();
    m_currentBar = nullptr;
    scrollArea->hide();
    emit seedIsAddVideo(false);
}

void QTransferLeftWidget::SlotTransferVideoToiTunes()
{
    // Without a pressed row there is nothing to act on; a row that was added but never pressed
    // does not count.
    if (!m_currentBar) {
        showWarningBox(QStringLiteral(
            "Please select the video(s) that you want to transfer to iTunes first!"));
        return;
    }
    m_currentBar->transferVideoToiTunes();
}

void QTransferLeftWidget::SlotTransferVideoToDevice()
{
    if (!m_currentBar) {
        showWarningBox(QStringLiteral(
            "Please select the video(s) that you want to transfer to Device first!"));
        return;
    }
    // Passes on the path alone: the device is chosen by whoever receives the signal.
    emit seedVideoThatTransferToDevice(m_currentBar->getVideoPath());
}

void QTransferLeftWidget::respondShowTreeMenu()
{
    m_menu->popup(QCursor::pos());
}

void QTransferLeftWidget::SlotOnMenuPreview()
{
    if (m_currentBar)
        respondVideoPlayEmit(m_currentBar->getVideoPath());
}

void QTransferLeftWidget::SlotOnMenuRemove()
{
    if (m_currentBar)
        removeRow(m_currentBar);
}

void QTransferLeftWidget::SlotOnMenuClear()
{
    DeleteAllVideoItem();
}

void QTransferLeftWidget::SlotOnMenuRename()
{
    if (m_currentBar)
        m_currentBar->SlotOnBtnChangeName();
}

void QTransferLeftWidget::SlotOnMenuLocation()
{
    if (!m_currentBar)
        return;
    // The folder is what stands before the last slash: /v/clips/a.mp4 gives /v/clips.
    const QString path = m_currentBar->getVideoPath();
    desktop::showFolder(path.left(path.lastIndexOf(QLatin1Char('/'))));
}

void QTransferLeftWidget::SlotOnMenuFileInfoAction()
{
    if (!m_currentBar)
        return;
    // Made on first use and then reused, so a later request changes the file shown in the same
    // window.
    if (!m_videoInfoDlg)
        m_videoInfoDlg = std::make_unique<QVideoInfoWidget>();
    m_videoInfoDlg->SetVideoInfo(m_currentBar->getVideoPath());
    showOver(m_videoInfoDlg.get(), this);
}

void QTransferLeftWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(),
                       resourcePixmap(QStringLiteral("/images/transfer/middle_bg_right.png")));
    if (!m_videoBarList.isEmpty())
        return;
    // Reached just for the empty list, when the scroll area is hidden and leaves this surface
    // free. The picture is centred: in a width of 559, a hint 301 wide starts at x 129.
    const QPixmap hint = resourcePixmap(QStringLiteral("/images/transfer/DRAG_BG.png"));
    painter.drawPixmap((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint);
}

void QTransferLeftWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts whatever is dragged in; dropEvent() sorts out what can be listed.
    event->acceptProposedAction();
}

void QTransferLeftWidget::dropEvent(QDropEvent* event)
{
    QStringList paths;
    const QList<QUrl> addresses = event->mimeData()->urls();
    for (const QUrl& address : addresses) {
        // An address that is no local file has no path to list.
        if (address.isLocalFile() && !address.toLocalFile().isEmpty())
            paths.append(address.toLocalFile());
    }
    addImportFile(paths);
}
