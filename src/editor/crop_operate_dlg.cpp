/*
 * Builds the crop panel and turns its controls into changes of the crop record that the host
 * holds. Rotation, mirroring, crop size and reset each take a copy of the record, change it and
 * hand it back, so the panel keeps no crop values beyond what its spin boxes show. The aspect
 * choice works differently: it is held here in m_current and announced by a signal, and
 * getRatioType tells a listener what was chosen. Crop mode shows the size fields and moves the
 * controls below them down.
 */
#include "editor/crop_operate_dlg.h"

#include "editor/crop_rules.h"
#include "editor/edit_host.h"
#include "editor/editor_log.h"
#include "editor/editor_look.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_widget.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>

// Child widgets and actions belong to the panel through their Qt parent. The host is only borrowed
// and must outlive every use of the panel's slots.
QCropOperateDlg::QCropOperateDlg(EditHost* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    using editor::pictureButton;
    resize(319, 386);
    m_btnLeftRotate = pictureButton(this, "m_btnLeftRotate",
                                    QStringLiteral("/images/videoEdit/button_rotate_left.png"), 43,
                                    38, tr("Rotate Left 90°"));
    m_btnRightRotate = pictureButton(this, "m_btnRightRotate",
                                     QStringLiteral("/images/videoEdit/button_rotate_right.png"),
                                     104, 38, tr("Rotate Right 90°"));
    m_btnFlipH = pictureButton(this, "m_btnFlipH",
                               QStringLiteral("/images/videoEdit/button_flip_horizontal.png"), 167,
                               38, tr("Horizontal"));
    m_btnFlipV = pictureButton(this, "m_btnFlipV",
                               QStringLiteral("/images/videoEdit/button_flip_vertical.png"), 232,
                               38, tr("Vertical"));
    m_btnCrop =
        pictureButton(this, "m_btnCrop", QStringLiteral("/images/videoEdit/btn_corp.png"), 43, 103);
    m_CropWidget = new QImageWidget(this);
    m_CropWidget->setObjectName(QStringLiteral("m_CropWidget"));
    m_CropWidget->SetImageBackgroud(
        editor::picture(QStringLiteral("/images/videoEdit/crop_bg.png")), true);
    m_CropWidget->move(43, 130);
    auto* sizeLabel = new QLabel(tr("Crop size:"), m_CropWidget);
    sizeLabel->setGeometry(10, 30, 61, 31);
    editor::whiteLabel(sizeLabel, 12);
    m_sbCrop = new QSpinBox(m_CropWidget);
    m_sbCrop->setObjectName(QStringLiteral("m_sbCrop"));
    m_sbCrop->setGeometry(70, 30, 61, 31);
    auto* xLabel = new QLabel(QStringLiteral("X:"), m_CropWidget);
    xLabel->setGeometry(140, 30, 21, 31);
    editor::whiteLabel(xLabel, 12);
    // Despite its name and its label, this field holds the crop height; m_sbCrop holds the width.
    m_sbX = new QSpinBox(m_CropWidget);
    m_sbX->setObjectName(QStringLiteral("m_sbX"));
    m_sbX->setGeometry(160, 30, 61, 31);
    m_btnReset = pictureButton(m_CropWidget, "m_btnReset",
                               QStringLiteral("/images/videoEdit/edit_btn_reset.png"), 30, 90);
    m_btnDone = pictureButton(m_CropWidget, "m_btnDone",
                              QStringLiteral("/images/videoEdit/btn_Done.png"), 140, 90);
    m_CropWidget->hide();
    m_labAspRa = new QLabel(tr("Aspect Ratio:"), this);
    m_labAspRa->setObjectName(QStringLiteral("m_labAspRa"));
    editor::whiteLabel(m_labAspRa, 13);
    m_labAspRa->resize(80, 21);
    m_btnSelectSize = pictureButton(this, "m_btnSelectSize",
                                    QStringLiteral("/images/videoEdit/keep_btn.png"), 0, 0);
    m_btnApply = pictureButton(this, "m_btnApply",
                               QStringLiteral("/images/videoEdit/btn_Apply_to_all.png"), 0, 0);
    // The aspect label and the two buttons made last get their real places here, so they must
    // exist before this call.
    placeForMode();

    connect(m_btnLeftRotate, &QPushButton::clicked, this, &QCropOperateDlg::OnLeftRotate);
    connect(m_btnRightRotate, &QPushButton::clicked, this, &QCropOperateDlg::OnRightRotate);
    connect(m_btnFlipH, &QPushButton::clicked, this, &QCropOperateDlg::OnFlipH);
    connect(m_btnFlipV, &QPushButton::clicked, this, &QCropOperateDlg::OnFilpV);
    connect(m_btnSelectSize, &QPushButton::clicked, this, &QCropOperateDlg::SlotOnBtnSelectSize);
    connect(m_btnCrop, &QPushButton::clicked, this, &QCropOperateDlg::SlotOnBtnCrop);
    connect(m_btnReset, &QPushButton::clicked, this, &QCropOperateDlg::OnResetBtn);
    connect(m_btnDone, &QPushButton::clicked, this, &QCropOperateDlg::OnSetDoneBtn);
    // A signal connected to a signal: the panel does nothing itself on "apply to all" but pass the
    // click on.
    connect(m_btnApply, &QPushButton::clicked, this, &QCropOperateDlg::ApplyToAll);
    // valueChanged also fires when code changes the value, so SetCropSize can reach these two
    // slots as well as typing can.
    connect(m_sbCrop, qOverload<int>(&QSpinBox::valueChanged), this,
            &QCropOperateDlg::CropWidthChange);
    connect(m_sbX, qOverload<int>(&QSpinBox::valueChanged), this,
            &QCropOperateDlg::CropHeightChage);

    m_menu = new QMenu(this);
    editor::styleMenu(m_menu);
    m_originalAspect = new QAction(tr("Original Aspect"), this);
    m_keepOriginal = new QAction(tr("Keep Original"), this);
    m_fullScreen = new QAction(tr("Full Screen"), this);
    m_ratio16_9 = new QAction(QStringLiteral("16:9"), this);
    m_ratio4_3 = new QAction(QStringLiteral("4:3"), this);
    m_panScan = new QAction(tr("Pan &Scan"), this);
    m_menu->addActions(
        {m_keepOriginal, m_originalAspect, m_fullScreen, m_ratio16_9, m_ratio4_3, m_panScan});
    connect(m_originalAspect, &QAction::triggered, this,
            &QCropOperateDlg::SlotOnMenuOriginalAspect);
    connect(m_keepOriginal, &QAction::triggered, this, &QCropOperateDlg::SlotOnMenuOriginalSize);
    connect(m_fullScreen, &QAction::triggered, this, &QCropOperateDlg::SlotOnMenuFullScreen);
    connect(m_ratio16_9, &QAction::triggered, this, &QCropOperateDlg::SlotOnMenuRatio16_9);
    connect(m_ratio4_3, &QAction::triggered, this, &QCropOperateDlg::SlotOnMenuRatio4_3);
    connect(m_panScan, &QAction::triggered, this, &QCropOperateDlg::SlotOnMenuPanScan);
    // Set directly and not through choose(), so that building the panel emits nothing.
    m_current = m_keepOriginal;
    m_btnSelectSize->setTrimBtnText(currentActionText());
}

QCropOperateDlg::~QCropOperateDlg() = default;

// text() returns a copy, so removing the mark leaves the menu entry itself untouched: "Pan &Scan"
// is shown as "Pan Scan".
QString QCropOperateDlg::currentActionText() const
{
    // The menu's accelerator mark is not part of the caption.
    return m_current ? m_current->text().remove(QLatin1Char('&')) : QString();
}

// In crop mode the size fields take the room below the Crop button, so the aspect row and the
// apply button go 115 pixels down; the select button goes from y = 159 to 274.
void QCropOperateDlg::placeForMode()
{
    const int shift = m_cropMode ? 115 : 0;
    m_labAspRa->move(43, 161 + shift);
    m_btnSelectSize->move(127, 165 + shift - 6);
    m_btnApply->move(45, 214 + shift + 2);
}

// The host's record does not change until the copy is handed back; the other rotate and flip slots
// follow the same three steps.
void QCropOperateDlg::OnLeftRotate()
{
    CropSettings c = m_host->cropSettings();
    editor::rotateLeft(c);
    m_host->applyCropSettings(c);
}

void QCropOperateDlg::OnRightRotate()
{
    CropSettings c = m_host->cropSettings();
    editor::rotateRight(c);
    m_host->applyCropSettings(c);
}

void QCropOperateDlg::OnFlipH()
{
    CropSettings c = m_host->cropSettings();
    editor::flipHorizontal(c);
    m_host->applyCropSettings(c);
}

void QCropOperateDlg::OnFilpV()
{
    CropSettings c = m_host->cropSettings();
    editor::flipVertical(c);
    m_host->applyCropSettings(c);
}

// The choice is stored before the signal goes out, because a directly connected slot may call
// getRatioType at once. Pan and scan has a signal of its own since it is a fill mode and not a
// ratio type.
void QCropOperateDlg::choose(QAction* action)
{
    m_current = action;
    m_btnSelectSize->setTrimBtnText(currentActionText());
    if (action == m_panScan)
        emit seedFillModeChange();
    else
        emit radCheckChange();
}

void QCropOperateDlg::SlotOnMenuOriginalAspect()
{
    choose(m_originalAspect);
}
void QCropOperateDlg::SlotOnMenuOriginalSize()
{
    choose(m_keepOriginal);
}
void QCropOperateDlg::SlotOnMenuRatio4_3()
{
    choose(m_ratio4_3);
}
void QCropOperateDlg::SlotOnMenuRatio16_9()
{
    choose(m_ratio16_9);
}
void QCropOperateDlg::SlotOnMenuFullScreen()
{
    choose(m_fullScreen);
}
void QCropOperateDlg::SlotOnMenuPanScan()
{
    choose(m_panScan);
}

// Pan and scan falls through to Ratio_OriginalAspect, so this value alone does not tell the two
// apart.
int QCropOperateDlg::getRatioType() const
{
    if (m_current == m_keepOriginal)
        return Ratio_OriginalSize;
    if (m_current == m_fullScreen)
        return Ratio_FullScreen;
    if (m_current == m_ratio16_9)
        return Ratio_16_9;
    if (m_current == m_ratio4_3)
        return Ratio_4_3;
    return Ratio_OriginalAspect;
}

// Takes over only the aspect choice; the size fields are filled by SetCropSize. A signal is
// emitted here too, although no user action took place.
void QCropOperateDlg::CropSettingsToDlg(const CropSettings& crop)
{
    if (crop.fill_type == 1) {
        m_current = m_panScan;
        emit seedFillModeChange();
    } else {
        // The position in this table is the stored ratio_type, so 3 selects 16:9. The order
        // differs from the menu's, which begins with Keep Original, and must not be aligned with
        // it.
        QAction* const byType[] = {m_originalAspect, m_keepOriginal, m_fullScreen, m_ratio16_9,
                                   m_ratio4_3};
        // A number outside the table leaves the current choice as it is.
        if (crop.ratio_type >= 0 && crop.ratio_type <= 4)
            m_current = byType[crop.ratio_type];
        emit radCheckChange();
    }
    m_btnSelectSize->setTrimBtnText(currentActionText());
}

void QCropOperateDlg::SlotOnBtnSelectSize()
{
    // The offsets put the menu just under the select button in either mode, so they have to change
    // together with placeForMode.
    m_menu->popup(mapToGlobal(QPoint(0, 0)) + QPoint(120, m_cropMode ? 308 : 192));
}

// The sizes are counted in pixels of the picture rectangle the host reports, so the same crop
// shows other numbers when that rectangle changes.
void QCropOperateDlg::SetCropSize()
{
    const QRect r = m_host->originalRect();
    const int W = r.right() - r.left() + 1;
    const int H = r.bottom() - r.top() + 1;
    qCDebug(lcEditor) << W << "," << H;
    // Read before the spin boxes are touched: setRange may clamp an old value and so run
    // CropWidthChange or CropHeightChage, which write to the host's record. The copy still has the
    // fractions to show.
    const CropSettings c = m_host->cropSettings();
    // Ranges come before values, since a spin box clamps setValue to its present range.
    m_sbCrop->setRange(0, W);
    m_sbX->setRange(0, H);
    m_sbCrop->setValue(int(W * c.crop_w));
    m_sbX->setValue(int(H * c.crop_h));
}

// Stores the width as a fraction of the picture: 320 of 640 becomes 0.5. Zero is ignored, so an
// emptied field cannot leave a crop without width, and the check of W keeps the division valid
// when there is no picture.
void QCropOperateDlg::CropWidthChange(int value)
{
    const QRect r = m_host->originalRect();
    const int W = r.right() - r.left() + 1;
    if (value <= 0 || value > m_sbCrop->maximum() || W <= 0)
        return;
    CropSettings c = m_host->cropSettings();
    c.crop_w = value / double(W);
    m_host->applyCropSettings(c);
}

void QCropOperateDlg::CropHeightChage(int value)
{
    const QRect r = m_host->originalRect();
    const int H = r.bottom() - r.top() + 1;
    if (value <= 0 || value > m_sbX->maximum() || H <= 0)
        return;
    CropSettings c = m_host->cropSettings();
    c.crop_h = value / double(H);
    m_host->applyCropSettings(c);
}

void QCropOperateDlg::SlotOnBtnCrop()
{
    m_cropMode = !m_cropMode;
    m_CropWidget->setVisible(m_cropMode);
    placeForMode();
    // The fields are refreshed only on entering crop mode, as the record may have changed while
    // they were hidden.
    if (m_cropMode)
        SetCropSize();
    emit emitShowOriginal(m_cropMode);
    m_btnCrop->setCursor(Qt::ArrowCursor);
}

// Only leaves crop mode. There is nothing to store, because each change of a field has already
// gone to the host.
void QCropOperateDlg::OnSetDoneBtn()
{
    m_cropMode = false;
    m_CropWidget->hide();
    placeForMode();
    emit emitShowOriginal(false);
}

// Brings both the crop and the pan rectangle back to the whole frame; rotation, mirroring and the
// aspect choice stay.
void QCropOperateDlg::OnResetBtn()
{
    CropSettings c = m_host->cropSettings();
    c.crop_x = c.crop_y = 0;
    c.crop_w = c.crop_h = 1;
    c.pan_x = c.pan_y = 0;
    c.pan_w = c.pan_h = 1;
    m_host->applyCropSettings(c);
    // Must follow applyCropSettings, because it reads the record back from the host and would
    // otherwise show the old size.
    SetCropSize();
}

void QCropOperateDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), editor::kPanelFill);
}

// A press on the bare panel takes the keyboard focus away from the size fields.
void QCropOperateDlg::mousePressEvent(QMouseEvent* event)
{
    m_sbCrop->clearFocus();
    m_sbX->clearFocus();
    QWidget::mousePressEvent(event);
}
