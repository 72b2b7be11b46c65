/*
 * Shows a short message with a warning icon and an OK button in a dialog that grows with its text.
 * SetMessage measures the wrapped text, makes the dialog taller than its background picture by
 * what exceeds one line, and okTop moves the button down by the same amount.
 */
#include "download/download_message_dialog.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

QDownMessageDialog::QDownMessageDialog(QWidget* parent)
    : QImageDialog(parent)
    , m_btnOK(new QImageButton(this))
    , m_labMessage(formLabel<QLabel>(this, "m_labMessage", {110, 60, 291, 31}, QString(), 14,
                                     ombrix::colours::ink, ombrix::colours::muted))
{
    setObjectName(QStringLiteral("QDownMessageDialog"));
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix for Mac"));
    SetImageBackgroud(resourceFile(QStringLiteral("/images/download/download_message_bg.png")));
    // Taken once the background is set; later heights are worked out from this one, so a shorter
    // second message shrinks the dialog again.
    m_pictureHeight = height();
    m_labMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labMessage->setWordWrap(true);
    // Markup characters in a path or an address are shown as they are.
    m_labMessage->setTextFormat(Qt::PlainText);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setText(QStringLiteral("OK"));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/btn_OK.png")));
    m_btnOK->move((width() - m_btnOK->width()) / 2, okTop());
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::close);
}

QDownMessageDialog::~QDownMessageDialog() = default;

void QDownMessageDialog::SetMessage(const QString& text)
{
    m_message = text;
    // A path has no blanks to wrap at: a line may also end after each of its "/".
    QString shown = text;
    // The zero-width spaces go into the label's text only; m_message keeps the text as given.
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    m_labMessage->setText(shown);
    const QRect line = m_labMessage->geometry();
    // The label is at least 31 high. A text that needs 79 makes the dialog 48 taller, and OK moves
    // from 120 to 168.
    const int lines = std::max(31, m_labMessage->heightForWidth(line.width()));
    m_labMessage->resize(line.width(), lines);
    setFixedSize(width(), m_pictureHeight + lines - 31);
    // Must follow setFixedSize, because okTop reads the dialog's new height.
    m_btnOK->move((width() - m_btnOK->width()) / 2, okTop());
}

int QDownMessageDialog::okTop() const
{
    return 120 + height() - m_pictureHeight;
}

void QDownMessageDialog::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the icon lies over the background.
    QImageDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(40, 50, resourcePixmap(QStringLiteral("/images/download/icon_warning.png")));
    m_btnOK->move((width() - m_btnOK->width()) / 2, okTop());
}

// Returns only when the box is closed; other events are handled meanwhile.
void showDownloadMessage(const QString& text)
{
    QDownMessageDialog box;
    box.SetMessage(text);
    box.exec();
}
