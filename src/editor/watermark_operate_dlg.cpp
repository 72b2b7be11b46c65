/*
 * Builds the Watermark panel and turns its controls into changes of the host's settings. A handler
 * takes a copy of the host's text or image settings, changes the fields it is concerned with and
 * applies the copy, so the other fields survive. The panel also keeps its own text, image path and
 * two opacities, from which a type can be restored when it is chosen again. One slider serves both
 * opacities, and m_imageMode tells which. TextSettingsToDlg and ImageSettingsToDlg carry settings
 * the other way, from outside into the controls.
 */
#include "editor/watermark_operate_dlg.h"

#include "editor/edit_host.h"
#include "editor/editor_look.h"
#include "editor/text_font.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

namespace {

const char* const kEditStyle =
    "QLineEdit{border:1px solid "
    "white;background-color:rgb(29,29,29);border-radius:2px;color:white;}";

// Radio buttons with the same parent exclude each other by Qt's default, so the three need no
// button group, but they must all be made on the panel itself.
QRadioButton* choice(QWidget* parent, const char* name, int x, int y)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setGeometry(x, y, 20, 20);
    // Both paths go in through one arg() call, so a "%1" or "%2" inside the first path would not
    // be replaced by the second.
    r->setStyleSheet(
        QStringLiteral("QRadioButton::indicator{width:20px;height:20px;}QRadioButton::indicator::"
                       "unchecked {image: %1;}QRadioButton::indicator::checked {image: "
                       "%2;}QRadioButton{background-color:transparent;border:none}")
            .arg(styleSheetUrl(
                     editor::picture(QStringLiteral("/images/videoEdit/selections_no.png"))),
                 styleSheetUrl(
                     editor::picture(QStringLiteral("/images/videoEdit/selections_yes.png")))));
    return r;
}

// The parent owns the label, so callers may drop the returned pointer.
QLabel* caption(QWidget* parent, const QString& text, const QRect& at, int size)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    editor::whiteLabel(l, size);
    return l;
}

} // namespace

QWatermarkOperateDlg::QWatermarkOperateDlg(EditHost* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    using editor::pictureButton;
    resize(319, 386);
    m_rdNone = choice(this, "m_rdNone", 33, 21);
    caption(this, tr("None"), QRect(58, 18, 61, 21), 13);
    m_rdImageWater = choice(this, "m_rdImageWater", 33, 49);
    caption(this, tr("Image Type"), QRect(58, 46, 71, 21), 12);
    m_editImage = new QLineEdit(this);
    m_editImage->setObjectName(QStringLiteral("m_editImage"));
    m_editImage->setGeometry(129, 49, 127, 19);
    // Read-only, so the box cannot drift from m_imagePath by typing; code that changes one sets
    // the other.
    m_editImage->setReadOnly(true);
    m_editImage->setStyleSheet(QLatin1String(kEditStyle));
    m_btnAdd = pictureButton(this, "m_btnAdd",
                             QStringLiteral("/images/videoEdit/button_edit_add.png"), 260, 47);
    m_rdTextWater = choice(this, "m_rdTextWater", 33, 76);
    caption(this, tr("Text Type"), QRect(58, 75, 71, 21), 12);
    m_editText = new QLineEdit(this);
    m_editText->setObjectName(QStringLiteral("m_editText"));
    m_editText->setGeometry(129, 77, 127, 19);
    m_editText->setStyleSheet(QLatin1String(kEditStyle));
    m_btnFont = pictureButton(this, "m_btnFont",
                              QStringLiteral("/images/videoEdit/button_edit_font.png"), 260, 75);
    // The colour and remove buttons stand beyond the panel's edge: wired, not seen.
    m_btnTextColor =
        pictureButton(this, "m_btnTextColor",
                      QStringLiteral("/image/VideoEditDlg/button_edit_color.png"), 450, 4);
    m_btnDel = pictureButton(this, "m_btnDel",
                             QStringLiteral("/image/VideoEditDlg/button_subtract.png"), 450, 4);
    caption(this, tr("Transparency:"), QRect(485, 9, 71, 21), 8);
    auto* low = caption(this, QStringLiteral("0"), QRect(22, 172, 41, 21), 13);
    low->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_transparencySlider = new qSliderCtrl(this);
    m_transparencySlider->setObjectName(QStringLiteral("m_transparencySlider"));
    m_transparencySlider->setBottomImage(
        editor::picture(QStringLiteral("/images/videoEdit/Transparency_trake_slider.png")));
    m_transparencySlider->setTopImage(
        editor::picture(QStringLiteral("/images/videoEdit/transparency_trake_rate.png")));
    m_transparencySlider->setBtnImage(
        editor::picture(QStringLiteral("/images/videoEdit/transparency_slider_btn.png")));
    // The track in line with the captions 0 and 100, the handle standing over it.
    m_transparencySlider->move(70, 176);
    // The range matches the 0 to 255 opacity fields, while sendProgressValue delivers a fraction
    // that transparencyValueChange scales by 255.
    m_transparencySlider->setValueRange(0, 255);
    m_transparencySlider->setCircle(true);
    m_transparencySlider->setCircleLenght(8);
    // The slider is connected further down, so this starting value does not reach the host.
    m_transparencySlider->setValue(255);
    caption(this, QStringLiteral("100"), QRect(241, 172, 61, 21), 13);
    m_btnApply = pictureButton(this, "m_btnApply",
                               QStringLiteral("/images/videoEdit/btn_Apply_to_all.png"), 43, 235);

    // clicked, unlike toggled, is not sent by setChecked(), so WaterTypeChange can check the
    // buttons without running these handlers.
    connect(m_rdNone, &QRadioButton::clicked, this, &QWatermarkOperateDlg::OnClickNoneRd);
    connect(m_rdTextWater, &QRadioButton::clicked, this, &QWatermarkOperateDlg::OnClickTextRd);
    connect(m_rdImageWater, &QRadioButton::clicked, this, &QWatermarkOperateDlg::OnClickImageRd);
    connect(m_btnAdd, &QPushButton::clicked, this, &QWatermarkOperateDlg::OnAddImage);
    connect(m_btnDel, &QPushButton::clicked, this, &QWatermarkOperateDlg::OnRemoveImage);
    connect(m_transparencySlider, &qSliderCtrl::sendProgressValue, this,
            &QWatermarkOperateDlg::transparencyValueChange);
    connect(m_editText, &QLineEdit::textChanged, this, &QWatermarkOperateDlg::editTextChange);
    connect(m_btnFont, &QPushButton::clicked, this, &QWatermarkOperateDlg::OnFontBtn);
    connect(m_btnTextColor, &QPushButton::clicked, this, &QWatermarkOperateDlg::OnTextColorBtn);
    // The click is passed on as the panel's own signal; nothing is applied to other items here.
    connect(m_btnApply, &QPushButton::clicked, this, &QWatermarkOperateDlg::ApplyToAll);
    // m_imageMode starts as false, so the panel opens with Text Type checked and the text opacity
    // on the slider.
    WaterTypeChange();
}

QWatermarkOperateDlg::~QWatermarkOperateDlg() = default;

QString QWatermarkOperateDlg::GetWaterText() const
{
    return m_editText->text();
}

// The opacity is stored before the text on purpose. setText() with a different text sends
// textChanged, and editTextChange then writes m_textAlpha to the host, which would be the old
// value if the order were reversed.
void QWatermarkOperateDlg::TextSettingsToDlg(const WatermarkTextSettings& text)
{
    m_textAlpha = text.alpha;
    // In image mode the slider shows the other opacity and is left alone; WaterTypeChange brings
    // this one up later.
    if (!m_imageMode)
        m_transparencySlider->setValue(m_textAlpha);
    m_editText->setText(text.text);
}

// No signal of m_editImage is connected, so m_imagePath has to be set here by hand, unlike m_text,
// which follows its box through editTextChange.
void QWatermarkOperateDlg::ImageSettingsToDlg(const WatermarkImageSettings& image)
{
    m_imageAlpha = image.alpha;
    if (m_imageMode)
        m_transparencySlider->setValue(m_imageAlpha);
    m_imagePath = image.image_path;
    m_editImage->setText(m_imagePath);
}

// Brings the controls in line with m_imageMode, so callers set the flag first. With the old flag
// the slider would take the wrong opacity.
void QWatermarkOperateDlg::WaterTypeChange()
{
    m_rdTextWater->setChecked(!m_imageMode);
    m_rdImageWater->setChecked(m_imageMode);
    m_btnTextColor->setVisible(!m_imageMode);
    m_btnDel->setVisible(m_imageMode);
    m_transparencySlider->setValue(m_imageMode ? m_imageAlpha : m_textAlpha);
}

// Empties the text and the path in the host but leaves m_text and m_imagePath, which OnClickTextRd
// and OnClickImageRd use to put them back. WaterTypeChange is not called, as it would check Text
// Type or Image Type again. m_imageMode stays too, so the slider goes on serving the last type.
void QWatermarkOperateDlg::OnClickNoneRd()
{
    m_btnAdd->setEnabled(false);
    m_btnFont->setEnabled(false);
    m_editText->setEnabled(false);
    WatermarkTextSettings text = m_host->textSettings();
    text.text.clear();
    m_host->applyTextSettings(text);
    WatermarkImageSettings image = m_host->imageSettings();
    image.image_path.clear();
    m_host->applyImageSettings(image);
}

// Puts the kept text back into the host. The image settings are not touched, so a picture that is
// already set stays on beside the text.
void QWatermarkOperateDlg::OnClickTextRd()
{
    m_btnAdd->setEnabled(false);
    m_btnFont->setEnabled(true);
    m_editText->setEnabled(true);
    WatermarkTextSettings text = m_host->textSettings();
    text.text = m_text;
    m_host->applyTextSettings(text);
    m_imageMode = false;
    WaterTypeChange();
}

// The counterpart of OnClickTextRd: the kept path goes back, even if it is still empty, and the
// text in the host stays.
void QWatermarkOperateDlg::OnClickImageRd()
{
    m_btnAdd->setEnabled(true);
    m_btnFont->setEnabled(false);
    m_editText->setEnabled(false);
    WatermarkImageSettings image = m_host->imageSettings();
    image.image_path = m_imagePath;
    m_host->applyImageSettings(image);
    m_imageMode = true;
    WaterTypeChange();
}

// Runs for typing and for setText() alike, as textChanged is sent for both. The opacity goes along
// with each change, cut to a whole number.
void QWatermarkOperateDlg::editTextChange(const QString& typed)
{
    m_text = typed;
    WatermarkTextSettings text = m_host->textSettings();
    text.text = typed;
    text.alpha = int(m_textAlpha);
    m_host->applyTextSettings(text);
}

void QWatermarkOperateDlg::OnAddImage()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Open Image"), QStringLiteral("/home"),
                                     tr("Images (*.jpg *.jpeg *.png *.gif *.bmp)"));
    // A cancelled dialog returns an empty name, and the present picture stays.
    if (!file.isEmpty())
        addImage(file);
}

void QWatermarkOperateDlg::addImage(const QString& path)
{
    WatermarkImageSettings image = m_host->imageSettings();
    image.image_path = path;
    // The new picture takes the kept image opacity, even if the slider is showing that of the
    // text.
    image.alpha = int(m_imageAlpha);
    m_host->applyImageSettings(image);
    m_imagePath = path;
    m_editImage->setText(path);
}

// m_imageAlpha is left as it is, so the next picture added gets the same opacity.
void QWatermarkOperateDlg::OnRemoveImage()
{
    WatermarkImageSettings image = m_host->imageSettings();
    image.image_path.clear();
    m_host->applyImageSettings(image);
    m_imagePath.clear();
    m_editImage->clear();
}

void QWatermarkOperateDlg::OnFontBtn()
{
    WatermarkTextSettings text = m_host->textSettings();
    editor::TextFont f = editor::textFont(text);
    // A cancelled choice returns before the host is touched.
    if (!editor::chooseFont(f, this))
        return;
    editor::setTextFont(text, f);
    m_host->applyTextSettings(text);
}

void QWatermarkOperateDlg::OnTextColorBtn()
{
    WatermarkTextSettings text = m_host->textSettings();
    const QColor initial = QColor::fromRgba(text.color);
    const QColor c =
        QColorDialog::getColor(initial, this, QString(),
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog gives an invalid colour.
    if (!c.isValid())
        return;
    // Packed as 0xAARRGGBB, the layout fromRgba() reads above: alpha 255, red 255, green 128, blue
    // 0 give 0xFFFF8000. The casts come before the shifts because 255 << 24 does not fit a signed
    // int. This alpha is separate from text.alpha, which the slider sets.
    text.color = uint32_t(c.alpha()) << 24 | uint32_t(c.red()) << 16 | uint32_t(c.green()) << 8 |
                 uint32_t(c.blue());
    m_host->applyTextSettings(text);
}

// A fraction of 0.5 gives 127.5, which is kept in full for the slider and sent to the host as 127.
// Only the opacity of the current mode changes.
void QWatermarkOperateDlg::transparencyValueChange(double fraction)
{
    const float a = float(fraction * 255);
    if (m_imageMode) {
        m_imageAlpha = a;
        WatermarkImageSettings image = m_host->imageSettings();
        image.alpha = int(a);
        m_host->applyImageSettings(image);
    } else {
        m_textAlpha = a;
        WatermarkTextSettings text = m_host->textSettings();
        text.alpha = int(a);
        m_host->applyTextSettings(text);
    }
}

void QWatermarkOperateDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), editor::kPanelFill);
    // Child widgets paint after their parent, so the slider and its captions lie over this
    // picture.
    p.drawPixmap(36, 119, resourcePixmap(QStringLiteral("/images/videoEdit/Transparency_bg.png")));
}

void QWatermarkOperateDlg::mousePressEvent(QMouseEvent* event)
{
    // A click on the bare panel ends text entry, since a plain widget does not take the focus from
    // the boxes by itself.
    m_editText->clearFocus();
    m_editImage->clearFocus();
    QWidget::mousePressEvent(event);
}
