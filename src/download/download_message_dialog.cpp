#include "download/download_message_dialog.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"

#include <QPainter>

QDownMessageDialog::QDownMessageDialog(QWidget* parent)
    : QImageDialog(parent)
    , m_btnOK(new QImageButton(this))
    , m_labMessage(formLabel<RetractLabel>(this, "m_labMessage", {110, 60, 291, 31}, QString(), 14,
                                           ombrix::colours::ink, ombrix::colours::muted))
{
    setObjectName(QStringLiteral("QDownMessageDialog"));
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix for Mac"));
    SetImageBackgroud(resourceFile(QStringLiteral("/images/download/download_message_bg.png")));
    m_labMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setText(QStringLiteral("OK"));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/btn_OK.png")));
    m_btnOK->move((width() - m_btnOK->width()) / 2, 120);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::close);
}

QDownMessageDialog::~QDownMessageDialog() = default;

void QDownMessageDialog::SetMessage(const QString& text)
{
    m_labMessage->setText(text);
}

void QDownMessageDialog::paintEvent(QPaintEvent* event)
{
    QImageDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(40, 50, resourcePixmap(QStringLiteral("/images/download/icon_warning.png")));
    m_btnOK->move((width() - m_btnOK->width()) / 2, 120);
}

void showDownloadMessage(const QString& text)
{
    QDownMessageDialog box;
    box.SetMessage(text);
    box.exec();
}
