#include "shell/main_window.h"

#include "foundation/desktop/desktop_opener.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "shell/about_dialog.h"
#include "shell/page_set.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>

#include <functional>

namespace {

Q_LOGGING_CATEGORY(lcWindow, "ombrix.shell.window", QtWarningMsg)

constexpr int kWidth = 1000;
constexpr int kHeight = 650;
constexpr int kDvdHeight = 840;

// Asks whether to quit although `reason` holds. A question whose reason goes while it is
// open (the disc got finished, the downloads ended) goes too, and the close goes on, as
// nothing is lost by it any more. False only for the answer no.
bool quitAllTheSame(QWidget* parent, void (QMessageDialog::*kind)(),
                    const std::function<bool()>& reason)
{
    QMessageDialog box(parent);
    (box.*kind)();
    return box.execWhile(reason) == QMessageDialog::Accepted;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_addresses(WebAddresses::read(QZeloUtil::getResourcePath()))
{
    m_pages = setupUi(this);
    // The title bar names the product (an empty title would show the program's file name).
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix"));
    setFixedSize(kWidth, kHeight);

    const struct
    {
        QImageButton* button;
        const char* picture;
    } pictures[] = {
        {m_btnClose, "/images/top_btn_close.png"},
        {m_btnMin, "/images/top_btn_min.png"},
        {m_btnMax, "/images/top_btn_max.png"},
        {m_btnHome, "/images/home_btn.png"},
        {m_btnAbout, "/images/about_btn.png"},
        {m_btnHelp, "/images/help_btn.png"},
        {m_btnLibrary, "/images/btn_library.png"},
        {m_btnDownload, "/images/btn_Download.png"},
        {m_btnConvert, "/images/btn_Convert.png"},
        {m_btnTransfer, "/images/btn_Transfer.png"},
        {m_btnDVDCreator, "/images/btn_dvdCreator.png"},
    };
    for (const auto& p : pictures)
        p.button->setBtnImage(resourceFile(QLatin1String(p.picture)));
    m_btnMax->hide();
    m_btnMin->hide();
    m_btnClose->hide();
    m_btnHome->setToolTip(m_addresses.brandSite.isEmpty() ? QStringLiteral("Help")
                                                          : QStringLiteral("Home page"));
    m_btnAbout->setToolTip(QStringLiteral("About"));
    m_btnHelp->setToolTip(QStringLiteral("Help"));

    connect(m_btnClose, &QPushButton::clicked, this, &MainWindow::SlotOnBtnClose);
    connect(m_btnMin, &QPushButton::clicked, this, &MainWindow::SlotOnBtnMin);
    connect(m_btnMax, &QPushButton::clicked, this, &MainWindow::SlotOnBtnMax);
    connect(m_btnAbout, &QPushButton::clicked, this, &MainWindow::SlotOnBtnAbout);
    connect(m_btnHelp, &QPushButton::clicked, this, &MainWindow::SlotOnBtnHelp);
    connect(m_btnHome, &QPushButton::clicked, this, &MainWindow::SlotOnBtnHome);
    connect(m_btnLibrary, &QPushButton::clicked, this, &MainWindow::SlotOnBtnLibrary);
    connect(m_btnDownload, &QPushButton::clicked, this, &MainWindow::SlotOnBtnDownload);
    connect(m_btnConvert, &QPushButton::clicked, this, &MainWindow::SlotOnBtnConvert);
    connect(m_btnTransfer, &QPushButton::clicked, this, &MainWindow::SlotOnBtnTransfer);
    connect(m_btnDVDCreator, &QPushButton::clicked, this, &MainWindow::SlotOnBtnDVDCreator);
    m_pages->connectPages(this);

    placeButtons();
    SlotOnBtnLibrary();
    m_pages->restoreStoredTasks();
}

MainWindow::~MainWindow() = default;

int MainWindow::showPage(int page)
{
    QImageButton* buttons[PageSet::kCount] = {m_btnLibrary, m_btnDownload, m_btnConvert,
                                              m_btnTransfer, m_btnDVDCreator};
    for (int i = 0; i < PageSet::kCount; ++i) {
        if (i != page)
            m_pages->page(static_cast<PageSet::Page>(i))->hide();
    }
    m_pages->page(static_cast<PageSet::Page>(page))->show();
    // The current page's button is disabled: its fourth frame is the current look.
    for (int i = 0; i < PageSet::kCount; ++i)
        buttons[i]->setEnabled(i != page);
    return page;
}

void MainWindow::SlotOnBtnLibrary()
{
    m_pages->pageShown(static_cast<PageSet::Page>(showPage(PageSet::Library)));
    setFixedSize(kWidth, kHeight);
}

void MainWindow::SlotOnBtnDownload()
{
    m_pages->pageShown(static_cast<PageSet::Page>(showPage(PageSet::Download)));
    setFixedSize(kWidth, kHeight);
}

void MainWindow::SlotOnBtnConvert()
{
    m_pages->pageShown(static_cast<PageSet::Page>(showPage(PageSet::Convert)));
    setFixedSize(kWidth, kHeight);
}

void MainWindow::SlotOnBtnTransfer()
{
    showPage(PageSet::Transfer);
    setFixedSize(kWidth, kHeight);
    m_pages->pageShown(PageSet::Transfer);
}

void MainWindow::SlotOnBtnDVDCreator()
{
    m_pages->pageShown(static_cast<PageSet::Page>(showPage(PageSet::DvdCreator)));
    setFixedSize(kWidth, m_isDvdWindowSmall ? kHeight : kDvdHeight);
    update();
}

void MainWindow::SlotChangeWindowSize()
{
    const bool wasSmall = m_isDvdWindowSmall;
    m_isDvdWindowSmall = !m_isDvdWindowSmall;
    setFixedSize(kWidth, wasSmall ? kDvdHeight : kHeight);
}

void MainWindow::SlotSetDownloadingCount(int count)
{
    m_downloadingCount = count;
    m_btnDownload->setMainDownloadBtnTextAndImage(QString::number(count));
}

void MainWindow::SlotOnBtnAbout()
{
    QAboutDialog about(m_addresses.brandSite, this);
    about.exec();
}

void MainWindow::SlotOnBtnHelp()
{
    const QUrl help = helpPageAddress(QZeloUtil::getResourcePath());
    if (!desktop::openAddress(help))
        qCDebug(lcWindow) << "could not open" << help;
}

void MainWindow::SlotOnBtnHome()
{
    const QUrl home = homeAddress(m_addresses, QZeloUtil::getResourcePath());
    if (!desktop::openAddress(home))
        qCDebug(lcWindow) << "could not open" << home;
}

void MainWindow::SlotOnBtnClose()
{
    close();
}

void MainWindow::SlotOnBtnMin()
{
    showMinimized();
}

void MainWindow::SlotOnBtnMax()
{
    if (!m_isMaximized) {
        m_normalGeometry = geometry();
        const QScreen* screen = QGuiApplication::primaryScreen();
        setGeometry(0, 0, screen->geometry().width(), screen->availableGeometry().height());
    } else {
        setGeometry(m_normalGeometry);
    }
    m_isMaximized = !m_isMaximized;
}

bool MainWindow::confirmQuit()
{
    // Only a task that analyses or downloads now is asked about: a paused or failed one
    // comes back as it is.
    const auto downloading = [this] { return m_pages->downloadsRunning(); };
    const auto makingDisc = [this] { return m_pages->discInProgress(); };
    // Every question first: a "no" to the second leaves the downloads running.
    if (downloading() && !quitAllTheSame(this, &QMessageDialog::SetDownloadQuitBox, downloading))
        return false;
    if (makingDisc() && !quitAllTheSame(this, &QMessageDialog::SetDiscQuitBox, makingDisc))
        return false;
    // Every listed task is stopped and kept as it stands, asked about or not.
    if (m_downloadingCount >= 1)
        m_pages->exitStep();
    if (makingDisc())
        m_pages->stopDisc();
    return true;
}

void MainWindow::quitBySystem()
{
    if (m_quitBySystem)
        return;
    m_quitBySystem = true;
    // What a close keeps, kept as when every question is answered OK; a question that
    // is open stays unanswered, as the program ends.
    if (m_downloadingCount >= 1)
        m_pages->exitStep();
    if (m_pages->discInProgress())
        m_pages->stopDisc();
    m_pages->closePlayers();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_quitBySystem) {
        event->accept();
        return;
    }
    if (!confirmQuit()) {
        event->ignore();
        return;
    }
    m_pages->closePlayers();
    event->accept();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const FrameBand& band : m_frame.layout(size())) {
        if (!band.picture.isNull() && !band.target.isEmpty())
            painter.drawPixmap(band.target, band.picture);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeButtons();
}

void MainWindow::placeButtons()
{
    m_btnClose->move(10, 5);
    m_btnMin->move(m_btnClose->width() + 20, 5);
    m_btnMax->move(m_btnClose->width() + m_btnMin->width() + 30, 5);
    const QVector<QPoint> foot =
        footButtonPlaces(height(), {m_btnHome->width(), m_btnAbout->width(), m_btnHelp->width()});
    m_btnHome->move(foot.at(0));
    m_btnAbout->move(foot.at(1));
    m_btnHelp->move(foot.at(2));
}
