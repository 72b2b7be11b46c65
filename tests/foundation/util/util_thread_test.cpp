/*
 * Exercises the start, stop and wait rules of the two worker helpers with real threads. FileAdder
 * stands for a worker that needs the GUI thread for every row, OneJob for one that needs nothing
 * and never checks for a stop. The tests run on the GUI thread, and waitFor() has to serve its
 * events, or neither rows nor completions would arrive. A stop is a request followed by a wait:
 * the worker leaves at its next check, or when its job is done.
 */
#include "foundation/util/util_thread.h"

#include "support/wait.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/resource.h>
#include <vector>

namespace {

// Adds "files" one by one the way the pages' add-files workers do: each row is made on
// the GUI thread through a blocking queued call before the next file is read.
class FileAdder : public QObject, public QUtilThread
{
    Q_OBJECT

public:
    explicit FileAdder(int count)
        : files(count)
    {
        // The worker sleeps in the emit until makeRow() has returned. That works only while the
        // emitting thread is not the one this object lives in; otherwise the emit would deadlock.
        connect(this, &FileAdder::addRow, this, &FileAdder::makeRow, Qt::BlockingQueuedConnection);
        // Queued, so completions is changed on the GUI thread alone and needs no lock.
        connect(
            this, &FileAdder::finished, this, [this] { ++completions; }, Qt::QueuedConnection);
    }
    // Stopping belongs in this destructor: OnExecute() uses the members below, and they are
    // destroyed as soon as its body ends.
    ~FileAdder() override { StopThread(); }

    int files;
    std::vector<int> rows; // GUI thread only
    int completions = 0;
    // Called on the GUI thread while the worker is held in its emit, so a stop requested here is
    // seen before the next row.
    std::function<void(int)> onRow;

signals:
    void addRow(int file);
    void finished();

private:
    void makeRow(int file)
    {
        rows.push_back(file);
        if (onRow)
            onRow(file);
    }

    void OnExecute() override
    {
        for (int file = 0; file < files; ++file) {
            if (IsStopRequested())
                break;
            emit addRow(file);
        }
        // Emitted after a stop as well, so completions also rises for a job that was cut short.
        emit finished();
    }
};

// One job that takes a while, logging when it starts and ends.
class OneJob : public QUtilThread
{
public:
    ~OneJob() override { StopThread(); }
    // The worker reads this without the lock, so set it before StartThread().
    std::chrono::milliseconds length{100};
    std::mutex lock; // guards log
    std::vector<std::string> log;

private:
    void OnExecute() override
    {
        {
            std::lock_guard<std::mutex> locked(lock);
            log.push_back("start");
        }
        // There is no stop check, so StopThread() has to wait for the full length.
        std::this_thread::sleep_for(length);
        std::lock_guard<std::mutex> locked(lock);
        log.push_back("end");
    }
};

TEST(UtilThread, StoppingWhatNeverStartedReturnsAtOnce)
{
    OneJob job;
    EXPECT_TRUE(job.StopThread());
    EXPECT_FALSE(job.HasWorker());
    EXPECT_TRUE(job.IsStopRequested()) << "the token is free";
}

TEST(UtilThread, AStopBetweenFilesFinishesTheFileInHandAndNoLater)
{
    FileAdder adder(20);
    adder.onRow = [&](int file) {
        // The worker is still waiting for row 2 here. Once released it sees the request at the top
        // of its loop, so row 3 is never made.
        if (file == 2)
            adder.RequestStop();
    };
    adder.StartThread();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return adder.completions > 0; }));
    EXPECT_TRUE(adder.StopThread());
    EXPECT_EQ(adder.rows, (std::vector<int>{0, 1, 2}));
    // Gives a wrongly repeated completion time to arrive before the count is checked.
    ombrix::test::waitFor([] { return false; }, 50);
    EXPECT_EQ(adder.completions, 1);
}

TEST(UtilThread, TheStopServesTheWorkersQueuedCalls)
{
    // A worker blocked on its row call would never end if the stop stopped the GUI.
    FileAdder adder(1000);
    adder.onRow = [&](int file) {
        // The timer runs the stop from the event loop, after the slot for row 0 has returned. The
        // worker may have queued further rows by then, hence a range of one to three below.
        if (file == 0)
            QTimer::singleShot(0, [&] { adder.StopThread(); });
    };
    adder.StartThread();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return adder.completions > 0; }));
    EXPECT_LE(adder.rows.size(), 3u);
    EXPECT_GE(adder.rows.size(), 1u);
    EXPECT_FALSE(adder.HasWorker());
}

TEST(UtilThread, AnEmptyListCompletesAtOnce)
{
    FileAdder adder(0);
    adder.StartThread();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return adder.completions == 1; }));
    EXPECT_TRUE(adder.rows.empty());
}

TEST(UtilThread, ANewStartWaitsForTheWholeJobBefore)
{
    OneJob job;
    job.StartThread();
    // Blocks until the first job is over, which is why no second "start" comes before an "end" in
    // the log.
    job.StartThread();
    job.StopThread();
    EXPECT_EQ(job.log, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST(UtilThread, AWorkerThatEndedByItselfIsFoundGone)
{
    OneJob job;
    job.length = std::chrono::milliseconds(0);
    job.StartThread();
    ASSERT_TRUE(ombrix::test::waitFor([&] {
        std::lock_guard<std::mutex> locked(job.lock);
        return job.log.size() == 2;
    }));
    // A finished worker still counts until StopThread() collects it.
    EXPECT_TRUE(job.HasWorker());
    EXPECT_TRUE(job.StopThread());
    EXPECT_FALSE(job.HasWorker());
    job.StartThread();
    EXPECT_FALSE(job.IsStopRequested()) << "the next start holds the token again";
    job.StopThread();
    EXPECT_EQ(job.log.size(), 4u);
}

TEST(UtilThread, WaitingDoesNotSpin)
{
    // Adds user and system time of the whole process, in milliseconds.
    const auto cpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    OneJob job;
    job.length = std::chrono::milliseconds(400);
    job.StartThread();
    const double before = cpuMs();
    job.StopThread();
    // A loop that polled without sleeping would use nearly all of the 400 ms.
    EXPECT_LT(cpuMs() - before, 100.0) << "a 400 ms wait took this much CPU";
}

TEST(UtilThread, DestroyingTheOwnerStopsItsWorkerFirst)
{
    auto adder = std::make_unique<FileAdder>(100000);
    adder->StartThread();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return adder->rows.size() >= 3; }));
    // With 100000 rows the worker is still busy here. The test passes if the destructor returns
    // without a hang or a crash.
    adder.reset();
    SUCCEED();
}

// The member form, for an owner with more than one kind of job.
TEST(TaskThread, RunsUntilItsTaskReturnsAndAStopAsksAndWaits)
{
    TaskThread thread;
    EXPECT_FALSE(thread.running());
    EXPECT_TRUE(thread.waitFor(std::chrono::milliseconds(0))) << "nothing to wait for";

    std::atomic<int> steps{0};
    thread.start([&] {
        // At 1 ms or more a step, the bound is over 1000 seconds away, so a lower count shows that
        // the stop ended the loop.
        while (!thread.stopping() && steps < 1000000) {
            ++steps;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_TRUE(thread.running());
    EXPECT_FALSE(thread.waitFor(std::chrono::milliseconds(20))) << "still going";
    thread.stop();
    EXPECT_FALSE(thread.running());
    EXPECT_LT(steps.load(), 1000000);

    // A task that waits for itself lets its thread end on its own.
    std::atomic<bool> returned{false};
    thread.start([&] {
        thread.wait();
        // Reached only if wait() returns on the worker itself, where a plain join would never come
        // back.
        returned = true;
    });
    ASSERT_TRUE(ombrix::test::waitFor([&] { return returned.load(); }));
    EXPECT_FALSE(thread.started());
}

} // namespace

#include "util_thread_test.moc"
