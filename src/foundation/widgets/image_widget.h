// The base of picture panels: paints a background picture scaled over its area and
// can take the picture's size as its own.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QImage;

class QImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QImageWidget(QWidget* parent = nullptr);
    ~QImageWidget() override;

    // The picture at `path` (absolute); with `fixSize` the panel takes its size.
    bool SetImageBackgroud(const QString& path, bool fixSize);

    // Panels that play a movie over their picture start and stop it here; a plain
    // panel has none.
    virtual void SatrtMovie() {}
    virtual void StopMovie() {}

    // Kept for the panel's owner; not painted.
    void setTopImage(QImage* image) { m_topImage = image; }
    QImage* topImage() const { return m_topImage; }

    // While on, a press and a move put the panel's corner under the cursor.
    bool GetGrabEnable() const { return m_grab; }
    void SetGrabEnable(bool grab) { m_grab = grab; }

    static QString GetApplicationPath();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QImage* m_topImage = nullptr;
    bool m_pressed = false;
    bool m_grab = false;
};
