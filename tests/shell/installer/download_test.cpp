// The resumable downloader against a real HTTPS server on loopback.
#include "https_fixture.h"

#include "shell/download_update_thread.h"
#include "shell/transfer_trust.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QFile>
#include <QSignalSpy>

#include <vector>

namespace {

// What one run reported. If the wait ends before the completion signal, finished and success both
// stay false, so a hung download can't pass for a good one.
struct Outcome
{
    bool finished = false;
    bool success = false;
    std::vector<std::pair<qlonglong, qlonglong>> progress;
};

// Runs one download to its end and gathers its signals. The lambdas write into run, which is
// declared before the thread so that it is destroyed after it. A timeout marks the test as failed
// but still returns what was gathered.
Outcome download(const QString& url, const QString& path)
{
    Outcome run;
    DownloadUpdateThread thread;
    thread.m_url = url;
    thread.m_localPath = path;
    QObject::connect(&thread, &DownloadUpdateThread::downloadProgress,
                     [&run](qlonglong a, qlonglong b) { run.progress.emplace_back(a, b); });
    QObject::connect(&thread, &DownloadUpdateThread::downloadComplete, [&run](bool ok) {
        run.finished = true;
        run.success = ok;
    });
    thread.start();
    EXPECT_TRUE(ombrix::test::waitFor([&run] { return run.finished; }, 60000));
    return run;
}

// Removes what an earlier test or round left under this name; otherwise the downloader would find
// a piece on disk and try to resume from it.
QString target(const char* name)
{
    const QString path = ombrix::test::scratchFolder() + QLatin1Char('/') + QLatin1String(name);
    QFile::remove(path);
    return path;
}

class ResumableDownload : public HttpsTest
{};

TEST_F(ResumableDownload, FetchesTheWholeFileAndReportsItsEnd)
{
    const QByteArray bytes = patternBytes(300000);
    put("/file.bin", bytes);
    const QString path = target("whole.bin");
    const Outcome run = download(url(QStringLiteral("/file.bin")), path);
    EXPECT_TRUE(run.success);
    EXPECT_EQ(readFile(path), bytes);
    // back() needs at least one entry, so an empty list ends the test here. The last report must
    // be 300000 of 300000, and the received count may repeat between reports but not fall.
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(run.progress.back(),
              std::make_pair(qlonglong(bytes.size()), qlonglong(bytes.size())));
    for (size_t i = 1; i < run.progress.size(); ++i)
        EXPECT_LE(run.progress[i - 1].first, run.progress[i].first);
}

TEST_F(ResumableDownload, ACutDownloadResumesToTheSameBytes)
{
    const QByteArray bytes = patternBytes(400000, 3);
    put("/cut.bin", bytes);
    ombrix::httpsim::Behaviour cut;
    cut.cutAfterBytes = 200000;
    // Only one answer is cut, so the second download of the same address can run to its end.
    cut.cutAnswers = 1;
    m_server.setBehaviour("/cut.bin", cut);
    const QString path = target("cut.bin");

    const Outcome first = download(url(QStringLiteral("/cut.bin")), path);
    EXPECT_FALSE(first.success);
    // The size on disk is measured, not taken to be 200000, because the downloader need not have
    // written every byte that was sent. If 196608 bytes were kept, the next request must ask for
    // "bytes=196608-".
    const qint64 kept = QFile(path).size();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, bytes.size());
    // The kept piece must be an exact start of the file, since the second run appends to it and
    // does not fetch it again.
    EXPECT_EQ(readFile(path), bytes.left(static_cast<int>(kept)));

    const Outcome second = download(url(QStringLiteral("/cut.bin")), path);
    EXPECT_TRUE(second.success);
    EXPECT_EQ(readFile(path), bytes);
    const auto requests = m_server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().range, "bytes=" + std::to_string(kept) + "-");
}

// What is on disk before a download, how the server answers, and what must result.
struct ResumeCase
{
    const char* name;
    QByteArray before;
    // When set, the server answers a request for the rest with the whole file. Appending that to
    // the 50000 bytes on disk would give 170000 bytes instead of 120000.
    bool ignoreRange;
    // Whether the run must send a GET at all; a file that is already whole must succeed without
    // one.
    bool expectGet;
};

// The file on disk must end up equal to the remote one from four starting points. The larger one
// has 150000 bytes from another seed, so neither its content nor the 30000 bytes beyond the remote
// size may survive.
TEST_F(ResumableDownload, WhatIsOnDiskIsKeptOnlyWhenItIsThisFilesStart)
{
    const QByteArray bytes = patternBytes(120000, 5);
    put("/r.bin", bytes);
    const ResumeCase cases[] = {
        {"a piece of the file", bytes.left(50000), false, true},
        {"a piece, server ignores the range", bytes.left(50000), true, true},
        {"larger than the remote file", patternBytes(150000, 9), false, true},
        {"the whole file already", bytes, false, false},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Behaviour is set in each round, so that ignoreRange from one case does not carry
        // over into the next.
        ombrix::httpsim::Behaviour behaviour;
        behaviour.ignoreRange = c.ignoreRange;
        m_server.setBehaviour("/r.bin", behaviour);
        const QString path = target("resume.bin");
        // Comes after target(), which deletes the file of that name.
        writeFile(path, c.before);
        // The server counts requests over the whole test, so a round is judged by the rise from
        // this value and not by the total.
        const int gets = m_server.count("GET", "/r.bin");
        const Outcome run = download(url(QStringLiteral("/r.bin")), path);
        EXPECT_TRUE(run.success);
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_EQ(m_server.count("GET", "/r.bin") > gets, c.expectGet);
    }
}

// A 503 comes with a body of its own, which must not end up in the target file. A missing file
// passes too: readFile() gives empty bytes for it and QFile::size() gives 0.
TEST_F(ResumableDownload, AnErrorAnswerIsNeitherDataNorSuccess)
{
    put("/gone.bin", patternBytes(50000));
    ombrix::httpsim::Behaviour error;
    error.errorStatus = 503;
    m_server.setBehaviour("/gone.bin", error);
    const QString path = target("error.bin");
    const Outcome run = download(url(QStringLiteral("/gone.bin")), path);
    EXPECT_FALSE(run.success);
    EXPECT_FALSE(readFile(path).contains("Something went wrong"));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(ResumableDownload, AServerWithoutATrustedCertificateIsRefused)
{
    put("/file.bin", patternBytes(1000));
    transfer_trust::setAuthorityFile(QString()); // the system's authorities only
    const QString path = target("untrusted.bin");
    const Outcome run = download(url(QStringLiteral("/file.bin")), path);
    EXPECT_FALSE(run.success);
    // The refusal has to come during the TLS handshake, before a request is sent, so the server
    // behind the front sees no GET.
    EXPECT_EQ(m_server.count("GET", "/file.bin"), 0);
}

TEST_F(ResumableDownload, ARedirectFromHttpsToPlainHttpIsRefused)
{
    put("/file.bin", patternBytes(1000));
    // m_server.url() gives the plain http address, while the fixture's url() goes through the TLS
    // front, so the redirect leads from https to http.
    m_server.putRedirect("/secure.bin", m_server.url("/file.bin"));
    const QString path = target("downgraded.bin");
    const Outcome run = download(url(QStringLiteral("/secure.bin")), path);
    EXPECT_FALSE(run.success);
    // Both methods are counted, because following the redirect with a HEAD alone would already be
    // a plain http request.
    EXPECT_EQ(m_server.count("GET", "/file.bin") + m_server.count("HEAD", "/file.bin"), 0);
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(ResumableDownload, AStopEndsTheTransferAndKeepsWhatArrived)
{
    const QByteArray bytes = patternBytes(2000000, 11);
    put("/slow.bin", bytes);
    ombrix::httpsim::Behaviour slow;
    // At this rate 2000000 bytes take about ten seconds, so the stop, sent once more than 100000
    // bytes are on disk, falls in the middle of the transfer.
    slow.bytesPerSecond = 200000;
    m_server.setBehaviour("/slow.bin", slow);
    const QString path = target("slow.bin");

    bool finished = false;
    // Starts as true, so that the check for failure below passes only when the completion signal
    // itself reported false.
    bool success = true;
    DownloadUpdateThread thread;
    thread.m_url = url(QStringLiteral("/slow.bin"));
    thread.m_localPath = path;
    QObject::connect(&thread, &DownloadUpdateThread::downloadComplete, [&](bool ok) {
        finished = true;
        success = ok;
    });
    thread.start();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return QFile(path).size() > 100000; }, 20000));
    thread.stopDownload();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return finished; }, 5000));
    EXPECT_FALSE(success);
    // Read only after completion was signalled. What remains must be shorter than the file and an
    // exact start of it, fit for a later resume.
    const QByteArray kept = readFile(path);
    EXPECT_LT(kept.size(), bytes.size());
    EXPECT_EQ(kept, bytes.left(kept.size()));
}

// The network watch looks a host up again and again while a download runs; its third
// failed look-up says so once and stops the watch, and leaves the transfer alone.
TEST_F(ResumableDownload, ThreeFailedLookUpsSayItOnceAndLeaveTheTransferAlone)
{
    const QByteArray bytes = patternBytes(300000, 5);
    put("/held.bin", bytes);
    ombrix::httpsim::Behaviour held;
    // The server goes quiet after 100000 of 300000 bytes, which keeps the transfer open while the
    // look-ups fail, so the download can't finish before the watch has spoken.
    held.stallAfterBytes = 100000;
    m_server.setBehaviour("/held.bin", held);
    const QString path = target("held.bin");

    bool finished = false;
    DownloadUpdateThread thread;
    thread.m_url = url(QStringLiteral("/held.bin"));
    thread.m_localPath = path;
    // Names under .invalid are reserved and never resolve, so the look-ups fail whatever network
    // the test runs on.
    thread.setNetworkCheckHost(QStringLiteral("watched-host.invalid"));
    thread.setNetworkCheckInterval(20);
    QSignalSpy offline(&thread, &DownloadUpdateThread::connectInternetError);
    QObject::connect(&thread, &DownloadUpdateThread::downloadComplete,
                     [&finished](bool) { finished = true; });
    thread.start();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return !offline.isEmpty(); }, 20000));
    EXPECT_TRUE(thread.isRunning()) << "the transfer goes on";
    EXPECT_FALSE(finished);

    thread.stopDownload();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return finished; }, 5000));
    // Counted after the transfer has ended, so that a second report during the rest of the run
    // would show as well.
    EXPECT_EQ(offline.count(), 1) << "said once; the watch stopped";
    const QByteArray kept = readFile(path);
    EXPECT_EQ(kept, bytes.left(kept.size()));
}

TEST_F(ResumableDownload, AHostThatAnswersRaisesNothing)
{
    const QByteArray bytes = patternBytes(200000, 6);
    put("/paced.bin", bytes);
    ombrix::httpsim::Behaviour paced;
    paced.bytesPerSecond = 400000; // half a second of look-ups
    m_server.setBehaviour("/paced.bin", paced);
    const QString path = target("paced.bin");

    DownloadUpdateThread thread;
    thread.m_url = url(QStringLiteral("/paced.bin"));
    thread.m_localPath = path;
    thread.setNetworkCheckHost(QStringLiteral("localhost"));
    thread.setNetworkCheckInterval(20);
    QSignalSpy offline(&thread, &DownloadUpdateThread::connectInternetError);
    QSignalSpy complete(&thread, &DownloadUpdateThread::downloadComplete);
    thread.start();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return !complete.isEmpty(); }, 20000));
    // The spy keeps a list of arguments for each emission; this is the only argument of the first
    // one, the success flag.
    EXPECT_TRUE(complete.first().first().toBool());
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(offline.count(), 0);
}

} // namespace
