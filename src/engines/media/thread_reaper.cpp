/*
 * Queues given-up threads under a mutex for one background thread, started at the first adoption,
 * which joins them in order of arrival.
 */
#include "thread_reaper.h"

namespace strovex {

ThreadReaper& ThreadReaper::instance()
{
    static ThreadReaper reaper;
    return reaper;
}

void ThreadReaper::adopt(std::vector<std::thread> threads, std::shared_ptr<void> keep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_work.push_back({std::move(threads), std::move(keep)});
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_wake.notify_one();
}

ThreadReaper::~ThreadReaper()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        m_wake.notify_one();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void ThreadReaper::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return !m_work.empty() || m_ending; });
        // Tests the queue, not m_ending, so work still waiting at shutdown is joined first.
        if (m_work.empty())
            return;
        Work work = std::move(m_work.front());
        m_work.pop_front();
        lock.unlock();
        for (std::thread& t : work.threads)
            t.join();
        // Released after the joins and outside the lock, so a slow destructor does not block
        // adopt().
        work.keep.reset();
        lock.lock();
    }
}

} // namespace strovex
