#include "foundation/util/task_thread.h"

#include <condition_variable>
#include <mutex>

// What the task's thread tells its starter when the task has returned. Shared, so that
// a thread let go by its own task still has somewhere to report to.
struct TaskThread::Finish
{
    mutable std::mutex lock; // guards done
    std::condition_variable ended;
    bool done = false;
};

TaskThread::~TaskThread()
{
    stop();
}

void TaskThread::start(std::function<void()> task)
{
    wait();
    m_stop.store(false);
    auto finish = std::make_shared<Finish>();
    m_finish = finish;
    m_thread = std::thread([finish, task = std::move(task)] {
        task();
        std::lock_guard<std::mutex> locked(finish->lock);
        finish->done = true;
        finish->ended.notify_all();
    });
}

void TaskThread::stop()
{
    requestStop();
    wait();
}

void TaskThread::wait()
{
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // nothing to wait for from inside the task
    else
        m_thread.join();
}

bool TaskThread::waitFor(std::chrono::milliseconds limit)
{
    if (!m_thread.joinable())
        return true;
    std::unique_lock<std::mutex> locked(m_finish->lock);
    return m_finish->ended.wait_for(locked, limit, [this] { return m_finish->done; });
}

bool TaskThread::running() const
{
    if (!m_thread.joinable())
        return false;
    std::lock_guard<std::mutex> locked(m_finish->lock);
    return !m_finish->done;
}
