/*
 * Draws the track and, over it, one coloured stretch for each marker pair, from the start marker's
 * value to its partner's, both in bar pixels. It stores no positions but reads the list given to
 * setMarkerList at each paint, so that list must outlive its use here, and a moved marker shows
 * only after RefreshMarker or another repaint.
 */
#include "editor/trim_progress_ctrl.h"

#include "foundation/widgets/slider_ctrl_btn.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

QTrimProgressCtrl::QTrimProgressCtrl(QWidget* parent)
    : QWidget(parent)
{}

QTrimProgressCtrl::~QTrimProgressCtrl() = default;

void QTrimProgressCtrl::SetBottomImage(const QString& path)
{
    m_track.load(path);
    // The bar takes its height from the picture; its width stays with the owner's layout.
    resize(width(), m_track.height());
    update();
}

void QTrimProgressCtrl::SetTopMarkerImage(const QString& path)
{
    m_keepPicture.load(path);
}
void QTrimProgressCtrl::SetTopSelMarkerImage(const QString& path)
{
    m_keepSelected.load(path);
}
void QTrimProgressCtrl::SetDelTopMarkerImage(const QString& path)
{
    m_deletePicture.load(path);
}
void QTrimProgressCtrl::SetDelTopSelMarkerImage(const QString& path)
{
    m_deleteSelected.load(path);
}

void QTrimProgressCtrl::setKeepSelectSection(bool keep)
{
    m_keep = keep;
    update();
}

void QTrimProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int W = width(), H = height(), c = m_cap;
    if (!m_track.isNull()) {
        const int tw = m_track.width(), th = m_track.height();
        // The outer m_cap columns are copied at their own width and only the middle is stretched,
        // so the track's ends keep their shape at any bar width.
        p.drawPixmap(QRect(0, 0, c, H), m_track, QRect(0, 0, c, th));
        p.drawPixmap(QRect(W - c, 0, c, H), m_track, QRect(tw - c, 0, c, th));
        p.drawPixmap(QRect(c, 0, W - 2 * c, H), m_track, QRect(c, 0, tw - 2 * c, th));
    }
    if (!m_markers)
        return;
    for (QSliderCtrlBtn* start : *m_markers) {
        const QSliderCtrlBtn* end = start->getPartnerBtn();
        if (!end)
            continue;
        const double s = start->getCurrValue(), e = end->getCurrValue();
        const QPixmap& q = m_keep ? (start->isSelected() ? m_keepSelected : m_keepPicture)
                                  : (start->isSelected() ? m_deleteSelected : m_deletePicture);
        const int qw = m_keepPicture.width(), qh = m_keepPicture.height();
        int w1 = 0, w2 = 0;
        if (!q.isNull()) {
            // A section that starts within the left cap takes those columns unstretched from its
            // picture's left edge: from 0 to 100 with a cap of 3, w1 is 3; from 0 to 2 it is 2.
            if (s <= c) {
                w1 = std::max(1, e < c ? int(e - s) : int(c - s));
                p.drawPixmap(QRect(int(s), 1, w1, H - 2), q, QRect(0, 1, w1, qh - 2));
            }
            if (e > W - c) {
                // The right cap works the same way from the picture's right edge: on a 549-pixel
                // bar, a section from 500 to 549 gets its last 3 columns at x 546.
                int x2 = W - c;
                if (s > W - c) {
                    x2 = int(s);
                    w2 = int(e - s);
                } else {
                    w2 = int(e - (W - c));
                }
                p.drawPixmap(QRect(x2, 1, w2, H - 2), q, QRect(qw - w2, 1, w2, qh - 2));
            }
            const int middle = std::max(0, int(e - s - w1 - w2 + 1));
            // The stretched middle skips the first 20 columns of the picture, or fewer when it is
            // narrower, so that its left end is not smeared across the section.
            const int from = std::min(20, std::max(0, qw - 1));
            p.drawPixmap(QRect(int(s + w1), 1, middle, H - 2), q,
                         QRect(from, 1, qw - from, qh - 2));
        }
        p.fillRect(QRect(int(e), 0, 1, H), QColor(255, 0, 0));
        if (s > 0)
            p.fillRect(QRect(int(s), 0, 1, H), QColor(255, 0, 0));
    }
}

void QTrimProgressCtrl::mousePressEvent(QMouseEvent* event)
{
    emit emitMousePress(event);
    QWidget::mousePressEvent(event);
}
