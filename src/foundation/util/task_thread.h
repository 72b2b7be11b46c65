// One background task at a time for the object that owns it: the task runs on a thread
// of its own and can be asked to stop, and the owner's destruction asks and waits, so
// no task outlives the data that it works on.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class TaskThread
{
public:
    TaskThread() = default;
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Waits for the task before, then runs `task`, which should look at `stopping()`
    // between its steps. Returns at once.
    void start(std::function<void()> task);

    // Asks the running task to stop at its next look, without waiting.
    void requestStop() { m_stop.store(true); }
    // Asks the running task to stop and waits until it has.
    void stop();
    // Waits for the task to end by itself. Called by the task itself, it lets the
    // thread end on its own instead.
    void wait();
    // Waits at most `limit` for the task to end; true when no task is running.
    bool waitFor(std::chrono::milliseconds limit);

    // A stop was asked for (also before any start).
    bool stopping() const { return m_stop.load(); }
    // A task was started and has not yet returned.
    bool running() const;
    // A task was started and not yet waited for (it may have ended).
    bool started() const { return m_thread.joinable(); }

private:
    struct Finish;

    std::thread m_thread;
    std::shared_ptr<Finish> m_finish;
    std::atomic<bool> m_stop{true};
};
