/*
 * Draws the Download page's left bar and turns clicks on its two buttons into requests to change
 * lists. Each click slot emits its signal and then swaps which button is enabled, so one of the
 * two is disabled at a time; the page wires the signals to its stack. The count slots write a
 * number on a button and leave its enabled state alone.
 */
#include "download/download_nav_widget.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QPainter>

QDownloadNavWidget::QDownloadNavWidget(QWidget* parent)
    : QWidget(parent)
    , m_btnDownload(new QImageButton(this))
    , m_btnfinished(new QImageButton(this))
{
    setObjectName(QStringLiteral("QDownloadNavWidget"));
    m_btnDownload->setObjectName(QStringLiteral("m_btnDownload"));
    m_btnDownload->setText(QStringLiteral("download"));
    m_btnDownload->setBtnImage(
        resourceFile(QStringLiteral("/images/download/left_btn_download.png")));
    m_btnfinished->setObjectName(QStringLiteral("m_btnfinished"));
    m_btnfinished->setText(QStringLiteral("finished"));
    m_btnfinished->setBtnImage(
        resourceFile(QStringLiteral("/images/download/left_btn_finished.png")));
    m_btnDownload->move(0, 0);
    // Placed by the upper button's height, which is read after that button has its picture: with
    // one 50 high, this one starts at y 50.
    m_btnfinished->move(0, m_btnDownload->height());
    // The list in view is marked by its disabled button.
    m_btnDownload->setEnabled(false);
    connect(m_btnDownload, &QPushButton::clicked, this, &QDownloadNavWidget::SlotOnBtnDownload);
    connect(m_btnfinished, &QPushButton::clicked, this, &QDownloadNavWidget::SlotOnBtnFinished);
}

void QDownloadNavWidget::SlotOnBtnDownload()
{
    emit emitDownloadWidget();
    m_btnDownload->setEnabled(false);
    m_btnfinished->setEnabled(true);
}

void QDownloadNavWidget::SlotOnBtnFinished()
{
    emit emitFinishedWidget();
    m_btnDownload->setEnabled(true);
    m_btnfinished->setEnabled(false);
}

void QDownloadNavWidget::SlotSetDownloadNumber(int number)
{
    m_btnDownload->setBtnTextAndImage(QString::number(number));
}

void QDownloadNavWidget::SlotSetFinishNumber(int number)
{
    m_btnfinished->setBtnTextAndImage(QString::number(number));
}

void QDownloadNavWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ombrix::colours::paper);
    // One-pixel rule on the right edge: at a width of 170 it fills column 169.
    painter.fillRect(width() - 1, 0, 1, height(), ombrix::colours::line);
}
