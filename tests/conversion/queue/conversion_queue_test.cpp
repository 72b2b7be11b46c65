// The queue's rules as tables: each case is a series of events and the commands that
// the list is told to carry out after each one.

#include "conversion/conversion_queue.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>

using namespace conversion;

namespace {

// Rows are named by one letter; A is 1, B is 2 and so on.
ItemId row(char name)
{
    // Ids start at 1: 'C' becomes 3. nameOf() is the inverse, so the tables can be written and
    // read in letters only.
    return ItemId(name - 'A') + 1;
}

QString nameOf(ItemId id)
{
    return QString(QChar('A' + int(id) - 1));
}

// Turns commands into one line, in the order the queue gave them, so a table entry fixes the order
// as well as the content. In "start B0m+" the row is B, the piece 0, m means that it goes through
// the merger and + that it opens it. No commands give an empty string.
QString describe(const Commands& commands)
{
    QStringList words;
    for (const QueueCommand& c : commands) {
        switch (c.kind) {
        case QueueCommand::RunStarted:
            words << QStringLiteral("run");
            break;
        case QueueCommand::StartPiece:
            words << QStringLiteral("start %1%2%3%4")
                         .arg(nameOf(c.item))
                         .arg(c.piece)
                         .arg(c.viaMerger ? QStringLiteral("m") : QString())
                         .arg(c.opensMerger ? QStringLiteral("+") : QString());
            break;
        case QueueCommand::StopWork:
            words << QStringLiteral("stop %1%2").arg(nameOf(c.item)).arg(c.viaMerger ? "m" : "");
            break;
        case QueueCommand::CloseMerger:
            words << QStringLiteral("close");
            break;
        case QueueCommand::Finished:
            words << QStringLiteral("done %1").arg(nameOf(c.item));
            break;
        case QueueCommand::Failed:
            words << QStringLiteral("failed %1").arg(nameOf(c.item));
            break;
        case QueueCommand::Ready:
            words << QStringLiteral("ready %1").arg(nameOf(c.item));
            break;
        case QueueCommand::Waiting:
            words << QStringLiteral("wait %1").arg(nameOf(c.item));
            break;
        case QueueCommand::ShowFailure:
            // The failure box names no row: it stands for the whole run, however many rows failed.
            words << QStringLiteral("box");
            break;
        case QueueCommand::RunEnded:
            words << QStringLiteral("end");
            break;
        }
    }
    return words.join(QStringLiteral(", "));
}

// One event and the commands expected in reply. The event is stored as a function because the
// queue it acts on is only created in run(). An empty expected text means that the queue must
// answer with nothing.
struct Step
{
    std::function<Commands(ConversionQueue&)> event;
    const char* expected;
};

Step one(char name, int pieces, const char* expected)
{
    // Captured by value, because the function is called long after one() has returned. A piece
    // count of 0 stands for a trim that keeps nothing.
    return {[=](ConversionQueue& q) { return q.startOne({row(name), pieces}); }, expected};
}

// Starts several rows as one output. Each pair is a row and its number of pieces, and their order
// is the order in the output.
Step merged(const std::vector<std::pair<char, int>>& rows, const char* expected)
{
    return {[=](ConversionQueue& q) {
                std::vector<QueueItem> items;
                items.reserve(rows.size());
                for (const auto& r : rows)
                    items.push_back({row(r.first), r.second});
                return q.startMerged(items);
            },
            expected};
}

// The report names the row but not the piece, so the queue has to know by itself which piece was
// under way and which comes next.
Step ended(char name, bool ok, const char* expected)
{
    return {[=](ConversionQueue& q) { return q.pieceEnded(row(name), ok); }, expected};
}

// Reports that the merger has finished its file; `whole` tells whether the output is good. Rows in
// a merged output are called done only after this event.
Step closed(bool whole, const char* expected)
{
    return {[=](ConversionQueue& q) { return q.mergerClosed(whole); }, expected};
}

// Reports that the merger did not open for the row's job. Unlike pieceBroke(), it leads to no
// second attempt with the remaining rows: the job fails and the merger passes to the next one
// waiting.
Step mergerFailed(char name, const char* expected)
{
    return {[=](ConversionQueue& q) { return q.mergerFailed(row(name)); }, expected};
}

// Reports that the row spoiled the shared output, in contrast to ended() with false, where the
// output stays usable and the queue simply goes on to the next row.
Step pieceBroke(char name, const char* expected)
{
    return {[=](ConversionQueue& q) { return q.mergedPieceFailed(row(name)); }, expected};
}

Step stop(const char* expected)
{
    return {[](ConversionQueue& q) { return q.stopAll(); }, expected};
}

// A removed row gets no further word of its own, neither ready nor done, since it is no longer in
// the list; only its converter may have to be stopped.
Step removed(char name, const char* expected)
{
    return {[=](ConversionQueue& q) { return q.remove(row(name)); }, expected};
}

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// Plays a case on a fresh queue, so cases cannot influence each other. Steps build on the state
// left by the ones before, so after a mismatch the later messages may only be consequences; the
// first reported step, counted from 1, is the one to look at.
void run(const Case& c)
{
    ConversionQueue queue;
    int n = 0;
    for (const Step& step : c.steps) {
        ++n;
        EXPECT_EQ(describe(step.event(queue)), QString::fromLatin1(step.expected))
            << c.name << ", step " << n;
    }
    // Each table entry must therefore play its run to the end, by finishing, failing, stopping or
    // removing its rows.
    EXPECT_FALSE(queue.running()) << c.name << ": the run is left open";
}

} // namespace

// Rows of one piece bypass the merger, so there is no m in these commands and nothing to close.
// The run starts with the first row and ends with the last one still open.
TEST(ConversionQueue, SingleRowsRunOnTheirOwnConverters)
{
    // A failure is remembered until the run ends: in the second case A fails at once, but "box"
    // comes only with B's "done B, box, end". Reports about rows that are no longer in the run,
    // and second starts of rows that are, get no answer.
    const Case cases[] = {
        {"one row", {one('A', 1, "run, start A0"), ended('A', true, "done A, end")}},
        {"a failure is told once, at the end of the run",
         {one('A', 1, "run, start A0"), one('B', 1, "start B0"), ended('A', false, "failed A"),
          ended('B', true, "done B, box, end")}},
        {"rows started side by side end in any order",
         {one('A', 1, "run, start A0"), one('B', 1, "start B0"), ended('B', true, "done B"),
          ended('A', true, "done A, end")}},
        {"a row already in the run is not started twice",
         {one('A', 1, "run, start A0"), one('A', 1, ""), ended('A', true, "done A, end")}},
        {"a trim that keeps nothing fails at once", {one('A', 0, "run, failed A, box, end")}},
        {"a late report of a row that left the run changes nothing",
         {one('A', 1, "run, start A0"), stop("stop A, ready A, end"), ended('A', true, "")}},
    };
    for (const Case& c : cases)
        run(c);
}

// A row cut into pieces needs the merger, and there is only one. Pieces go in one at a time, the
// last one is answered with "close", and the row's fate is told only when mergerClosed() arrives.
TEST(ConversionQueue, PiecesOfOneRowGoThroughTheMergerAndFinishOnlyWhenTheOutputIsWhole)
{
    // In the waiting case B needs the merger that A holds, while C has a single piece and starts
    // at once on its own. B opens the merger only in answer to A's closing, not to A's last piece.
    // A failed piece still leads to "close", and closed(true) then reports the row as failed,
    // because the failure of the piece outweighs a whole file.
    const Case cases[] = {
        {"three pieces",
         {one('A', 3, "run, start A0m+"), ended('A', true, "start A1m"),
          ended('A', true, "start A2m"), ended('A', true, "close"), closed(true, "done A, end")}},
        {"an output that does not close whole fails its row",
         {one('A', 2, "run, start A0m+"), ended('A', true, "start A1m"), ended('A', true, "close"),
          closed(false, "failed A, box, end")}},
        {"a failed piece skips the rest of its row",
         {one('A', 3, "run, start A0m+"), ended('A', false, "close"),
          closed(true, "failed A, box, end")}},
        {"a second row that needs the merger waits until it is free",
         {one('A', 2, "run, start A0m+"), one('B', 2, "wait B"), one('C', 1, "start C0"),
          ended('A', true, "start A1m"), ended('C', true, "done C"), ended('A', true, "close"),
          closed(true, "done A, start B0m+"), ended('B', true, "start B1m"),
          ended('B', true, "close"), closed(true, "done B, end")}},
        {"a merger that does not open fails its job and frees the merger for the next",
         {one('A', 2, "run, start A0m+"), one('B', 2, "wait B"),
          mergerFailed('A', "stop Am, failed A, start B0m+"), ended('B', true, "start B1m"),
          ended('B', true, "close"), closed(true, "done B, box, end")}},
    };
    for (const Case& c : cases)
        run(c);
}

// In a merged run even a row of one piece goes through the merger, and + appears only on the piece
// that opens an output. No row is called done before the close, because until then the output may
// have to be begun again.
TEST(ConversionQueue, AMergedRunTakesTheRowsInOrderIntoOneOutput)
{
    // When B breaks the output, A's piece in it is lost too, so the answer is "start A0m+": A is
    // converted again into a fresh output, without B. If A had been refused before, it is not
    // tried again; its failure is told together with B's and the new output opens with C.
    const Case cases[] = {
        {"three rows, the first in two pieces",
         {merged({{'A', 2}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          ended('A', true, "start A1m"), ended('A', true, "start B0m"),
          ended('B', true, "start C0m"), ended('C', true, "close"),
          closed(true, "done A, done B, done C, end")}},
        {"an unreadable row in the middle fails alone; the others are in the output",
         {merged({{'A', 1}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          ended('A', true, "start B0m"), ended('B', false, "start C0m"), ended('C', true, "close"),
          closed(true, "done A, failed B, done C, box, end")}},
        {"a row that breaks the output fails alone; the others go into a fresh output",
         {merged({{'A', 1}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          ended('A', true, "start B0m"), pieceBroke('B', "stop Bm, failed B, start A0m+"),
          ended('A', true, "start C0m"), ended('C', true, "close"),
          closed(true, "done A, done C, box, end")}},
        {"a first row that breaks the output, after one that was refused",
         {merged({{'A', 1}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          ended('A', false, "start B0m"),
          pieceBroke('B', "stop Bm, failed A, failed B, start C0m+"), ended('C', true, "close"),
          closed(true, "done C, box, end")}},
        {"the only row breaking the output ends the run",
         {one('A', 2, "run, start A0m+"), pieceBroke('A', "stop Am, failed A, box, end")}},
        {"an empty trim fails its row and the others merge",
         {merged({{'A', 0}, {'B', 1}}, "run, failed A, start B0m+"), ended('B', true, "close"),
          closed(true, "done B, box, end")}},
        {"rows already converting on their own stay out of the merged run",
         {one('A', 1, "run, start A0"), merged({{'A', 1}, {'B', 1}}, "start B0m+"),
          ended('B', true, "close"), closed(true, "done B"), ended('A', true, "done A, end")}},
    };
    for (const Case& c : cases)
        run(c);
}

// Stopping tells the stops first, then the rows that are ready again, then the end. Removal
// depends on where the row stands: converting on its own, waiting, already in the output, or being
// worked on by the merger.
TEST(ConversionQueue, StopAndRemoveEndTheWorkOfTheRowsTheyConcern)
{
    // Removing B before its turn lets the merge go from A to C, and removing A once it is in the
    // output only drops its "done A". Removing B while the merger works on it gives up the whole
    // output, so A and C return to ready although A's piece had ended. After a stop during the
    // close, the late closed(true) gets no answer.
    const Case cases[] = {
        {"stop ends every row's work and empties the queue",
         {one('A', 1, "run, start A0"), one('B', 2, "start B0m+"), one('C', 2, "wait C"),
          stop("stop A, stop Bm, ready A, ready B, ready C, end")}},
        {"removing a converting row stops its converter; the run goes on",
         {one('A', 1, "run, start A0"), one('B', 1, "start B0"), removed('A', "stop A"),
          ended('B', true, "done B, end")}},
        {"removing the last row of the run ends it",
         {one('A', 1, "run, start A0"), removed('A', "stop A, end")}},
        {"removing a row that is not yet reached drops it from the merged run",
         {merged({{'A', 1}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          removed('B', ""), ended('A', true, "start C0m"), ended('C', true, "close"),
          closed(true, "done A, done C, end")}},
        {"removing a row that is in the output already leaves the output alone",
         {merged({{'A', 1}, {'B', 1}}, "run, start A0m+, wait B"), ended('A', true, "start B0m"),
          removed('A', ""), ended('B', true, "close"), closed(true, "done B, end")}},
        {"removing the row the merger works on ends the merged output",
         {merged({{'A', 1}, {'B', 1}, {'C', 1}}, "run, start A0m+, wait B, wait C"),
          ended('A', true, "start B0m"), removed('B', "stop Bm, ready A, ready C, end")}},
        {"a waiting row removed never starts",
         {one('A', 2, "run, start A0m+"), one('B', 2, "wait B"), removed('B', ""),
          ended('A', true, "start A1m"), ended('A', true, "close"), closed(true, "done A, end")}},
        {"stop while the merged output closes",
         {one('A', 1, "run, start A0"), merged({{'B', 1}}, "start B0m+"), ended('B', true, "close"),
          stop("stop A, stop Bm, ready A, ready B, end"), closed(true, "")}},
    };
    for (const Case& c : cases)
        run(c);
}
