/*
 * Shares the indices out through one atomic counter, with the calling thread working beside its
 * helpers.
 */
#include "library/parallel_probe.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void forEachInParallel(int count, const std::function<std::function<void(int)>()>& makeWorker)
{
    if (count <= 0)
        return;
    std::atomic<int> next{0};
    auto drain = [&] {
        const std::function<void(int)> work = makeWorker();
        // Reading and raising the counter is one step, so no index is given out twice.
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The caller counts as one worker: 3 items on 8 cores start 2 helpers.
    const int helpers = std::min(count, cores) - 1;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(helpers));
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(drain);
    drain();
    for (std::thread& thread : threads)
        thread.join();
}
