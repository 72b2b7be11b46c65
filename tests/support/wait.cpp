/*
 * Keeps the event loop turning while a test waits, and answers modal boxes from a polling timer
 * that still fires inside the box's own loop.
 */
#include "support/wait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace ombrix::test {

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The condition gets one last check, as it may have come true since the loop tested it.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() can leave deleteLater() requests pending, so they are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

void answerNextModal(std::function<void()> action, int timeoutMs)
{
    // Poll until a modal widget is up, then answer it from inside its own loop.
    auto timer = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, deadline, action = std::move(action)] {
        if (QApplication::activeModalWidget() || deadline->hasExpired()) {
            // Stopped before the action, which may run an event loop in which the timer would fire
            // again.
            timer->stop();
            timer->deleteLater();
            if (QApplication::activeModalWidget())
                action();
        }
    });
    timer->start(10);
}

} // namespace ombrix::test
