// The main window's frame: the bands painted from pictures around the pages, and
// where the foot buttons stand on it.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

struct FrameBand
{
    QPixmap picture;
    QRect target; // the picture is scaled into this rectangle
};

// Places the frame pictures in a window of `size`, top to bottom: the top band, the
// middle top, the band behind the page buttons, the page background stretched over
// what is left, the foot, and the logo centred in the top band. A picture that did not
// load is 0 high, and the bands below it move up.
QVector<FrameBand> layoutFrame(QSize size, const QPixmap& top, const QPixmap& middleTop,
                               const QPixmap& middleButtons, const QPixmap& middle,
                               const QPixmap& foot, const QPixmap& logo);

// The foot buttons stand 30 px above the bottom edge, from x 15, 10 px apart.
QVector<QPoint> footButtonPlaces(int windowHeight, const QVector<int>& buttonWidths);

// The frame pictures of the Resources folder, loaded once.
class WindowFrame
{
public:
    WindowFrame();
    QVector<FrameBand> layout(QSize size) const;

private:
    QPixmap m_top, m_middleTop, m_middleButtons, m_middle, m_foot, m_logo;
};
