// One preview window of the editor: a black area holding a frame surface fitted to
// the picture's proportions, passing its mouse events on to the dialog.
#pragma once

#include <QWidget>

#include <atomic>

class QVideoShowWidget;

class VideoImageWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VideoImageWindow(QWidget* parent = nullptr);
    ~VideoImageWindow() override;

    // Any pair with the picture's proportions; a side below 1 is ignored.
    void setVideoSize(int width, int height);
    QSize videoSize() const { return QSize(m_width, m_height); }
    // The surface's rectangle in this window's coordinates.
    QRect getVideoRect() const;

    // Any thread: the frame goes to the surface while it is visible, else it is dropped.
    void showImage(const unsigned char* data, unsigned width, unsigned height, unsigned stride);

    QVideoShowWidget* surface() const { return m_mediaWidget_OS; }

signals:
    void emitMouseMove(QMouseEvent* e);
    void emitMouseDown(QMouseEvent* e);
    void emitMouseUp(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fit();

    QVideoShowWidget* m_mediaWidget_OS = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::atomic<bool> m_visible{false};
};
