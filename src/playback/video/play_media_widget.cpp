/*
 * Sizes the frame surface to each new picture shape. The surface announces a size change,
 * setVideoSize fits the picture and remembers it, and every resize of the holder runs the same fit
 * again from the remembered size.
 */
#include "playback/video/play_media_widget.h"

#include "playback/surface/surface_geometry.h"
#include "playback/surface/video_show_widget.h"

#include <QPainter>

PlayMediaWidget::PlayMediaWidget(QWidget* parent)
    : QWidget(parent)
    , m_mediaWidget(new QVideoShowWidget(this))
{
    setObjectName(QStringLiteral("PlayMediaWidget"));
    resize(672, 486);
    m_mediaWidget->setObjectName(QStringLiteral("m_mediaWidget"));
    // Stands only until the first picture size arrives.
    m_mediaWidget->setGeometry(150, 120, 341, 201);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setMouseTracking(true);
    // The picture delivered decides the shape: anamorphic, turned and cropped frames
    // arrive already at their display shape.
    connect(m_mediaWidget, &QVideoShowWidget::pictureSizeChanged, this,
            [this](QSize size) { setVideoSize(size.width(), size.height()); });
}

void PlayMediaWidget::setVideoSize(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    // The picture's own size is kept, not the fitted one, so repeated resizes do not add up
    // rounding errors.
    m_picture = QSize(width, height);
    const QRect r = playback::fitPicture(width, height, this->width(), this->height());
    m_fitted = r.size();
    m_mediaWidget->setGeometry(r);
}

void PlayMediaWidget::showImage(const unsigned char* data, uint width, uint height, uint stride)
{
    m_mediaWidget->showImage(data, width, height, stride);
}

void PlayMediaWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter(this).fillRect(rect(), Qt::black);
}

void PlayMediaWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A default QSize is invalid, so the surface is left where it is until a picture has come.
    if (m_picture.isValid())
        setVideoSize(m_picture.width(), m_picture.height());
}

// Double clicks on the surface arrive here too, since it handles no mouse events and Qt passes
// them on to the parent.
void PlayMediaWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    emit emitBtnFullScreen();
}
