// The order in which the Convert list's rows convert, and what becomes of each. A row
// started on its own runs at once on a converter of its own, side by side with others.
// Work that needs the one merger (a merged run, or a row cut into several pieces) waits
// until the merger is free, then runs piece by piece. A row ends finished only when all
// its pieces are in a whole output. The queue knows rows by number and tells the list
// what to do next; it needs no window and no engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace conversion {

using ItemId = std::uintptr_t;

struct QueueItem
{
    ItemId id = 0;
    int pieces = 1; // 0: its trim keeps nothing
};

struct QueueCommand
{
    enum Kind {
        RunStarted,  // the page and the rows enter the converting state
        Waiting,     // `item` is in the run and waits its turn: no earlier result shows
        StartPiece,  // start `piece` of `item`, through the merger or a converter
        StopWork,    // end the work of `item`: its converter, or the merger as a whole
        CloseMerger, // the merged output is complete: close it, then mergerClosed()
        Finished,
        Failed,
        Ready,       // `item` leaves the run unconverted
        ShowFailure, // something failed: told once a run, before RunEnded
        RunEnded,
    };
    Kind kind;
    ItemId item = 0;
    int piece = 0;
    bool viaMerger = false;   // the work, or the output that Finished names, is the merger's
    bool opensMerger = false; // the first piece of a merged output

    bool operator==(const QueueCommand& o) const
    {
        return kind == o.kind && item == o.item && piece == o.piece && viaMerger == o.viaMerger &&
               opensMerger == o.opensMerger;
    }
};

using Commands = std::vector<QueueCommand>;

class ConversionQueue
{
public:
    // One row on its own; a row already in the run is left alone.
    Commands startOne(const QueueItem& item);
    // Rows into one output, in this order; rows already in the run are left out.
    Commands startMerged(const std::vector<QueueItem>& items);

    // The running piece of `id` ended, whole or not.
    Commands pieceEnded(ItemId id, bool ok);
    // The merger could not be opened or started: the merged job of `id` fails as a whole.
    Commands mergerFailed(ItemId id);
    // The merged output broke while the piece of `id` was written into it: a file cut
    // short or one in which nothing decodes. That row fails; the job's other rows go
    // into a fresh output from its first row on, as if the row had never been there.
    Commands mergedPieceFailed(ItemId id);
    // The answer to CloseMerger.
    Commands mergerClosed(bool whole);

    // The user's Stop: all work ends, every row goes back to ready.
    Commands stopAll();
    // The row goes away: its work ends; a merged output that is busy with it ends too.
    Commands remove(ItemId id);

    bool running() const { return !m_jobs.empty(); }
    bool contains(ItemId id) const;

private:
    struct Entry
    {
        ItemId id;
        int pieces;
        bool failed = false;
    };
    struct Job
    {
        bool merged = false;
        std::vector<Entry> entries;
        bool active = false;
        bool mergerOpen = false;
        bool closing = false;
        std::size_t current = 0;
        int piece = 0;
    };

    bool needsMerger(const Job& job) const { return job.merged || job.entries[0].pieces > 1; }
    Job* mergerJob();
    Job* jobOf(ItemId id, std::size_t* entry = nullptr);
    void add(Job job, Commands& out);
    void startMergerJob(Job& job, Commands& out);
    void advance(Job& job, Commands& out);
    void endJob(Job* job, Commands& out);
    void startWaiting(Commands& out);
    void endRunIfIdle(Commands& out);

    std::deque<Job> m_jobs;
    bool m_failedInRun = false;
};

} // namespace conversion
