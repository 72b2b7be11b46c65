// Converts thousands of damaged copies of real-like clips, each in a process of its own
// with a time limit, and tells how each ended: none may crash, hang, say it completed
// with nothing written, or write much more than the copy holds. Run by scripts/soak.
//
//   soak_media [--copies N] [--jobs J] [--limit SECONDS]
//   soak_media --convert INPUT OUTPUT MODE     (one conversion; the exit code tells)
#include "support/damaged_media.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <strovex.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The program runs in two roles: the parent builds a queue of jobs and starts its own executable
// again with --convert for each, and that child does one conversion and reports only through its
// exit code. The parent keeps a bounded set of children, polls them in turn and passes each ended
// or killed one to a judge, which reads the exit status and the output file and adds to one shared
// tally. The files are deleted only after that judgement. The summary and the final exit code come
// from the tally alone.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Exit codes of one conversion.
enum Outcome { Completed = 0, Failed = 1, Refused = 2 };

constexpr double kSourceSeconds = 5.0;
// What an output may hold beyond the copy: "a few seconds".
constexpr double kLongerAtMost = 3.0;

// Runs in the child process. The value returned becomes the exit code that judge() decodes, so the
// numbers in Outcome are a contract between the two processes.
int convertOne(const char* input, const char* output, bool encode)
{
    void* converter = Converter_Create(-1);
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, 160, 120);
    // The two modes differ only in this bit rate.
    if (encode)
        Config_SetVideoBitRate(config, 300); // a rate asked: encoded, never copied
    const int opened = Converter_Open(converter, input, output, "mp4", config);
    // Released before the result of the open is looked at, so the refused path and the normal path
    // both free it.
    Config_Release(config);
    // Refused covers an open that fails and a start that fails; in both cases the converter is
    // released without a stop or close.
    if (!opened || !Converter_Start(converter)) {
        Converter_Release(converter);
        return Refused;
    }
    // There is no time limit here: a conversion that reaches neither state is ended by the
    // parent's kill.
    while (!Converter_IsCompleted(converter) && !Converter_HasFailed(converter))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop ends on either state, so both are read again; a converter that reports both counts
    // as failed.
    const bool completed = Converter_IsCompleted(converter) && !Converter_HasFailed(converter);
    Converter_Stop(converter);
    // The result of the close is part of the verdict: a conversion that completed but did not
    // close well returns Failed.
    const bool whole = Converter_Close(converter);
    Converter_Release(converter);
    return completed && whole ? Completed : Failed;
}

struct Job
{
    QString input;
    QString output;
    bool encode = false;
    pid_t pid = 0;
    Clock::time_point started;
};

// The counts overlap: an output that is empty or too long is also in completed, and a failure that
// left a file is also in failed. Hung and crashed jobs are in none of completed, failed and
// refused.
struct Tally
{
    int completed = 0, failed = 0, refused = 0;
    int crashed = 0, hung = 0, empty = 0, tooLong = 0, leftBehind = 0;
    // Starts far below zero so that the first measured length replaces it even when the output is
    // short: 4.2 s written against 5 s gives -0.8.
    double longestOver = -1e9; // output length beyond the copy's, the most of any
    double slowest = 0;
    std::map<QString, int> completedBy;
    QStringList faults;
};

QString container(const QString& path)
{
    return QFileInfo(path).suffix();
}

// Must run while the output still exists, since it probes the file. A job that was killed is
// settled first, because its status would otherwise show SIGKILL and be counted as a crash.
void judge(const Job& job, int status, double seconds, bool killed, Tally& t)
{
    t.slowest = std::max(t.slowest, seconds);
    const QString what = QFileInfo(job.input).fileName() + (job.encode ? " encoded" : " as asked");
    const bool exists = QFileInfo::exists(job.output);
    const QString partial =
        QFileInfo(job.output).path() + "/." + QFileInfo(job.output).fileName() + ".part";
    if (killed) {
        ++t.hung;
        t.faults << what + ": still converting after the limit";
        return;
    }
    if (WIFSIGNALED(status)) {
        ++t.crashed;
        t.faults << what + QStringLiteral(": crashed (signal %1)").arg(WTERMSIG(status));
        return;
    }
    // A status that is not a normal exit becomes -1, which matches no Outcome and falls to the
    // last branch, as does any unexpected exit code.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == Refused) {
        ++t.refused;
    } else if (code == Failed) {
        ++t.failed;
        if (exists || QFileInfo::exists(partial)) {
            ++t.leftBehind;
            t.faults << what + ": failed and left a file";
        }
    } else if (code == Completed) {
        ++t.completed;
        ++t.completedBy[container(job.input)];
        // Text that is not a number turns into 0 here, so an output whose stream count cannot be
        // read counts as empty too.
        const int streams = ombrix::test::probeValue(job.output, "format", "nb_streams").toInt();
        if (!exists || streams == 0) {
            ++t.empty;
            t.faults << what + ": completed with nothing written";
            return;
        }
        const double length = ombrix::test::probeValue(job.output, "format", "duration").toDouble();
        t.longestOver = std::max(t.longestOver, length - kSourceSeconds);
        // With a 5 s source the bound is 8 s: 8.0 s passes and 8.5 s is a fault.
        if (length > kSourceSeconds + kLongerAtMost) {
            ++t.tooLong;
            t.faults
                << what + QStringLiteral(": %1 s written of %2 s").arg(length).arg(kSourceSeconds);
        }
    } else {
        ++t.crashed;
        t.faults << what + QStringLiteral(": ended with %1").arg(code);
    }
}

// Returns 0 when no fault was noted, 1 when there was one and 2 when a child could not be started.
int soak(int copies, int jobs, int limit)
{
    QStringList sources;
    for (const QString& c : ombrix::test::damageContainers())
        sources << ombrix::test::damageSource(c, 160, 120, int(kSourceSeconds));
    const QString outputs = ombrix::test::scratchFolder() + "/soak-out";
    QDir().mkpath(outputs);
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();

    std::deque<Job> waiting;
    for (int i = 0; i < copies; ++i) {
        Job job;
        const QString& source = sources[i % sources.size()];
        // The number passed differs for each copy and is the same from run to run: copy 0 gets
        // 1000, copy 7 gets 1007.
        job.input = ombrix::test::damagedCopy(source, quint32(1000 + i));
        job.output = outputs + QStringLiteral("/%1.mp4").arg(i);
        // The mode changes after each full round of the sources, so every source meets both given
        // enough copies. With three sources, copies 0 to 2 run as asked, 3 to 5 encoded and 6 to 8
        // as asked again.
        job.encode = (i / sources.size()) % 2 == 1;
        waiting.push_back(job);
    }
    std::printf("soak: %d damaged copies of %d sources (%s) at 160 x 120, %d at once, %d s each\n",
                copies, int(sources.size()),
                qPrintable(ombrix::test::damageContainers().join(", ")), jobs, limit);
    std::fflush(stdout);
    const Clock::time_point began = Clock::now();
    Tally tally;
    std::vector<Job> running;
    int done = 0;
    while (!waiting.empty() || !running.empty()) {
        while (int(running.size()) < jobs && !waiting.empty()) {
            Job job = waiting.front();
            waiting.pop_front();
            // Named variables, because argv holds bare pointers into them that must stay valid
            // until posix_spawn returns.
            const QByteArray in = job.input.toLocal8Bit(), out = job.output.toLocal8Bit();
            const char* argv[] = {self.constData(),
                                  "--convert",
                                  in.constData(),
                                  out.constData(),
                                  job.encode ? "encode" : "asked",
                                  nullptr};
            if (posix_spawn(&job.pid, self.constData(), nullptr, nullptr,
                            const_cast<char* const*>(argv), environ) != 0) {
                std::fprintf(stderr, "soak: cannot start a conversion\n");
                return 2;
            }
            job.started = Clock::now();
            running.push_back(job);
        }
        // The index moves on only when a job stays; erasing one shifts the next job into the same
        // place.
        for (size_t i = 0; i < running.size();) {
            Job& job = running[i];
            int status = 0;
            const double seconds =
                std::chrono::duration<double>(Clock::now() - job.started).count();
            // WNOHANG makes this return 0 while the child still runs, so one slow conversion does
            // not hold up the others.
            pid_t r = waitpid(job.pid, &status, WNOHANG);
            bool killed = false;
            // Checked after the wait, so a child that ended by itself is judged by its own status
            // even when it is seen past the limit.
            if (r == 0 && seconds > limit) {
                kill(job.pid, SIGKILL);
                // This wait blocks, but only briefly after SIGKILL, and it reaps the child so that
                // no zombie remains.
                waitpid(job.pid, &status, 0);
                killed = true;
                r = job.pid;
            }
            if (r == job.pid) {
                judge(job, status, seconds, killed, tally);
                QFile::remove(job.output);
                QFile::remove(job.input);
                // The reference job is not valid for this element after the erase, so judging and
                // deleting come before it.
                running.erase(running.begin() + long(i));
                if (++done % 200 == 0) {
                    std::printf("soak: %d of %d done\n", done, copies);
                    std::fflush(stdout);
                }
            } else {
                ++i;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("soak: %d copies in %.0f s: %d completed, %d failed, %d refused at the open\n",
                copies, wall, tally.completed, tally.failed, tally.refused);
    QStringList by;
    for (const auto& [name, n] : tally.completedBy)
        by << QStringLiteral("%1 %2").arg(name).arg(n);
    std::printf("soak: completed by container: %s\n", qPrintable(by.join(", ")));
    std::printf("soak: crashed %d, hung %d, completed with nothing %d, too long %d, failed "
                "leaving a file %d\n",
                tally.crashed, tally.hung, tally.empty, tally.tooLong, tally.leftBehind);
    std::printf("soak: longest output %+.2f s against the %.0f s the copy can hold; slowest "
                "conversion %.1f s\n",
                tally.longestOver, kSourceSeconds, tally.slowest);
    for (const QString& f : tally.faults)
        std::printf("soak: FAULT %s\n", qPrintable(f));
    // Failed or refused conversions are acceptable for damaged input and do not by themselves make
    // the run fail.
    return tally.faults.isEmpty() ? 0 : 1;
}

// The fallback also applies when the name is the last argument and has no value after it.
int intOption(const QStringList& args, const QString& name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    // Handled before the Qt application is created, so the child converts without one.
    if (argc == 5 && std::strcmp(argv[1], "--convert") == 0)
        return convertOne(argv[2], argv[3], std::strcmp(argv[4], "encode") == 0);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int cores = int(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 and one core halves to 0, so at least one job is kept;
    // eight cores give four.
    return soak(intOption(args, "--copies", 2000),
                intOption(args, "--jobs", std::max(1, cores / 2)), intOption(args, "--limit", 30));
}
