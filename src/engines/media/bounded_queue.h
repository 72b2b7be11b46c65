// A short queue between two pipeline threads. A full queue holds the producer back, so
// memory does not grow with the length of the input; closing it wakes both sides.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace strovex {

template <typename T> class BoundedQueue
{
public:
    explicit BoundedQueue(size_t capacity)
        : m_capacity(capacity)
    {}

    // False when the queue was closed before `item` found room.
    bool push(T item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_notFull.wait(lock, [&] { return m_closed || m_items.size() < m_capacity; });
        if (m_closed)
            return false;
        m_items.push_back(std::move(item));
        m_notEmpty.notify_one();
        return true;
    }

    // A new bound, for items of another size; items beyond it stay until taken.
    void setCapacity(size_t capacity)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_capacity = capacity;
        m_notFull.notify_all();
    }

    // The next item; nothing once the queue is finished and empty, or closed.
    std::optional<T> pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_notEmpty.wait(lock, [&] { return m_closed || m_finished || !m_items.empty(); });
        if (m_closed || m_items.empty())
            return std::nullopt;
        T item = std::move(m_items.front());
        m_items.pop_front();
        m_notFull.notify_one();
        return item;
    }

    // The producer has no more: the consumer takes what is left, then gets nothing.
    void finish()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
        m_notEmpty.notify_all();
    }

    // Work is abandoned: both sides return at once.
    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_items.clear();
        m_notEmpty.notify_all();
        m_notFull.notify_all();
    }

private:
    std::mutex m_mutex; // guards everything below
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    std::deque<T> m_items;
    size_t m_capacity;
    bool m_finished = false;
    bool m_closed = false;
};

} // namespace strovex
