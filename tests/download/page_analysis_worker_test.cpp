/*
 * Runs the analysis worker against the simulated server and follows its results through to
 * finished files. An analysis turns an address into a plan, which holds either one direct address
 * or a list of segments; the tests download what the plan names and hand the resulting paths back
 * to the same worker to be joined. The worker answers by signal, so the fixture waits for each
 * signal and returns its value. Joins are judged both by their result code and by which files
 * remain in the folder.
 */
#include "download_fixture.h"

#include "download/output_names.h"
#include "download/page_analysis_worker.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace ombrix::test {
namespace {

// Turns the worker's signals into plain return values, so that a test can run an analysis or a
// join as one step after another.
class WorkerTest : public DownloadTest
{
protected:
    // Returns an empty optional when no result comes within the wait, so callers assert
    // has_value() before they read it. The connection must be cut before returning: the lambda
    // refers to a local variable, and the tests use the same worker again.
    std::optional<PageAnalysis> analyse(QDownloadURLAnalysis& worker, const QString& url)
    {
        std::optional<PageAnalysis> result;
        const auto c = QObject::connect(&worker, &QDownloadURLAnalysis::emitAnalysisOK,
                                        [&result](const PageAnalysis& r) { result = r; });
        worker.SetUrl(url);
        worker.startAnalysis();
        waitFor([&] { return result.has_value(); }, 60000);
        QObject::disconnect(c);
        return result;
    }

    int join(QDownloadURLAnalysis& worker, const QString& output, const QStringList& paths)
    {
        // 1 stands for "no answer yet" and is also what a timeout returns, so a comparison with 0,
        // -1 or kNoMedia fails if the signal never comes.
        int result = 1;
        const auto c = QObject::connect(&worker, &QDownloadURLAnalysis::emitCombinFinish,
                                        [&result](int r) { result = r; });
        worker.combineFiles(output, paths);
        waitFor([&] { return result != 1; }, 60000);
        QObject::disconnect(c);
        return result;
    }

    // Copies of the HLS segments, as the downloads would have left them.
    QStringList segmentCopies(int count)
    {
        QStringList out;
        // Sorted by name, which is the playing order of the segments. Fewer than count come back
        // if the rendition has fewer.
        const QStringList names =
            QDir(hlsRendition()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        for (int i = 0; i < count && i < names.size(); ++i) {
            const QString copy = target(QStringLiteral("ZQtemp%1.mp4").arg(i + 1));
            QFile::copy(hlsRendition() + QLatin1Char('/') + names[i], copy);
            out << copy;
        }
        return out;
    }
};

TEST_F(WorkerTest, AnalysesReachTheOwnerAsValues)
{
    // The literal is split after \x18 because the "f" that follows is a hex digit and would be
    // read as part of the escape. Its length is given because it begins with zero bytes. With
    // these 12 bytes in front of 1000 the total size below is 1012.
    put("/media/clip.mp4", patternBytes(1000, 1).prepend(QByteArray("\0\0\0\x18"
                                                                    "ftypisom",
                                                                    12)));
    // Without #EXT-X-ENDLIST an HLS playlist is still growing, so there is no complete video to
    // plan for.
    server.putFile("/live.m3u8", "#EXTM3U\n#EXTINF:1,\nseg.ts\n");
    QDownloadURLAnalysis worker;

    const auto direct = analyse(worker, address("/media/clip.mp4"));
    ASSERT_TRUE(direct.has_value());
    EXPECT_TRUE(direct->found());
    EXPECT_EQ(direct->directUrl, address("/media/clip.mp4"));
    EXPECT_EQ(direct->totalSize, 1012);
    EXPECT_EQ(direct->title, QStringLiteral("clip"));

    const auto live = analyse(worker, address("/live.m3u8"));
    ASSERT_TRUE(live.has_value());
    EXPECT_FALSE(live->found());
    EXPECT_EQ(live->code, -2);
    EXPECT_TRUE(live->failed);
    EXPECT_EQ(server.count("GET", "/live.m3u8"), 1) << "a final failure is not asked again";
}

TEST_F(WorkerTest, AWorkerDestroyedMidRunDropsItsResult)
{
    put("/slow.mp4", patternBytes(1000));
    httpsim::Behaviour stall;
    stall.stallAfterBytes = 0;
    stall.stallMs = 3000;
    server.setBehaviour("/slow.mp4", stall);
    // Declared outside the block, so the lambda's reference outlives the worker.
    bool reported = false;
    {
        QDownloadURLAnalysis worker;
        QObject::connect(&worker, &QDownloadURLAnalysis::emitAnalysisOK,
                         [&reported](const PageAnalysis&) { reported = true; });
        worker.SetUrl(address("/slow.mp4"));
        worker.startAnalysis();
        // The worker may go only once its request has reached the server; otherwise the test could
        // pass without a run to interrupt.
        ASSERT_TRUE(waitFor([&] { return server.count("GET", "/slow.mp4") > 0; }));
    }
    // The run ends by itself, soon, since its progress callback tells it to stop.
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; }, 2500));
    // Checked after the connection has closed, when a late result would have had its chance to
    // arrive. The wait of 2500 ms is shorter than the server's stall of 3000 ms, so the end of the
    // stall is not what it waits for.
    EXPECT_FALSE(reported);
}

TEST_F(WorkerTest, JoinsKeepTheSegmentsUnlessTheOutputIsWhole)
{
    QDownloadURLAnalysis worker;
    // A join that lacks a segment (or finds no media in one) says so and keeps every
    // segment for another try.
    QStringList segments = segmentCopies(6);
    const QString output = target(QStringLiteral("walk.mp4"));
    QStringList withGap = segments;
    // This path is never created, which leaves a gap at the fourth place with whole segments on
    // both sides.
    withGap.insert(3, target(QStringLiteral("ZQtemp99.mp4")));
    EXPECT_EQ(join(worker, output, withGap), QDownloadURLAnalysis::kNoMedia);
    for (const QString& s : segments)
        EXPECT_TRUE(QFileInfo::exists(s));
    EXPECT_FALSE(QFileInfo::exists(output));
    // The list written for the join takes the output's name with .tmp, and must go even when the
    // join fails.
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("walk.tmp"))));

    // The same join again, whole this time, removes segments and list.
    EXPECT_EQ(join(worker, output, segments), 0);
    EXPECT_GT(QFileInfo(output).size(), 0);
    // The whole folder is compared, so a leftover segment or list file fails the test as well.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("walk.mp4")});

    // One segment is only renamed; one stream already is the output.
    const QStringList one = segmentCopies(1);
    const QByteArray bytes = fileBytes(one.first());
    EXPECT_EQ(join(worker, target(QStringLiteral("one.ts")), one), 0);
    EXPECT_EQ(fileBytes(target(QStringLiteral("one.ts"))), bytes);
    // Here the only input is the output itself, which must be reported as done.
    EXPECT_EQ(join(worker, target(QStringLiteral("one.ts")), {target(QStringLiteral("one.ts"))}),
              0);
    // A rename that cannot happen is a failure, not a success.
    EXPECT_EQ(
        join(worker, target(QStringLiteral("none/x.ts")), {target(QStringLiteral("gone.ts"))}), -1);
}

TEST_F(WorkerTest, APageWithAVideoElementDownloadsByteForByte)
{
    const QString clip = testClip(QStringLiteral("page-walk.mp4"), 320, 240, 3.0);
    put("/v/walk.mp4", fileBytes(clip));
    server.putFile("/watch.html", "<html><head><title>A walk: by the river</title></head>"
                                  "<body><video src=\"/v/walk.mp4\"></video></body></html>");
    QDownloadURLAnalysis worker;
    const auto plan = analyse(worker, address("/watch.html"));
    ASSERT_TRUE(plan.has_value() && plan->found());
    ASSERT_FALSE(plan->directUrl.isEmpty());
    EXPECT_EQ(plan->totalSize, QFileInfo(clip).size());

    // The plan's title still holds the page's own text; the colon goes only here, where the title
    // becomes a file name.
    const auto name = download::freeOutputName(folder(), plan->title, plan->extension);
    EXPECT_TRUE(name.displayName.startsWith(QStringLiteral("A walk by the river")))
        << name.displayName.toStdString();
    DownloadingDownThread downloader;
    ASSERT_EQ(download(downloader, name.path, plan->directUrl), 1);
    // One stream is its own output: the join only confirms it.
    EXPECT_EQ(join(worker, name.path, {name.path}), 0);
    EXPECT_TRUE(fileBytes(name.path) == fileBytes(clip));
    EXPECT_EQ(probeValue(name.path, QStringLiteral("v"), QStringLiteral("width")),
              QStringLiteral("320"));
}

// Transport-stream segments, and fragmented-MP4 pieces that are media only after their
// initialisation piece.
TEST_F(WorkerTest, AnHlsPageOfManySegmentsDownloadsAndJoins)
{
    for (const QString& type : {QStringLiteral("ts"), QStringLiteral("fmp4")}) {
        SCOPED_TRACE(type.toStdString());
        const bool pieces = type == QLatin1String("fmp4");
        const auto segment = [pieces](int n) {
            // Holds for one-digit numbers only: 2 gives "/seg002.ts" or "/part002.m4s".
            return (pieces ? "/part00" : "/seg00") + std::to_string(n) + (pieces ? ".m4s" : ".ts");
        };
        server.serveFolder(hlsRendition(type).toStdString());
        // Some segments come over connections that are cut, one from a server that stalls.
        server.setBehaviour(segment(2), [] {
            httpsim::Behaviour b;
            b.cutAfterBytes = 9000;
            b.cutAnswers = 4;
            return b;
        }());
        server.setBehaviour(segment(5), [] {
            httpsim::Behaviour b;
            b.stallAfterBytes = 5000;
            b.stallAnswers = 1;
            return b;
        }());
        QDownloadURLAnalysis worker;
        const auto plan = analyse(worker, address("/index.m3u8"));
        ASSERT_TRUE(plan.has_value() && plan->found());
        ASSERT_GT(plan->segmentUrls.size(), 12);

        DownloadingDownThread downloader;
        downloader.setStallTimeout(400);
        // Each type gets its own folder, so the second round starts empty and the final listing
        // sees only its own files.
        const QString into = folder() + QLatin1Char('/') + type;
        QDir().mkpath(into);
        QStringList paths;
        // Kept across the loop, so each call carries on from the last number instead of trying the
        // used names again.
        int number = 1;
        for (const QString& url : plan->segmentUrls) {
            const QString path = download::freeSegmentName(into, plan->extension, number);
            ASSERT_EQ(download(downloader, path, url), 1) << url.toStdString();
            const QString source = hlsRendition(type) + QLatin1Char('/') + QUrl(url).fileName();
            EXPECT_TRUE(fileBytes(path) == fileBytes(source)) << url.toStdString();
            // The join takes its order from this list. Folder order would not do: with more than
            // 12 pieces, ZQtemp10 sorts before ZQtemp2.
            paths << path;
        }
        const QString output = download::freeOutputName(into, plan->title, plan->extension).path;
        // A page of the server's in place of a piece is no media, headers or not: the join
        // names it and keeps every segment.
        const QString page = into + QStringLiteral("/page.mp4");
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>Access denied</body></html>");
        // Closed before the join, so that the page's bytes are in the file when it is read.
        f.close();
        QStringList withPage = paths;
        withPage.insert(3, page);
        // Connected by hand because join() passes on only the code, and this check also needs the
        // path that the signal carries.
        int result = 1;
        QString named;
        const auto c = QObject::connect(&worker, &QDownloadURLAnalysis::emitCombinFinish,
                                        [&](int r, const QString& path) {
                                            result = r;
                                            named = path;
                                        });
        worker.combineFiles(output, withPage);
        waitFor([&] { return result != 1; }, 60000);
        QObject::disconnect(c);
        EXPECT_EQ(result, QDownloadURLAnalysis::kNoMedia);
        EXPECT_EQ(named, page);
        // Removed by the test, since the join does not own it and the last check allows nothing
        // but the output.
        QFile::remove(page);
        for (const QString& path : paths)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

        ASSERT_EQ(join(worker, output, paths), 0);
        EXPECT_EQ(probeValue(output, QStringLiteral("v"), QStringLiteral("codec_name")),
                  QStringLiteral("h264"));
        // The length shows that pieces were neither lost nor joined twice, including those whose
        // downloads were cut or stalled.
        EXPECT_NEAR(
            probeValue(output, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
            8.0, 0.1);
        EXPECT_EQ(QDir(into).entryList(QDir::Files), QStringList{QFileInfo(output).fileName()});
    }
}

} // namespace
} // namespace ombrix::test
