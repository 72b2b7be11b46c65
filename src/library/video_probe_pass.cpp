/*
 * Probes a list of videos on a background thread and hands the facts to the object's own thread in
 * list order. Workers finish in any order; a shared table under a mutex collects their facts until
 * an unbroken run from the front can go out as a batch. Each pass has its own stop flag and a
 * generation number, by which queued batches of a replaced pass are dropped.
 */
#include "library/video_probe_pass.h"

#include "library/info_handle.h"
#include "library/parallel_probe.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

// Files per batch: small enough that the facts come back steadily, large enough that
// taking them in costs the GUI thread little.
constexpr int kBatch = 16;

} // namespace

VideoProbePass::VideoProbePass(QObject* parent)
    : QObject(parent)
{}

VideoProbePass::~VideoProbePass()
{
    stop();
}

void VideoProbePass::stop()
{
    // The flag makes workers skip files not yet begun; the join then waits for probes already
    // running. The thread uses this object, so it must end before the destructor does, and a
    // joinable std::thread may not be assigned over.
    if (m_stop)
        *m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void VideoProbePass::start(const QStringList& paths, const QSize& box)
{
    stop();
    const unsigned generation = ++m_generation;
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    m_stop = stopped;
    m_running = true;
    m_thread = std::thread([this, paths, box, generation, stopped] {
        const int count = static_cast<int>(paths.size());
        QVector<VideoFacts> facts(count);
        std::vector<char> done(static_cast<size_t>(count), 0);
        std::mutex guard;
        int ready = 0; // every file before this one is probed
        int sent = 0;  // every file before this one is delivered
        forEachInParallel(count, [&] {
            auto info = std::make_shared<InfoHandle>(makeInfoHandle());
            return [&, info](int i) {
                if (*stopped)
                    return;
                // Probing stays outside the lock, or the workers would take turns.
                VideoFacts found = probeVideo(info->get(), paths[i], box);
                const std::lock_guard<std::mutex> hold(guard);
                facts[i] = std::move(found);
                done[static_cast<size_t>(i)] = 1;
                // With files 0 and 2 done, ready stands at 1; once file 1 is done it moves to 3.
                while (ready < count && done[static_cast<size_t>(ready)])
                    ++ready;
                // Twenty files finishing in order go out as 16 and 4; if file 0 finishes last, all
                // twenty go at once.
                if (ready - sent >= kBatch || (ready == count && ready > sent)) {
                    QVector<VideoFacts> batch;
                    batch.reserve(ready - sent);
                    for (int k = sent; k < ready; ++k)
                        batch.append(std::exchange(facts[k], VideoFacts()));
                    // Posted under the lock, so batches are queued in list order.
                    deliver(generation, sent, batch, ready == count);
                    sent = ready;
                }
            };
        });
        // An empty list runs no worker, yet finished() must still come.
        if (count == 0)
            deliver(generation, 0, {}, true);
    });
}

void VideoProbePass::deliver(unsigned generation, int first, const QVector<VideoFacts>& facts,
                             bool last)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, first, facts, last] {
            // A pass that a later one replaced has nothing more to say.
            if (generation != m_generation)
                return;
            if (!facts.isEmpty())
                emit batchReady(first, facts);
            if (last) {
                m_running = false;
                emit finished();
            }
        },
        Qt::QueuedConnection);
}
