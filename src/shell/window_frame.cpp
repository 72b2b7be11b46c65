#include "shell/window_frame.h"

#include "foundation/widgets/resource_picture.h"

QVector<FrameBand> layoutFrame(QSize size, const QPixmap& top, const QPixmap& middleTop,
                               const QPixmap& middleButtons, const QPixmap& middle,
                               const QPixmap& foot, const QPixmap& logo)
{
    const int w = size.width();
    const int h = size.height();
    const int tH = top.height();
    const int mtH = middleTop.height();
    const int mbH = middleButtons.height();
    const int fH = foot.height();
    return {
        {top, QRect(0, 0, w, tH)},
        {middleTop, QRect(0, tH, w, mtH)},
        {middleButtons, QRect(0, tH + mtH, w, mbH)},
        {middle, QRect(0, tH + mtH + mbH, w, h - tH - fH - mtH - mbH)},
        {foot, QRect(0, h - fH, w, fH)},
        {logo,
         QRect((w - logo.width()) / 2, (tH - logo.height()) / 2, logo.width(), logo.height())},
    };
}

QVector<QPoint> footButtonPlaces(int windowHeight, const QVector<int>& buttonWidths)
{
    QVector<QPoint> places;
    int x = 15;
    for (int width : buttonWidths) {
        places.append(QPoint(x, windowHeight - 30));
        x += width + 10;
    }
    return places;
}

WindowFrame::WindowFrame()
    : m_top(resourcePixmap(QStringLiteral("/images/top.png")))
    , m_middleTop(resourcePixmap(QStringLiteral("/images/middle_top.png")))
    , m_middleButtons(resourcePixmap(QStringLiteral("/images/middle_btn_bg.png")))
    , m_middle(resourcePixmap(QStringLiteral("/images/middle_bg.png")))
    , m_foot(resourcePixmap(QStringLiteral("/images/foot.png")))
    , m_logo(resourcePixmap(QStringLiteral("/images/logo.png")))
{}

QVector<FrameBand> WindowFrame::layout(QSize size) const
{
    return layoutFrame(size, m_top, m_middleTop, m_middleButtons, m_middle, m_foot, m_logo);
}
