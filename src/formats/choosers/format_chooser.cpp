/*
 * Builds a frameless window whose buttons switch between pages of format tiles, each page filled
 * from its own catalogue. A pick on any page arrives at SlotSelectFormatName, which takes the
 * details from the shared g_itemChunk, reads the extension from the profile, sends the two
 * selection signals and then updates the Recent page. The buttons, the pages and the category
 * table are all indexed by Page, so their orders must agree. The window hides itself when it is no
 * longer the active one.
 */
#include "formats/choosers/format_chooser.h"

#include "formats/choosers/format_chooser_item.h"
#include "formats/choosers/format_chooser_page.h"
#include "formats/data/format_profile.h"
#include "formats/data/item_chunk.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// What one page needs: object names for its button and its page, the catalogue to load, and the
// button's picture and caption.
struct Category
{
    const char* button;
    const char* name;
    const char* catalogue;
    const char* picture;
    const char* text;
};

// The order is that of the Page enum, as the position is the only link between them: HD is 4, so
// the fifth entry must be the one with hd3d.xml.
constexpr Category kCategories[QKWFormatWIdget::PageCount] = {
    {"m_btnRecent", "RECENT", "/format/recent.xml", "/images/Format/btn_Recent.png", "Recent"},
    {"m_btnDevices", "DEVICES", "/format/devices.xml", "/images/Format/btn_Devices.png", "Devices"},
    {"m_btnVideo", "VIDEO", "/format/video.xml", "/images/Format/btn_video.png", "Video"},
    {"m_btnWebShare", "WEBSHARE", "/format/webshare.xml", "/images/Format/btn_web_share.png",
     "Web share"},
    {"m_btnHD", "HD3D", "/format/hd3d.xml", "/images/Format/btn_HD_3D.png", "HD&3D"},
    {"m_btnAudio", "AUDIO", "/format/audio.xml", "/images/Format/btn_audio.png", "Audio"},
};

} // namespace

QKWFormatWIdget::QKWFormatWIdget(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)
{
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(552, 282);
    // Wherever the background picture is transparent, what lies behind the window shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* keyLayout = new QVBoxLayout(this);
    keyLayout->setSpacing(0);
    keyLayout->setContentsMargins(10, 5, 5, 5);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    // A spacer with no width that keeps the row at least 30 pixels high.
    buttonRow->addSpacerItem(new QSpacerItem(0, 30, QSizePolicy::Fixed, QSizePolicy::Minimum));
    for (int i = 0; i < PageCount; ++i) {
        m_buttons[size_t(i)] = new QImageButton(this);
        m_buttons[size_t(i)]->setObjectName(QLatin1String(kCategories[i].button));
        m_buttons[size_t(i)]->setText(QString::fromLatin1(kCategories[i].text));
        buttonRow->addWidget(m_buttons[size_t(i)]);
    }
    buttonRow->addStretch(1);
    keyLayout->addLayout(buttonRow);
    m_tabWidget = new QTabWidget(this);
    // Pages change only through the buttons: the tab bar never shows. (A style sheet
    // that hides it would cost more than the rest of an opening.)
    m_tabWidget->tabBar()->hide();
    m_tabWidget->setDocumentMode(true);
    for (int i = 0; i < PageCount; ++i) {
        // Made without a parent; addTab() puts the page under the tab widget, which then deletes
        // it with itself.
        m_pages[size_t(i)] = new QKWFormatTypeWidget;
        m_tabWidget->addTab(m_pages[size_t(i)], QString());
    }
    m_tabWidget->setCurrentIndex(0);
    keyLayout->addWidget(m_tabWidget);
    setMouseTracking(true);
    // The window filters its own events, which is how eventFilter() learns that it was
    // deactivated.
    installEventFilter(this);
    // The buttons and pages must all exist by now: InitView() reaches the buttons too, through
    // showPage().
    InitView();
    InitButton();
    InitConnect();
}

void QKWFormatWIdget::InitView()
{
    for (int i = 0; i < PageCount; ++i) {
        m_pages[size_t(i)]->setObjectName(QString::fromLatin1(kCategories[i].name));
        m_pages[size_t(i)]->GreateItem(QZeloUtil::getResourcePath() +
                                       QLatin1String(kCategories[i].catalogue));
    }
    showPage(Recent);
    m_pages[Recent]->setNewestFirst(true);
}

void QKWFormatWIdget::InitButton()
{
    for (int i = 0; i < PageCount; ++i)
        m_buttons[size_t(i)]->setBtnImage(resourceFile(QLatin1String(kCategories[i].picture)));
}

void QKWFormatWIdget::InitConnect()
{
    connect(m_buttons[Recent], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnRecent);
    connect(m_buttons[Devices], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnDevices);
    connect(m_buttons[Video], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnVideo);
    connect(m_buttons[WebShare], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnWebShare);
    connect(m_buttons[HD], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnHD);
    connect(m_buttons[Audio], &QPushButton::clicked, this, &QKWFormatWIdget::SlotOnBtnAudio);
    // Every page reports to the same slot, Recent included, so a format can be picked again from
    // there. The icon's path is passed straight on as this window's own signal.
    for (QKWFormatTypeWidget* page : m_pages) {
        connect(page, &QKWFormatTypeWidget::emitSelectFormatName, this,
                &QKWFormatWIdget::SlotSelectFormatName);
        connect(page, &QKWFormatTypeWidget::emitSelectIconImage, this,
                &QKWFormatWIdget::emitChooseItemPath);
    }
}

// The button of the page on show is disabled and the others enabled, which marks the current page
// and keeps it from being chosen twice.
void QKWFormatWIdget::showPage(Page which)
{
    m_tabWidget->setCurrentIndex(which);
    for (int i = 0; i < PageCount; ++i)
        m_buttons[size_t(i)]->setEnabled(i != which);
}

void QKWFormatWIdget::SlotSelectFormatName(QKWFormatItem* formatItem)
{
    // The profile comes from the global and not from `formatItem`, so g_itemChunk must already
    // describe the picked tile when the signal arrives.
    m_relevantXML = g_itemChunk.relevantfile;
    // Without a readable extension nothing is reported and Recent stays as it was, though
    // m_relevantXML already names the new profile.
    if (!readProfileExtension(formatProfilePath(m_relevantXML), m_formatName))
        return;
    // Copied before the signals go out; `formatItem` is not touched after this, whatever their
    // receivers do.
    const QString relevantFile = formatItem->relevantfile();
    emit emitSendSelectFormat(m_relevantXML, m_formatName);
    // Only the last suffix is cut: "My.Phone.xml" with "mp4" gives "My.Phone---mp4". A name
    // without a dot is kept whole.
    const int dot = m_relevantXML.lastIndexOf(QLatin1Char('.'));
    emit emitChooseFormat((dot < 0 ? m_relevantXML : m_relevantXML.left(dot)) +
                          QStringLiteral("---") + m_formatName);

    QKWFormatTypeWidget* recent = m_pages[Recent];
    QKWFormatItem* listed = nullptr;
    // Looks for a tile of the same profile, so that picking a format again reuses its tile instead
    // of listing it twice. If several matched, the last would be taken.
    for (QKWFormatItem* item : recent->items()) {
        if (item->relevantfile() == relevantFile)
            listed = item;
    }
    if (!listed) {
        // Recent gets a tile of its own, built from g_itemChunk, and the clicked one stays on its
        // page.
        listed = new QKWFormatItem;
        listed->SetFormatIconBgImage(g_itemChunk.imagename, g_itemChunk.relevantfile,
                                     g_itemChunk.itemname);
        recent->adopt(listed);
    }
    // A tile found and a tile just made both pass through here, so a repeated pick counts as
    // recent too.
    recent->AddRecentItem(listed);
}

// A click in another window deactivates this one and so closes it like a popup; it is hidden, not
// deleted, and keeps its pages for the next time.
bool QKWFormatWIdget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The empty body leaves the press accepted, where QWidget's own handler would let it go on to a
// parent.
void QKWFormatWIdget::mousePressEvent(QMouseEvent*)
{}

void QKWFormatWIdget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), resourcePixmap(QStringLiteral("/images/download/BG_format.png")));
}
