#include "transfer/not_device_connect_dialog.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

QNotDeviceConnectDialog::QNotDeviceConnectDialog(QWidget* parent)
    : QImageDialog(parent)
    , m_btnOK(new QImageButton(this))
{
    setObjectName(QStringLiteral("QNotDeviceConnectDialog"));
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix for Mac"));
    SetImageBackgroud(resourceFile(QStringLiteral("/images/transfer/device_not_connect_bg.png")));
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/transfer/btn_OK.png")));
    m_btnOK->move((width() - m_btnOK->width()) / 2, height() - 50);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QNotDeviceConnectDialog::~QNotDeviceConnectDialog() = default;
