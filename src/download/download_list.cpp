/*
 * Keeps the rows of unfinished tasks in m_barList and the stored copy of those tasks in the task
 * document. A task enters through StartToAnalysisURL or, from an earlier run, InitDownloadTask;
 * both get their row from addRow, which ties its signals to the handlers here. A finished or
 * deleted row is taken out of the document by its page address, then out of the list by removeRow,
 * which puts off its destruction. Rows begin hidden, and revealRowsInView shows them once
 * scrolling, showing or resizing brings them near the view.
 */
#include "download/download_list.h"

#include "download/download_bar.h"
#include "download/download_log.h"
#include "download/download_message_dialog.h"
#include "download/list_frame.h"
#include "download/task_document.h"
#include "foundation/desktop/colours.h"
#include "foundation/desktop/desktop_opener.h"
#include "foundation/widgets/list_menu.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace ombrix::download;

QDownloadDownloadWidget::QDownloadDownloadWidget(QWidget* parent)
    : QWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_scrollWidget(new QWidget)
    , m_barLayout(new QVBoxLayout)
    , m_menu(makeListMenu(this))
{
    setObjectName(QStringLiteral("QDownloadDownloadWidget"));
    buildScrollingList(this, m_scrollArea, QStringLiteral("scrollArea"), m_scrollWidget,
                       m_barLayout);
    m_scrollArea->hide(); // the empty list shows what to do
    m_scrollArea->viewport()->installEventFilter(this);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &QDownloadDownloadWidget::revealRowsInView);

    m_actPause =
        m_menu->addAction(QStringLiteral("Pause"), this, &QDownloadDownloadWidget::SlotOnMenuPause);
    m_actRemove = m_menu->addAction(QStringLiteral("Remove"), this,
                                    &QDownloadDownloadWidget::SlotOnMenuRemove);
    m_actClear =
        m_menu->addAction(QStringLiteral("Clear"), this, &QDownloadDownloadWidget::SlotOnMenuClear);
    m_menu->addSeparator();
    m_actCopyURL = m_menu->addAction(QStringLiteral("Copy URL"), this,
                                     &QDownloadDownloadWidget::SlotOnMenuCopyURL);
    m_actGoToSource = m_menu->addAction(QStringLiteral("Go to Source Page"), this,
                                        &QDownloadDownloadWidget::SlotOnMenuGoToSourcePage);
    setMouseTracking(true);
}

QDownloadDownloadWidget::~QDownloadDownloadWidget() = default;

// The row comes back hidden and without an address: the caller fills it and then calls
// revealRowsInView.
QDownloadBar* QDownloadDownloadWidget::addRow()
{
    auto* row = new QDownloadBar(m_scrollWidget);
    // A hidden row keeps its full height in the layout. Without this the hidden rows would
    // collapse, and neither the scroll range nor the positions worked out in revealRowsInView
    // would hold.
    QSizePolicy keepsItsPlace = row->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    row->setSizePolicy(keepsItsPlace);
    // Hidden explicitly before it joins the layout, which would otherwise show it along with its
    // visible parent.
    row->hide();
    m_barList.append(row);
    m_barLayout->addWidget(row);
    m_scrollArea->show();
    // The test reads m_barList when it is called, so rows added later count and removed ones free
    // their names. The row skips itself, or it would find its own paths in use.
    row->setTakenTest([this, row](const QString& path) {
        for (const QDownloadBar* other : qAsConst(m_barList)) {
            if (other != row && other->usesPath(path))
                return true;
        }
        return false;
    });
    connect(row, &QDownloadBar::emitMousePress, this, [this, row] { respondMouseStateEmit(row); });
    connect(row, &QDownloadBar::emitshowTreeMenu, this, &QDownloadDownloadWidget::showTreeMenu);
    connect(row, &QDownloadBar::emitDelete, this, [this, row] { respondDeleteEmit(row); });
    connect(row, &QDownloadBar::emitDowningOK, this,
            [this, row](const QString& path) { respondDowningOKEmit(row, path); });
    connect(row, &QDownloadBar::emitPlanMade, this,
            [row] { rewriteTask(taskDocumentPath(), row->taskRecord()); });
    return row;
}

void QDownloadDownloadWidget::revealRowsInView()
{
    if (!m_scrollArea->isVisible() || m_barList.isEmpty())
        return; // the viewport's show brings this again
    // Rows are of one height, one under the other: what is in view, and a view's height
    // above and below it, for the rows that a scroll brings next.
    const int rowHeight = qMax(1, m_barList.first()->height());
    const int height = m_scrollArea->viewport()->height();
    // With rows 80 high, a view of 400 and the bar at 800, top is 400 and rows 5 to 20 are shown,
    // while only 10 to 14 are in view. Near the start of the list top is negative, and first is
    // held at 0.
    const int top = m_scrollArea->verticalScrollBar()->value() - height;
    const int first = qMax(0, top / rowHeight);
    const int last = qMin(int(m_barList.size()) - 1, (top + 3 * height) / rowHeight);
    // Rows shown once stay shown; scrolling away does not hide them again.
    for (int i = first; i <= last; ++i) {
        if (m_barList.at(i)->isHidden())
            m_barList.at(i)->show();
    }
}

bool QDownloadDownloadWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The work waits for the next turn of the event loop, when the show or resize has been dealt
    // with and the view has its new height. The event itself still goes on to the viewport.
    if (watched == m_scrollArea->viewport() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        QTimer::singleShot(0, this, &QDownloadDownloadWidget::revealRowsInView);
    return QWidget::eventFilter(watched, event);
}

void QDownloadDownloadWidget::removeRow(QDownloadBar* row)
{
    row->hide();
    m_barLayout->removeWidget(row);
    m_barList.removeOne(row);
    // The menu's actions work on m_curBar, so it must not outlast the row.
    if (m_curBar == row)
        m_curBar = nullptr;
    // The row may be inside its own signal.
    row->deleteLater();
    if (m_barList.isEmpty())
        m_scrollArea->hide();
    else
        QTimer::singleShot(0, this, &QDownloadDownloadWidget::revealRowsInView); // rows moved up
}

void QDownloadDownloadWidget::reportCount()
{
    emit emitDowningCount(m_barList.size());
}

void QDownloadDownloadWidget::StartToAnalysisURL(const QString& url, const QString& savePath,
                                                 const QString& converFormat)
{
    for (const QDownloadBar* row : qAsConst(m_barList)) {
        if (row->getURL() == url) {
            // The message box runs an event loop in which m_barList may change, so the function
            // returns at once instead of going on with the loop.
            showDownloadMessage(QStringLiteral("This task has been in the download list!"));
            return;
        }
    }
    QDownloadBar* row = addRow();
    row->SetConverterFormat(converFormat);
    row->setURL(url, savePath);
    revealRowsInView();
    reportCount();
    DownloadTaskRecord task;
    task.url = url;
    task.saveFolder = savePath;
    task.converterFormat = converFormat;
    appendTask(taskDocumentPath(), task);
}

void QDownloadDownloadWidget::InitDownloadTask()
{
    // Rows are added in the document's order. A document that can't be used adds none, and the
    // count is then not reported either.
    const StoredTasks stored = readTasks(taskDocumentPath());
    if (!stored.usable)
        return;
    for (const DownloadTaskRecord& task : stored.tasks) {
        QDownloadBar* row = addRow();
        row->SetConverterFormat(task.converterFormat);
        if (task.analysisPending)
            row->InitTaskUrl(task.url, task.saveFolder);
        else
            row->InitAnylisisUrl(task);
        // Comes after the two branches because it puts the failure on top of the state they set
        // up.
        if (!task.failureNotice.isEmpty())
            row->restoreFailure(task);
    }
    revealRowsInView();
    reportCount();
}

bool QDownloadDownloadWidget::MainWindowExit()
{
    const QString document = taskDocumentPath();
    for (QDownloadBar* row : qAsConst(m_barList)) {
        // The row stops first, so that the record taken from it next holds the place where it
        // stopped.
        row->MainWindowExit();
        rewriteTask(document, row->taskRecord());
    }
    return true;
}

bool QDownloadDownloadWidget::isDownloading() const
{
    // A paused analysis still runs, and its result starts the download.
    return std::any_of(m_barList.begin(), m_barList.end(), [](const QDownloadBar* row) {
        return row->IsStarting() || row->getProgressState() == QDownloadBar::AnalysisPaused;
    });
}

// Failed rows are passed over: IsPause is true just for the two paused states, so a failed task
// waits for its own Restart.
void QDownloadDownloadWidget::RestartAllDownloadTask()
{
    for (QDownloadBar* row : m_barList) {
        if (row->IsPause())
            row->setStart();
    }
}

void QDownloadDownloadWidget::PauseAllDownloadTask()
{
    for (QDownloadBar* row : m_barList) {
        if (row->IsStarting())
            row->setPause();
    }
}

void QDownloadDownloadWidget::respondMouseStateEmit(QDownloadBar* row)
{
    ListRow::makeCurrent(m_curBar, row, m_barList);
}

void QDownloadDownloadWidget::respondDowningOKEmit(QDownloadBar* row, const QString& filePath)
{
    // A row already taken out of the list lives on until its deferred deletion and may still
    // signal; such a late finish is not announced, only the count is reported again.
    if (m_barList.contains(row)) {
        // The finished file is announced before the task leaves the document and the row its list,
        // while the row can still give its address and format.
        emit emitOkBarInfo(filePath, row->getURL(), row->GetConverterFormat());
        removeTask(taskDocumentPath(), row->getURL());
        removeRow(row);
        m_curBar = nullptr;
    }
    reportCount();
}

void QDownloadDownloadWidget::respondDeleteEmit(QDownloadBar* row)
{
    QMessageDialog box;
    box.SetDownloadMessageBox();
    // A task that finishes while the question is open has left this list: the box
    // goes, and nothing is deleted.
    if (box.execWhile([this, row] { return m_barList.contains(row); }) != QMessageDialog::Accepted)
        return;
    if (!m_barList.contains(row)) {
        reportCount();
        return;
    }
    row->DeleteAllDownload();
    removeTask(taskDocumentPath(), row->getURL());
    removeRow(row);
    reportCount();
}

void QDownloadDownloadWidget::prepareMenu()
{
    // No State has the value 0, so without a current row Pause is disabled. The other actions stay
    // enabled and check m_curBar themselves.
    const int state = m_curBar ? m_curBar->getProgressState() : 0;
    m_actPause->setEnabled(state == QDownloadBar::Downloading || state == QDownloadBar::Analysing);
}

void QDownloadDownloadWidget::showTreeMenu()
{
    prepareMenu();
    m_menu->popup(QCursor::pos());
}

void QDownloadDownloadWidget::SlotOnMenuPause()
{
    if (m_curBar)
        m_curBar->setPause();
}

void QDownloadDownloadWidget::SlotOnMenuRemove()
{
    if (m_curBar && m_barList.contains(m_curBar))
        m_curBar->SlotOnBtnClose();
}

// Empties the whole list without a question. The rows are taken down here and not through
// removeRow, which would change m_barList while the loop walks it; the document is removed as one
// file instead of task by task.
void QDownloadDownloadWidget::SlotOnMenuClear()
{
    for (QDownloadBar* row : m_barList) {
        row->DeleteAllDownload();
        m_barLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_barList.clear();
    m_curBar = nullptr;
    m_scrollArea->hide();
    emit emitDowningCount(0);
    QFile::remove(taskDocumentPath());
}

void QDownloadDownloadWidget::SlotOnMenuCopyURL()
{
    if (m_curBar)
        QGuiApplication::clipboard()->setText(m_curBar->getURL(), QClipboard::Clipboard);
}

void QDownloadDownloadWidget::SlotOnMenuGoToSourcePage()
{
    // TolerantMode lets QUrl mend small slips in an address, such as a blank or a stray percent
    // sign.
    if (m_curBar)
        desktop::openAddress(QUrl(m_curBar->getURL(), QUrl::TolerantMode));
}

void QDownloadDownloadWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ombrix::colours::paper);
    // The scroll area covers this hint while there are rows, so it is seen when the list is empty.
    const QPixmap hint = resourcePixmap(QStringLiteral("/images/download/MIDDLE_BG.png"));
    painter.drawPixmap((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint);
}

// The empty handler leaves the press accepted, where QWidget's own would pass it on to the parent.
void QDownloadDownloadWidget::mousePressEvent(QMouseEvent*)
{}
