#include "analysis_fixture.h"

#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace ombrix::test {
namespace {

std::string readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST_F(AnalysisTest, AMediaAddressIsOneDirectStream)
{
    const QString clip = testClip(QStringLiteral("direct.mp4"));
    server.putFile("/media/holiday.mp4", readAll(clip));
    server.putRedirect("/short", "/media/holiday.mp4");
    // Non-ASCII characters of an address go out percent-encoded.
    server.putFile("/m%C3%A9dia/clip%20one.mp4", readAll(clip));

    struct Case
    {
        std::string address, direct, title;
    };
    const std::vector<Case> cases{
        {url("/media/holiday.mp4"), url("/media/holiday.mp4"), "holiday"},
        {url("/short"), url("/media/holiday.mp4"), "holiday"},
        {url("/média/clip one.mp4"), url("/m%C3%A9dia/clip%20one.mp4"), "clip one"},
    };
    for (const auto& c : cases) {
        const Found f = analyse(c.address);
        EXPECT_EQ(f.code, QUAVIX_OK) << c.address;
        EXPECT_EQ(f.kind, QUAVIX_KIND_STREAM) << c.address;
        EXPECT_EQ(f.direct, c.direct);
        EXPECT_EQ(f.size, static_cast<unsigned long long>(QFileInfo(clip).size()));
        EXPECT_EQ(f.title, c.title);
        EXPECT_EQ(f.extension, "mp4");
        EXPECT_TRUE(f.segments.empty());
    }
}

TEST_F(AnalysisTest, HlsPlaylistsGiveTheirSegmentsAndAnEstimatedSize)
{
    for (const QString& type : {QStringLiteral("ts"), QStringLiteral("fmp4")}) {
        const QString folder = hlsRendition(type);
        server.serveFolder(folder.toStdString());
        const Found f = analyse(url("/index.m3u8"));
        ASSERT_EQ(f.code, QUAVIX_OK) << type.toStdString();
        EXPECT_EQ(f.kind, QUAVIX_KIND_SEGMENTS);
        EXPECT_TRUE(f.direct.empty());
        EXPECT_EQ(f.extension, "mp4");
        QStringList files = QDir(folder).entryList(
            {QStringLiteral("*.ts"), QStringLiteral("*.m4s")}, QDir::Files, QDir::Name);
        if (type == QLatin1String("fmp4"))
            files.prepend(QStringLiteral("init.mp4"));
        ASSERT_GT(files.size(), 12);
        ASSERT_EQ(f.segments.size(), static_cast<size_t>(files.size()));
        qint64 bytes = 0;
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_EQ(f.segments[i], url("/" + files[i].toStdString()));
            bytes += QFileInfo(folder + QLatin1Char('/') + files[i]).size();
        }
        // More segments than are sampled: the size is an estimate, near the truth.
        EXPECT_GT(f.size, bytes * 0.8);
        EXPECT_LT(f.size, bytes * 1.2);
    }
}

TEST_F(AnalysisTest, AShortPlaylistHasItsExactSize)
{
    const QString folder = hlsRendition(QStringLiteral("ts"));
    server.serveFolder(folder.toStdString());
    server.putFile("/few.m3u8",
                   "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.96,\nseg000.ts\n"
                   "#EXTINF:0.48,\nseg001.ts\n#EXTINF:0.48,\nseg002.ts\n#EXT-X-ENDLIST\n");
    const Found f = analyse(url("/few.m3u8"));
    ASSERT_EQ(f.code, QUAVIX_OK);
    ASSERT_EQ(f.segments.size(), 3u);
    qint64 bytes = 0;
    for (const char* name : {"/seg000.ts", "/seg001.ts", "/seg002.ts"})
        bytes += QFileInfo(folder + QLatin1String(name)).size();
    EXPECT_EQ(f.size, static_cast<unsigned long long>(bytes));
}

// Playlists as servers send text: gzip-encoded, in chunks, behind a master playlist
// sent so. One whose answer is cut before its last chunk is no list of fewer segments.
TEST_F(AnalysisTest, PlaylistsSentEncodedOrInChunksGiveEverySegmentAndACutOneNone)
{
    const QString folder = hlsRendition(QStringLiteral("ts"));
    server.serveFolder(folder.toStdString());
    const std::string media = readAll(folder + QStringLiteral("/index.m3u8"));
    const size_t segments = QDir(folder).entryList({QStringLiteral("*.ts")}, QDir::Files).size();
    const std::string master = "#EXTM3U\n"
                               "#EXT-X-STREAM-INF:BANDWIDTH=600000,CODECS=\"avc1.64000d,"
                               "mp4a.40.2\"\nplain.m3u8\n";
    server.putFile("/plain.m3u8", media);
    const auto gzipped = [](const std::string& text) {
        z_stream z{};
        EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
        std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    };
    struct Case
    {
        const char* name;
        std::string text;
        httpsim::Behaviour how;
    };
    httpsim::Behaviour gzip;
    gzip.contentEncoding = "gzip";
    httpsim::Behaviour chunked;
    chunked.chunked = true;
    httpsim::Behaviour both = gzip;
    both.chunked = true;
    const std::vector<Case> whole{
        {"gzip", gzipped(media), gzip},
        {"chunked", media, chunked},
        {"gzip in chunks", gzipped(media), both},
        {"a master playlist gzip in chunks", gzipped(master), both},
    };
    int n = 0;
    for (const Case& c : whole) {
        SCOPED_TRACE(c.name);
        const std::string path = "/whole" + std::to_string(++n) + ".m3u8";
        server.putFile(path, c.text);
        server.setBehaviour(path, c.how);
        const Found f = analyse(url(path));
        ASSERT_EQ(f.code, QUAVIX_OK);
        EXPECT_EQ(f.segments.size(), segments);
    }

    httpsim::Behaviour cut = chunked;
    cut.cutAfterBytes = static_cast<int64_t>(media.size() / 2);
    server.putFile("/cut.m3u8", media);
    server.setBehaviour("/cut.m3u8", cut);
    const Found f = analyse(url("/cut.m3u8"));
    EXPECT_NE(f.code, QUAVIX_OK);
    EXPECT_TRUE(f.segments.empty()) << f.segments.size() << " of " << segments;
}

TEST_F(AnalysisTest, AMasterPlaylistGivesTheBestVariantWithPictureAndSound)
{
    server.serveFolder(hlsRendition(QStringLiteral("ts")).toStdString());
    server.putFile("/master.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=200000,CODECS=\"avc1.64000d,mp4a.40.2\"\n"
                   "low/index.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=900000,CODECS=\"mp4a.40.2\"\n"
                   "sound/index.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=600000,CODECS=\"avc1.64000d,mp4a.40.2\"\n"
                   "index.m3u8\n");
    const Found f = analyse(url("/master.m3u8"));
    ASSERT_EQ(f.code, QUAVIX_OK);
    ASSERT_FALSE(f.segments.empty());
    EXPECT_EQ(f.segments.front(), url("/seg000.ts"));
    EXPECT_EQ(f.title, "master");

    // Sound in the variant itself, with other languages apart, is sound with the picture.
    server.putFile("/languages.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"snd\",NAME=\"en\",DEFAULT=YES\n"
                   "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"snd\",NAME=\"fr\",URI=\"fr.m3u8\"\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=600000,AUDIO=\"snd\"\n"
                   "index.m3u8\n");
    EXPECT_EQ(analyse(url("/languages.m3u8")).code, QUAVIX_OK);

    // The best variants gone (404) or unfit (live): the next that can be read is taken;
    // with none, the best one's failure is told.
    server.putFile("/live.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\nseg000.ts\n");
    server.putFile("/fallback.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=2000000,CODECS=\"avc1.64001f,mp4a.40.2\"\n"
                   "gone/index.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=1000000,CODECS=\"avc1.64001f,mp4a.40.2\"\n"
                   "live.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=600000,CODECS=\"avc1.64000d,mp4a.40.2\"\n"
                   "index.m3u8\n");
    const Found fallback = analyse(url("/fallback.m3u8"));
    ASSERT_EQ(fallback.code, QUAVIX_OK);
    ASSERT_FALSE(fallback.segments.empty());
    EXPECT_EQ(fallback.segments.front(), url("/seg000.ts"));
    EXPECT_EQ(server.count("GET", "/gone/index.m3u8"), 1);
    server.putFile("/nothing.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=2000000,CODECS=\"avc1.64001f,mp4a.40.2\"\n"
                   "gone/index.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=1000000,CODECS=\"avc1.64001f,mp4a.40.2\"\n"
                   "also-gone.m3u8\n");
    EXPECT_EQ(analyse(url("/nothing.m3u8")).code, QUAVIX_FINAL);
}

// A fragmented stream's pieces are media only after the initialisation piece that the
// playlist names before them. One that names a second piece part way (another encoding
// after a discontinuity) cannot be joined under its first, where the later pieces would
// decode as grey: it is no stream to fetch, and a master playlist takes its next variant.
// The same piece named again is one stream.
TEST_F(AnalysisTest, AFragmentedStreamWhoseInitialisationPieceChangesIsNotTaken)
{
    server.serveFolder(hlsRendition(QStringLiteral("fmp4")).toStdString());
    const std::string head = "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:1\n"
                             "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-MAP:URI=\"init.mp4\"\n"
                             "#EXTINF:0.5,\npart000.m4s\n#EXTINF:0.5,\npart001.m4s\n"
                             "#EXT-X-DISCONTINUITY\n";
    const std::string tail = "#EXTINF:0.5,\npart002.m4s\n#EXT-X-ENDLIST\n";
    server.putFile("/changes.m3u8", head + "#EXT-X-MAP:URI=\"other/init.mp4\"\n" + tail);
    server.putFile("/repeats.m3u8", head + "#EXT-X-MAP:URI=\"init.mp4\"\n" +
                                        "#EXTINF:0.5,\npart003.m4s\n#EXT-X-ENDLIST\n");
    server.putFile("/master.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=2000000,CODECS=\"avc1.64001f,mp4a.40.2\"\n"
                   "changes.m3u8\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=600000,CODECS=\"avc1.64000d,mp4a.40.2\"\n"
                   "repeats.m3u8\n");

    const Found changes = analyse(url("/changes.m3u8"));
    EXPECT_EQ(changes.code, QUAVIX_FINAL);
    EXPECT_TRUE(changes.segments.empty());
    for (const char* path : {"/repeats.m3u8", "/master.m3u8"}) {
        SCOPED_TRACE(path);
        const Found f = analyse(url(path));
        ASSERT_EQ(f.code, QUAVIX_OK);
        EXPECT_EQ(f.segments, (std::vector<std::string>{url("/init.mp4"), url("/part000.m4s"),
                                                        url("/part001.m4s"), url("/part003.m4s")}));
    }
}

TEST_F(AnalysisTest, StreamsThatCannotBeDownloadedAreFinalFailures)
{
    const std::string media = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nseg000.ts\n";
    server.serveFolder(hlsRendition(QStringLiteral("ts")).toStdString());
    server.putFile("/live.m3u8", media);
    server.putFile("/locked.m3u8", "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\n" +
                                       media.substr(8) + "#EXT-X-ENDLIST\n");
    server.putFile("/apart.m3u8",
                   "#EXTM3U\n"
                   "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"snd\",NAME=\"en\",URI=\"sound.m3u8\"\n"
                   "#EXT-X-STREAM-INF:BANDWIDTH=500000,CODECS=\"avc1.64000d\",AUDIO=\"snd\"\n"
                   "index.m3u8\n");
    server.putFile("/soundonly.m3u8",
                   "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=90000,CODECS=\"mp4a.40.2\"\n"
                   "index.m3u8\n");
    server.putFile("/elsewhere.m3u8",
                   "#EXTM3U\n#EXTINF:1,\nftp://127.0.0.1/seg.ts\n#EXT-X-ENDLIST\n");
    server.putFile("/song.m4a", readAll(testClip(QStringLiteral("song.m4a"))), "audio/mp4");
    server.putFile("/empty.html",
                   "<html><head><title>Nothing</title></head><body>No video.</body></html>");
    server.putFile("/local.html", "<html><head><title>Local</title></head><body>"
                                  "<video src=\"file:///etc/hostname\"></video></body></html>");
    server.putRedirect("/jump", "file:///etc/passwd");

    for (const std::string& address :
         {url("/live.m3u8"), url("/locked.m3u8"), url("/apart.m3u8"), url("/soundonly.m3u8"),
          url("/elsewhere.m3u8"), url("/song.m4a"), url("/empty.html"), url("/local.html"),
          url("/jump"), url("/missing.mp4"), std::string("ftp://127.0.0.1/a.mp4"),
          std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string()}) {
        const Found f = analyse(address);
        EXPECT_EQ(f.code, QUAVIX_FINAL) << address;
        EXPECT_EQ(f.kind, QUAVIX_KIND_FAILURE) << address;
        EXPECT_TRUE(f.failed) << address;
        EXPECT_TRUE(f.direct.empty() && f.segments.empty()) << address;
    }
}

TEST_F(AnalysisTest, APageWithAVideoElementIsReadByThePageAnalyser)
{
    const QString clip = testClip(QStringLiteral("page.mp4"));
    server.putFile("/videos/clip.mp4", readAll(clip));
    server.putFile("/watch.html", "<html><head><title>Our walk</title></head><body>"
                                  "<video controls src=\"videos/clip.mp4\"></video></body></html>");
    const Found f = analyse(url("/watch.html"));
    ASSERT_EQ(f.code, QUAVIX_OK);
    EXPECT_EQ(f.kind, QUAVIX_KIND_STREAM);
    EXPECT_EQ(f.direct, url("/videos/clip.mp4"));
    EXPECT_EQ(f.title, "Our walk"); // the page's title, not numbered
    EXPECT_EQ(f.extension, "mp4");
    EXPECT_EQ(f.size, static_cast<unsigned long long>(QFileInfo(clip).size()));
}

TEST_F(AnalysisTest, TheProgressCallbackStopsAnAnalysis)
{
    server.putFile("/watch.html", "<html><body><video src=\"a.mp4\"></video></body></html>");
    int calls = 0;
    tagVideoInfo* info = nullptr;
    const int code = quavix->InternetGetVideoUrl(
        [](char**, char**, void* user) { return ++*static_cast<int*>(user) > 1 ? 1 : 0; },
        url("/watch.html").c_str(), &info, &calls);
    EXPECT_EQ(code, QUAVIX_FINAL);
    EXPECT_GT(calls, 1);
    quavix->FreeVideoInfo(&info);
}

} // namespace
} // namespace ombrix::test
