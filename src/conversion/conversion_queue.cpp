/*
 * Turns each event of a conversion run into commands for the caller to carry out; it starts no
 * work itself. Jobs stand in one deque in order of arrival: one that needs no merger is active at
 * once, while merger jobs run one at a time and the rest wait. The end of a piece comes in through
 * pieceEnded, which starts the next piece or asks for the merger to be closed, and mergerClosed
 * then settles that job's rows. Both events are ignored when they no longer fit the job's state,
 * so a late one changes nothing.
 */
#include "conversion/conversion_queue.h"

#include <algorithm>

namespace conversion {

namespace {

QueueCommand command(QueueCommand::Kind kind, ItemId item = 0)
{
    QueueCommand c{kind};
    c.item = item;
    return c;
}

QueueCommand startPiece(ItemId item, int piece, bool viaMerger, bool opensMerger)
{
    QueueCommand c{QueueCommand::StartPiece};
    c.item = item;
    c.piece = piece;
    c.viaMerger = viaMerger;
    c.opensMerger = opensMerger;
    return c;
}

QueueCommand stopWork(ItemId item, bool viaMerger)
{
    QueueCommand c{QueueCommand::StopWork};
    c.item = item;
    c.viaMerger = viaMerger;
    return c;
}

} // namespace

bool ConversionQueue::contains(ItemId id) const
{
    return std::any_of(m_jobs.begin(), m_jobs.end(), [id](const Job& job) {
        return std::any_of(job.entries.begin(), job.entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    });
}

// needsMerger reads entries[0], so a job kept in the deque must have at least one entry whenever
// this runs.
ConversionQueue::Job* ConversionQueue::mergerJob()
{
    for (Job& job : m_jobs) {
        if (job.active && needsMerger(job))
            return &job;
    }
    return nullptr;
}

ConversionQueue::Job* ConversionQueue::jobOf(ItemId id, size_t* entry)
{
    for (Job& job : m_jobs) {
        for (size_t i = 0; i < job.entries.size(); ++i) {
            if (job.entries[i].id == id) {
                if (entry)
                    *entry = i;
                return &job;
            }
        }
    }
    return nullptr;
}

Commands ConversionQueue::startOne(const QueueItem& item)
{
    Commands out;
    if (contains(item.id))
        return out;
    Job job;
    job.entries.push_back({item.id, item.pieces});
    add(std::move(job), out);
    return out;
}

Commands ConversionQueue::startMerged(const std::vector<QueueItem>& items)
{
    Commands out;
    Job job;
    job.merged = true;
    for (const QueueItem& item : items) {
        // The job is not in m_jobs yet, so contains cannot see a row named twice in items; the
        // second test catches that.
        const bool listed =
            contains(item.id) || std::any_of(job.entries.begin(), job.entries.end(),
                                             [&item](const Entry& e) { return e.id == item.id; });
        if (!listed)
            job.entries.push_back({item.id, item.pieces});
    }
    if (!job.entries.empty())
        add(std::move(job), out);
    return out;
}

// A row with no pieces gets its result here and never enters the deque. Started alone on an idle
// queue it yields RunStarted, Failed, ShowFailure and RunEnded in one answer; while other jobs
// run, its failure is told when they end.
void ConversionQueue::add(Job job, Commands& out)
{
    if (m_jobs.empty())
        out.push_back(command(QueueCommand::RunStarted));
    // A trim that keeps nothing fails at once: there is nothing to convert.
    auto empty = [](const Entry& e) { return e.pieces <= 0; };
    for (const Entry& e : job.entries) {
        if (empty(e)) {
            out.push_back(command(QueueCommand::Failed, e.id));
            m_failedInRun = true;
        }
    }
    job.entries.erase(std::remove_if(job.entries.begin(), job.entries.end(), empty),
                      job.entries.end());
    if (job.entries.empty()) {
        endRunIfIdle(out);
        return;
    }
    m_jobs.push_back(std::move(job));
    Job& added = m_jobs.back();
    // The new job is still inactive, so mergerJob can find only an older one here.
    const bool startsNow = !needsMerger(added) || !mergerJob();
    if (!needsMerger(added)) {
        added.active = true;
        out.push_back(startPiece(added.entries[0].id, 0, false, false));
    } else if (startsNow) {
        startMergerJob(added, out);
    }
    // A row converted before shows nothing of that run while it waits to be written again.
    for (size_t i = startsNow ? 1 : 0; i < added.entries.size(); ++i)
        out.push_back(command(QueueCommand::Waiting, added.entries[i].id));
}

// Serves both a first start and a restart after a broken output, hence the reset of current and
// piece.
void ConversionQueue::startMergerJob(Job& job, Commands& out)
{
    job.active = true;
    job.mergerOpen = true;
    job.current = 0;
    job.piece = 0;
    out.push_back(startPiece(job.entries[0].id, 0, true, true));
}

Commands ConversionQueue::pieceEnded(ItemId id, bool ok)
{
    Commands out;
    size_t e = 0;
    Job* job = jobOf(id, &e);
    // Drops a report for a row that has left the run, still waits, is already being closed or is
    // not the one at work.
    if (!job || !job->active || job->closing || e != job->current)
        return out;
    if (!ok)
        m_failedInRun = true;
    if (!needsMerger(*job)) {
        out.push_back(command(ok ? QueueCommand::Finished : QueueCommand::Failed, id));
        endJob(job, out);
        return out;
    }
    // The merged output is still being written, so the row's failure is only marked here and told
    // once that output ends.
    if (!ok)
        job->entries[e].failed = true;
    advance(*job, out);
    return out;
}

// A failed row loses its remaining pieces. With a row A of two pieces and a row B of one, the
// calls give A piece 1, then B piece 0, then CloseMerger.
void ConversionQueue::advance(Job& job, Commands& out)
{
    const Entry& entry = job.entries[job.current];
    if (!entry.failed && job.piece + 1 < entry.pieces) {
        ++job.piece;
        out.push_back(startPiece(entry.id, job.piece, true, false));
        return;
    }
    ++job.current;
    job.piece = 0;
    if (job.current < job.entries.size()) {
        out.push_back(startPiece(job.entries[job.current].id, 0, true, false));
        return;
    }
    // current has run one past the end; it must name a row again while the close is awaited.
    job.current = job.entries.size() - 1;
    job.closing = true;
    out.push_back(command(QueueCommand::CloseMerger, job.entries.back().id));
}

Commands ConversionQueue::mergerClosed(bool whole)
{
    Commands out;
    Job* job = mergerJob();
    if (!job || !job->closing)
        return out;
    for (const Entry& e : job->entries) {
        const bool finished = whole && !e.failed;
        if (!finished)
            m_failedInRun = true;
        QueueCommand c = command(finished ? QueueCommand::Finished : QueueCommand::Failed, e.id);
        c.viaMerger = true;
        out.push_back(c);
    }
    endJob(job, out);
    return out;
}

Commands ConversionQueue::mergerFailed(ItemId id)
{
    Commands out;
    Job* job = jobOf(id);
    if (!job || !job->active || !needsMerger(*job))
        return out;
    out.push_back(stopWork(job->entries[job->current].id, true));
    for (const Entry& e : job->entries)
        out.push_back(command(QueueCommand::Failed, e.id));
    m_failedInRun = true;
    endJob(job, out);
    return out;
}

Commands ConversionQueue::mergedPieceFailed(ItemId id)
{
    size_t e = 0;
    Job* job = jobOf(id, &e);
    // A break once every piece is in is the output's own.
    if (!job || !job->active || !needsMerger(*job) || job->closing || e != job->current)
        return mergerFailed(id);
    Commands out;
    out.push_back(stopWork(id, true));
    m_failedInRun = true;
    job->entries[e].failed = true;
    // The broken output took the rows before this one with it: they are written again.
    for (const Entry& entry : job->entries) {
        // Rows that pieceEnded had marked earlier are told here too, since they leave the job with
        // the broken one. With rows A, B and C and a break in B, B fails and A starts again at
        // piece 0 in a new output.
        if (entry.failed)
            out.push_back(command(QueueCommand::Failed, entry.id));
    }
    job->entries.erase(std::remove_if(job->entries.begin(), job->entries.end(),
                                      [](const Entry& entry) { return entry.failed; }),
                       job->entries.end());
    if (job->entries.empty()) {
        endJob(job, out);
        return out;
    }
    startMergerJob(*job, out);
    return out;
}

// The job must be out of the deque before startWaiting looks, or its active flag would keep the
// next merger job waiting. The pointer is dead afterwards, so callers return at once.
void ConversionQueue::endJob(Job* job, Commands& out)
{
    const auto at =
        std::find_if(m_jobs.begin(), m_jobs.end(), [job](const Job& j) { return &j == job; });
    if (at != m_jobs.end())
        m_jobs.erase(at);
    startWaiting(out);
    endRunIfIdle(out);
}

void ConversionQueue::startWaiting(Commands& out)
{
    if (mergerJob())
        return;
    for (Job& job : m_jobs) {
        if (!job.active && needsMerger(job)) {
            startMergerJob(job, out);
            return;
        }
    }
}

void ConversionQueue::endRunIfIdle(Commands& out)
{
    if (!m_jobs.empty())
        return;
    if (m_failedInRun)
        out.push_back(command(QueueCommand::ShowFailure));
    out.push_back(command(QueueCommand::RunEnded));
    m_failedInRun = false;
}

Commands ConversionQueue::stopAll()
{
    Commands out;
    if (m_jobs.empty())
        return out;
    // Work is stopped for every active job before any row is told it is ready; waiting jobs have
    // nothing to stop.
    for (const Job& job : m_jobs) {
        if (job.active && !job.closing)
            out.push_back(stopWork(job.entries[job.current].id, needsMerger(job)));
        else if (job.active && job.closing)
            out.push_back(stopWork(job.entries.back().id, true));
    }
    for (const Job& job : m_jobs) {
        for (const Entry& e : job.entries)
            out.push_back(command(QueueCommand::Ready, e.id));
    }
    m_jobs.clear();
    // A failure from earlier in this run is still shown, as m_failedInRun is kept until here.
    endRunIfIdle(out);
    return out;
}

Commands ConversionQueue::remove(ItemId id)
{
    Commands out;
    size_t e = 0;
    Job* job = jobOf(id, &e);
    if (!job)
        return out;
    if (!needsMerger(*job)) {
        if (job->active)
            out.push_back(stopWork(id, false));
        endJob(job, out);
        return out;
    }
    if (job->active && !job->closing && e == job->current) {
        // A piece cannot leave an output half way: the merged output ends here, and
        // the other rows of it go back to ready.
        out.push_back(stopWork(id, true));
        for (const Entry& other : job->entries) {
            if (other.id != id)
                out.push_back(command(QueueCommand::Ready, other.id));
        }
        endJob(job, out);
        return out;
    }
    job->entries.erase(job->entries.begin() + static_cast<std::ptrdiff_t>(e));
    // Keeps current on the same row: with current at 2, taking out entry 0 makes it 1.
    if (job->active && e < job->current)
        --job->current;
    if (job->entries.empty()) {
        endJob(job, out);
        return out;
    }
    // While closing, the removed row may have been the last one, which current named.
    if (job->closing)
        job->current = job->entries.size() - 1;
    return out;
}

} // namespace conversion
