// One background task at a time for the object that owns it: the task runs on a thread
// of its own and can be asked to stop, and the owner's destruction asks and waits, so
// no task outlives the data that it works on.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class WorkerThread
{
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Waits for the task before, then runs `task`, which should look at `stopping()`
    // between its steps.
    void start(std::function<void()> task);
    // Asks the running task to stop and waits until it has.
    void stop();
    // Waits for the running task to end by itself.
    void wait();

    bool stopping() const { return m_stop.load(); }
    bool running() const { return m_running.load(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};
