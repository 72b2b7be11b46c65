// A second base class that runs its owner's OnExecute() on a thread of its own and
// ends it from the GUI thread. A worker that goes through a list asks IsStopRequested()
// before each item; StopThread() waits for the worker to end while the GUI thread goes
// on serving its events, so a worker blocked on a queued call to the GUI can finish.
#pragma once

#include "foundation/util/task_thread.h"

class QUtilThread
{
public:
    QUtilThread() = default;
    virtual ~QUtilThread();
    QUtilThread(const QUtilThread&) = delete;
    QUtilThread& operator=(const QUtilThread&) = delete;

    // Ends and waits for an earlier worker of this object, then starts OnExecute() on
    // a new thread. Returns at once.
    void StartThread();

    // Asks the worker to stop at its next check, without waiting.
    void RequestStop() { m_worker.requestStop(); }

    // Asks the worker to stop and waits until it has ended, serving the calling
    // thread's events meanwhile (without spinning). Always true.
    bool StopThread();

    // For the worker: a stop was asked for; leave the loop before the next item.
    bool IsStopRequested() const { return m_worker.stopping(); }

    // A worker was started and has not yet been waited for (it may have ended).
    bool HasWorker() const { return m_worker.started(); }

protected:
    // The thread body, run once per start on the worker thread. An owner whose body
    // uses its own members calls StopThread() first thing in its destructor.
    virtual void OnExecute() = 0;

private:
    TaskThread m_worker;
};
