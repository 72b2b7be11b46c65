/*
 * Sizes a dialog from one picture file and paints the picture of that name found under Resources,
 * stretched over the whole area. A press stores where in the dialog the pointer went down, moves
 * use that offset to drag, and a release ends the drag. The fade runs on a timer made on first
 * use, whose ticks let fadeStep decide the next opacity and interval.
 */
#include "foundation/widgets/image_dialog.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/fade_step.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

bool inDialogDragBand(int y)
{
    return y >= 1 && y <= 36;
}

QImageDialog::QImageDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{}

QImageDialog::~QImageDialog() = default;

bool QImageDialog::SetImageBackgroud(const QString& path)
{
    // An unreadable file gives a size of -1 x -1, which expandedTo raises to 0 x 0 before it is
    // fixed.
    setFixedSize(QImageReader(path).size().expandedTo(QSize(0, 0)));
    // The picture folders of Resources are "/images" and "/image": the path from the
    // first of them on names the picture.
    static const QRegularExpression pictureFolder(QStringLiteral("[/]image"));
    // For "/opt/app/images/a.png" the match is at 8, so "/images/a.png" is kept; without a match
    // the path stays whole.
    const int image = path.indexOf(pictureFolder);
    m_backgroundPath = image < 0 ? path : path.mid(image);
    m_background.load(QZeloUtil::getResourcePath() + QZeloUtil::Update() + m_backgroundPath);
    update();
    return true;
}

void QImageDialog::setCanGrad(bool canDrag)
{
    m_canDrag = canDrag;
}

void QImageDialog::setTranslucentStart()
{
    if (!m_fadeTimer) {
        m_fadeTimer = new QTimer(this);
        connect(m_fadeTimer, &QTimer::timeout, this, &QImageDialog::UpdateTime);
    }
    // A second call in the middle of a fade puts back both the 1500 ms wait and full opacity.
    m_fadeTimer->start(1500);
    setWindowOpacity(1.0);
}

void QImageDialog::UpdateTime()
{
    const FadeStep step = fadeStep(windowOpacity(), false);
    if (step.restartIntervalMs > 0 && m_fadeTimer)
        m_fadeTimer->start(step.restartIntervalMs);
    // Stopping comes after restarting, so a step that asks for both leaves the timer stopped.
    if (step.finished && m_fadeTimer)
        m_fadeTimer->stop();
    if (step.setOpacity)
        setWindowOpacity(step.opacity);
}

QImageDialog* QImageDialog::GetSingle(QWidget* parent)
{
    // Kept as a guarded pointer: a parent that deletes the dialog does not leave a
    // dangling one behind.
    static QPointer<QImageDialog> single;
    if (!single)
        single = new QImageDialog(parent);
    // The parent counts only for the call that creates the dialog; later calls get the existing
    // one, whatever they pass.
    return single;
}

QString QImageDialog::GetApplicationPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void QImageDialog::mousePressEvent(QMouseEvent* event)
{
    m_pressOffset = event->globalPos() - geometry().topLeft();
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QDialog::mousePressEvent(event);
}

void QImageDialog::mouseMoveEvent(QMouseEvent* event)
{
    // The band is checked against the press, not the present pointer. A press at 300, 220 on a
    // dialog at 200, 200 stores 100, 20; a move to 310, 225 then puts the dialog at 210, 205.
    if (m_pressed && m_canDrag && inDialogDragBand(m_pressOffset.y()))
        move(event->globalPos() - m_pressOffset);
    QDialog::mouseMoveEvent(event);
}

void QImageDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QDialog::mouseReleaseEvent(event);
}

void QImageDialog::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
