#include "transfer/device_info_bar.h"

#include "foundation/widgets/form_label.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "transfer/device_records.h"

#include <QPainter>
#include <QRadioButton>

QDeviceInfoBar::QDeviceInfoBar(QWidget* parent)
    : QWidget(parent)
    , m_rdBtn(new QRadioButton(this))
    , m_labDeviceInfo(formLabel<RetractLabel>(this, "m_labDeviceInfo", {66, 8, 270, 18}, QString(),
                                              13, QColor(0x26, 0x37, 0x3c), QColor(127, 127, 127)))
{
    setObjectName(QStringLiteral("QDeviceInfoBar"));
    resize(348, 32);
    setFixedHeight(32);
    m_rdBtn->setObjectName(QStringLiteral("m_rdBtn"));
    // Each row is a choice of its own; the chooser keeps exactly one marked.
    m_rdBtn->setAutoExclusive(false);
    m_rdBtn->setStyleSheet(
        QStringLiteral("QRadioButton::indicator{width:16px;height:16px;}"
                       "QRadioButton::indicator::unchecked {image: %1;}"
                       "QRadioButton::indicator::checked {image: %2;}"
                       "QRadioButton{background-color:transparent;border:none}")
            .arg(styleSheetUrl(resourceFile(QStringLiteral("/images/transfer/radio_off.png"))),
                 styleSheetUrl(resourceFile(QStringLiteral("/images/transfer/radio_on.png")))));
    m_rdBtn->setGeometry(14, 7, 20, 18);
    connect(m_rdBtn, &QRadioButton::clicked, this, &QDeviceInfoBar::SlotOnrdBtnClick);
}

QDeviceInfoBar::~QDeviceInfoBar() = default;

void QDeviceInfoBar::SetBarIOSInfo(const QiphoneInfo* info)
{
    m_info = info;
    m_labDeviceInfo->setText(info ? QStringLiteral("%1's %2").arg(info->name, info->device)
                                  : QString());
}

void QDeviceInfoBar::setCheck(bool checked)
{
    m_checked = checked;
    m_rdBtn->setChecked(checked);
}

void QDeviceInfoBar::SlotOnrdBtnClick()
{
    emit emitrdBtnClick();
}

void QDeviceInfoBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(40, 6, resourcePixmap(QStringLiteral("/images/transfer/iphone_icon.png")));
}
