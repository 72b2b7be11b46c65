/*
 * Keeps the list of finished downloads in step with the stored document: rows come from it at
 * start or from addNewItemBar, and a removal takes the record away again. Row signals lead to the
 * respond methods and menu entries to the SlotOnMenu methods, which act on m_curBar and, Clear
 * apart, do nothing while it is null. m_barList, the row layout and the document have to change
 * together, and emitDownedCount reports the resulting size. With no rows the scroll area is hidden
 * and the painted hint shows instead.
 */
#include "download/finished_list.h"

#include "download/finished_bar.h"
#include "download/list_frame.h"
#include "foundation/desktop/colours.h"
#include "foundation/desktop/desktop_opener.h"
#include "foundation/documents/finished_document.h"
#include "foundation/widgets/list_menu.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "playback/video/video_player_widget.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ombrix::download;
using namespace ombrix::documents;

namespace {

// exec() runs an event loop of its own until the box closes, so rows can come and go before this
// returns. A caller must check again any row it held before the question.
bool confirmed()
{
    QMessageDialog box;
    box.SetDownloadMessageBox();
    return box.exec() == QMessageDialog::Accepted;
}

void play(const QString& path, const QString& title)
{
    QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
    player->PlayVideoFile(path, false);
    player->SetVideoTitle(title);
    player->show();
}

} // namespace

QDownloadFinishedWidget::QDownloadFinishedWidget(QWidget* parent)
    : QWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_scrollWidget(new QWidget)
    , m_barLayout(new QVBoxLayout)
    , m_menu(makeListMenu(this))
{
    setObjectName(QStringLiteral("QDownloadFinishedWidget"));
    // The row widget and the bar layout are made without a parent; this call puts both into the
    // scroll area's tree, which deletes them along with this widget.
    buildScrollingList(this, m_scrollArea, QStringLiteral("m_scrollArea"), m_scrollWidget,
                       m_barLayout);
    m_scrollArea->hide();

    m_actPlay =
        m_menu->addAction(QStringLiteral("Play"), this, &QDownloadFinishedWidget::SlotOnMenuPlay);
    m_actConvert = m_menu->addAction(QStringLiteral("Convert"), this,
                                     &QDownloadFinishedWidget::SlotOnMenuConvert);
    m_actRename = m_menu->addAction(QStringLiteral("Rename"), this,
                                    &QDownloadFinishedWidget::SlotOnMenuRename);
    m_menu->addSeparator();
    m_actCopyURL = m_menu->addAction(QStringLiteral("Copy URL"), this,
                                     &QDownloadFinishedWidget::SlotOnMenuCopyURL);
    m_actGoToSource = m_menu->addAction(QStringLiteral("Go to Source Page"), this,
                                        &QDownloadFinishedWidget::SlotOnMenuGoToSourcePage);
    m_menu->addSeparator();
    m_actRemove = m_menu->addAction(QStringLiteral("Remove"), this,
                                    &QDownloadFinishedWidget::SlotOnMenuDelete);
    m_actClear = m_menu->addAction(QStringLiteral("Clear"), this,
                                   &QDownloadFinishedWidget::SlotOnMenuDeleteAll);
    m_menu->addSeparator();
    m_actOpenFolder = m_menu->addAction(QStringLiteral("Open folder"), this,
                                        &QDownloadFinishedWidget::SlotOnMenuOpenFolder);
    m_actTransfer = m_menu->addAction(QStringLiteral("Transfer"), this,
                                      &QDownloadFinishedWidget::SlotOnMenuTransfer);
}

QDownloadFinishedWidget::~QDownloadFinishedWidget() = default;

// Serves both the load at start and new downloads, so it neither emits the count nor writes the
// document; that is left to the callers, and a load reports once for all its rows.
QDownloadFinishedBar* QDownloadFinishedWidget::addRow(const QString& filePath, const QString& url,
                                                      const QString& format)
{
    auto* row = new QDownloadFinishedBar(m_scrollWidget);
    m_barList.append(row);
    row->setVideoPath(filePath);
    row->setURL(url);
    row->setConvertFormat(format);
    // The lambda carries the row because the handler has to know which one spoke. With this as the
    // context, Qt drops the connection when the list is destroyed.
    connect(row, &QDownloadFinishedBar::emitMousePress, this,
            [this, row] { respondMouseStateEmit(row); });
    connect(row, &QDownloadFinishedBar::emitDelete, this, [this, row] { respondDeleteEmit(row); });
    connect(row, &QDownloadFinishedBar::emitVideoPlay, this,
            &QDownloadFinishedWidget::respondVideoPlayEmit);
    connect(row, &QDownloadFinishedBar::emitshowTreeMenu, this,
            &QDownloadFinishedWidget::respondShowTreeMenu);
    // Signal to signal: the path goes straight on to this widget's own listeners.
    connect(row, &QDownloadFinishedBar::emitSendVideoPathToConvertWidget, this,
            &QDownloadFinishedWidget::emitSendVideoToConvertWidget);
    m_barLayout->addWidget(row);
    m_scrollArea->show();
    return row;
}

// Rows are added to whatever is listed already, so a second call would show each record twice.
void QDownloadFinishedWidget::InitVideoConbarList()
{
    const QString document = finishedDocumentPath();
    // Looked up before the read and again after it, and the count goes out only if the document
    // was there both times. With no document nothing is emitted, while one without records gives 0
    // on an empty list.
    const bool present = QFile::exists(document);
    const QVector<FinishedRecord> records = readFinished(document);
    for (const FinishedRecord& r : records)
        addRow(r.filePath, r.url, r.converterFormat);
    if (present && QFile::exists(document))
        emit emitDownedCount(m_barList.size());
}

void QDownloadFinishedWidget::addNewItemBar(const QString& filePath, const QString& url,
                                            const QString& convFormat)
{
    // The row comes first so that the count includes it. The record is written last, so a directly
    // connected listener of the count runs before the document holds it.
    addRow(filePath, url, convFormat);
    emit emitDownedCount(m_barList.size());
    appendFinished(finishedDocumentPath(), {filePath, url, convFormat});
}

void QDownloadFinishedWidget::respondMouseStateEmit(QDownloadFinishedBar* row)
{
    ListRow::makeCurrent(m_curBar, row, m_barList);
}

void QDownloadFinishedWidget::respondDeleteEmit(QDownloadFinishedBar* row)
{
    if (!confirmed())
        return;
    // The row may have left the list while the question was open. Only the pointer is compared
    // here, so a row that is gone is not touched.
    if (!m_barList.contains(row)) {
        emit emitDownedCount(m_barList.size());
        return;
    }
    row->hide();
    m_barLayout->removeWidget(row);
    removeFinished(finishedDocumentPath(), row->getVideoPath());
    m_barList.removeOne(row);
    row->deleteLater(); // it is inside its own signal
    // Reset even when another row was current, so that no menu action can reach the row awaiting
    // deletion.
    m_curBar = nullptr;
    if (m_barList.isEmpty())
        m_scrollArea->hide();
    emit emitDownedCount(m_barList.size());
}

void QDownloadFinishedWidget::respondVideoPlayEmit(const QString& path)
{
    // The title is the part after the last slash: "/v/clip.mp4" gives "clip.mp4". Without a slash
    // the index is -1, so mid(0) keeps the whole path.
    play(path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

// Switches only the entries that depend on the address or the conversion state. Play, Remove and
// Open folder stay enabled and rely on the null check in their slots.
void QDownloadFinishedWidget::prepareMenu()
{
    const bool row = m_curBar != nullptr;
    const bool address = row && !m_curBar->getURL().isEmpty();
    const int state = row ? m_curBar->getConvertState() : 0;
    // The 0 that stands in when there is no row could equal a real state, so row has to be tested
    // as well.
    const bool idle =
        row && (state == QDownloadFinishedBar::Ready || state == QDownloadFinishedBar::Finished);
    m_actCopyURL->setEnabled(address);
    m_actGoToSource->setEnabled(address);
    m_actConvert->setEnabled(idle);
    m_actRename->setEnabled(idle);
    m_actTransfer->setEnabled(idle);
}

void QDownloadFinishedWidget::respondShowTreeMenu()
{
    prepareMenu();
    // popup() returns at once; the chosen slot runs later and uses m_curBar as it is by then.
    m_menu->popup(QCursor::pos());
}

void QDownloadFinishedWidget::SlotOnMenuPlay()
{
    if (m_curBar)
        play(m_curBar->getVideoPath(), m_curBar->getVideoName());
}

void QDownloadFinishedWidget::SlotOnMenuConvert()
{
    if (!m_curBar)
        return;
    // Asked again because the state may have changed since prepareMenu enabled the entry, and the
    // slot can also be called without the menu.
    const int state = m_curBar->getConvertState();
    if (state == QDownloadFinishedBar::Ready || state == QDownloadFinishedBar::Finished)
        m_curBar->SlotOnBtnConverter();
}

void QDownloadFinishedWidget::SlotOnMenuRename()
{
    if (m_curBar)
        m_curBar->OnBtnEdit();
}

void QDownloadFinishedWidget::SlotOnMenuCopyURL()
{
    if (m_curBar)
        QGuiApplication::clipboard()->setText(m_curBar->getURL(), QClipboard::Clipboard);
}

void QDownloadFinishedWidget::SlotOnMenuGoToSourcePage()
{
    if (m_curBar)
        desktop::openAddress(QUrl(m_curBar->getURL(), QUrl::TolerantMode));
}

void QDownloadFinishedWidget::SlotOnMenuDelete()
{
    if (m_curBar)
        m_curBar->OnBtnDelete();
}

void QDownloadFinishedWidget::SlotOnMenuDeleteAll()
{
    if (!confirmed())
        return;
    m_curBar = nullptr;
    // Deletion is only scheduled here, and the list is emptied after the loop so that the
    // iteration stays valid. The rows and the document go; the video files are not touched.
    for (QDownloadFinishedBar* row : qAsConst(m_barList)) {
        m_barLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_barList.clear();
    m_scrollArea->hide();
    emit emitDownedCount(0);
    QFile::remove(finishedDocumentPath());
}

void QDownloadFinishedWidget::SlotOnMenuOpenFolder()
{
    if (m_curBar)
        desktop::showFolder(m_curBar->getVideoPath());
}

void QDownloadFinishedWidget::SlotOnMenuTransfer()
{
    if (!m_curBar)
        return;
    // A converted file takes precedence; the downloaded one is handed on only when the converted
    // path is empty.
    const QString converted = m_curBar->getConvertVideoPath();
    emit emitVideoPath(converted.isEmpty() ? m_curBar->getVideoPath() : converted);
}

void QDownloadFinishedWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ombrix::colours::paper);
    const QPixmap hint = resourcePixmap(QStringLiteral("/images/download/FINISHED_BG.png"));
    // Centres the picture: a width of 800 and a picture of 300 give x = 250. A picture wider than
    // the widget gets a negative x and loses the same amount on both sides.
    painter.drawPixmap((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint);
}
