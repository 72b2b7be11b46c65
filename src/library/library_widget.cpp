/*
 * Builds the Library page and passes its tool row's commands to the view on show.
 * m_currentWidgetName, the object name of that view, is the state that the two left buttons, the
 * search field, the sorting and the painting all go by; showView is the one place that sets it.
 * Commands travel as the page's own signals to slots of the views, while file counts go straight
 * from the views to the navigation column. Each view's search text is kept in m_searchTextMap and
 * put back when the view returns.
 */
#include "library/library_widget.h"

#include "foundation/desktop/colours.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_widget.h"
#include "foundation/widgets/resource_picture.h"
#include "library/library_computer_widget.h"
#include "library/library_music_widget.h"
#include "library/library_navigation_widget.h"
#include "library/library_video_widget.h"
#include "library/path_label.h"
#include "library/sort_menu.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tool row's band, and where its first buttons start on each tab: beside the
// navigation column, or after the path band on the Computer tab.
constexpr int kBandHeight = 40;
constexpr int kLeadVideo = 182;
constexpr QPoint kPathBandAt{169, 5};
// Also the limit SlotShowDir measures a path against, so the label holds one line of text.
constexpr int kPathLabelHeight = 24;
// Where the page's Sort menu opens, from the page's top-left corner.
constexpr QPoint kSortMenuAt{642, 27};

// These must equal the object names of the three views, since showView stores view->objectName()
// and the slots compare it with them. With a name that differs, the buttons, the search and the
// sorting would do nothing on that view.
const QString kVideoName = QStringLiteral("m_videoWidget");
const QString kMusicName = QStringLiteral("m_musicWidget");
const QString kComputerName = QStringLiteral("m_computerWidget");

QImageButton* toolButton(QWidget* parent, const QString& name, const QString& picture)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(name);
    button->setBtnImage(resourceFile(picture));
    return button;
}

} // namespace

// The views must exist before they are connected. The last call replaces the tab chosen in
// buildForm and gives m_currentWidgetName its first value, without which no command finds a view.
QLibraryWidget::QLibraryWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connectParts();
    SlotOnVideoWidget();
}

QLibraryWidget::~QLibraryWidget() = default;

void QLibraryWidget::buildForm()
{
    setObjectName(QStringLiteral("m_libraryWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("m_layout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // The tool row.
    m_topRow = new QHBoxLayout;
    m_topRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_topRow->setSpacing(12);
    m_topRow->setContentsMargins(0, 0, 12, 0);
    m_leadSpace = new QWidget(this);
    // The row adds its spacing after this spacer, so the spacing is taken off here: 182 - 12 = 170
    // wide, and the first button starts at x = 182.
    m_leadSpace->setFixedSize(kLeadVideo - m_topRow->spacing(), 1);
    m_btnRetrieval =
        toolButton(this, QStringLiteral("m_btnRetrieval"), QStringLiteral("/images/btn_luck.png"));
    m_btnImport =
        toolButton(this, QStringLiteral("m_btnImport"), QStringLiteral("/images/btn_import.png"));
    m_btnSorted =
        toolButton(this, QStringLiteral("m_btnSorted"), QStringLiteral("/images/btn_sort.png"));
    m_btnDisplay =
        toolButton(this, QStringLiteral("m_btnDisplay"), QStringLiteral("/images/btn_drop.png"));
    // A row of its own with no spacing keeps the two sort buttons joined, while the outer row
    // holds its other items 12 apart.
    auto* sortPair = new QHBoxLayout;
    sortPair->setObjectName(QStringLiteral("horizontalLayout_3"));
    sortPair->setSpacing(0);
    sortPair->addWidget(m_btnSorted);
    sortPair->addWidget(m_btnDisplay);
    m_searchWidget = new QImageWidget(this);
    m_searchWidget->setObjectName(QStringLiteral("m_searchWidget"));
    m_searchWidget->SetImageBackgroud(resourceFile(QStringLiteral("/images/search.png")), true);
    m_lineSearch = new QLineEdit(m_searchWidget);
    m_lineSearch->setObjectName(QStringLiteral("m_lineSearch"));
    m_lineSearch->setGeometry(10, 2, 108, 20);
    m_lineSearch->setFrame(false);
    m_lineSearch->setPlaceholderText(tr("Search"));
    m_lineSearch->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;border-width:0px;}"));
    // The field takes the keyboard focus on a click, not through the Tab key.
    m_lineSearch->setFocusPolicy(Qt::ClickFocus);
    m_lineSearch->setFont(desktop::pixelFont(12));
    m_topRow->addWidget(m_leadSpace);
    m_topRow->addWidget(m_btnRetrieval);
    m_topRow->addWidget(m_btnImport);
    m_topRow->addStretch(1);
    m_topRow->addLayout(sortPair);
    m_topRow->addWidget(m_searchWidget);
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("m_toolBand"));
    band->setFixedHeight(kBandHeight);
    // Setting the layout makes the band the parent of the buttons and the search box, which were
    // created as children of the page.
    band->setLayout(m_topRow);
    m_layout->addWidget(band);

    // The navigation column and the views.
    auto* lowerRow = new QHBoxLayout;
    lowerRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    lowerRow->setSpacing(0);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    m_navWidget = new QLibraryNavigationWidget(this);
    m_navWidget->setFixedWidth(170);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("m_tabWidget"));
    // Views are switched from the navigation column through showView; a switch made on the tab bar
    // would bypass it and leave m_currentWidgetName behind.
    m_tabWidget->tabBar()->hide();
    m_tabWidget->setDocumentMode(true);
    m_videoWidget = new QLibraryVideoWidget;
    m_musicWidget = new QLibraryMusicWidget;
    m_computerWidget = new QLibraryComputerWidget;
    // The views are created without a parent; addTab hands them to the tab widget, which then owns
    // them.
    m_tabWidget->addTab(m_videoWidget, tr("Video"));
    m_tabWidget->addTab(m_musicWidget, tr("Music"));
    m_tabWidget->addTab(m_computerWidget, tr("Computer"));
    m_tabWidget->setCurrentWidget(m_musicWidget);
    lowerRow->addWidget(m_navWidget);
    lowerRow->addWidget(m_tabWidget, 1);
    m_layout->addLayout(lowerRow, 1);

    // The loading label is never started: it stays blank while a pass runs.
    m_movie = new QMovie(resourceFile(QStringLiteral("/images/loading.gif")), QByteArray(), this);
    m_labMovie = new QLabel(m_videoWidget);
    m_labMovie->setObjectName(QStringLiteral("m_labMovie"));
    m_labMovie->setMovie(m_movie);
    m_labMovie->hide();

    // The path label is in no layout, so placePathLabel has to position it. It is created after
    // the tool band and therefore lies above it, over the path band that paintEvent draws.
    m_labDir = new QLabel(this);
    m_labDir->setObjectName(QStringLiteral("m_labDir"));
    m_labDir->setFixedHeight(kPathLabelHeight);
    m_labDir->setFont(desktop::pixelFont(12));
    QPalette palette = m_labDir->palette();
    palette.setColor(QPalette::WindowText, ombrix::colours::ink);
    m_labDir->setPalette(palette);
    m_labDir->setText(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    m_labDir->hide();

    m_sortMenu = new LibrarySortMenu(this);
}

void QLibraryWidget::connectParts()
{
    connect(m_navWidget, &QLibraryNavigationWidget::emitVideoWidget, this,
            &QLibraryWidget::SlotOnVideoWidget);
    connect(m_navWidget, &QLibraryNavigationWidget::emitMusicWidget, this,
            &QLibraryWidget::SlotOnMusicWidget);
    connect(m_navWidget, &QLibraryNavigationWidget::emitComputerWidget, this,
            &QLibraryWidget::SlotOnComputerWidget);
    connect(m_btnRetrieval, &QPushButton::clicked, this, &QLibraryWidget::SlotOnBtnRetrieval);
    connect(m_btnImport, &QPushButton::clicked, this, &QLibraryWidget::SlotOnBtnImport);
    connect(this, &QLibraryWidget::emitBeginToRetrievalVideo, m_videoWidget,
            &QLibraryVideoWidget::SlotBeginToRetrievalVideo);
    connect(this, &QLibraryWidget::emitBeginToAddVideo, m_videoWidget,
            &QLibraryVideoWidget::SlotStartToAddVideo);
    connect(m_videoWidget, &QLibraryVideoWidget::emitGetVideoInfoHadEnd, this,
            &QLibraryWidget::SlotStopMovie);
    // Counts bypass the page: the view emits one at each list change, and the number on its button
    // follows even when another view is on show.
    connect(m_videoWidget, &QLibraryVideoWidget::emitSendVideoCount, m_navWidget,
            &QLibraryNavigationWidget::SlotSetVideoNumber);
    connect(this, &QLibraryWidget::emitBeginToRetrievalMusic, m_musicWidget,
            &QLibraryMusicWidget::SlotBeginToRetrievalMusic);
    connect(m_musicWidget, &QLibraryMusicWidget::emitMusicCount, m_navWidget,
            &QLibraryNavigationWidget::SlotSetMusicNumber);
    connect(this, &QLibraryWidget::emitBeginToAddMusic, m_musicWidget,
            &QLibraryMusicWidget::SlotStartToAddMusic);
    connect(m_lineSearch, &QLineEdit::textChanged, this, &QLibraryWidget::SlotSearchItem);
    connect(this, &QLibraryWidget::emitBackToTheParentDir, m_computerWidget,
            &QLibraryComputerWidget::SlotBackToThePreDir);
    connect(this, &QLibraryWidget::emitGoToTheNextDir, m_computerWidget,
            &QLibraryComputerWidget::SlotGoToTheNextDir);
    connect(this, &QLibraryWidget::emitTransferVideoPathList, m_videoWidget,
            &QLibraryVideoWidget::SlotTransferVideoPathList);
    connect(m_computerWidget, &QLibraryComputerWidget::emitShowDir, this,
            &QLibraryWidget::SlotShowDir);
    // Both halves of the sort pair open the same menu.
    connect(m_btnDisplay, &QPushButton::clicked, this, &QLibraryWidget::SlotOnBtnSorted);
    connect(m_btnSorted, &QPushButton::clicked, this, &QLibraryWidget::SlotOnBtnSorted);
    // The menu is shared by the three views, so each choice is looked up against the view on show
    // at the moment it is made.
    m_sortMenu->connectEntries(
        this, [this](SortKey key) { sortCurrentView(key); },
        [this](bool ascending) {
            m_sortMenu->tickDirection(ascending);
            if (SortedTileView* view = currentView())
                view->setSortDirection(ascending);
        });
}

// Brings a view to the front and adapts the tool row to it. The name must be set before
// restoreSearchText: changing the field's text runs SlotSearchItem, which filters the view named
// there and stores the text under that name. In the other order, the new view's text would
// overwrite the old view's.
void QLibraryWidget::showView(QWidget* view, bool computer)
{
    m_tabWidget->setCurrentWidget(view);
    m_currentWidgetName = view->objectName();
    m_btnRetrieval->setBtnImage(resourceFile(computer ? QStringLiteral("/images/btn_left.png")
                                                      : QStringLiteral("/images/btn_luck.png")));
    m_btnImport->setBtnImage(resourceFile(computer ? QStringLiteral("/images/btn_right.png")
                                                   : QStringLiteral("/images/btn_import.png")));
    const QSize band = resourcePixmap(QStringLiteral("/images/dir_bg.png")).size();
    // On the Computer tab the buttons move right of the path band: for a picture 300 wide, 169 +
    // 300 + 10 = 479, and the spacer becomes 467.
    const int lead = computer ? kPathBandAt.x() + band.width() + 10 : kLeadVideo;
    m_leadSpace->setFixedWidth(lead - m_topRow->spacing());
    restoreSearchText();
    m_labDir->setVisible(computer);
    placePathLabel();
    update();
}

void QLibraryWidget::SlotOnVideoWidget()
{
    showView(m_videoWidget, false);
}

void QLibraryWidget::SlotOnMusicWidget()
{
    showView(m_musicWidget, false);
}

void QLibraryWidget::SlotOnComputerWidget()
{
    showView(m_computerWidget, true);
}

// Going from Video with "cat" typed to Music with nothing stored clears the field, which filters
// the music with an empty text; going back sets "cat" and filters the videos again. If the text
// doesn't change, textChanged isn't sent and no filter runs.
void QLibraryWidget::restoreSearchText()
{
    const QString text = m_searchTextMap.value(m_currentWidgetName);
    if (!text.isEmpty()) {
        m_lineSearch->setText(text);
    } else {
        m_lineSearch->clear();
        m_lineSearch->clearFocus();
    }
}

void QLibraryWidget::SlotOnBtnRetrieval()
{
    m_labMovie->show();
    // One button, two roles: it starts a scan on the Video and Music tabs and goes to the parent
    // folder on the Computer tab, which is why showView swaps its picture.
    if (m_currentWidgetName == kVideoName) {
        emit emitBeginToRetrievalVideo();
    } else if (m_currentWidgetName == kMusicName) {
        emit emitBeginToRetrievalMusic();
    } else if (m_currentWidgetName == kComputerName) {
        emit emitBackToTheParentDir();
    }
}

void QLibraryWidget::SlotOnBtnImport()
{
    // Likewise, this opens an import dialog on the first two tabs and goes to the next folder on
    // the Computer tab.
    if (m_currentWidgetName == kVideoName)
        emit emitBeginToAddVideo();
    else if (m_currentWidgetName == kMusicName)
        emit emitBeginToAddMusic();
    else if (m_currentWidgetName == kComputerName)
        emit emitGoToTheNextDir();
}

void QLibraryWidget::SlotStopMovie()
{
    m_labMovie->hide();
}

// Runs on every change of the text, whether typed or set by restoreSearchText.
void QLibraryWidget::SlotSearchItem(const QString& searchName)
{
    if (m_currentWidgetName == kVideoName)
        m_videoWidget->searchVideo(searchName);
    else if (m_currentWidgetName == kMusicName)
        m_musicWidget->SearchMusic(searchName);
    else if (m_currentWidgetName == kComputerName)
        m_computerWidget->Searchfile(searchName);
    // Stored even when empty, so a search the user has cleared doesn't come back with the view.
    m_searchTextMap.insert(m_currentWidgetName, searchName);
}

void QLibraryWidget::SlotShowDir(const QString& dirString)
{
    const QFontMetrics metrics(m_labDir->font());
    const int width = m_labDir->width();
    m_labDir->setText(shortenedPath(dirString, [&](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWrapAnywhere, text).height() <=
               kPathLabelHeight;
    }));
    m_labDir->setToolTip(dirString);
}

// Fits the label into the path band: 27 from its left edge and centred in its height less 2. For a
// picture 300 by 30, that is x = 196, y = 6 + (30 - 2 - 24) / 2 = 8 and a width of 270.
void QLibraryWidget::placePathLabel()
{
    const QSize band = resourcePixmap(QStringLiteral("/images/dir_bg.png")).size();
    const QPoint from(kPathBandAt.x() + 27, kPathBandAt.y() + 1);
    m_labDir->setGeometry(from.x(), from.y() + (band.height() - 2 - kPathLabelHeight) / 2,
                          band.width() - 30, kPathLabelHeight);
}

void QLibraryWidget::SlotOnBtnSorted()
{
    m_sortMenu->popup(mapToGlobal(kSortMenuAt));
}

// Returns null when the name matches no view, as before the first showView, so callers check the
// result.
SortedTileView* QLibraryWidget::currentView() const
{
    if (m_currentWidgetName == kVideoName)
        return m_videoWidget;
    if (m_currentWidgetName == kMusicName)
        return m_musicWidget;
    if (m_currentWidgetName == kComputerName)
        return m_computerWidget;
    return nullptr;
}

void QLibraryWidget::sortCurrentView(SortKey key)
{
    m_sortMenu->tickKey(key);
    if (SortedTileView* view = currentView())
        view->sortTiles(key);
}

void QLibraryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The order matters: the page background goes first, then the tool band across the full width,
    // and last the path band, which the others would cover.
    painter.drawPixmap(rect(), resourcePixmap(QStringLiteral("/images/middle_bg_right.png")));
    const QPixmap band = resourcePixmap(QStringLiteral("/images/library/tool_band.png"));
    if (!band.isNull())
        painter.drawPixmap(QRect(0, 0, width(), band.height() - 1), band);
    m_labMovie->move((width() - m_labMovie->width()) / 2, (height() - m_labMovie->height()) / 2);
    if (m_currentWidgetName == kComputerName)
        painter.drawPixmap(kPathBandAt, resourcePixmap(QStringLiteral("/images/dir_bg.png")));
}

void QLibraryWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on the page's free area ends typing in the search field; its text and the filter
    // stay.
    m_lineSearch->clearFocus();
    QWidget::mousePressEvent(event);
}

void QLibraryWidget::resizeEvent(QResizeEvent* event)
{
    // No layout moves the path label, so it is placed again here.
    placePathLabel();
    QWidget::resizeEvent(event);
}
