// A clickable video thumbnail: a frame picture, the video's still image inside it and a
// play icon in the middle that lights up under the mouse.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class MouseImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MouseImageWidget(QWidget* parent = nullptr);
    ~MouseImageWidget() override;

    // The frame (whose size the widget takes), the still image and the play strip.
    void setAllImage(const QString& background, const QImage* image, const QString& state);
    void setBackgroundImage(const QString& path);
    void setVideoImage(const QString& path);
    void setStateImage(const QString& path);
    // The large layout takes the frame's size, the small one 52 x 36.
    void setMAX(bool large);

    int mouseState() const { return m_state; }

signals:
    void emitMouseRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setState(int state);

    QPixmap m_background;
    QImage m_image;
    QPixmap m_statePicture;
    int m_state = 0;
    bool m_large = true;
};
