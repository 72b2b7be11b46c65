// The handle of the picture sliders, and a trim marker: a button drawn from a strip of
// four frames that reports drags with the offset at which it was grabbed. It carries
// plain values (limits, current value, marker number, partner) that its owner reads.
#pragma once

#include <QImage>
#include <QPushButton>

class QSliderCtrlBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit QSliderCtrlBtn(QWidget* parent = nullptr);
    ~QSliderCtrlBtn() override;

    // Takes the strip at `path` and the size of one frame.
    bool setBtnImage(const QString& path);

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setIsStartBtn(bool start) { m_start = start; }
    bool isStartBtn() const { return m_start; }
    void setPartnerBtn(QSliderCtrlBtn* partner) { m_partner = partner; }
    QSliderCtrlBtn* getPartnerBtn() const { return m_partner; }
    void setMarkerCount(int count) { m_markerCount = count; }
    int getMarkerCount() const { return m_markerCount; }
    void setMinValue(double value) { m_minValue = value; }
    double getMinValue() const { return m_minValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double getMaxValue() const { return m_maxValue; }
    // Also sets the scale value to value / the total length: set that length first.
    void setCurrValue(double value);
    double getCurrValue() const { return m_currValue; }
    void setAllLenght(double length) { m_allLength = length; }
    double getAllLenght() const { return m_allLength; }
    void setScaleValue(double value) { m_scaleValue = value; }
    double getScaleValue() const { return m_scaleValue; }

    void setStatePress();
    void setStateNormal();
    // True while the handle is held down.
    bool getMove() const { return m_state == Pressed; }
    int state() const { return m_state; }
    int grabOffset() const { return m_grabOffset; }

    // Asks the owner to place this handle again from its values.
    void ResetGeometry();

signals:
    void mouseMove(QMouseEvent* event, int grabOffset);
    void mousePress();
    void emitResetGeometry();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    void setState(int state);

    int m_grabOffset = 0;
    QSliderCtrlBtn* m_partner = nullptr;
    bool m_selected = false;
    bool m_start = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_currValue = 0;
    double m_allLength = 0;
    double m_scaleValue = 0;
    int m_markerCount = 0;
    QImage m_strip;
    int m_state = Normal;
};
