// Joins the threads of work that was given up, off the caller's thread, and keeps what
// they use alive until then. At the end of the process it waits for the last of them.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace strovex {

class ThreadReaper
{
public:
    static ThreadReaper& instance();
    void adopt(std::vector<std::thread> threads, std::shared_ptr<void> keep);
    ~ThreadReaper();

private:
    ThreadReaper() = default;
    struct Work
    {
        std::vector<std::thread> threads;
        std::shared_ptr<void> keep;
    };
    void run();

    std::mutex m_mutex; // guards m_work and m_ending
    std::condition_variable m_wake;
    std::deque<Work> m_work;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace strovex
