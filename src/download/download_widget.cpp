/*
 * Builds the Download page and joins its parts, passing most work on. An address accepted in the
 * add dialog goes to the Downloading list; that list hands its finished items to the Finished
 * list, and both lists send their counts to the left bar. The left bar's signals pick which list
 * the stack shows. Start, pause, restore and exit calls go straight to the Downloading list, and
 * paths from the Finished list leave as this page's own signals.
 */
#include "download/download_widget.h"

#include "download/add_url_dialog.h"
#include "download/download_list.h"
#include "download/download_nav_widget.h"
#include "download/finished_list.h"
#include "download/picture_buttons.h"
#include "foundation/desktop/colours.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kToolRowHeight = 38;

} // namespace

// m_tabWidget is the parent of both lists, so it must stay declared before them in the class:
// members are initialised in declaration order.
QDownloadWidget::QDownloadWidget(QWidget* parent)
    : QWidget(parent)
    , m_btnAddURL(new QImageButton(this))
    , m_btnStartAll(new QImageButton(this))
    , m_btnPauseAll(new QImageButton(this))
    , m_downloadNavWidget(new QDownloadNavWidget(this))
    , m_tabWidget(new QStackedWidget(this))
    , m_downloadWidget(new QDownloadDownloadWidget(m_tabWidget))
    , m_finishWidget(new QDownloadFinishedWidget(m_tabWidget))
{
    setObjectName(QStringLiteral("QDownloadWidget"));
    dressButtons({
        {m_btnAddURL, "m_btnAddURL", "/images/download/btn_add_URL.png", "+Add URL"},
        {m_btnStartAll, "m_btnStartAll", "/images/download/btn_start_all.png", "|>Start All"},
        {m_btnPauseAll, "m_btnPauseAll", "/images/download/btn_pause_all.png", "||Pause All"},
    });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* tools = new QHBoxLayout;
    // Equal margins centre the buttons in the 38-pixel row: a button 26 high gets 6 above and 6
    // below. The height is read here, after dressButtons has handled the pictures.
    tools->setContentsMargins(0, (kToolRowHeight - m_btnAddURL->height()) / 2, 0,
                              (kToolRowHeight - m_btnAddURL->height()) / 2);
    tools->setSpacing(12);
    tools->addSpacing(20);
    tools->addWidget(m_btnAddURL);
    tools->addStretch(1);
    tools->addWidget(m_btnStartAll);
    tools->addWidget(m_btnPauseAll);
    tools->addSpacing(20);
    page->addLayout(tools);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    m_downloadNavWidget->setFixedWidth(170);
    lists->addWidget(m_downloadNavWidget);
    m_tabWidget->addWidget(m_downloadWidget);
    m_tabWidget->addWidget(m_finishWidget);
    lists->addWidget(m_tabWidget, 1);
    page->addLayout(lists, 1);

    connect(m_downloadNavWidget, &QDownloadNavWidget::emitDownloadWidget, this,
            &QDownloadWidget::SlotShowDownloadWidget);
    connect(m_downloadNavWidget, &QDownloadNavWidget::emitFinishedWidget, this,
            &QDownloadWidget::SlotShowFinishedWidget);
    connect(m_btnAddURL, &QPushButton::clicked, this, &QDownloadWidget::SlotOnBtnAddURL);
    connect(m_btnStartAll, &QPushButton::clicked, this, &QDownloadWidget::SlotOnBtnStartAll);
    connect(m_btnPauseAll, &QPushButton::clicked, this, &QDownloadWidget::SlotOnBtnPauseAll);
    connect(m_downloadWidget, &QDownloadDownloadWidget::emitDowningCount, m_downloadNavWidget,
            &QDownloadNavWidget::SlotSetDownloadNumber);
    connect(m_downloadWidget, &QDownloadDownloadWidget::emitDowningCount, this,
            &QDownloadWidget::SlotDownCount);
    connect(m_downloadWidget, &QDownloadDownloadWidget::emitOkBarInfo, m_finishWidget,
            &QDownloadFinishedWidget::addNewItemBar);
    connect(m_finishWidget, &QDownloadFinishedWidget::emitDownedCount, m_downloadNavWidget,
            &QDownloadNavWidget::SlotSetFinishNumber);
    connect(m_finishWidget, &QDownloadFinishedWidget::emitVideoPath, this,
            &QDownloadWidget::emitToTransferWidgetVideoPath);
    connect(m_finishWidget, &QDownloadFinishedWidget::emitSendVideoToConvertWidget, this,
            &QDownloadWidget::emitVideoPathToConvertWidget);

    // Matches the left bar's starting state, where the download button is the disabled one. The
    // Finished list is filled after the connections above, so a count it emits meanwhile reaches
    // the bar.
    SlotShowDownloadWidget();
    m_finishWidget->InitVideoConbarList();
}

// Defined here, where QDownloadAddURLDialog is a complete type, as the unique_ptr needs to delete
// it. The dialog goes before the QWidget base deletes the page's children, so it is deleted once
// even when parented to the page.
QDownloadWidget::~QDownloadWidget() = default;

void QDownloadWidget::InitDownlodTask()
{
    m_downloadWidget->InitDownloadTask();
}

bool QDownloadWidget::isDownloading() const
{
    return m_downloadWidget->isDownloading();
}

bool QDownloadWidget::MainWindowExit()
{
    return m_downloadWidget->MainWindowExit();
}

void QDownloadWidget::closeWindows()
{
    // The dialog exists only after the first click on Add URL.
    if (m_addDialog)
        m_addDialog->closeWindows();
}

// Changes the stack only; the left bar sets its own buttons when clicked, so a direct call leaves
// them as they were.
void QDownloadWidget::SlotShowDownloadWidget()
{
    m_tabWidget->setCurrentWidget(m_downloadWidget);
}

void QDownloadWidget::SlotShowFinishedWidget()
{
    m_tabWidget->setCurrentWidget(m_finishWidget);
}

void QDownloadWidget::SlotOnBtnAddURL()
{
    // Built at the first click and kept for later ones. The connection is made with it, once; made
    // at each click, it would deliver one address several times.
    if (!m_addDialog) {
        // A window of the page's own: it stays in front of the main window, and the page
        // stays usable while it is open.
        m_addDialog = std::make_unique<QDownloadAddURLDialog>(this);
        connect(m_addDialog.get(), &QDownloadAddURLDialog::emitSendURL, this,
                &QDownloadWidget::SlotReviceURL);
    }
    m_addDialog->show();
    m_addDialog->raise();
    m_addDialog->activateWindow();
}

void QDownloadWidget::SlotOnBtnStartAll()
{
    m_downloadWidget->RestartAllDownloadTask();
}

void QDownloadWidget::SlotOnBtnPauseAll()
{
    m_downloadWidget->PauseAllDownloadTask();
}

void QDownloadWidget::SlotReviceURL(const QString& url, const QString& savePath,
                                    const QString& relevantFile)
{
    m_downloadWidget->StartToAnalysisURL(url, savePath, relevantFile);
}

void QDownloadWidget::SlotDownCount(int count)
{
    emit emitSendDownloadingCount(count);
}

void QDownloadWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ombrix::colours::white);
    // The last pixel line of the tool row, y 37, above the lists.
    painter.fillRect(0, kToolRowHeight - 1, width(), 1, ombrix::colours::line);
}
