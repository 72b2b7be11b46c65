// The horizontal picture slider and progress bar: a track picture with a filled
// picture over its left part, optionally a draggable handle, and a 64-bit value range.
// Presses and drags report the handle's place as a fraction 0..1.
#pragma once

#include <QPixmap>
#include <QWidget>

class QSliderCtrlBtn;

class qSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit qSliderCtrl(QWidget* parent = nullptr);
    ~qSliderCtrl() override;

    // The empty track; the slider takes its size, at least 7 px high.
    bool setBottomImage(const QString& path);
    // The filled part.
    bool setTopImage(const QString& path);
    // Gives the slider a handle from the strip at `path`; call once, after
    // setBottomImage, as the handle is centred on the height the slider has then.
    bool setBtnImage(const QString& path);

    // Draws the pictures in three slices whose end caps of `length` px keep their shape.
    void setCircle(bool circle) { m_circle = circle; }
    void setCircleLenght(int length) { m_circleLength = length; }
    // Whether the user may press and drag.
    void setCircleCanBeDrag(bool drag) { m_canDrag = drag; }
    void setEnabledPull(bool drag) { m_canDrag = drag; }
    // Shows the handle only while the mouse is over the slider.
    void setBtnHide();
    void setWidth(int width);

    void setValueRange(long long minimum, long long maximum);
    // Puts the filled end at `value` of the range; does not signal.
    void setValue(float value);
    // The value of the last setValue, relative to the minimum.
    float getValue() const;

    int position() const { return m_position; }
    QSliderCtrlBtn* handle() const { return m_handle; }

signals:
    void sendProgressValue(double fraction);

public slots:
    void btnMouseMove(QMouseEvent* event, int grabOffset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAt(int position);
    int globalLeft() const;

    QPixmap m_track;
    QPixmap m_fill;
    QSliderCtrlBtn* m_handle = nullptr;
    int m_position = 50;
    qint64 m_minimum = 0;
    qint64 m_maximum = 100;
    float m_kept = 0;
    int m_handleTop = 0;
    int m_handleWidth = 0;
    bool m_hideHandle = false;
    bool m_circle = false;
    int m_circleLength = 5;
    bool m_canDrag = true;
};
