#include "download_fixture.h"

#include "download/byte_ranges.h"
#include "support/tls_front.h"
#include "support/wait.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <set>
#include <sys/resource.h>

namespace ombrix::test {
namespace {

using download::partRange;
using download::rangeHeader;

TEST(ByteRanges, FiveRangesTileTheFile)
{
    struct Case
    {
        qint64 length;
        std::vector<QByteArray> ranges;
    };
    const std::vector<Case> cases{
        {103, {"bytes=0-20", "bytes=21-40", "bytes=41-60", "bytes=61-80", "bytes=81-"}},
        {100, {"bytes=0-20", "bytes=21-40", "bytes=41-60", "bytes=61-80", "bytes=81-"}},
        {5, {"bytes=0-1", "bytes=2-2", "bytes=3-3", "bytes=4-4", "bytes=5-"}},
    };
    for (const auto& c : cases) {
        qint64 next = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rangeHeader(c.length, i, 0), c.ranges[i]) << c.length << " part " << i;
            EXPECT_EQ(partRange(c.length, i).first, next);
            next += partRange(c.length, i).length;
        }
        EXPECT_EQ(next, c.length);
    }
    EXPECT_EQ(partRange(100, 4).length, 19);
    EXPECT_EQ(partRange(5, 4).length, 0);
    // Resumed parts ask from the first byte they lack.
    EXPECT_EQ(rangeHeader(103, 1, 5), QByteArray("bytes=26-40"));
    EXPECT_EQ(rangeHeader(103, 0, 20), QByteArray("bytes=20-20"));
    EXPECT_EQ(rangeHeader(103, 2, 7), QByteArray("bytes=48-60"));
    EXPECT_EQ(rangeHeader(103, 4, 3), QByteArray("bytes=84-"));
}

TEST(ByteRanges, ContentRangeIsReadStrictly)
{
    download::ContentRange r;
    EXPECT_TRUE(download::parseContentRange("bytes 21-40/103", r));
    EXPECT_EQ(r.first, 21);
    EXPECT_EQ(r.last, 40);
    EXPECT_EQ(r.total, 103);
    EXPECT_TRUE(download::parseContentRange("bytes 0-4294967299/8589934592", r));
    EXPECT_EQ(r.total, 8589934592LL);
    for (const char* bad :
         {"bytes 21-40/*", "bytes */103", "items 0-1/2", "bytes 40-21/103", "bytes 0-103/103", ""})
        EXPECT_FALSE(download::parseContentRange(bad, r)) << bad;
}

TEST_F(DownloadTest, DirectFileArrivesByteForByteInFiveRanges)
{
    const QByteArray bytes = patternBytes(1000003);
    put("/clip.mp4", bytes);

    auto d = watched();
    ASSERT_EQ(download(*d, target(), address("/clip.mp4")), 1);
    EXPECT_EQ(fileBytes(target()), bytes);
    std::set<std::string> ranges;
    for (const auto& r : server.requests())
        if (r.method == "GET")
            ranges.insert(r.range);
    EXPECT_EQ(ranges,
              (std::set<std::string>{"bytes=0-200000", "bytes=200001-400000", "bytes=400001-600000",
                                     "bytes=600001-800000", "bytes=800001-"}));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
    waitFor([] { return false; }, 50);
    EXPECT_EQ(outcomes, std::vector<int>{1});
}

struct Misbehaviour
{
    const char* name;
    httpsim::Behaviour how;
    qint64 size = 600007;
};

httpsim::Behaviour cut(int64_t after, int answers)
{
    httpsim::Behaviour b;
    b.cutAfterBytes = after;
    b.cutAnswers = answers;
    return b;
}

httpsim::Behaviour stall(int64_t after, int answers)
{
    httpsim::Behaviour b;
    b.stallAfterBytes = after;
    b.stallAnswers = answers;
    b.stallMs = 20000;
    return b;
}

httpsim::Behaviour failing(int status, int answers)
{
    httpsim::Behaviour b;
    b.errorStatus = status;
    b.errorAnswers = answers;
    return b;
}

httpsim::Behaviour with(void (*change)(httpsim::Behaviour&))
{
    httpsim::Behaviour b;
    change(b);
    return b;
}

TEST_F(DownloadTest, MisbehavingServersStillGiveTheExactFile)
{
    const std::vector<Misbehaviour> cases{
        {"connections cut after 30000 bytes", cut(30000, 12)},
        {"every connection cut, the stream too", cut(70000, -1)},
        {"stalls", stall(10000, 3)},
        {"error pages first", failing(503, 4)},
        {"Range ignored", with([](httpsim::Behaviour& b) { b.ignoreRange = true; })},
        {"no length", with([](httpsim::Behaviour& b) { b.noLength = true; })},
        {"HEAD refused", with([](httpsim::Behaviour& b) { b.refuseHead = true; })},
        {"no validators", with([](httpsim::Behaviour& b) { b.noValidators = true; })},
        {"five bytes", {}, 5},
        {"three bytes", {}, 3},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = "/file" + std::to_string(++n) + ".mp4";
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(n));
        put(path, bytes);
        server.setBehaviour(path, c.how);
        DownloadingDownThread d;
        d.setStallTimeout(400);
        const QString out = target(QStringLiteral("case%1.mp4").arg(n));
        EXPECT_EQ(download(d, out, address(path)), 1)
            << c.name << ": " << d.errorString().toStdString();
        EXPECT_TRUE(fileBytes(out) == bytes) << c.name;
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("case%1.*").arg(n)}, QDir::Files),
                  QStringList{QFileInfo(out).fileName()})
            << c.name;
    }
}

// A server that sends the file encoded (Content-Encoding), its length and ranges counting
// the encoded bytes, in five ranges or in one stream: what is finished is the file itself.
// An encoding that cannot be read fails, and nothing is finished.
TEST_F(DownloadTest, AnEncodedAnswerFinishesAsTheFileItself)
{
    const QByteArray bytes = patternBytes(700001, 21) + QByteArray(300000, 'x');
    const auto encoded = [](const char* encoding, const char* format, bool chunked = false,
                            bool noLength = false) {
        httpsim::Behaviour b;
        b.contentEncoding = encoding;
        b.chunked = chunked;
        b.noLength = noLength;
        return std::make_pair(b, std::string(format));
    };
    struct Case
    {
        const char* name;
        std::pair<httpsim::Behaviour, std::string> how;
    };
    const std::vector<Case> cases{
        {"gzip in five ranges", encoded("gzip", "gzip")},
        {"x-gzip in five ranges", encoded("x-gzip", "gzip")},
        {"gzip in chunks", encoded("gzip", "gzip", true)},
        {"gzip to the connection's end", encoded("gzip", "gzip", false, true)},
        {"deflate", encoded("deflate", "zlib")},
        {"deflate without its wrapping", encoded("deflate", "raw")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/encoded" + std::to_string(++n) + ".mp4";
        put(path, encodedBytes(bytes, c.how.second.c_str()));
        server.setBehaviour(path, c.how.first);
        auto d = watched();
        outcomes.clear();
        const QString out = target(QStringLiteral("encoded%1.mp4").arg(n));
        ASSERT_EQ(download(*d, out, address(path)), 1) << d->errorString().toStdString();
        EXPECT_TRUE(fileBytes(out) == bytes) << fileBytes(out).size();
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("encoded%1.*").arg(n)}, QDir::Files),
                  QStringList{QFileInfo(out).fileName()});
    }

    // What cannot be decoded is no file: an unknown encoding, and a gzip answer cut short
    // or damaged on the way.
    put("/brotli.mp4", bytes);
    server.setBehaviour("/brotli.mp4", encoded("br", "").first);
    QByteArray cut = encodedBytes(bytes);
    cut.truncate(cut.size() / 2);
    put("/cut.mp4", cut);
    server.setBehaviour("/cut.mp4", encoded("gzip", "").first);
    QByteArray damaged = encodedBytes(bytes);
    for (int i = 1000; i < 1100; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    put("/damaged.mp4", damaged);
    server.setBehaviour("/damaged.mp4", encoded("gzip", "").first);
    for (const char* path : {"/brotli.mp4", "/cut.mp4", "/damaged.mp4"}) {
        SCOPED_TRACE(path);
        auto d = watched();
        d->setRetryLimit(1);
        outcomes.clear();
        const QString out = target(QStringLiteral("undecodable.mp4"));
        EXPECT_EQ(download(*d, out, address(path)), -1);
        EXPECT_FALSE(d->errorString().isEmpty());
        EXPECT_EQ(d->diskFailure(), DownloadingDownThread::DiskFailure::None);
        EXPECT_FALSE(QFileInfo::exists(out));
        waitFor([] { return false; }, 50);
        EXPECT_EQ(outcomes, std::vector<int>{-1});
    }
}

// A stream with no stated length whose every answer is cut (chunked and closed before its
// last chunk, or closed before its first byte): each cut try counts, the question comes
// once the tries are used up, and the sizes reported never pass what the file holds.
TEST_F(DownloadTest, AStreamThatIsAlwaysCutEndsInTheQuestion)
{
    const QByteArray bytes = patternBytes(554000, 31);
    struct Case
    {
        const char* name;
        bool chunked;
        int64_t cutAt;
    };
    const std::vector<Case> cases{
        {"chunked, closed half way", true, 277000},
        {"chunked, closed after its first chunk", true, 256 * 1024},
        {"closed before a byte", false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/cut" + std::to_string(++n) + ".mp4";
        put(path, bytes);
        httpsim::Behaviour b;
        b.noLength = !c.chunked;
        b.chunked = c.chunked;
        b.cutAfterBytes = c.cutAt;
        server.setBehaviour(path, b);
        auto d = watched();
        outcomes.clear();
        d->setRetryLimit(3);
        int asked = 0;
        d->setRetryQuestion([&](const QString& error) {
            ++asked;
            EXPECT_FALSE(error.isEmpty());
            return asked < 2; // once more, then no
        });
        qlonglong largest = 0;
        QObject::connect(d.get(), &DownloadingDownThread::emitDownloadSize,
                         [&largest](qlonglong size) { largest = std::max(largest, size); });
        const QString out = target(QStringLiteral("cut%1.mp4").arg(n));
        EXPECT_EQ(download(*d, out, address(path), 60000), -1);
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_LE(largest, bytes.size());
        // The first try, three more, the question's Yes and three more again. The server
        // may see more requests than tries: the network classes send a try again, once,
        // when it went out on a connection that the server had closed after the last cut,
        // and a try that looked whole is followed by a question for the bytes past it.
        EXPECT_LE(server.count("GET", path), 2 * 8 * 2);
        waitFor([] { return false; }, 50);
        EXPECT_EQ(outcomes, std::vector<int>{-1});
    }
}

// A chunked answer whose connection closes right after a chunk, before the last one, is
// cut: the network classes now and then take such an answer for whole when its last
// bytes and the close arrive together, so it is tried many times. A whole chunked answer
// finishes.
TEST_F(DownloadTest, AChunkedAnswerWithoutItsLastChunkIsNeverWhole)
{
    const QByteArray bytes = patternBytes(60000, 41);
    put("/chunked.mp4", bytes);
    httpsim::Behaviour chunked;
    chunked.chunked = true;
    server.setBehaviour("/chunked.mp4", chunked);
    put("/cut.mp4", bytes);
    chunked.cutAfterBytes = bytes.size() / 2;
    server.setBehaviour("/cut.mp4", chunked);

    DownloadingDownThread d;
    ASSERT_EQ(download(d, target(QStringLiteral("whole.mp4")), address("/chunked.mp4")), 1)
        << d.errorString().toStdString();
    EXPECT_TRUE(fileBytes(target(QStringLiteral("whole.mp4"))) == bytes);

    d.setRetryLimit(0);
    int whole = 0;
    for (int i = 0; i < 200; ++i) {
        const QString out = target(QStringLiteral("cut%1.mp4").arg(i));
        if (download(d, out, address("/cut.mp4")) == 1)
            ++whole;
        EXPECT_FALSE(QFileInfo::exists(out) && fileBytes(out) != bytes) << i;
    }
    EXPECT_EQ(whole, 0);
}

TEST_F(DownloadTest, RedirectChainsAreFollowedWithoutTheirBodies)
{
    const QByteArray bytes = patternBytes(300001, 7);
    put("/files/real.mp4", bytes);
    server.putRedirect("/a", "/b", 301);
    server.putRedirect("/b", "files/hop", 307); // relative
    server.putRedirect("/files/hop", address("/files/real.mp4").toStdString(), 302);
    DownloadingDownThread d;
    ASSERT_EQ(download(d, target(), address("/a")), 1) << d.errorString().toStdString();
    EXPECT_TRUE(fileBytes(target()) == bytes);
    // Once resolved, the parts go straight to the file.
    EXPECT_EQ(server.count("GET", "/a"), 0);
    EXPECT_EQ(server.count("GET", "/files/real.mp4"), 5);
}

TEST_F(DownloadTest, FailuresEndInMinusOneAndLeaveNoFalseFile)
{
    put("/ok.mp4", patternBytes(1000));
    server.putRedirect("/loop1", "/loop2");
    server.putRedirect("/loop2", "/loop1");
    server.putRedirect("/elsewhere", "ftp://127.0.0.1/file.mp4");
    put("/gone.mp4", patternBytes(1000));
    server.setBehaviour("/gone.mp4", failing(404, -1));
    put("/down.mp4", patternBytes(1000));
    server.setBehaviour("/down.mp4", failing(503, -1));
    put("/sulks.mp4", patternBytes(100000));
    server.setBehaviour("/sulks.mp4", stall(0, -1));
    put("/denied.mp4", patternBytes(100000));
    httpsim::Behaviour denied = failing(200, -1);
    denied.errorBody = "<html><body><h1>Access denied</h1></body></html>";
    server.setBehaviour("/denied.mp4", denied);
    // Every range answered whole, but by something of another length than the file's.
    put("/other.mp4", patternBytes(100000));
    httpsim::Behaviour other = failing(200, -1);
    other.errorBody = std::string(5000, 'x');
    other.errorType = "video/mp4";
    server.setBehaviour("/other.mp4", other);

    struct Case
    {
        const char* name;
        QString url;
    };
    const std::vector<Case> cases{
        {"missing file", address("/missing.mp4")},
        {"error status on every GET", address("/gone.mp4")},
        {"server error that does not pass", address("/down.mp4")},
        {"a server that never sends", address("/sulks.mp4")},
        {"a page of the server's in place of every range", address("/denied.mp4")},
        {"every range answered by another length than the file's", address("/other.mp4")},
        {"a redirect loop", address("/loop1")},
        {"a redirect to another scheme", address("/elsewhere")},
        {"not a web address", QStringLiteral("file:///etc/passwd")},
        {"nobody listening", QStringLiteral("http://127.0.0.1:1/x.mp4")},
    };
    for (const auto& c : cases) {
        auto d = watched();
        d->setRetryLimit(2);
        d->setStallTimeout(300);
        outcomes.clear();
        const QString out = target(QStringLiteral("failed.mp4"));
        EXPECT_EQ(download(*d, out, c.url, 60000), -1) << c.name;
        EXPECT_FALSE(d->errorString().isEmpty()) << c.name;
        EXPECT_EQ(d->diskFailure(), DownloadingDownThread::DiskFailure::None)
            << c.name; // not the disk's fault
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
        waitFor([] { return false; }, 50);
        EXPECT_EQ(outcomes, std::vector<int>{-1}) << c.name;
    }
}

TEST_F(DownloadTest, RetriesCanBeGrantedByTheOwner)
{
    put("/flaky.mp4", patternBytes(50000, 3));
    server.setBehaviour("/flaky.mp4", failing(500, 12));
    DownloadingDownThread d;
    d.setRetryLimit(1);
    int asked = 0;
    d.setRetryQuestion([&asked](const QString& error) {
        EXPECT_FALSE(error.isEmpty());
        return ++asked < 50;
    });
    ASSERT_EQ(download(d, target(), address("/flaky.mp4")), 1) << d.errorString().toStdString();
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(fileBytes(target()) == patternBytes(50000, 3));
}

// When the server goes away (every range stops getting bytes), the five ranges use up their
// retries about together: the task asks once, and the answer holds for every range.
TEST_F(DownloadTest, AServerThatGoesAwayIsAskedAboutOnceForAllRanges)
{
    const QByteArray bytes = patternBytes(2000000, 8);
    put("/away.mp4", bytes);
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "Yes" : "No");
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        // Each range gets a little, then nothing more.
        server.setBehaviour("/away.mp4", with([](auto& b) {
                                b.stallAfterBytes = 20000;
                                b.stallMs = 30000;
                            }));
        auto d = watched();
        outcomes.clear();
        d->setRetryLimit(2);
        d->setStallTimeout(500);
        int asked = 0;
        d->setRetryQuestion([&](const QString& error) {
            ++asked;
            EXPECT_FALSE(error.isEmpty());
            // The question's event loop runs on, as a box's does: the other ranges fail
            // meanwhile. A plain nested loop, which leaves what was deleted later in the
            // outer loop alone, as the box's own loop does.
            QEventLoop box;
            QTimer::singleShot(3000, &box, &QEventLoop::quit);
            box.exec();
            if (again)
                server.clearBehaviour("/away.mp4");
            return again;
        });
        d->StartDownload(target(), address("/away.mp4"));
        ASSERT_TRUE(waitFor([&] { return DownloadingDownThread::heldBytes(target()) > 0; }));
        server.setBehaviour("/away.mp4", with([](auto& b) {
                                b.stallAfterBytes = 0;
                                b.stallMs = 30000;
                            }));
        ASSERT_TRUE(waitFor([&] { return !outcomes.empty(); }, 60000));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(outcomes, std::vector<int>{again ? 1 : -1});
        EXPECT_EQ(fileBytes(target()) == bytes, again);
    }
}

TEST_F(DownloadTest, PauseKeepsThePartsAndALaterRunAsksOnlyForTheRest)
{
    const QByteArray bytes = patternBytes(1500000, 11);
    put("/slow.mp4", bytes);
    httpsim::Behaviour slow;
    slow.bytesPerSecond = 50000;
    server.setBehaviour("/slow.mp4", slow);
    auto d = watched();
    qlonglong reported = 0;
    QObject::connect(d.get(), &DownloadingDownThread::emitDownloadSize,
                     [&reported](qlonglong size) { reported = size; });
    d->StartDownload(target(), address("/slow.mp4"));
    ASSERT_TRUE(waitFor([&] { return reported > 100000; }));
    d->PauseDownload();
    qint64 held = 0;
    for (int i = 0; i < 5; ++i)
        held += QFileInfo(target() + QStringLiteral("_%1").arg(i)).size();
    EXPECT_GE(held, reported);
    EXPECT_LT(held, bytes.size());
    EXPECT_TRUE(outcomes.empty());

    EXPECT_EQ(DownloadingDownThread::heldBytes(target()), held);

    // The next run of the program resumes with a downloader of its own.
    d = watched();
    outcomes.clear();
    server.clearBehaviour("/slow.mp4");
    const size_t before = server.requests().size();
    ASSERT_EQ(download(*d, target(), address("/slow.mp4")), 1);
    EXPECT_TRUE(fileBytes(target()) == bytes);
    // Each resumed part starts past what its file held.
    const auto log = server.requests();
    int resumed = 0;
    for (size_t i = before; i < log.size(); ++i) {
        if (log[i].method != "GET")
            continue;
        for (int part = 0; part < 5; ++part)
            EXPECT_NE(log[i].range, rangeHeader(bytes.size(), part, 0).toStdString());
        ++resumed;
    }
    EXPECT_EQ(resumed, 5);
    EXPECT_EQ(outcomes, std::vector<int>{1});
}

TEST_F(DownloadTest, AChangedFileIsFetchedAnewNotSpliced)
{
    put("/changing.mp4", patternBytes(1200000, 1));
    httpsim::Behaviour slow;
    slow.bytesPerSecond = 50000;
    server.setBehaviour("/changing.mp4", slow);
    DownloadingDownThread d;
    qlonglong reported = 0;
    QObject::connect(&d, &DownloadingDownThread::emitDownloadSize,
                     [&reported](qlonglong size) { reported = size; });

    // Changed while paused: the stored validators no longer match.
    d.StartDownload(target(), address("/changing.mp4"));
    ASSERT_TRUE(waitFor([&] { return reported > 100000; }));
    d.PauseDownload();
    ASSERT_GT(DownloadingDownThread::heldBytes(target()), 0);
    const QByteArray second = patternBytes(1200000, 2);
    put("/changing.mp4", second);
    server.clearBehaviour("/changing.mp4");
    ASSERT_EQ(download(d, target(), address("/changing.mp4")), 1) << d.errorString().toStdString();
    EXPECT_TRUE(fileBytes(target()) == second);

    // Changed between the length and the ranges: If-Range brings the whole new file, which
    // starts the download over instead of being spliced onto the old parts.
    const QByteArray third = patternBytes(1200000, 3);
    server.putFileAfter("/changing.mp4", third.toStdString(), 1);
    ASSERT_EQ(download(d, target(QStringLiteral("again.mp4")), address("/changing.mp4")), 1)
        << d.errorString().toStdString();
    EXPECT_TRUE(fileBytes(target(QStringLiteral("again.mp4"))) == third);
    EXPECT_EQ(server.count("HEAD", "/changing.mp4"), 4);
}

TEST_F(DownloadTest, AFullDiskFailsAndKeepsWhatWasWritten)
{
    const QByteArray bytes = patternBytes(1000000, 5);
    put("/big.mp4", bytes);
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing us
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    DownloadingDownThread d;
    const int outcome = download(d, target(), address("/big.mp4"));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(outcome, -1);
    EXPECT_TRUE(d.errorString().contains(QStringLiteral("Cannot write")))
        << d.errorString().toStdString();
    EXPECT_EQ(d.diskFailure(), DownloadingDownThread::DiskFailure::Write);
    EXPECT_FALSE(QFileInfo::exists(target()));
    // The part that met the limit keeps the bytes written up to it; the others, stopped
    // with it, keep what they had.
    qint64 largest = 0;
    for (int i = 0; i < 5; ++i)
        largest = std::max(largest, QFileInfo(target() + QStringLiteral("_%1").arg(i)).size());
    EXPECT_EQ(largest, 100000);

    // Room for every part but not for the joined file: the parts stay whole.
    small.rlim_cur = 400000;
    setrlimit(RLIMIT_FSIZE, &small);
    const int joined = download(d, target(), address("/big.mp4"));
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(joined, -1);
    EXPECT_TRUE(d.errorString().contains(QStringLiteral("_join"))) << d.errorString().toStdString();
    EXPECT_EQ(d.diskFailure(), DownloadingDownThread::DiskFailure::Write);
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(DownloadingDownThread::heldBytes(target()), bytes.size());

    // Once there is room again, a start joins the parts it holds without asking for them.
    const int gets = server.count("GET", "/big.mp4");
    ASSERT_EQ(download(d, target(), address("/big.mp4")), 1);
    EXPECT_TRUE(fileBytes(target()) == bytes);
    EXPECT_EQ(server.count("GET", "/big.mp4"), gets);
}

TEST_F(DownloadTest, APauseWhileTheLengthIsAskedSendsNoRanges)
{
    put("/clip.mp4", patternBytes(100000));
    auto d = watched();
    d->StartDownload(target(), address("/clip.mp4"));
    d->PauseDownload();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(server.count("GET", "/clip.mp4"), 0);
    EXPECT_TRUE(outcomes.empty());
    d->DeleteDownload();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(download(*d, target(), address("/clip.mp4")), 1);
    EXPECT_TRUE(fileBytes(target()) == patternBytes(100000));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that the user saves under the target's name, before the download or while it
// runs, is the user's: the download takes the next free name.
TEST_F(DownloadTest, AFileThatTookTheTargetsNameIsKept)
{
    const QByteArray bytes = patternBytes(400000, 9);
    put("/ranges.mp4", bytes);
    put("/stream.mp4", bytes);
    server.setBehaviour("/stream.mp4", with([](auto& b) { b.noLength = true; }));
    for (const char* path : {"/ranges.mp4", "/stream.mp4"}) {
        for (const bool during : {false, true}) {
            SCOPED_TRACE(std::string(path) + (during ? " during" : " before"));
            const QString out = target(QStringLiteral("clip.mp4"));
            QDir(folder()).removeRecursively();
            QDir().mkpath(folder());
            httpsim::Behaviour slow;
            slow.noLength = std::string(path) == "/stream.mp4";
            slow.bytesPerSecond = during ? 400000 : 0;
            server.setBehaviour(path, slow);
            auto d = watched();
            outcomes.clear();
            if (!during)
                writeBytes(out, "the user's own file");
            d->StartDownload(out, address(path));
            if (during) {
                ASSERT_TRUE(waitFor([&] {
                    return DownloadingDownThread::heldBytes(out) > 0 ||
                           QFileInfo(out + QStringLiteral("_stream")).size() > 0;
                }));
                writeBytes(out, "the user's own file");
            }
            ASSERT_TRUE(waitFor([&] { return !outcomes.empty(); }, 30000));
            EXPECT_EQ(outcomes.front(), 1) << d->errorString().toStdString();
            EXPECT_EQ(fileBytes(out), QByteArray("the user's own file"));
            EXPECT_EQ(d->finishedPath(), target(QStringLiteral("clip(1).mp4")));
            EXPECT_TRUE(fileBytes(target(QStringLiteral("clip(1).mp4"))) == bytes);
        }
    }
}

// Scratch files with names anyone can foresee: a link planted at one is never written
// through, and a link that leads nowhere is no free name.
TEST_F(DownloadTest, LinksAtTheScratchNamesAreNotFollowed)
{
    const QByteArray bytes = patternBytes(300000, 4);
    put("/clip.mp4", bytes);
    put("/whole.mp4", bytes);
    server.setBehaviour("/whole.mp4", with([](auto& b) { b.noLength = true; }));
    const QString victim = folder() + QStringLiteral("-victim.txt");
    writeBytes(victim, "precious");
    // A victim of exactly one part's length, which would pass for that part whole.
    const QByteArray sized = patternBytes(partRange(bytes.size(), 2).length, 8);
    const QString sizedVictim = folder() + QStringLiteral("-sized-victim.bin");
    writeBytes(sizedVictim, sized);
    for (const char* path : {"/clip.mp4", "/whole.mp4"}) {
        SCOPED_TRACE(path);
        const QString out = target(QStringLiteral("linked.mp4"));
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (const char* suffix : {"_0", "_1", "_3", "_4", "_ranges", "_join", "_stream"})
            ASSERT_TRUE(QFile::link(victim, out + QLatin1String(suffix)));
        ASSERT_TRUE(QFile::link(sizedVictim, out + QStringLiteral("_2")));
        auto d = watched();
        ASSERT_EQ(download(*d, out, address(path)), 1) << d->errorString().toStdString();
        EXPECT_TRUE(fileBytes(out) == bytes);
        EXPECT_EQ(fileBytes(victim), QByteArray("precious"));
        EXPECT_TRUE(fileBytes(sizedVictim) == sized);
    }
    EXPECT_EQ(server.count("GET", "/clip.mp4"), 5);
    // A link at the target that leads nowhere: the file it names is never made.
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QString nowhere = folder() + QStringLiteral("-made-through-a-link.mp4");
    ASSERT_TRUE(QFile::link(nowhere, target(QStringLiteral("dangling.mp4"))));
    auto d = watched();
    ASSERT_EQ(download(*d, target(QStringLiteral("dangling.mp4")), address("/clip.mp4")), 1);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(d->finishedPath(), target(QStringLiteral("dangling(1).mp4")));
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("dangling.mp4"))).isSymLink());
}

// Files at the part names with no record of the ranges they were fetched under are
// not this download's, even at exactly a part's length: each range is asked for.
// A part that is no longer as the pause left it, written over in place or another file
// put at its name with the same length, is fetched again from its start, never joined in.
TEST_F(DownloadTest, APartChangedWhilePausedIsFetchedAgain)
{
    const QByteArray bytes = patternBytes(1500000, 12);
    put("/paused.mp4", bytes);
    httpsim::Behaviour slow;
    slow.bytesPerSecond = 50000;
    server.setBehaviour("/paused.mp4", slow);
    auto d = watched();
    qlonglong reported = 0;
    QObject::connect(d.get(), &DownloadingDownThread::emitDownloadSize,
                     [&reported](qlonglong size) { reported = size; });
    d->StartDownload(target(), address("/paused.mp4"));
    ASSERT_TRUE(waitFor([&] { return reported > 100000; }));
    d->PauseDownload();
    const QString inPlace = target() + QStringLiteral("_1");
    const QString putThere = target() + QStringLiteral("_3");
    // The clock of the files moves on from the pause's last write.
    const QString probe = target() + QStringLiteral(".probe");
    ASSERT_TRUE(waitFor([&] {
        writeBytes(probe, "x");
        return QFileInfo(probe).lastModified() > QFileInfo(inPlace).lastModified();
    }));
    QFile::remove(probe);
    {
        QFile f(inPlace);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 n = f.size();
        ASSERT_GT(n, 0);
        f.write(QByteArray(static_cast<int>(n), 'x'));
    }
    const qint64 n = QFileInfo(putThere).size();
    ASSERT_GT(n, 0);
    QFile::remove(putThere);
    writeBytes(putThere, QByteArray(static_cast<int>(n), 'y'));

    d = watched();
    outcomes.clear();
    server.clearBehaviour("/paused.mp4");
    ASSERT_EQ(download(*d, target(), address("/paused.mp4")), 1) << d->errorString().toStdString();
    EXPECT_TRUE(fileBytes(target()) == bytes);
    EXPECT_EQ(outcomes, std::vector<int>{1});
}

TEST_F(DownloadTest, PartsWithoutTheirRecordAreFetchedAgain)
{
    const QByteArray bytes = patternBytes(300000, 5);
    put("/clip.mp4", bytes);
    const QString out = target(QStringLiteral("planted.mp4"));
    for (const int i : {0, 2})
        writeBytes(out + QStringLiteral("_%1").arg(i),
                   patternBytes(partRange(bytes.size(), i).length, 7));
    auto d = watched();
    ASSERT_EQ(download(*d, out, address("/clip.mp4")), 1) << d->errorString().toStdString();
    EXPECT_TRUE(fileBytes(out) == bytes);
    EXPECT_EQ(server.count("GET", "/clip.mp4"), 5);
}

// A download over https stays on https: a redirect down to plain http, where anyone on
// the way reads and changes the file, is refused before anything is asked there.
TEST_F(DownloadTest, ARedirectFromHttpsDownToHttpIsRefused)
{
    TlsFront tls(server);
    ASSERT_TRUE(tls.ok());
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration before = trust;
    trust.setCaCertificates(trust.caCertificates() +
                            QSslCertificate::fromPath(TlsFront::authorityFile()));
    QSslConfiguration::setDefaultConfiguration(trust);
    const QByteArray bytes = patternBytes(200000, 6);
    put("/file.mp4", bytes);
    server.putRedirect("/down.mp4", server.url("/file.mp4"));
    server.putRedirect("/across.mp4", "/file.mp4");

    auto d = watched();
    EXPECT_EQ(
        download(*d, target(QStringLiteral("down.mp4")), tls.url(QStringLiteral("/down.mp4"))), -1);
    EXPECT_TRUE(d->errorString().contains(QLatin1String("https")))
        << d->errorString().toStdString();
    EXPECT_EQ(server.count("GET", "/file.mp4") + server.count("HEAD", "/file.mp4"), 0);
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("down.mp4"))));
    // The same for the ranges, redirected once the length is known.
    put("/later.mp4", bytes);
    server.putRedirectAfter("/later.mp4", server.url("/file.mp4"), 1);
    EXPECT_EQ(
        download(*d, target(QStringLiteral("later.mp4")), tls.url(QStringLiteral("/later.mp4"))),
        -1);
    EXPECT_GT(server.count("GET", "/later.mp4"), 0);
    EXPECT_EQ(server.count("GET", "/file.mp4") + server.count("HEAD", "/file.mp4"), 0);
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("later.mp4"))));
    // A redirect that stays on https is followed.
    EXPECT_EQ(
        download(*d, target(QStringLiteral("across.mp4")), tls.url(QStringLiteral("/across.mp4"))),
        1)
        << d->errorString().toStdString();
    EXPECT_TRUE(fileBytes(target(QStringLiteral("across.mp4"))) == bytes);
    QSslConfiguration::setDefaultConfiguration(before);
}

// Two downloads of one file into one place (two programs that restored the same task)
// never write into the same part files: the second is refused while the first runs, and
// deleting it leaves the first's parts alone.
TEST_F(DownloadTest, ASecondDownloadIntoTheSamePlaceIsRefusedWhileOneRuns)
{
    const QByteArray bytes = patternBytes(600000, 5);
    put("/slow.mp4", bytes);
    httpsim::Behaviour slow;
    slow.bytesPerSecond = 100000;
    server.setBehaviour("/slow.mp4", slow);
    auto first = watched();
    first->StartDownload(target(), address("/slow.mp4"));
    ASSERT_TRUE(waitFor([&] { return DownloadingDownThread::heldBytes(target()) > 0; }));
    DownloadingDownThread second;
    EXPECT_EQ(download(second, target(), address("/slow.mp4")), -1);
    EXPECT_TRUE(second.errorString().contains(QLatin1String("Another program")))
        << second.errorString().toStdString();
    second.DeleteDownload();
    DownloadingDownThread::removeScratchOf(target());
    EXPECT_GT(DownloadingDownThread::heldBytes(target()), 0);
    ASSERT_TRUE(waitFor([&] { return !outcomes.empty(); }, 30000));
    EXPECT_EQ(outcomes.front(), 1) << first->errorString().toStdString();
    EXPECT_TRUE(fileBytes(target()) == bytes);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("out.bin")});
}

TEST_F(DownloadTest, DeleteRemovesPartsAndTarget)
{
    put("/slow.mp4", patternBytes(800000));
    httpsim::Behaviour slow;
    slow.bytesPerSecond = 200000;
    server.setBehaviour("/slow.mp4", slow);
    auto d = watched();
    d->StartDownload(target(), address("/slow.mp4"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(target() + QStringLiteral("_0")).size() > 0; }));
    d->DeleteDownload();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; }));
}

} // namespace
} // namespace ombrix::test
