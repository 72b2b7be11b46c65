/*
 * Builds a small fixed panel of five labels and lets the owner fill in the format and size texts.
 * The constructor places the labels by pixel, with no layout; the setters afterwards change text
 * or visibility only, so nothing moves when a text grows or is hidden.
 */
#include "foundation/widgets/downed_videoinfo_widget.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/form_label.h"

#include <QLabel>

namespace {

const QColor value(159, 164, 165);
const QColor valueDisabled(118, 116, 108);

QLabel* captionLabel(QWidget* parent, const char* name, const QRect& geometry, const char* text)
{
    return formLabel<QLabel>(parent, name, geometry, QLatin1String(text), 10, ombrix::colours::ink,
                             ombrix::colours::muted);
}

} // namespace

// The labels are children of this widget, which deletes them, so the pointers stay valid while it
// lives. The words "format" and "size" are placeholders that show until setFormat and setSize are
// called.
QDownedVideoinfoWidget::QDownedVideoinfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_labSource(captionLabel(this, "m_labSource", {30, 10, 161, 16}, "Source File:"))
    , m_formatimage(captionLabel(this, "m_formatimage", {30, 30, 38, 15}, "Format:"))
    , m_format(formLabel<QLabel>(this, "m_format", {70, 30, 51, 15}, QStringLiteral("format"), 10,
                                 value, valueDisabled))
    , m_sizeimage(captionLabel(this, "m_sizeimage", {110, 30, 31, 16}, "Size:"))
    , m_size(formLabel<QLabel>(this, "m_size", {140, 30, 61, 16}, QStringLiteral("size"), 10, value,
                               valueDisabled))
{
    setObjectName(QStringLiteral("QDownedVideoinfoWidget"));
    resize(400, 61);
    setWindowTitle(QStringLiteral("Form"));
}

QDownedVideoinfoWidget::~QDownedVideoinfoWidget() = default;

void QDownedVideoinfoWidget::setSize(const QString& size)
{
    m_size->setText(size);
}

void QDownedVideoinfoWidget::setFormat(const QString& format)
{
    m_format->setText(format);
}

void QDownedVideoinfoWidget::setHiddenTop(bool hidden)
{
    for (QLabel* label : {m_sizeimage, m_size, m_formatimage, m_format})
        label->setHidden(hidden);
}

// No call brings "Source File:" back, so a panel once switched keeps the other caption.
void QDownedVideoinfoWidget::setDlgInfoFlag(bool destination)
{
    if (destination)
        m_labSource->setText(QStringLiteral("Destination File:"));
}
