/*
 * Builds the category buttons from one table, which also gives each its picture and its slot, and
 * shows or hides them in groups. A click on a category runs through its slot to choose(), which
 * reports the tag and leaves that button disabled as the mark of the current choice. Format and
 * device choices are remembered apart. The Clicked slots switch between the groups and the search
 * entry, while m_bZoomHidden carries the state of the extra device rows from one switch to the
 * next.
 */
#include "formats/choosers/format_btn_widget.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_button_ex.h"
#include "foundation/widgets/resource_picture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {

// One category: the tag is the button's index in m_buttons, row and column its grid cell, and name
// its object name.
struct CategoryButton
{
    const char* name;
    ItemBtnTag tag;
    int row;
    int column;
    const char* picture;
    void (FormatBtnWidget::*slot)();
};

// Row 0 holds the format categories, rows 1 to 3 the device categories.
constexpr CategoryButton kButtons[] = {
    {"m_btnVideo", TagVideo, 0, 0, "/image/Format_Dlg/Video_btn.png", &FormatBtnWidget::OnVideo},
    {"m_btnAudio", TagAudio, 0, 1, "/image/Format_Dlg/Audio_btn.png", &FormatBtnWidget::OnAudio},
    {"m_btnHD", TagHD, 0, 2, "/image/Format_Dlg/HD_btn.png", &FormatBtnWidget::OnHD},
    {"m_btnWeb", TagWeb, 0, 3, "/image/Format_Dlg/WEB_btn.png", &FormatBtnWidget::OnWeb},
    {"m_btnApple", TagApple, 1, 0, "/image/Format_Dlg/Apple_btn.png", &FormatBtnWidget::OnApple},
    {"m_btnSamsung", TagSamsung, 1, 1, "/image/Format_Dlg/Samsung_btn.png",
     &FormatBtnWidget::OnSamsung},
    {"m_btnHTC", TagHTC, 1, 2, "/image/Format_Dlg/HTC_btn.png", &FormatBtnWidget::OnHTC},
    {"m_btnBlackBerry", TagBlackBerry, 1, 3, "/image/Format_Dlg/Blackberry_btn.png",
     &FormatBtnWidget::OnBlackBerry},
    {"m_btnMotorola", TagMotorola, 2, 0, "/image/Format_Dlg/Motoroal_btn.png",
     &FormatBtnWidget::OnMotorola},
    {"m_btnNokia", TagNokia, 2, 1, "/image/Format_Dlg/Nokia_btn.png", &FormatBtnWidget::OnNokia},
    {"m_btnLG", TagLG, 2, 2, "/image/Format_Dlg/LG_btn.png", &FormatBtnWidget::OnLG},
    {"m_btnArchos", TagArchos, 2, 3, "/image/Format_Dlg/Archos_btn.png",
     &FormatBtnWidget::OnArchos},
    {"m_btnSony", TagSony, 3, 0, "/image/Format_Dlg/Sony_btn.png", &FormatBtnWidget::OnSony},
    {"m_btnGame", TagGame, 3, 1, "/image/Format_Dlg/Game_btn.png", &FormatBtnWidget::OnGame},
    {"m_btnTV", TagTV, 3, 2, "/image/Format_Dlg/TV_btn.png", &FormatBtnWidget::OnTV},
    {"m_btnOther", TagOthers, 3, 3, "/image/Format_Dlg/Others_btn.png", &FormatBtnWidget::OnOther},
};

// The two parts are joined without a separator, so `path` has to begin with a slash.
QString resource(const char* path)
{
    return QZeloUtil::getResourcePath() + QLatin1String(path);
}

} // namespace

FormatBtnWidget::FormatBtnWidget(QWidget* parent)
    : QWidget(parent)
{
    // Makes the tag known to Qt's meta-type system by name, as a queued connection carrying it
    // needs.
    qRegisterMetaType<ItemBtnTag>("ItemBtnTag");
    resize(507, 215);
    m_Layout = new QGridLayout(this);
    m_Layout->setHorizontalSpacing(0);
    m_Layout->setVerticalSpacing(3);
    m_Layout->setContentsMargins(0, 3, 0, 3);
    // The widget is the parent of each button and so deletes it; m_buttons only points at them.
    for (const CategoryButton& b : kButtons) {
        m_buttons[b.tag] = new QImageButtonEx(this);
        m_buttons[b.tag]->setObjectName(QLatin1String(b.name));
        m_Layout->addWidget(m_buttons[b.tag], b.row, b.column);
    }
    m_btnZoom = new QImageButton(this);
    m_btnZoom->setObjectName(QStringLiteral("m_btnZoom"));
    // The fifth column holds the arrows: this one ends the first device row, the other ends the
    // last.
    m_Layout->addWidget(m_btnZoom, 1, 4);
    m_btnShrink = new QImageButton(this);
    m_btnShrink->setObjectName(QStringLiteral("m_btnShrink"));
    m_Layout->addWidget(m_btnShrink, 3, 4);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(0);
    searchRow->setContentsMargins(4, 0, 4, 0);
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("m_searchEdit"));
    m_searchEdit->setMinimumHeight(25);
    m_searchEdit->setMaximumHeight(31);
    // The entry takes the focus from a click but not from the Tab key.
    m_searchEdit->setFocusPolicy(Qt::ClickFocus);
    m_searchEdit->setPlaceholderText(QStringLiteral("Search:"));
    QPalette palette = m_searchEdit->palette();
    // Active and inactive get the same colour, so the text does not change when the window loses
    // the focus.
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0, 55, 66));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 55, 66));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(118, 116, 108));
    m_searchEdit->setPalette(palette);
    searchRow->addWidget(m_searchEdit);
    // The entry spans all five columns below the buttons, and the grid takes ownership of the
    // row's layout.
    m_Layout->addLayout(searchRow, 4, 0, 1, 5);

    // Both steps use the buttons and the entry through their pointers, so they come after
    // everything is made.
    InitBtn();
    InitConnect();
}

void FormatBtnWidget::InitBtn()
{
    for (const CategoryButton& b : kButtons)
        m_buttons[b.tag]->setBtnImage(resource(b.picture));
    m_btnZoom->setBtnImage(resource("/image/Format_Dlg/DOWN_BTN.png"));
    m_btnShrink->setBtnImage(resource("/image/Format_Dlg/DOWN_BTN_1.png"));
    // These two are the starting values of m_formatTag and m_deviceTag; their buttons must start
    // disabled, as choose() would have left them.
    m_buttons[TagVideo]->setEnabled(false);
    m_buttons[TagApple]->setEnabled(false);
    // Nothing shows until one of the Clicked slots picks a group.
    setHiddenFor(true);
    setHiddenDevice(true);
    setHiddenZoom(true);
    m_searchEdit->hide();
}

void FormatBtnWidget::InitConnect()
{
    for (const CategoryButton& b : kButtons)
        connect(m_buttons[b.tag], &QPushButton::clicked, this, b.slot);
    // Both arrows run the same toggle, which works out the direction from what is hidden.
    connect(m_btnZoom, &QPushButton::clicked, this, &FormatBtnWidget::OnZoom);
    connect(m_btnShrink, &QPushButton::clicked, this, &FormatBtnWidget::OnZoom);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &FormatBtnWidget::emitTextChanged);
}

// Moves the choice within the tag's own group; the other group keeps its choice.
void FormatBtnWidget::choose(ItemBtnTag tag)
{
    // The signal goes out before the choice is stored, so a directly connected receiver still
    // reads the former tag from formatTag() or deviceTag().
    emit emitClick(tag);
    ItemBtnTag& current = isFormatCategory(tag) ? m_formatTag : m_deviceTag;
    // The old button is enabled before the new one is disabled: if both are the same button, it
    // must end disabled.
    m_buttons[current]->setEnabled(true);
    m_buttons[tag]->setEnabled(false);
    current = tag;
}

void FormatBtnWidget::setHiddenFor(bool hidden)
{
    for (ItemBtnTag tag : {TagVideo, TagAudio, TagHD, TagWeb})
        m_buttons[tag]->setHidden(hidden);
}

// Covers the first device row and the arrow that opens the others.
void FormatBtnWidget::setHiddenDevice(bool hidden)
{
    for (ItemBtnTag tag : {TagApple, TagBlackBerry, TagHTC, TagSamsung})
        m_buttons[tag]->setHidden(hidden);
    m_btnZoom->setHidden(hidden);
}

// Covers device rows 2 and 3 and the arrow that closes them. It leaves m_bZoomHidden alone, so
// callers can hide the rows for a while without losing the user's setting.
void FormatBtnWidget::setHiddenZoom(bool hidden)
{
    for (ItemBtnTag tag :
         {TagArchos, TagGame, TagLG, TagMotorola, TagNokia, TagOthers, TagSony, TagTV})
        m_buttons[tag]->setHidden(hidden);
    m_btnShrink->setHidden(hidden);
}

void FormatBtnWidget::OnZoom()
{
    // Archos stands for both extra rows, which are hidden and shown together. isHidden() reads the
    // button's own flag, so it holds even while the window is not on screen.
    const bool open = !m_buttons[TagArchos]->isHidden();
    // With the rows hidden, `open` is false: they appear, m_bZoomHidden becomes false and the
    // opening arrow is disabled. The next call has `open` true and undoes all three.
    setHiddenZoom(open);
    m_bZoomHidden = open;
    m_btnZoom->setEnabled(open);
}

// m_bZoomHidden stays false here, which is how ClickedDevice() knows to bring the rows back.
void FormatBtnWidget::hideExtraRowsWhenOpen()
{
    if (!m_bZoomHidden)
        setHiddenZoom(true);
}

void FormatBtnWidget::ClickedFormat()
{
    // Reports the remembered category again, though it has not changed, so that receivers follow
    // the switch from devices to formats.
    emit emitClick(m_formatTag);
    setHiddenFor(false);
    setHiddenDevice(true);
    hideExtraRowsWhenOpen();
    m_searchEdit->hide();
}

void FormatBtnWidget::ClickedDevice()
{
    emit emitClick(m_deviceTag);
    setHiddenFor(true);
    setHiddenDevice(false);
    // Puts the extra rows back as the user last left them.
    setHiddenZoom(m_bZoomHidden);
    m_searchEdit->hide();
}

void FormatBtnWidget::ClickedSearch()
{
    setHiddenFor(true);
    setHiddenDevice(true);
    hideExtraRowsWhenOpen();
    m_searchEdit->show();
}

void FormatBtnWidget::ClickedFavotite()
{
    setHiddenFor(true);
    setHiddenDevice(true);
    hideExtraRowsWhenOpen();
    m_searchEdit->hide();
}

void FormatBtnWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is stretched to 3 pixels more than the height, so its lowest edge falls outside
    // the widget.
    painter.drawPixmap(QRect(0, 0, width(), height() + 3),
                       resourcePixmap(QStringLiteral("/image/Format_Dlg/bg_white.png")));
    // Apple and Audio each stand for their group. With either group on show the plain grey covers
    // the picture, which is thus seen only when both are hidden, as for the search.
    if (!m_buttons[TagApple]->isHidden() || !m_buttons[TagAudio]->isHidden())
        painter.fillRect(rect(), QColor(245, 245, 245));
}
