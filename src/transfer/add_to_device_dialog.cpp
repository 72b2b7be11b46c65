#include "transfer/add_to_device_dialog.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "transfer/device_info_bar.h"
#include "transfer/device_records.h"

#include <QScrollArea>
#include <QVBoxLayout>

QAddToDeviceDialog::QAddToDeviceDialog(QWidget* parent)
    : QImageWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_scrollWidget(new QWidget)
    , m_barLayout(new QVBoxLayout(m_scrollWidget))
    , m_btnOK(new QImageButton(this))
    , m_btnCancel(new QImageButton(this))
{
    setObjectName(QStringLiteral("QAddToDeviceDialog"));
    setWindowTitle(QStringLiteral("Transfer to Devices"));
    setAttribute(Qt::WA_QuitOnClose, false);
    SetImageBackgroud(resourceFile(QStringLiteral("/images/transfer/select_ios_bg.png")), true);
    m_scrollArea->setObjectName(QStringLiteral("m_scrollArea"));
    m_scrollArea->setGeometry(22, 45, 348, 156);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollWidget->setObjectName(QStringLiteral("m_scrollWidget"));
    m_scrollWidget->setStyleSheet(QStringLiteral("#m_scrollWidget{background-color:white;}"));
    m_barLayout->setSpacing(0);
    m_barLayout->setContentsMargins(0, 0, 0, 0);
    m_barLayout->addStretch(1);
    m_scrollArea->setWidget(m_scrollWidget);

    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/transfer/btn_OK.png")));
    m_btnCancel->setBtnImage(resourceFile(QStringLiteral("/images/transfer/btn_Cancel.png")));
    const int w = width();
    const int top = height() - 52;
    m_btnCancel->move(w - 22 - m_btnCancel->width(), top);
    m_btnOK->move(m_btnCancel->x() - 10 - m_btnOK->width(), top);
    m_btnOK->setEnabled(false);
    connect(m_btnOK, &QPushButton::clicked, this, &QAddToDeviceDialog::SlotOnBtnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QAddToDeviceDialog::SlotOnBtnCancel);
}

QAddToDeviceDialog::~QAddToDeviceDialog() = default;

void QAddToDeviceDialog::SetIOSInfoList(const QList<const QiphoneInfo*>& records)
{
    if (records.isEmpty())
        return;
    for (const QiphoneInfo* record : records) {
        auto* row = new QDeviceInfoBar(m_scrollWidget);
        m_rows.append(row);
        m_barLayout->insertWidget(m_barLayout->count() - 1, row);
        row->SetBarIOSInfo(record);
        connect(row, &QDeviceInfoBar::emitrdBtnClick, this, &QAddToDeviceDialog::SlotSetrdBtnClick);
    }
    const bool anyMarked = std::any_of(m_rows.begin(), m_rows.end(),
                                       [](const QDeviceInfoBar* row) { return row->getCheck(); });
    if (!anyMarked)
        m_rows.first()->setCheck(true);
    // The device that the user marked is marked again when it comes back: the row that
    // held the mark meanwhile only stood in for it.
    if (!m_chosenUdid.isEmpty()) {
        for (QDeviceInfoBar* row : m_rows.mid(m_rows.size() - records.size())) {
            if (row->GetBarIOSInfo() && row->GetBarIOSInfo()->udid == m_chosenUdid)
                markOnly(row);
        }
    }
    m_btnOK->setEnabled(true);
    emit emitConnectDevicesSize(m_rows.size());
}

void QAddToDeviceDialog::DeleteConnectIOSInfo(int, int deviceId)
{
    if (m_rows.isEmpty())
        return;
    auto found = std::find_if(m_rows.begin(), m_rows.end(), [deviceId](const QDeviceInfoBar* row) {
        return row->GetBarIOSInfo() && row->GetBarIOSInfo()->deviceId == deviceId;
    });
    if (found != m_rows.end()) {
        QDeviceInfoBar* row = *found;
        const bool wasMarked = row->getCheck();
        m_rows.erase(found);
        m_barLayout->removeWidget(row);
        delete row;
        if (wasMarked && !m_rows.isEmpty())
            m_rows.first()->setCheck(true);
    }
    // An empty chooser has nothing to send.
    m_btnOK->setEnabled(!m_rows.isEmpty());
    emit emitConnectDevicesSize(m_rows.size());
}

void QAddToDeviceDialog::SetIsTransferToDeviceOrComputer(bool toDevice)
{
    m_toDevice = toDevice;
}

void QAddToDeviceDialog::SeedSelectIOSInfo()
{
    if (!m_rows.isEmpty())
        send(m_rows.first()->GetBarIOSInfo());
}

void QAddToDeviceDialog::SlotOnBtnOK()
{
    if (m_rows.isEmpty())
        return;
    hide();
    for (const QDeviceInfoBar* row : qAsConst(m_rows)) {
        if (row->getCheck()) {
            send(row->GetBarIOSInfo());
            return;
        }
    }
}

void QAddToDeviceDialog::SlotOnBtnCancel()
{
    close();
}

void QAddToDeviceDialog::SlotSetrdBtnClick()
{
    auto* row = qobject_cast<QDeviceInfoBar*>(sender());
    if (row && row->GetBarIOSInfo())
        m_chosenUdid = row->GetBarIOSInfo()->udid;
    markOnly(row);
}

void QAddToDeviceDialog::markOnly(QDeviceInfoBar* chosen)
{
    if (!chosen)
        return;
    for (QDeviceInfoBar* row : qAsConst(m_rows))
        row->setCheck(row == chosen);
}

void QAddToDeviceDialog::send(const QiphoneInfo* info)
{
    if (!info)
        return;
    if (m_toDevice)
        emit emitSendSelectIOSDeviceInfo(info);
    else
        emit emitSendDeviceInfoThatTransferVideoToComputer(info);
}
