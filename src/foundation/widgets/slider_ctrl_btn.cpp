/*
 * Keeps one state number that is both the frame to draw and the drag flag. A left press stores the
 * grab offset and enters Pressed; while that lasts, each move is passed on through mouseMove, and
 * the handle does not move itself: its owner does. The release returns it to Normal.
 */
#include "foundation/widgets/slider_ctrl_btn.h"

#include <QMouseEvent>
#include <QPainter>

QSliderCtrlBtn::QSliderCtrlBtn(QWidget* parent)
    : QPushButton(parent)
{}

QSliderCtrlBtn::~QSliderCtrlBtn() = default;

bool QSliderCtrlBtn::setBtnImage(const QString& path)
{
    m_strip.load(path);
    resize(m_strip.width() / 4, m_strip.height());
    update();
    return true;
}

void QSliderCtrlBtn::setCurrValue(double value)
{
    m_currValue = value;
    // 30 of a length of 120 gives 0.25; a length of 0 gives 0 instead of a division by zero. A
    // later setAllLenght does not work it out again.
    m_scaleValue = m_allLength != 0 ? value / m_allLength : 0;
}

void QSliderCtrlBtn::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaint();
}

void QSliderCtrlBtn::setStatePress()
{
    setState(Pressed);
}

void QSliderCtrlBtn::setStateNormal()
{
    m_state = Normal;
    repaint();
}

void QSliderCtrlBtn::ResetGeometry()
{
    emit emitResetGeometry();
}

void QSliderCtrlBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Distance from the handle's left edge to the mouse, in global pixels.
        m_grabOffset = qRound(event->screenPos().x()) - mapToGlobal(QPoint(0, 0)).x();
        if (!isEnabled()) {
            m_state = Disabled;
        } else {
            setState(Pressed);
            emit mousePress();
        }
    }
    QPushButton::mousePressEvent(event);
}

void QSliderCtrlBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (!isEnabled())
            m_state = Disabled;
        else if (m_state == Pressed)
            setStateNormal();
    }
    QPushButton::mouseReleaseEvent(event);
}

void QSliderCtrlBtn::mouseMoveEvent(QMouseEvent* event)
{
    // The event lives only during the emission, so slots need a direct connection.
    if (m_state == Pressed)
        emit mouseMove(event, m_grabOffset);
}

void QSliderCtrlBtn::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    if (!isEnabled())
        m_state = Disabled;
    else
        setState(Hover);
    QPushButton::enterEvent(event);
}

void QSliderCtrlBtn::leaveEvent(QEvent* event)
{
    if (!isEnabled())
        m_state = Disabled;
    else if (m_state == Hover)
        setStateNormal();
    QPushButton::leaveEvent(event);
}

void QSliderCtrlBtn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_state = isEnabled() ? Normal : Disabled;
    QPushButton::changeEvent(event);
}

void QSliderCtrlBtn::paintEvent(QPaintEvent*)
{
    if (m_strip.isNull())
        return;
    QPainter painter(this);
    // State times width picks the frame, so the widget must stay one frame wide. With an 80 px
    // strip and width 20, Pressed starts at x = 40; the source runs on to the strip's end and the
    // widget's edge clips the frames after it.
    painter.drawImage(
        QPoint(0, 0), m_strip,
        QRect(m_state * width(), 0, m_strip.width() - m_state * width(), m_strip.height()));
}
