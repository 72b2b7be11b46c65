// The black holder of the player window's frame surface: keeps the surface at the
// shape of the picture it is given, centred between black bars, and reports double
// clicks.
#pragma once

#include <QWidget>

class QVideoShowWidget;

class PlayMediaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlayMediaWidget(QWidget* parent = nullptr);

    // Fits the surface to a picture of this shape; a side below 1 changes nothing.
    void setVideoSize(int width, int height);
    QSize fittedSize() const { return m_fitted; }
    QVideoShowWidget* surface() const { return m_mediaWidget; }

    // Any thread: hands a frame to the surface.
    void showImage(const unsigned char* data, uint width, uint height, uint stride);

signals:
    void emitBtnFullScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QVideoShowWidget* m_mediaWidget;
    QSize m_picture;
    QSize m_fitted;
};
