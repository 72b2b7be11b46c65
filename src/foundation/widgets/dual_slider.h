// The two-handle range slider: a start and an end handle over a track picture that
// never pass each other; the chosen range is drawn between them.
#pragma once

#include <QPixmap>
#include <QWidget>

class QSliderCtrlBtn;

namespace dualslider {
struct Track;
}

class QDualSlider : public QWidget
{
    Q_OBJECT

public:
    explicit QDualSlider(QWidget* parent = nullptr);
    ~QDualSlider() override;

    // Build in this order: track, range picture, start handle, end handle.
    bool setBottomImage(const QString& path);
    bool setTopImage(const QString& path);
    bool setStartBtnImage(const QString& path);
    bool setEndBtnImage(const QString& path);

    void setCircle(bool circle) { m_circle = circle; }
    void setCircleLenght(int length) { m_circleLength = length; }
    void setEnabledPull(bool drag) { m_canDrag = drag; }
    void setShowValue(bool show) { m_showValue = show; }
    void setBtnHide();
    void setWidth(int width);
    void setValueRange(long long minimum, long long maximum);

    // The ends in percent of the usable width, held so that they never cross.
    void setStartValue(float percent);
    void setEndValue(float percent);
    // The ends as fractions 0..1.
    float getStartValue() const;
    float getEndValue() const;
    float getValue() const;
    bool GetFocusInStartBtn() const { return m_startFocus; }

    float start() const { return m_start; }
    float end() const { return m_end; }
    QSliderCtrlBtn* startHandle() const { return m_startHandle; }
    QSliderCtrlBtn* endHandle() const { return m_endHandle; }

signals:
    void sendProgressValue(double startShare);
    void sendEndProgressValue(double endShare);

public slots:
    void btnMouseMove(QMouseEvent* event, int grabOffset);
    void btnEndMouseMove(QMouseEvent* event, int grabOffset);
    void SetBtnFocus(QMouseEvent* event, int grabOffset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    dualslider::Track track() const;
    int startHandleX() const;
    int endHandleX() const;
    void placeStart(float start);
    void placeEnd(int handleX, float end);
    void actOnTrack(QMouseEvent* event, bool moving);

    QPixmap m_track;
    QPixmap m_range;
    QSliderCtrlBtn* m_startHandle = nullptr;
    QSliderCtrlBtn* m_endHandle = nullptr;
    float m_start = 0;
    float m_end = 0;
    qint64 m_minimum = 0;
    qint64 m_maximum = 100;
    float m_shownValue = 0;
    int m_handleTop = 0;
    int m_handleWidth = 0;
    bool m_hideHandle = false;
    bool m_circle = false;
    int m_circleLength = 5;
    bool m_canDrag = true;
    bool m_showValue = false;
    bool m_startFocus = true;
};
