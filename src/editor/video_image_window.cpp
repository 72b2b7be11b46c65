/*
 * Keeps a video surface centred on the picture's proportions inside a black window and hands mouse
 * events on as signals. The surface reports its picture size, setVideoSize stores it, and fit()
 * places the surface then and after each resize. Show and hide events set an atomic flag that
 * showImage reads, which lets another thread deliver frames.
 */
#include "editor/video_image_window.h"

#include "editor/editor_time.h"

#include "playback/surface/video_show_widget.h"

#include <QMouseEvent>
#include <QPainter>

VideoImageWindow::VideoImageWindow(QWidget* parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    m_mediaWidget_OS = new QVideoShowWidget(this);
    m_mediaWidget_OS->setGeometry(80, 30, 201, 151);
    // The surface lets the window see the pointer, so the boxes can be dragged on it.
    m_mediaWidget_OS->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The delivered picture has square pixels: its own size is its proportion.
    connect(m_mediaWidget_OS, &QVideoShowWidget::pictureSizeChanged, this,
            [this](QSize size) { setVideoSize(size.width(), size.height()); });
}

VideoImageWindow::~VideoImageWindow() = default;

void VideoImageWindow::setVideoSize(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    m_width = width;
    m_height = height;
    fit();
}

void VideoImageWindow::fit()
{
    const QRect r = editor::fitPicture(QSize(m_width, m_height), size());
    // An empty result leaves the surface at its last rectangle, at first the one set in the
    // constructor.
    if (!r.isEmpty())
        m_mediaWidget_OS->setGeometry(r);
}

QRect VideoImageWindow::getVideoRect() const
{
    return m_mediaWidget_OS->geometry();
}

void VideoImageWindow::showImage(const unsigned char* data, unsigned width, unsigned height,
                                 unsigned stride)
{
    // This acquire load pairs with the release stores in showEvent and hideEvent.
    if (m_visible.load(std::memory_order_acquire))
        m_mediaWidget_OS->showImage(data, width, height, stride);
}

void VideoImageWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void VideoImageWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

void VideoImageWindow::showEvent(QShowEvent* event)
{
    m_visible.store(true, std::memory_order_release);
    QWidget::showEvent(event);
}

void VideoImageWindow::hideEvent(QHideEvent* event)
{
    // Cleared before the base handler runs, so later calls of showImage drop their frames; a call
    // already past its test still delivers one.
    m_visible.store(false, std::memory_order_release);
    QWidget::hideEvent(event);
}

void VideoImageWindow::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void VideoImageWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Qt owns the event and it lives only for this call, so receivers must be connected directly,
    // not queued.
    emit emitMouseMove(event);
}
void VideoImageWindow::mousePressEvent(QMouseEvent* event)
{
    emit emitMouseDown(event);
}
void VideoImageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    emit emitMouseUp(event);
}
