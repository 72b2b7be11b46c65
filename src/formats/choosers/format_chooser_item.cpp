/*
 * Paints a fixed-size tile and follows the pointer through the normal, hover and pressed states,
 * each a frame of the same picture strip. Pressed sticks: moving the pointer does not clear it, so
 * the owner has to call SetMouseState() when another tile takes over. A double click writes the
 * tile's three texts into the shared g_itemChunk, saves it and then tells the listeners.
 */
#include "formats/choosers/format_chooser_item.h"

#include "formats/data/item_chunk.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/resource_picture.h"

#include <QMouseEvent>
#include <QPainter>

QKWFormatItem::QKWFormatItem(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(70, 97);
    QPalette colours = palette();
    const QColor mauve(237, 229, 236);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Window, mauve);
    }
    colours.setColor(QPalette::Disabled, QPalette::Base, mauve);
    colours.setColor(QPalette::Disabled, QPalette::Window, mauve);
    setPalette(colours);
    setToolTip(QStringLiteral("Double click to select"));
    m_pressStrip = resourcePixmap(QStringLiteral("/images/Format/format_item_press.png"));
}

void QKWFormatItem::SetFormatIconBgImage(const QString& imagename, const QString& relevantfile,
                                         const QString& itemname)
{
    m_imagename = imagename;
    m_relevantfile = relevantfile;
    m_itemname = itemname;
    m_icon = imagename.isEmpty()
                 ? QImage()
                 : resourcePixmap(QStringLiteral("/format/image/") + imagename).toImage();
}

void QKWFormatItem::SetMouseState()
{
    setMouseState(Normal);
}

void QKWFormatItem::setMouseState(int state)
{
    m_mouseState = state;
    update();
}

void QKWFormatItem::enterEvent(QEvent* event)
{
    if (m_mouseState != Pressed)
        setMouseState(Hover);
    QWidget::enterEvent(event);
}

void QKWFormatItem::leaveEvent(QEvent*)
{
    if (m_mouseState != Pressed)
        setMouseState(Normal);
}

void QKWFormatItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_mouseState != Pressed)
            setMouseState(Pressed);
        // Sent even when the tile is pressed already, so a listener has to cope with repeats.
        emit emitMousePress();
    }
    QWidget::mousePressEvent(event);
}

void QKWFormatItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    g_itemChunk.imagename = m_imagename;
    g_itemChunk.itemname = m_itemname;
    g_itemChunk.relevantfile = m_relevantfile;
    // The chunk is filled and saved before the signals, so directly connected slots find it up to
    // date.
    g_itemChunk.saveDefaultXML();
    const QString icon = QStringLiteral("/format/image/") + m_imagename;
    emit emitMouseDoubleClick(this);
    emit emitSendIconImage(icon);
    // Qt's default handler calls mousePressEvent(), so a left double click also emits
    // emitMousePress once more, after the two signals above.
    QWidget::mouseDoubleClickEvent(event);
}

void QKWFormatItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_pressStrip.isNull()) {
        // A strip has four frames, of which the first three are used: in a 280 pixel strip Pressed
        // (2) takes the 70 pixels from x = 140. A state outside the enum falls back to Normal.
        const int frame = m_pressStrip.width() / 4;
        const int shown = m_mouseState >= Normal && m_mouseState <= Pressed ? m_mouseState : Normal;
        painter.drawPixmap(QRect(0, 0, width(), m_pressStrip.height() + 1), m_pressStrip,
                           QRect(shown * frame, 0, frame, m_pressStrip.height()));
    }
    if (!m_icon.isNull())
        painter.drawImage(QPoint((width() - m_icon.width()) / 2, (height() - m_icon.height()) / 2),
                          m_icon);
}
