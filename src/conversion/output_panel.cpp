/*
 * Builds the panel's controls at fixed places and turns clicks into signals for its owner. Picks
 * in the format popup come back through setChooseFormat, which splits them into device name and
 * file format, and through setFormatImage. SetOutPath is the one way to a new folder, at start-up
 * as well as after Browse. The panel does not track a run itself: its owner switches the buttons
 * through SetConverterBtn, SetBtnWhenConverting and SetBtnEnble.
 */
#include "conversion/output_panel.h"

#include "conversion/conversion_log.h"
#include "conversion/converter_operate.h"
#include "formats/choosers/format_chooser.h"
#include "formats/data/item_chunk.h"
#include "formats/data/video_setting_xml.h"
#include "foundation/desktop/colours.h"
#include "foundation/desktop/desktop_opener.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace {

QImageButton* imageButton(QWidget* parent, const char* name, const char* path)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setBtnImage(resourceFile(QLatin1String(path)));
    return button;
}

} // namespace

QRightDlg::QRightDlg(QWidget* parent)
    : QWidget(parent)
    , m_formatImag(new QLabel(this))
    , m_DevName(new RetractLabel(this))
    , m_btnFormat(imageButton(this, "m_btnFormat", "/images/download/pop_btn.png"))
    , m_editOutPaht(new QLineEdit(this))
    , m_btnChoosePath(imageButton(this, "m_btnChoosePath", "/images/download/btn_Browse.png"))
    , m_btnOpen(imageButton(this, "m_btnOpen", "/images/download/btn_open.png"))
    , m_btnOn(imageButton(this, "m_btnOn", "/images/download/btn_on.png"))
    , m_btnOff(imageButton(this, "m_btnOff", "/images/download/btn_off.png"))
    , m_btnConvert(imageButton(this, "m_btnConvert", "/images/download/btn_Convert_now.png"))
    , m_btnCancel(imageButton(this, "m_btnCancel", "/images/download/btn_cancel_now.png"))
{
    setObjectName(QStringLiteral("QRightDlg"));
    setMouseTracking(true);
    resize(266, 476);

    m_btnFormat->move(218, 76);
    m_btnChoosePath->move(179, 186);
    m_btnOpen->move(211, 186);
    // Both merge buttons share one spot. At first neither is hidden and the raised m_btnOff covers
    // m_btnOn; from the first click on, one is hidden whenever the other shows.
    m_btnOn->move(14, 222);
    m_btnOff->move(14, 222);
    m_btnOff->raise();
    // Stays disabled until the owner reports through SetConverterBtn or SetBtnWhenConverting that
    // converting is possible.
    m_btnConvert->setEnabled(false);
    m_btnCancel->hide();
    connect(m_btnFormat, &QPushButton::clicked, this, &QRightDlg::OnFormatDlg);
    connect(m_btnConvert, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnConvert);
    connect(m_btnCancel, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnCancel);
    connect(m_btnChoosePath, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnChoosePath);
    connect(m_btnOpen, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnOpen);
    connect(m_btnOff, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnMergeOff);
    connect(m_btnOn, &QPushButton::clicked, this, &QRightDlg::SlotOnBtnMergeOn);

    m_DevName->setObjectName(QStringLiteral("m_DevName"));
    // Three lines' room beside the picture: "Same as resource for Full HD MP4 1080p"
    // takes two, and a name that is cut tells two formats apart only by their icons.
    m_DevName->setGeometry(58, 56, 158, 48);
    m_DevName->setFont(desktop::pixelFont(12));
    m_DevName->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_DevName->setWordWrap(true);
    QPalette ink = m_DevName->palette();
    ink.setColor(QPalette::WindowText, ombrix::colours::ink);
    m_DevName->setPalette(ink);
    m_editOutPaht->setObjectName(QStringLiteral("m_editOutPaht"));
    m_editOutPaht->setGeometry(15, 187, 166, 24);
    m_editOutPaht->setReadOnly(true);
    m_editOutPaht->setFont(desktop::pixelFont(12));
    m_formatImag->setObjectName(QStringLiteral("m_formatImag"));
    m_formatImag->setGeometry(16, 54, 39, 50);
    m_formatImag->setCursor(Qt::PointingHandCursor);

    // The start format is put straight into the member and label, not through setDevFormat, so
    // nothing is announced or written back to the settings.
    g_itemChunk.Init();
    showFormatPicture(QStringLiteral("/format/image/") + g_itemChunk.imagename);
    m_devFormat = g_itemChunk.itemname;
    showFormatName();

    const QString desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDir().mkpath(desktopFolder);
    // The desktop folder serves when no path is stored. SetOutPath also emits its signal, but
    // nobody outside can be connected during construction, so an owner has to read outPath() for
    // the first value.
    SetOutPath(QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"),
                                              QStringLiteral("path_value"), desktopFolder));
}

QRightDlg::~QRightDlg() = default;

void QRightDlg::showFormatPicture(const QString& imagePath)
{
    const QPixmap picture = resourcePixmap(imagePath);
    // The picture is stretched to the label's 39 by 50 whatever its proportions; one that cannot
    // be loaded clears the label instead of leaving the former format's picture.
    m_formatImag->setPixmap(
        picture.isNull() ? QPixmap()
                         : picture.scaled(39, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Hides the popup but keeps the object: setDevFormat gets here from the popup's own signal, and
// destroying the sender in the middle of its emit would be invalid.
void QRightDlg::hidePopup()
{
    if (m_pFormatPopup)
        m_pFormatPopup->hide();
}

void QRightDlg::OnFormatDlg()
{
    // Each click makes a new popup, and the assignment destroys the one before along with its
    // connections.
    m_pFormatPopup = std::make_unique<QKWFormatWIdget>();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    qCDebug(conversionLog) << "left=" << corner.x() << "top=" << corner.y();
    // The popup has no parent, so it is placed in screen coordinates: with the panel's corner at
    // (1000, 200) it opens at (712, 312), to the left of the panel.
    m_pFormatPopup->move(corner.x() - 288, corner.y() + 112);
    m_pFormatPopup->show();
    connect(m_pFormatPopup.get(), &QKWFormatWIdget::emitChooseFormat, this,
            &QRightDlg::setChooseFormat);
    connect(m_pFormatPopup.get(), &QKWFormatWIdget::emitChooseItemPath, this,
            &QRightDlg::setFormatImage);
}

void QRightDlg::setChooseFormat(const QString& format)
{
    // The last "---" separates the two parts, so a device name may hold dashes itself:
    // "A---B---mp4" gives "A---B" and "mp4". Text without the separator changes nothing.
    const int at = format.lastIndexOf(QLatin1String("---"));
    if (at < 0)
        return;
    // The device name goes first, so a listener to sendDevFormatChange still reads the former file
    // format from the panel.
    setDevFormat(format.left(at));
    setFileFormat(format.mid(at + 3));
}

void QRightDlg::showFormatName()
{
    const QString text = QStringLiteral("Same as resource for %1").arg(m_devFormat);
    m_DevName->setText(text);
    m_DevName->setToolTip(text);
}

void QRightDlg::setDevFormat(const QString& devFormat)
{
    hidePopup();
    m_devFormat = devFormat;
    showFormatName();
    update();
    emit sendDevFormatChange(devFormat);
    QVideoSettingXml::SetItemValue(QStringLiteral("FormatSet"), QStringLiteral("Dev_Format"),
                                   devFormat);
}

void QRightDlg::setFileFormat(const QString& format)
{
    m_fileFormat = format;
    emit sendFormatChange(format);
}

void QRightDlg::setFormatImage(const QString& imagePath)
{
    showFormatPicture(imagePath);
    update();
    QVideoSettingXml::SetItemValue(QStringLiteral("FormatSet"), QStringLiteral("FormatImg"),
                                   imagePath);
}

// Field, member, converter and settings all have the new path before the signal goes out, so
// listeners find them in agreement.
void QRightDlg::SetOutPath(const QString& path)
{
    m_editOutPaht->setText(path);
    // Shows a long path from its beginning; setText leaves the cursor, and with it the view, at
    // the end.
    m_editOutPaht->setCursorPosition(0);
    m_outPath = path;
    QConverterOperate::setConverterPath(path);
    QVideoSettingXml::SetItemValue(QStringLiteral("OutPut_path"), QStringLiteral("path_value"),
                                   path);
    emit sendOutPathChange(path);
}

void QRightDlg::SlotOnBtnChoosePath()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Save to"), m_outPath.isEmpty() ? QStringLiteral(".") : m_outPath,
        QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // A cancelled dialog returns an empty string and the former folder stays. A chosen "D:/Out" is
    // kept as "D:/Out/".
    if (!folder.isEmpty())
        SetOutPath(folder + QLatin1Char('/'));
}

void QRightDlg::SlotOnBtnOpen()
{
    const QString folder = m_editOutPaht->text();
    // The message appears when the path is no folder and also when the folder exists but could not
    // be shown.
    if (QFileInfo(folder).isDir() && desktop::showFolder(folder))
        return;
    QMessageDialog box;
    box.ShowMessages(QStringLiteral("                  Invalid path"), false);
    box.exec();
}

void QRightDlg::SlotOnBtnConvert()
{
    emit emitBtnConvertClick(m_outPath);
}

void QRightDlg::SlotOnBtnCancel()
{
    emit emitBtnCancelClick();
}

// The buttons are swapped before the signal, which is named after the button that was clicked, not
// the one now showing.
void QRightDlg::SlotOnBtnMergeOff()
{
    m_btnOff->hide();
    m_btnOn->show();
    emit emitBtnMergeOffClick();
}

void QRightDlg::SlotOnBtnMergeOn()
{
    m_btnOn->hide();
    m_btnOff->show();
    emit emitBtnMergeOnClick();
}

void QRightDlg::SetConverterBtn(bool able)
{
    m_btnConvert->setEnabled(able);
}

// True unlocks here, while true locks in SetBtnEnble. This one leaves the format controls alone,
// and Convert stays in view even when disabled.
void QRightDlg::SetBtnWhenConverting(bool able)
{
    m_btnConvert->setEnabled(able);
    m_btnOff->setEnabled(able);
    m_btnOn->setEnabled(able);
}

// Convert and Cancel stand at the same spot, so exactly one of them is hidden. Convert's enabled
// state is untouched and reappears as it was; Browse and Open stay usable during a run.
void QRightDlg::SetBtnEnble(bool converting)
{
    m_btnFormat->setEnabled(!converting);
    m_formatImag->setEnabled(!converting);
    m_btnConvert->setHidden(converting);
    m_btnCancel->setHidden(!converting);
    m_btnOff->setEnabled(!converting);
    m_btnOn->setEnabled(!converting);
}

void QRightDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill comes first, so the panel has its background even when the header picture cannot be
    // loaded.
    painter.fillRect(rect(), QColor(166, 173, 197));
    const QPixmap header =
        resourcePixmap(QStringLiteral("/images/download/Right_convert_TO_bg.png"));
    if (header.isNull())
        return;
    painter.drawPixmap(QRect(0, 0, width(), header.height()), header);
    // Paints the header's bottom row over in the background colour: for a header 60 pixels high
    // that is row 59.
    painter.fillRect(QRect(0, header.height() - 1, width(), 1), QColor(166, 173, 197));
}

void QRightDlg::resizeEvent(QResizeEvent*)
{
    // Both buttons keep the same distance from the bottom edge: at the initial height of 476 they
    // stand at y = 302.
    m_btnCancel->move(33, height() - 174);
    m_btnConvert->move(33, height() - 174);
}

void QRightDlg::mousePressEvent(QMouseEvent* event)
{
    // A QLabel has no clicked signal, so its presses are caught here. A press on a disabled child
    // reaches the panel too, hence the isEnabled test that keeps the settings shut during a run.
    if (event->button() == Qt::LeftButton && m_formatImag->isEnabled() &&
        m_formatImag->geometry().contains(event->pos()))
        emit SendOpenSettingDlg();
    // A press with any button on the panel itself dismisses the popup, after the settings request
    // has been handled by directly connected slots.
    hidePopup();
    QWidget::mousePressEvent(event);
}
