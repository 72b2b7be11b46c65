#include "foundation/util/util_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

// What the worker tells its starter when it ends. Shared, so that a worker always has
// somewhere to report to.
struct QUtilThread::Finish
{
    std::mutex lock; // guards done
    std::condition_variable ended;
    bool done = false;
};

namespace {

// How often a waiting GUI thread looks at its events: a worker may be blocked on a call
// that only the GUI thread can answer.
constexpr std::chrono::milliseconds eventTurn(5);

} // namespace

QUtilThread::QUtilThread() = default;

QUtilThread::~QUtilThread()
{
    StopThread();
}

void QUtilThread::StartThread()
{
    StopThread();
    m_stopRequested.store(false);
    auto finish = std::make_shared<Finish>();
    m_finish = finish;
    m_worker = std::thread([this, finish] {
        OnExecute();
        std::lock_guard<std::mutex> locked(finish->lock);
        finish->done = true;
        finish->ended.notify_all();
    });
}

bool QUtilThread::StopThread()
{
    m_stopRequested.store(true);
    if (!m_worker.joinable())
        return true;
    if (m_worker.get_id() == std::this_thread::get_id()) {
        // The body asked to end itself: nothing to wait for here.
        m_worker.detach();
        return true;
    }
    Finish& finish = *m_finish;
    const QCoreApplication* app = QCoreApplication::instance();
    const bool eventThread = app && QThread::currentThread() == app->thread();
    std::unique_lock<std::mutex> locked(finish.lock);
    while (!finish.done) {
        if (eventThread) {
            // Posted events are sent explicitly: a wait that began inside the delivery
            // of a posted event is not always woken for the ones posted after it.
            locked.unlock();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            locked.lock();
            finish.ended.wait_for(locked, eventTurn, [&] { return finish.done; });
        } else {
            finish.ended.wait(locked, [&] { return finish.done; });
        }
    }
    locked.unlock();
    m_worker.join();
    return true;
}
