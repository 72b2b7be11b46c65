/*
 * Holds a background picture obtained through sharedPixmap and paints it stretched to the panel's
 * current rectangle. While grabbing is on, a press arms the drag, moves place the panel, and a
 * release disarms it.
 */
#include "foundation/widgets/image_widget.h"

#include "foundation/widgets/resource_picture.h"

#include "foundation/widgets/widgets_log.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

QImageWidget::QImageWidget(QWidget* parent)
    : QWidget(parent)
{}

QImageWidget::~QImageWidget() = default;

bool QImageWidget::SetImageBackgroud(const QString& path, bool fixSize)
{
    m_background = sharedPixmap(path);
    // A null picture measures 0 x 0, so fixing the size to it collapses the panel.
    if (fixSize)
        setFixedSize(m_background.size());
    return true;
}

QString QImageWidget::GetApplicationPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void QImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_grab)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void QImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grab && m_pressed) {
        move(event->globalPos());
        qCDebug(lcWidgets, "%d %d %d", int(event->button()), event->globalPos().x(),
                event->globalPos().y());
    }
    QWidget::mouseMoveEvent(event);
}

void QImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared without asking m_grab, so a drag whose grabbing was switched off midway does not
    // resume when it is switched on again.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void QImageWidget::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
