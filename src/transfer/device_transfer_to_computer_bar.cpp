#include "transfer/device_transfer_to_computer_bar.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "transfer/device_records.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor ink(0x26, 0x37, 0x3c);
const QColor muted(0x6b, 0x72, 0x80);
const QColor disabledGrey(127, 127, 127);

} // namespace

QDeviceTransferToComputerBar::QDeviceTransferToComputerBar(QWidget* parent)
    : QWidget(parent)
    , m_labVideoName(formLabel<RetractLabel>(this, "m_labVideoName", {120, 15, 330, 20}, QString(),
                                             14, ink, disabledGrey))
    , m_labSize(formLabel<QLabel>(this, "m_labSize", {158, 42, 200, 18}, QString(), 12, muted,
                                  disabledGrey))
    , m_btnToComputer(new QImageButton(this))
{
    setObjectName(QStringLiteral("QDeviceTransferToComputerBar"));
    setFixedSize(659, 75);
    formLabel<QLabel>(this, "label", {120, 42, 36, 18}, QStringLiteral("Size:"), 13, muted,
                      disabledGrey);
    m_btnToComputer->setObjectName(QStringLiteral("m_btnToComputer"));
    m_btnToComputer->setBtnImage(
        resourceFile(QStringLiteral("/images/transfer/btn_Transfer_to_Computer.png")));
    m_btnToComputer->move(width() - m_btnToComputer->width() - 20,
                          (height() - m_btnToComputer->height()) / 2);
    connect(m_btnToComputer, &QPushButton::clicked, this,
            &QDeviceTransferToComputerBar::SlotOnBtnToComputer);
}

QDeviceTransferToComputerBar::~QDeviceTransferToComputerBar() = default;

void QDeviceTransferToComputerBar::SetMediaInfo(const QDeviceMediaInfo& info)
{
    m_name = info.name;
    m_path = info.path;
    m_labVideoName->setText(m_name);
    m_labSize->setText(QZeloUtil::size2String(info.size));
}

void QDeviceTransferToComputerBar::SlotOnBtnToComputer()
{
    emit emitSendTransferVideoPath(QStringList{m_path}, QStringList{m_name});
}

void QDeviceTransferToComputerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, height() - 1, width(), 1, QColor(0xd9, 0xd9, 0xe3));
    painter.drawPixmap(32, 11,
                       resourcePixmap(QStringLiteral("/images/transfer/icon_small_movie.png")));
}
