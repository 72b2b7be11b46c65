#include "transfer/add_to_computer_dialog.h"

#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "transfer/device_records.h"
#include "transfer/device_transfer_to_computer_bar.h"

#include <QLabel>
#include <QMovie>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor ink(0x26, 0x37, 0x3c);
const QColor disabledGrey(127, 127, 127);

QImageButton* pictureButton(QWidget* parent, const char* name, const char* picture)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setBtnImage(resourceFile(QLatin1String(picture)));
    return button;
}

} // namespace

QAddToComputerDialog::QAddToComputerDialog(QWidget* parent)
    : QImageWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_scrollWidget(new QWidget)
    , m_barLayout(new QVBoxLayout(m_scrollWidget))
    , m_labMovie(new QLabel(this))
    , m_lab(formLabel<QLabel>(this, "m_lab", {140, 30, 300, 22}, QStringLiteral("Keep connected"),
                              16, ink, disabledGrey))
    , m_labVideoNum(formLabel<QLabel>(this, "m_labVideoNum", {140, 60, 300, 20}, QString(), 14,
                                      QColor(0x6b, 0x72, 0x80), disabledGrey))
    , m_btnCancel(pictureButton(this, "m_btnCancel", "/images/transfer/btn_Cancel.png"))
    , m_btnTransferAll(
          pictureButton(this, "m_btnTransferAll", "/images/transfer/btn_transfer_all.png"))
    , m_btnNo(pictureButton(this, "m_btnNo", "/images/transfer/btn_off.png"))
    , m_btnYes(pictureButton(this, "m_btnYes", "/images/transfer/btn_on.png"))
    , m_movie(std::make_unique<QMovie>(
          resourceFile(QStringLiteral("/images/transfer/transfer_videos.gif"))))
{
    setObjectName(QStringLiteral("QAddToComputerDialog"));
    setWindowTitle(QStringLiteral("Transfer videos from device to computer"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(549, 503);
    SetImageBackgroud(resourceFile(QStringLiteral("/images/transfer/device_to_computer_bg.png")),
                      true);

    m_scrollArea->setObjectName(QStringLiteral("m_scrollArea"));
    m_scrollArea->setGeometry(16, 100, 659, 390);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollWidget->setObjectName(QStringLiteral("m_scrollWidget"));
    m_scrollWidget->setStyleSheet(
        QStringLiteral("#m_scrollWidget{background-color:rgb(238,238,243);}"));
    m_barLayout->setSpacing(0);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->addStretch(1);
    m_scrollArea->setWidget(m_scrollWidget);

    m_labMovie->setObjectName(QStringLiteral("m_labMovie"));
    m_labMovie->setGeometry(24, 14, 100, 76);
    m_labMovie->setMovie(m_movie.get());

    const int foot = height() - 46;
    m_btnTransferAll->move(width() - 16 - m_btnTransferAll->width(), foot);
    m_btnCancel->move(m_btnTransferAll->x() - 10 - m_btnCancel->width(), foot);
    m_btnNo->move(16, foot);
    m_btnYes->move(16, foot);
    m_btnYes->hide();

    connect(m_btnCancel, &QPushButton::clicked, this, &QAddToComputerDialog::SlotOnBtnCancel);
    connect(m_btnTransferAll, &QPushButton::clicked, this,
            &QAddToComputerDialog::SlotOnBtnTransferAll);
    connect(m_btnNo, &QPushButton::clicked, this, &QAddToComputerDialog::SlotOnBtnNo);
    connect(m_btnYes, &QPushButton::clicked, this, &QAddToComputerDialog::SlotOnBtnYes);
}

QAddToComputerDialog::~QAddToComputerDialog()
{
    m_labMovie->setMovie(nullptr);
}

void QAddToComputerDialog::SetDeviceMediaInfoList(const QList<QDeviceMediaInfo>& videos)
{
    for (QDeviceTransferToComputerBar* row : qAsConst(m_rows)) {
        m_barLayout->removeWidget(row);
        delete row;
    }
    m_rows.clear();
    m_paths.clear();
    m_names.clear();
    for (const QDeviceMediaInfo& video : videos) {
        auto* row = new QDeviceTransferToComputerBar(m_scrollWidget);
        m_rows.append(row);
        m_barLayout->insertWidget(m_barLayout->count() - 1, row);
        row->SetMediaInfo(video);
        m_names.append(video.name);
        m_paths.append(video.path);
        connect(row, &QDeviceTransferToComputerBar::emitSendTransferVideoPath, this,
                &QAddToComputerDialog::SendVideoPathThaDeviceTransferToComputer);
    }
    m_labVideoNum->setText(QStringLiteral("%1 Videos").arg(m_rows.size()));
    m_btnTransferAll->setEnabled(!m_rows.isEmpty());
}

void QAddToComputerDialog::SlotOnBtnCancel()
{
    close();
}

void QAddToComputerDialog::SlotOnBtnTransferAll()
{
    if (m_rows.isEmpty() || m_paths.isEmpty() || m_names.isEmpty())
        return;
    emit SendVideoPathThaDeviceTransferToComputer(m_paths, m_names);
}

void QAddToComputerDialog::SlotOnBtnNo()
{
    m_btnYes->show();
    m_btnNo->hide();
    emit SendIsTransferToLibraryOrNot(true);
}

void QAddToComputerDialog::SlotOnBtnYes()
{
    m_btnNo->show();
    m_btnYes->hide();
    emit SendIsTransferToLibraryOrNot(false);
}

void QAddToComputerDialog::showEvent(QShowEvent* event)
{
    QImageWidget::showEvent(event);
    m_movie->start();
}

void QAddToComputerDialog::hideEvent(QHideEvent* event)
{
    m_movie->stop();
    QImageWidget::hideEvent(event);
}
