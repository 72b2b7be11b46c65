// Holds pipeline threads while the work is paused; opening it or abandoning the work
// lets them go at once.
#pragma once

#include <condition_variable>
#include <mutex>

namespace strovex {

class PauseGate
{
public:
    void pause()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = true;
    }
    void resume()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = false;
        m_changed.notify_all();
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool paused() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paused;
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_paused || m_released; });
    }

private:
    mutable std::mutex m_mutex; // guards both flags
    std::condition_variable m_changed;
    bool m_paused = false;
    bool m_released = false;
};

} // namespace strovex
