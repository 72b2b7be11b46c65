/*
 * Keeps two ends in pixels, m_start and m_end, and turns percents, track presses and handle drags
 * into them through the dualslider functions. Each input is bounded by the other handle's current
 * place; the result goes through placeStart or placeEnd, which store the end and move its handle
 * together. Mouse input also emits the end's share, while the percent setters stay silent. The
 * start handle's width serves for both handles, so the start handle has to be set before the end
 * handle.
 */
#include "foundation/widgets/dual_slider.h"

#include "foundation/widgets/dual_slider_geometry.h"
#include "foundation/widgets/slider_ctrl_btn.h"
#include "foundation/widgets/slider_geometry.h"
#include "foundation/widgets/widgets_log.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Global x means the same whether the event came to the slider or to a handle that moves under the
// mouse; it pairs with Track::left.
int mouseX(const QMouseEvent* event)
{
    return qRound(event->screenPos().x());
}

} // namespace

QDualSlider::QDualSlider(QWidget* parent)
    : QWidget(parent)
{}

QDualSlider::~QDualSlider() = default;

bool QDualSlider::setBottomImage(const QString& path)
{
    m_track.load(path);
    return true;
}

bool QDualSlider::setTopImage(const QString& path)
{
    m_range.load(path);
    return true;
}

bool QDualSlider::setStartBtnImage(const QString& path)
{
    m_startHandle = new QSliderCtrlBtn(this);
    connect(m_startHandle, &QSliderCtrlBtn::mouseMove, this, &QDualSlider::btnMouseMove);
    m_startHandle->setBtnImage(path);
    m_handleWidth = m_startHandle->width();
    m_handleTop = (height() - m_startHandle->height()) / 2;
    m_startHandle->move(0, m_handleTop);
    m_startHandle->setVisible(!m_hideHandle);
    m_start = 0;
    // Makes the usable width equal to the track picture's: a 300 pixel track and 12 pixel handles
    // give a widget of 324, of which 324 - 24 = 300 is usable.
    resize(m_track.width() + 2 * m_handleWidth, std::max(m_track.height(), 20));
    return true;
}

bool QDualSlider::setEndBtnImage(const QString& path)
{
    m_endHandle = new QSliderCtrlBtn(this);
    connect(m_endHandle, &QSliderCtrlBtn::mouseMove, this, &QDualSlider::btnEndMouseMove);
    m_endHandle->setBtnImage(path);
    m_endHandle->move(width() - m_handleWidth, m_handleTop);
    m_endHandle->show();
    m_end = static_cast<float>(track().usable());
    return true;
}

void QDualSlider::setBtnHide()
{
    if (m_startHandle)
        m_startHandle->hide();
    m_hideHandle = true;
}

// The handles, m_start and m_end keep their pixels here, so the same m_end is another share of the
// new width until the ends are set again.
void QDualSlider::setWidth(int width)
{
    resize(width, 20);
}

// The bounds are thresholds in percent, not a scale: a start at or below the minimum goes to 0,
// and an end at or above the maximum goes to the full usable width.
void QDualSlider::setValueRange(long long minimum, long long maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

dualslider::Track QDualSlider::track() const
{
    return {width(), m_handleWidth, mapToGlobal(QPoint(0, 0)).x()};
}

int QDualSlider::startHandleX() const
{
    return m_startHandle ? m_startHandle->x() : static_cast<int>(m_start);
}

int QDualSlider::endHandleX() const
{
    return m_endHandle ? m_endHandle->x() : static_cast<int>(m_end) + m_handleWidth;
}

void QDualSlider::placeStart(float start)
{
    m_start = start;
    if (m_startHandle)
        m_startHandle->move(static_cast<int>(start), m_handleTop);
}

void QDualSlider::placeEnd(int handleX, float end)
{
    m_end = end;
    if (m_endHandle)
        m_endHandle->move(handleX, m_handleTop);
}

// The start is bounded by the end as it stands now. To go from 0..20 to 50..80 percent, set the
// end first; otherwise the start stops at 20.
void QDualSlider::setStartValue(float percent)
{
    placeStart(dualslider::startForPercent(percent, static_cast<float>(m_minimum), m_end,
                                           endHandleX(), track()));
    update();
}

void QDualSlider::setEndValue(float percent)
{
    const float end = dualslider::endForPercent(percent, static_cast<float>(m_maximum), m_start,
                                                startHandleX(), track());
    placeEnd(static_cast<int>(end + m_handleWidth), end);
    update();
}

float QDualSlider::getStartValue() const
{
    return static_cast<float>(dualslider::share(m_start, track()));
}

float QDualSlider::getEndValue() const
{
    return static_cast<float>(dualslider::share(m_end, track()));
}

// In percent, and over the width less one handle, unlike getStartValue: with width 324, handle 12
// and start 156 this gives 50, while getStartValue gives 0.52.
float QDualSlider::getValue() const
{
    const int run = width() - (m_startHandle ? m_handleWidth : 0);
    return run > 0 ? m_start * 100 / run : 0;
}

void QDualSlider::actOnTrack(QMouseEvent* event, bool moving)
{
    const dualslider::Track t = track();
    double reported = 0;
    if (m_startFocus) {
        placeStart(dualslider::startForPress(mouseX(event), endHandleX(), t));
        reported = dualslider::share(m_start, t);
        emit sendProgressValue(reported);
    } else {
        const dualslider::EndPlace at =
            dualslider::endForPress(mouseX(event), startHandleX(), t, moving);
        placeEnd(at.handleX, at.end);
        reported = dualslider::share(m_end, t);
        emit sendEndProgressValue(reported);
    }
    qCDebug(lcWidgets) << reported;
    repaint();
}

void QDualSlider::mousePressEvent(QMouseEvent* event)
{
    if (m_canDrag)
        actOnTrack(event, false);
}

void QDualSlider::mouseMoveEvent(QMouseEvent* event)
{
    // A press on the track does not hold the start handle, and the moves after a press
    // on a handle go to that handle: with a start handle, moves here change nothing.
    if (!m_canDrag || (m_startHandle && !m_startHandle->getMove()))
        return;
    actOnTrack(event, true);
}

void QDualSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (m_startHandle)
        m_startHandle->setStateNormal();
}

void QDualSlider::btnMouseMove(QMouseEvent* event, int grabOffset)
{
    if (!m_canDrag)
        return;
    const dualslider::Track t = track();
    // Taking off the grab offset gives the left edge wanted for the handle, so it does not jump to
    // the mouse when grabbed.
    placeStart(dualslider::startForDrag(mouseX(event) - grabOffset, endHandleX(), t));
    repaint();
    emit sendProgressValue(dualslider::share(m_start, t));
}

void QDualSlider::btnEndMouseMove(QMouseEvent* event, int grabOffset)
{
    if (!m_canDrag)
        return;
    const dualslider::Track t = track();
    const dualslider::EndPlace at =
        dualslider::endForDrag(mouseX(event) - grabOffset, startHandleX(), t);
    placeEnd(at.handleX, at.end);
    qCDebug(lcWidgets) << dualslider::share(m_end, t);
    emit sendEndProgressValue(dualslider::share(m_end, t));
    repaint();
}

// Works by sender(), so it has to be connected to a signal of the handles: any sender other than
// the start handle gives the focus to the end. Without a start handle the focus stays as it was.
void QDualSlider::SetBtnFocus(QMouseEvent*, int)
{
    if (m_startHandle)
        m_startFocus = sender() == m_startHandle;
}

void QDualSlider::enterEvent(QEvent* event)
{
    if (m_canDrag) {
        setCursor(Qt::PointingHandCursor);
        if (m_hideHandle && m_startHandle)
            m_startHandle->show();
    }
    QWidget::enterEvent(event);
}

// Moving from the slider onto a handle sends no leave event, because the handles are its children,
// so a handle shown on entering stays while it is used.
void QDualSlider::leaveEvent(QEvent* event)
{
    if (m_hideHandle && m_startHandle)
        m_startHandle->hide();
    QWidget::leaveEvent(event);
}

void QDualSlider::paintEvent(QPaintEvent*)
{
    if (m_track.isNull() || m_range.isNull())
        return;
    QPainter painter(this);
    const int th = m_track.height();
    const int top = (height() - th) / 2;
    const int h2 = m_handleWidth / 2;
    // The plain form stretches the range picture from the track's left end over m_start pixels, so
    // it shows the way up to the start. The circle form fills the space between the handles,
    // stretching a single pixel column of the range picture from the start handle's last column to
    // the end handle's left edge.
    if (!m_circle) {
        painter.drawPixmap(QRect(h2, top, width() - m_handleWidth, th), m_track);
        painter.drawPixmap(QRect(h2, top, static_cast<int>(m_start), th), m_range);
    } else {
        const slider::TrackBox box{width(), m_handleWidth, top, th};
        for (const slider::Slice& s : slider::trackSlices(box, m_track.width(), m_circleLength, 1))
            painter.drawPixmap(s.target, m_track, s.source);
        const int from = startHandleX() + m_handleWidth - 1;
        painter.drawPixmap(QRect(from, top + 1, endHandleX() - from, th), m_range,
                           QRect(10, 0, 1, th + 1));
    }
    if (m_showValue)
        painter.drawText(QPoint(width() / 2, 11), QStringLiteral("%1%").arg(int(m_shownValue)));
}
