/*
 * Replaces QScrollBar's painting with two filled rectangles and leaves its mouse handling as it
 * is. The free functions hold the arithmetic without a widget; paintEvent, UP and DOWN feed them
 * the bar's current values.
 */
#include "foundation/widgets/scroll_bar.h"

#include "foundation/widgets/image_button.h"

#include <QPainter>

// The handle takes pageStep / (pageStep + maximum) of the height. With height 200, maximum 100 and
// page step 100, value 50 gives top 50 and height 100, and value 100 gives top 100, so the handle
// ends exactly at the bottom. With nothing to scroll and no page step it fills the bar.
QRect scrollHandle(int width, int height, int value, int maximum, int pageStep)
{
    const double whole = static_cast<double>(pageStep) + maximum;
    if (whole <= 0)
        return {0, 0, width, height};
    return {0, static_cast<int>(height * value / whole), width,
            static_cast<int>(height * pageStep / whole)};
}

// Stops at 0: 21 becomes 1, while 20 and less become 0.
int scrollStepUp(int value)
{
    return value < 21 ? 0 : value - 20;
}

// Stops at the maximum: with maximum 100, 79 becomes 99 and 85 becomes 100.
int scrollStepDown(int value, int maximum)
{
    return value + 20 >= maximum ? maximum : value + 20;
}

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(parent)
{}

ScrollBar::~ScrollBar() = default;

void ScrollBar::setImageBackground(const QString& path)
{
    m_background.load(path);
    update();
}

void ScrollBar::setImageSlider(const QString& path)
{
    m_slider.load(path);
    update();
}

void ScrollBar::setImageSliderMiddle(const QString& path)
{
    m_sliderMiddle.load(path);
    update();
}

// Deleting the old button also drops its connection, so the callers connect the new one each time.
// Pointers got earlier from upButton() or downButton() are invalid after this.
QImageButton* ScrollBar::stepButton(QImageButton* previous, const QString& path)
{
    delete previous;
    auto* button = new QImageButton(this);
    button->setBtnImage(path);
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    update();
    return button;
}

void ScrollBar::setImageUpallow(const QString& path)
{
    m_up = stepButton(m_up, path);
    connect(m_up, &QPushButton::clicked, this, &ScrollBar::UP);
}

void ScrollBar::setImageDownallow(const QString& path)
{
    m_down = stepButton(m_down, path);
    connect(m_down, &QPushButton::clicked, this, &ScrollBar::DOWN);
}

void ScrollBar::UP()
{
    setValue(scrollStepUp(value()));
    update();
}

void ScrollBar::DOWN()
{
    setValue(scrollStepDown(value(), maximum()));
    update();
}

void ScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(214, 214, 214));
    painter.fillRect(scrollHandle(width(), height(), value(), maximum(), pageStep()),
                     QColor(174, 176, 164));
}
