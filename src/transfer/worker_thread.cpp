/*
 * Runs tasks on a std::thread, joining the previous one before the flags are reset, so an earlier
 * task keeps its stop request.
 */
#include "transfer/worker_thread.h"

WorkerThread::~WorkerThread()
{
    stop();
}

void WorkerThread::start(std::function<void()> task)
{
    wait();
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, task = std::move(task)] {
        task();
        m_running = false;
    });
}

void WorkerThread::stop()
{
    m_stop = true;
    wait();
}

void WorkerThread::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
