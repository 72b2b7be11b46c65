#include "foundation/util/util_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// How often a waiting GUI thread looks at its events: a worker may be blocked on a call
// that only the GUI thread can answer.
constexpr std::chrono::milliseconds eventTurn(5);

bool onEventThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

QUtilThread::~QUtilThread()
{
    StopThread();
}

void QUtilThread::StartThread()
{
    StopThread();
    m_worker.start([this] { OnExecute(); });
}

bool QUtilThread::StopThread()
{
    m_worker.requestStop();
    if (onEventThread()) {
        while (!m_worker.waitFor(eventTurn)) {
            // Posted events are sent explicitly: a wait that began inside the delivery
            // of a posted event is not always woken for the ones posted after it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    m_worker.wait();
    return true;
}
