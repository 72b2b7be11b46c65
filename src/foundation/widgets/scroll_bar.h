// A vertical scroll bar painted in two flat colours, which can carry two picture
// buttons that step its value by 20.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QScrollBar>

class QImageButton;

// The handle of a bar `height` high, from its value, maximum and page step (the
// minimum taken as 0).
QRect scrollHandle(int width, int height, int value, int maximum, int pageStep);
// The value after one step up or down.
int scrollStepUp(int value);
int scrollStepDown(int value, int maximum);

class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);
    ~ScrollBar() override;

    void setImageBackground(const QString& path);
    void setImageSlider(const QString& path);
    void setImageSliderMiddle(const QString& path);
    // A step button from the four-frame strip at `path`, replacing the previous one.
    void setImageUpallow(const QString& path);
    void setImageDownallow(const QString& path);

    QImageButton* upButton() const { return m_up; }
    QImageButton* downButton() const { return m_down; }

protected slots:
    void UP();
    void DOWN();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImageButton* stepButton(QImageButton* previous, const QString& path);

    QPixmap m_background;
    QPixmap m_slider;
    QPixmap m_sliderMiddle;
    QImageButton* m_up = nullptr;
    QImageButton* m_down = nullptr;
};
