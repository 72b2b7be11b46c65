/*
 * Paints a thumbnail in three layers: a background over the whole widget, a still image, and an
 * icon cut from a strip by the mouse state. The mouse handlers set m_state to 0 when the pointer
 * leaves, 1 when it is over and 2 while the left button is down, repainting as it changes. The
 * boxes of image and icon are worked out anew at each paint from the size and m_large.
 */
#include "foundation/widgets/mouse_image_widget.h"

#include "foundation/widgets/thumbnail_geometry.h"

#include <QMouseEvent>
#include <QPainter>

MouseImageWidget::MouseImageWidget(QWidget* parent)
    : QWidget(parent)
{}

MouseImageWidget::~MouseImageWidget() = default;

void MouseImageWidget::setAllImage(const QString& background, const QImage* image,
                                   const QString& state)
{
    // The still image is kept as a shared copy, so the caller's may go at any time.
    m_image = image ? *image : QImage();
    m_statePicture.load(state);
    // Its update() also covers the image and icon set above.
    setBackgroundImage(background);
}

void MouseImageWidget::setBackgroundImage(const QString& path)
{
    m_background.load(path);
    // Takes the picture's size whatever m_large says, so setMAX(false) has to come after this to
    // get the small size.
    resize(m_background.size());
    update();
}

void MouseImageWidget::setVideoImage(const QString& path)
{
    m_image.load(path);
    update();
}

void MouseImageWidget::setStateImage(const QString& path)
{
    m_statePicture.load(path);
    update();
}

void MouseImageWidget::setMAX(bool large)
{
    m_large = large;
    // The large size is that of the loaded background; before one is loaded it is 0 x 0.
    resize(large ? m_background.size() : QSize(52, 36));
}

void MouseImageWidget::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaint();
}

void MouseImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons leave the state alone, and the ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    setState(2);
    QWidget::mousePressEvent(event);
}

void MouseImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_state == 2) {
        m_state = 1;
        repaint();
    }
    // Sent for each left release heard here, even if m_state was no longer 2, and after the icon
    // has been repainted.
    emit emitMouseRelease();
    QWidget::mouseReleaseEvent(event);
}

void MouseImageWidget::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    setState(1);
    QWidget::enterEvent(event);
}

void MouseImageWidget::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_state = 0;
    repaint();
    QWidget::leaveEvent(event);
}

void MouseImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    const ThumbnailBoxes boxes = thumbnailBoxes(size(), m_large);
    // The boxes say where to draw; coveredPart and stateSlice choose which part of the source
    // picture goes there.
    if (!m_image.isNull())
        painter.drawImage(boxes.image, m_image, coveredPart(m_image.size(), boxes.image.size()));
    if (!m_statePicture.isNull())
        painter.drawPixmap(boxes.icon, m_statePicture, stateSlice(m_statePicture.size(), m_state));
}
