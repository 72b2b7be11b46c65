/*
 * Ties the pictures, the handle and the value range together, with the pixel arithmetic left to
 * the slider namespace. A value comes in through setValue, which moves handle and fill silently; a
 * press or drag, on the bar or on the handle, ends in placeAt, which moves them and emits the
 * fraction. m_position is the fill's length in pixels in both cases. Positions depend on the
 * width, so set pictures, width and range before the value.
 */
#include "foundation/widgets/slider_ctrl.h"

#include "foundation/widgets/resource_picture.h"

#include "foundation/widgets/slider_ctrl_btn.h"
#include "foundation/widgets/slider_geometry.h"
#include "foundation/widgets/widgets_log.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Global coordinates, since the handle moves under the mouse during a drag and its local ones
// would shift with it.
int mouseX(const QMouseEvent* event)
{
    return qRound(event->screenPos().x());
}

void drawSlices(QPainter& painter, const QPixmap& picture, const QVector<slider::Slice>& slices)
{
    for (const slider::Slice& s : slices)
        painter.drawPixmap(s.target, picture, s.source);
}

} // namespace

qSliderCtrl::qSliderCtrl(QWidget* parent)
    : QWidget(parent)
{}

qSliderCtrl::~qSliderCtrl() = default;

bool qSliderCtrl::setBottomImage(const QString& path)
{
    m_track = sharedPixmap(path);
    resize(m_track.width(), std::max(m_track.height(), 7));
    return true;
}

bool qSliderCtrl::setTopImage(const QString& path)
{
    m_fill = sharedPixmap(path);
    update();
    return true;
}

// The height is raised before m_handleTop is worked out from it. A 7 px track with a 15 px handle
// gives a slider 15 px high, the handle at top 0 and the track at top 4.
bool qSliderCtrl::setBtnImage(const QString& path)
{
    m_handle = new QSliderCtrlBtn(this);
    connect(m_handle, &QSliderCtrlBtn::mouseMove, this, &qSliderCtrl::btnMouseMove);
    m_handle->setBtnImage(path);
    m_handleWidth = m_handle->width();
    // As high as the handle, or the handle would be cut to the track's band; the track
    // stays in the middle.
    if (height() < m_handle->height())
        resize(width(), m_handle->height());
    m_handleTop = (height() - m_handle->height()) / 2;
    m_handle->move(0, m_handleTop);
    // Honours a setBtnHide() called before the handle existed.
    m_handle->setVisible(!m_hideHandle);
    m_position = 0;
    return true;
}

void qSliderCtrl::setBtnHide()
{
    if (m_handle)
        m_handle->hide();
    m_hideHandle = true;
}

// m_position and m_kept remain pixels of the old width, so setValue has to follow. With the range
// 0..100 and width 200, value 50 keeps 100 px; at width 400 getValue would read that as 25.
void qSliderCtrl::setWidth(int width)
{
    resize(width, m_handle ? std::max(7, m_handle->height()) : 7);
}

void qSliderCtrl::setValueRange(long long minimum, long long maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// The handle's right edge goes to the value's position, not below 0 on the left: position 100 with
// a 20 px handle puts its left edge at 80.
void qSliderCtrl::setValue(float value)
{
    const slider::ValuePosition at = slider::valueToPosition(value, m_minimum, m_maximum, width());
    m_kept = at.kept;
    m_position = at.position;
    if (m_handle)
        m_handle->move(std::max(m_position - m_handleWidth, 0), m_handleTop);
    update();
}

float qSliderCtrl::getValue() const
{
    return slider::keptToValue(m_kept, m_minimum, m_maximum, width());
}

int qSliderCtrl::globalLeft() const
{
    return mapToGlobal(QPoint(0, 0)).x();
}

// Here `position` is the handle's left edge. The fill starts half a handle in, so it ends under
// the handle's middle: a 20 px handle at 80 has its middle at 90, and the fill runs from 10 to 90.
// m_kept is not touched, so getValue() still answers for the last setValue.
void qSliderCtrl::placeAt(int position)
{
    m_position = position;
    if (m_handle)
        m_handle->move(position, m_handleTop);
    repaint();
    emit sendProgressValue(slider::fraction(position, width(), m_handleWidth));
}

void qSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!m_canDrag) {
        event->ignore(); // a bar that only shows progress: the press is its row's
        return;
    }
    const auto at = slider::pressPosition(mouseX(event), globalLeft(), width(), m_handleWidth);
    if (!at)
        return;
    if (m_handle) {
        m_handle->move(*at, m_handleTop);
        // Marks the handle as held although the press hit the bar: the bar goes on receiving the
        // moves, and mouseMoveEvent follows them only while getMove() is true.
        m_handle->setStatePress();
    }
    placeAt(*at);
}

void qSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_canDrag) {
        event->ignore();
        return;
    }
    if (m_handle && !m_handle->getMove())
        return;
    placeAt(slider::movePosition(mouseX(event), globalLeft(), width(), m_handleWidth));
}

void qSliderCtrl::mouseReleaseEvent(QMouseEvent*)
{
    if (m_handle)
        m_handle->setStateNormal();
}

// Drags begun on the handle itself arrive here. Subtracting the grab offset gives the wanted left
// edge, so the handle does not jump to the mouse: grabbed 6 px in, a mouse at 316 asks for 310.
void qSliderCtrl::btnMouseMove(QMouseEvent* event, int grabOffset)
{
    if (!m_canDrag)
        return;
    placeAt(slider::dragPosition(mouseX(event) - grabOffset, globalLeft(), width(), m_handleWidth));
}

void qSliderCtrl::enterEvent(QEvent* event)
{
    if (m_canDrag) {
        setCursor(Qt::PointingHandCursor);
        if (m_hideHandle && m_handle)
            m_handle->show();
    }
    QWidget::enterEvent(event);
}

void qSliderCtrl::leaveEvent(QEvent* event)
{
    if (m_hideHandle && m_handle)
        m_handle->hide();
    QWidget::leaveEvent(event);
}

void qSliderCtrl::paintEvent(QPaintEvent*)
{
    // Both pictures are needed; with either missing nothing is drawn.
    if (m_track.isNull() || m_fill.isNull()) {
        qCDebug(lcWidgets) << "image error!";
        return;
    }
    QPainter painter(this);
    const slider::TrackBox box{width(), m_handleWidth, (height() - m_track.height()) / 2,
                               m_track.height()};
    const int h2 = m_handleWidth / 2;
    if (!m_circle) {
        // Track first, then the fill over it. The track leaves half a handle free at both ends,
        // where the handle's middle cannot go.
        painter.drawPixmap(QRect(h2, box.top, width() - m_handleWidth, box.pictureHeight), m_track);
        painter.drawPixmap(QRect(h2, box.top, m_position, box.pictureHeight), m_fill);
        return;
    }
    drawSlices(painter, m_track, slider::trackSlices(box, m_track.width(), m_circleLength));
    drawSlices(painter, m_fill,
               slider::fillSlices(box, m_fill.width(), m_circleLength, m_position));
}
