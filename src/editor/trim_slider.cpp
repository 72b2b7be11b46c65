/*
 * Coordinates the trim bar, the play head and the marker pairs. m_markers holds only the start
 * markers, in bar order; each end marker is reached as its start's partner. Marker values are bar
 * pixels, m_value is a percentage, and the trim records hold fractions of the bar. A marker's
 * limits are the values of its neighbours, so code that moves one also updates its partner and the
 * adjacent pair, which keeps sections from overlapping. User actions move the head and report
 * through sendProgressValue; setValue brings the play position in and reports back only when it
 * jumps over a part.
 */
#include "editor/trim_slider.h"

#include "editor/trim_progress_ctrl.h"

#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/slider_ctrl_btn.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const char* const kStartPicture = "/images/videoEdit/btn_start_slider.png";
const char* const kEndPicture = "/images/videoEdit/btn_end_slider.png";
QString picture(const char* path)
{
    return resourceFile(QLatin1String(path));
}
} // namespace

QTrimSlider::QTrimSlider(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QTrimSlider"));
    resize(712, 159);
    m_playProgress = new QTrimProgressCtrl(this);
    m_playProgress->setObjectName(QStringLiteral("m_playProgress"));
    m_playProgress->setGeometry(70, 80, 549, 16);
    m_playProgress->SetBottomImage(picture("/images/videoEdit/play_trake_slider.png"));
    m_playProgress->SetTopMarkerImage(picture("/images/videoEdit/play_trake_rate.png"));
    m_playProgress->SetTopSelMarkerImage(picture("/images/videoEdit/play_trake_rate_sel.png"));
    m_playProgress->SetDelTopMarkerImage(picture("/images/videoEdit/play_trake_rate_del.png"));
    m_playProgress->SetDelTopSelMarkerImage(
        picture("/images/videoEdit/play_trake_rate_del_sel.png"));
    m_head = new QSliderCtrlBtn(this);
    m_head->setObjectName(QStringLiteral("playHead"));
    m_head->setBtnImage(picture("/images/videoEdit/transparency_slide.png"));
    // Runs after the head has its picture, because the head's size decides the bar's position and
    // the head's limits.
    ResetLayout();
    m_playProgress->setMarkerList(&m_markers);
    connect(m_playProgress, &QTrimProgressCtrl::emitMousePress, this, &QTrimSlider::ProMousePress);
    connect(m_head, &QSliderCtrlBtn::mouseMove, this, &QTrimSlider::btnMouseMove);
    connect(this, &QTrimSlider::emitRefreshMarker, m_playProgress,
            &QTrimProgressCtrl::RefreshMarker);
    m_value = 0;
}

QTrimSlider::~QTrimSlider() = default;

int QTrimSlider::barWidth() const
{
    return m_playProgress->width();
}

void QTrimSlider::ResetLayout()
{
    // A temporary marker, built only to measure the picture. The bar leaves one marker width free
    // on each side, so that a start marker at 0 and an end marker at full width still fit: a width
    // of 712 with 20-pixel markers gives a bar of 672 at x 20.
    QSliderCtrlBtn probe;
    probe.setBtnImage(picture(kStartPicture));
    m_markerWidth = probe.width();
    const int mh = probe.height();
    const int hw = m_head->width(), hh = m_head->height();
    m_playProgress->setGeometry(m_markerWidth, hw / 2, width() - 2 * m_markerWidth,
                                m_playProgress->height());
    const int barBottom = m_playProgress->y() + m_playProgress->height() - 1;
    // The markers' top row is the bar's last row, so this height ends exactly below them.
    resize(width(), barBottom + mh);
    // At the left limit the head's middle stands on the bar's first pixel, and at the right limit
    // one bar width further.
    m_leftLimit = m_playProgress->x() - hw / 2;
    m_headY = m_playProgress->y() - hh / 2 + 1;
    m_rightLimit = m_leftLimit + barWidth();
    m_markerRow = barBottom;
    m_head->move(m_leftLimit, m_headY);
    for (QSliderCtrlBtn* start : m_markers) {
        placeMarker(start);
        placeMarker(start->getPartnerBtn());
    }
}

std::vector<editor::MarkSpan> QTrimSlider::spans() const
{
    std::vector<editor::MarkSpan> out;
    for (const QSliderCtrlBtn* s : m_markers)
        out.push_back({s->getCurrValue(), s->getPartnerBtn()->getCurrValue()});
    return out;
}

// The slider owns the new marker as its parent. The caller still has to link the partner and set
// value and limits, since the handlers connected here use the partner without a check.
QSliderCtrlBtn* QTrimSlider::makeMarker(bool start)
{
    auto* m = new QSliderCtrlBtn(this);
    m->setIsStartBtn(start);
    m->setBtnImage(picture(start ? kStartPicture : kEndPicture));
    m->setAllLenght(barWidth());
    connect(m, &QSliderCtrlBtn::mouseMove, this, &QTrimSlider::btnMarkerMove);
    connect(m, &QSliderCtrlBtn::mousePress, this, &QTrimSlider::clickMarkerBtn);
    connect(m, &QSliderCtrlBtn::emitResetGeometry, this, &QTrimSlider::ResetMarkerGeometry);
    return m;
}

// A start marker ends where its section starts, and an end marker begins at its value. With the
// bar at x 20, 20-pixel markers and the value 100, the start marker goes to x 100 and the end
// marker to x 120.
void QTrimSlider::placeMarker(QSliderCtrlBtn* m)
{
    const int barX = m_playProgress->x();
    const double v = m->getCurrValue();
    m->move(m->isStartBtn() ? int(barX + v - m_markerWidth) : int(barX + v), m_markerRow);
}

// Adds an empty section at the play position: both markers stand at p, the start can move only
// left and the end only right. Inside or on the edge of an existing section nothing is added and
// nothing is emitted.
void QTrimSlider::AddTrimMarker()
{
    const double bw = barWidth();
    const double p = bw * m_value / 100;
    const editor::AddPlan plan = editor::planAdd(spans(), p, bw);
    if (!plan.add)
        return;
    QSliderCtrlBtn* start = makeMarker(true);
    QSliderCtrlBtn* end = makeMarker(false);
    start->setPartnerBtn(end);
    end->setPartnerBtn(start);
    // The plan's indices count the list as it was before the insertion, so the neighbours must get
    // their new limits before m_markers changes.
    if (plan.nextIndex >= 0)
        m_markers[plan.nextIndex]->setMinValue(p);
    if (plan.prevIndex >= 0)
        m_markers[plan.prevIndex]->getPartnerBtn()->setMaxValue(p);
    start->setCurrValue(p);
    start->setMinValue(plan.prevEnd);
    start->setMaxValue(p);
    end->setCurrValue(p);
    end->setMinValue(p);
    end->setMaxValue(plan.nextStart);
    placeMarker(start);
    placeMarker(end);
    if (plan.insertAt >= 0)
        m_markers.insert(plan.insertAt, start);
    else
        m_markers.append(start);
    start->show();
    end->show();
    select(start);
    emit emitCurrTimeChange();
    emit emitRefreshMarker();
}

// Appends a stored section, given in fractions: 0.25 to 0.5 on a 600-pixel bar gives 150 and 300.
// It only looks at the last pair, so sections must come in ascending order. It selects nothing and
// emits nothing; setTrimSetting refreshes the bar once after the whole list.
void QTrimSlider::addMarter(const TrimValue& value)
{
    const double bw = barWidth();
    const double s = value.start * bw, e = value.end * bw;
    double prevEnd = 0;
    if (!m_markers.isEmpty()) {
        QSliderCtrlBtn* lastEnd = m_markers.last()->getPartnerBtn();
        prevEnd = lastEnd->getCurrValue();
        lastEnd->setMaxValue(s);
    }
    QSliderCtrlBtn* start = makeMarker(true);
    QSliderCtrlBtn* end = makeMarker(false);
    start->setPartnerBtn(end);
    end->setPartnerBtn(start);
    start->setCurrValue(s);
    start->setMinValue(prevEnd);
    start->setMaxValue(e);
    end->setCurrValue(e);
    end->setMinValue(s);
    end->setMaxValue(bw);
    placeMarker(start);
    placeMarker(end);
    m_markers.append(start);
    start->show();
    end->show();
}

void QTrimSlider::setTrimSetting(const TrimSettings& record)
{
    keepSelectedSection(record.keep);
    // The old pairs must be gone first, because addMarter ties each new section to the last pair
    // in the list.
    ResetAllMarker();
    for (const TrimValue& v : record.sections)
        addMarter(v);
    emit emitRefreshMarker();
}

// Replaces the sections only; record.keep stays as the caller had it.
void QTrimSlider::getTrimSetting(TrimSettings& record) const
{
    record.sections.clear();
    for (const QSliderCtrlBtn* s : m_markers) {
        // A marker without a positive length is scaled by the bar's width, which avoids a division
        // by zero.
        const double length = s->getAllLenght() > 0 ? s->getAllLenght() : barWidth();
        record.sections.push_back(
            {s->getCurrValue() / length, s->getPartnerBtn()->getCurrValue() / length});
    }
}

void QTrimSlider::ResetAllMarker()
{
    while (!m_markers.isEmpty()) {
        QSliderCtrlBtn* start = m_markers.takeFirst();
        delete start->getPartnerBtn();
        delete start;
    }
    // Cleared before the signals, since a receiver may ask for the selected times and would
    // otherwise reach a deleted marker.
    m_selected = nullptr;
    emit emitCurrTimeChange();
    emit emitRefreshMarker();
}

void QTrimSlider::keepSelectedSection(bool keep)
{
    m_playProgress->setKeepSelectSection(keep);
}

// Expects a start marker, or null for no selection. It emits nothing, so callers send the signals
// themselves.
void QTrimSlider::select(QSliderCtrlBtn* start)
{
    if (m_selected)
        m_selected->setSelected(false);
    m_selected = start;
    if (m_selected)
        m_selected->setSelected(true);
}

// Selects the section under the play position, with both edges included; where two sections touch,
// the earlier one wins. Outside all sections the selection is cleared.
void QTrimSlider::setCurrMarker()
{
    const double p = barWidth() * m_value / 100;
    QSliderCtrlBtn* hit = nullptr;
    for (QSliderCtrlBtn* s : m_markers) {
        if (s->getCurrValue() <= p && p <= s->getPartnerBtn()->getCurrValue()) {
            hit = s;
            break;
        }
    }
    select(hit);
    emit emitCurrTimeChange();
    emit emitRefreshMarker();
}

// A fraction of the bar, not a time; 0 also stands for no selection.
double QTrimSlider::getStartCurrTrimTime() const
{
    return m_selected ? m_selected->getCurrValue() / barWidth() : 0;
}

double QTrimSlider::getEndCurrTrimTime() const
{
    return m_selected ? m_selected->getPartnerBtn()->getCurrValue() / barWidth() : 0;
}

void QTrimSlider::moveHead(int x)
{
    m_head->move(x, m_headY);
}

void QTrimSlider::valueFromHead()
{
    // The head's middle pixel, from the start of the bar.
    valueAt(m_head->x() + m_head->width() / 2 - m_playProgress->x());
}

// Stores the percentage and reports the fraction: position 150 on a 600-pixel bar sets m_value to
// 25 and sends 0.25. A position with a pixel fraction is kept as it is.
void QTrimSlider::valueAt(double position)
{
    const double f = position / std::max(1, barWidth());
    m_value = 100 * f;
    emit sendProgressValue(f);
}

// Follows a play position from outside. For a position that may be played it only moves the head
// and sends no sendProgressValue, so following playback does not feed back into it. During section
// play a position in a skipped part makes the head jump, and only that jump is reported.
void QTrimSlider::setValue(float percent)
{
    const double v = std::clamp(double(percent), 0.0, 100.0);
    m_value = v;
    const double x = barWidth() * v / 100;
    const std::vector<editor::MarkSpan> s = spans();
    const bool keep = m_playProgress->isKeepSelectSection();
    if (editor::isEffective(s, keep, m_playingTrim, x)) {
        moveHead(int(x + m_leftLimit));
        return;
    }
    // In keep mode with sections 100-200 and 300-400, x 250 leads to 300, the next section's
    // start; in delete mode x 150 leads to 200, the end of the section being skipped.
    const double next = editor::nextKeptPart(s, keep, x);
    if (next < 0) {
        moveHead(m_rightLimit);
        if (keep) {
            // After the last section nothing more is kept: seeking to the end would only
            // start the end of the item playing again at every poll.
            m_value = 100;
            emit emitPlayedThrough();
        } else {
            // In delete mode only a position a hair past the last section's end gets
            // here: the rest of the item is kept, and plays on.
            moveHead(int(x + m_leftLimit));
        }
        return;
    }
    const int hw2 = m_head->width() / 2;
    // The extra pixel puts the head's middle just past the target. For a deleted section ending at
    // 300 the reported position is 301, which isEffective accepts; 300 itself would still count as
    // deleted.
    moveHead(int(m_playProgress->x() + next - hw2 + 1.0));
    valueFromHead();
}

void QTrimSlider::btnMouseMove(QMouseEvent* e, int grab)
{
    if (!m_canDrag)
        return;
    // Screen position less the grab offset and the slider's own origin gives the head's left edge
    // in slider coordinates.
    const int x = qRound(e->screenPos().x()) - grab - mapToGlobal(QPoint(0, 0)).x();
    moveHead(std::clamp(x, m_leftLimit, m_rightLimit));
    valueFromHead();
    // Has to follow valueFromHead, because it looks up the section by the new m_value.
    setCurrMarker();
}

// Drags one marker between its limits and takes the head along, so that the preview follows the
// edge being moved. The pointer and the limits are compared in screen coordinates, while the moves
// themselves use slider coordinates, hence the offset o.
void QTrimSlider::btnMarkerMove(QMouseEvent* e, int grab)
{
    auto* m = qobject_cast<QSliderCtrlBtn*>(sender());
    if (!m_canDrag || !m)
        return;
    const int o = mapToGlobal(QPoint(0, 0)).x();
    const int x = qRound(e->screenPos().x()) - grab;
    const double barX = m_playProgress->x();
    const int mw = m_markerWidth;
    // The slider x of the marker's edge, where the head's middle goes: the right edge of a start
    // marker, the left edge of an end marker.
    int b = 0;
    const int index =
        m->isStartBtn() ? m_markers.indexOf(m) : m_markers.indexOf(m->getPartnerBtn());
    if (m->isStartBtn()) {
        const int lo = int(o + barX + m->getMinValue() - mw);
        const int hi = int(o + barX + m->getMaxValue() - mw);
        if (x < lo) {
            m->move(int(barX + m->getMinValue() - mw), m_markerRow);
            b = int(barX + m->getMinValue());
        } else if (x > hi) {
            m->move(int(barX + m->getMaxValue() - mw), m_markerRow);
            b = int(barX + m->getMaxValue());
        } else {
            m->move(x - o, m_markerRow);
            b = x - o + mw;
        }
        // QRect::right() is the last column inside the marker, so one is added to get the edge
        // that placeMarker lines up with the value.
        m->setCurrValue(m->geometry().right() + 1 - barX);
        // The partner and the previous section's end now stop at the new value. Without this a
        // later drag could cross this marker.
        m->getPartnerBtn()->setMinValue(m->getCurrValue());
        if (index > 0)
            m_markers[index - 1]->getPartnerBtn()->setMaxValue(m->getCurrValue());
    } else {
        const int lo = int(o + barX + m->getMinValue());
        const int hi = int(o + barX + m->getMaxValue());
        if (x < lo)
            m->move(int(barX + m->getMinValue()), m_markerRow);
        else if (x > hi)
            m->move(int(barX + m->getMaxValue()), m_markerRow);
        else
            m->move(x - o, m_markerRow);
        b = m->x();
        m->setCurrValue(m->x() - barX);
        m->getPartnerBtn()->setMaxValue(m->getCurrValue());
        if (index >= 0 && index + 1 < m_markers.size())
            m_markers[index + 1]->setMinValue(m->getCurrValue());
    }
    moveHead(b - m_head->width() / 2);
    valueFromHead();
    emit emitCurrTimeChange();
    emit emitRefreshMarker();
}

void QTrimSlider::clickMarkerBtn()
{
    auto* m = qobject_cast<QSliderCtrlBtn*>(sender());
    if (!m_canDrag || !m)
        return;
    // m_selected is always a start marker, so a press on an end marker selects through its
    // partner. The head stays where it is.
    select(m->isStartBtn() ? m : m->getPartnerBtn());
    emit emitCurrTimeChange();
    emit emitRefreshMarker();
}

// Follows a marker whose value was set from outside, as the trim panel does for an edited time.
// The value is taken without a check against the limits, so the setter must have held it within
// them. The limits of the partner and the adjacent pair are renewed as in a drag.
void QTrimSlider::ResetMarkerGeometry()
{
    auto* m = qobject_cast<QSliderCtrlBtn*>(sender());
    if (!m)
        return;
    const double barX = m_playProgress->x();
    const double v = m->getCurrValue();
    placeMarker(m);
    if (m->isStartBtn()) {
        m->getPartnerBtn()->setMinValue(v);
        const int index = m_markers.indexOf(m);
        if (index > 0)
            m_markers[index - 1]->getPartnerBtn()->setMaxValue(v);
    } else {
        m->getPartnerBtn()->setMaxValue(v);
        const int index = m_markers.indexOf(m->getPartnerBtn());
        if (index >= 0 && index + 1 < m_markers.size())
            m_markers[index + 1]->setMinValue(v);
    }
    moveHead(int(barX + v) - m_head->width() / 2);
    // A typed time lies between two pixels: the preview goes to the time itself, not
    // to the pixel before it, which may show the frame and the second before.
    valueAt(v);
    emit emitRefreshMarker();
}

void QTrimSlider::ProMousePress(QMouseEvent* e)
{
    if (!m_canDrag)
        return;
    const int x = qRound(e->screenPos().x()) - mapToGlobal(QPoint(0, 0)).x();
    // During section play a press on a skipped part is ignored, since setValue would move the head
    // away from there at once. When section play is off, every position is accepted.
    if (!editor::isEffective(spans(), m_playProgress->isKeepSelectSection(), m_playingTrim,
                             x - m_playProgress->x()))
        return;
    moveHead(x - m_head->width() / 2);
    valueFromHead();
    setCurrMarker();
}

void QTrimSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(57, 57, 57));
}
