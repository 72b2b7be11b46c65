/*
 * Turns clicks on three stacked picture buttons into one signal each, for the page that switches
 * the views, and writes the file counts on two of them. Each click slot emits its signal first and
 * then calls markCurrent, so directly connected receivers have already run when the buttons change
 * state. The buttons sit in no layout: resizeEvent places them, and paintEvent stretches a
 * background picture behind them.
 */
#include "library/library_navigation_widget.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QPainter>

namespace {

QImageButton* navButton(QWidget* parent, const QString& name, const QString& picture)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(name);
    button->setBtnImage(resourceFile(picture));
    return button;
}

} // namespace

QLibraryNavigationWidget::QLibraryNavigationWidget(QWidget* parent)
    : QWidget(parent)
    , m_btnVideo(
          navButton(this, QStringLiteral("m_btnVideo"), QStringLiteral("/images/left_video.png")))
    , m_btnMusic(
          navButton(this, QStringLiteral("m_btnMusic"), QStringLiteral("/images/left_music.png")))
    , m_btnComputer(navButton(this, QStringLiteral("m_btnComputer"),
                              QStringLiteral("/images/left_computer.png")))
{
    setObjectName(QStringLiteral("m_navWidget"));
    connect(m_btnVideo, &QPushButton::clicked, this, &QLibraryNavigationWidget::SlotOnBtnVideo);
    connect(m_btnMusic, &QPushButton::clicked, this, &QLibraryNavigationWidget::SlotOnBtnMusic);
    connect(m_btnComputer, &QPushButton::clicked, this,
            &QLibraryNavigationWidget::SlotOnBtnComputer);
}

// Disables the given button and enables the other two. A disabled button sends no clicked signal,
// so the view just chosen can't be asked for twice in a row.
void QLibraryNavigationWidget::markCurrent(QImageButton* current)
{
    for (QImageButton* button : {m_btnVideo, m_btnMusic, m_btnComputer})
        button->setEnabled(button != current);
}

void QLibraryNavigationWidget::SlotOnBtnVideo()
{
    emit emitVideoWidget();
    markCurrent(m_btnVideo);
}

void QLibraryNavigationWidget::SlotOnBtnMusic()
{
    emit emitMusicWidget();
    markCurrent(m_btnMusic);
}

void QLibraryNavigationWidget::SlotOnBtnComputer()
{
    emit emitComputerWidget();
    markCurrent(m_btnComputer);
}

void QLibraryNavigationWidget::SlotSetVideoNumber(int count)
{
    m_btnVideo->setBtnText(QStringLiteral("(%1)").arg(count));
}

void QLibraryNavigationWidget::SlotSetMusicNumber(int count)
{
    m_btnMusic->setBtnText(QStringLiteral("(%1)").arg(count));
}

void QLibraryNavigationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), resourcePixmap(QStringLiteral("/images/middle_bg_left.png")));
}

void QLibraryNavigationWidget::resizeEvent(QResizeEvent*)
{
    // Each button starts where the ones above it end: with two heights of 50, the third lies at y
    // = 100.
    m_btnVideo->move(0, 0);
    m_btnMusic->move(0, m_btnVideo->height());
    m_btnComputer->move(0, m_btnVideo->height() + m_btnMusic->height());
}
