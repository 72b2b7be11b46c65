#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/tls_front.h"

#include <QFile>

#include <memory>

namespace ombrix::test {
namespace {

std::string fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A page asked for over https, served by a TLS front; `server`, the fixture's own, is
// the plain http host that its answers lead to.
class HttpsRoadsTest : public AnalysisTest
{
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        ASSERT_TRUE(secure.start());
        front = std::make_unique<TlsFront>(secure);
        ASSERT_TRUE(front->ok());
        QuavixSetAuthorityFile(TlsFront::authorityFile().toUtf8().constData());
    }
    void TearDown() override
    {
        QuavixSetAuthorityFile(nullptr);
        front.reset();
        AnalysisTest::TearDown();
    }
    std::string secureUrl(const std::string& path) const
    {
        return front->url(QString::fromStdString(path)).toStdString();
    }

    httpsim::Server secure;
    std::unique_ptr<TlsFront> front;
};

// The rendition's media playlist with every segment named by an absolute address on
// the host given.
std::string playlistOn(const QString& folder, const std::function<std::string(std::string)>& at)
{
    std::string out;
    for (const QString& line :
         QString::fromStdString(fileBytes(folder + QStringLiteral("/index.m3u8")))
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::string l = line.trimmed().toStdString();
        out += (l.empty() || l[0] == '#' ? l : at("/" + l)) + "\n";
    }
    return out;
}

TEST_F(HttpsRoadsTest, NothingReachedOverPlainHttpIsUsed)
{
    const QString folder = hlsRendition(QStringLiteral("ts"));
    const std::string clip = fileBytes(testClip(QStringLiteral("roads.mp4")));
    const auto plain = [this](const std::string& p) { return url(p); };
    const auto https = [this](const std::string& p) { return secureUrl(p); };

    server.serveFolder(folder.toStdString());
    server.putFile("/clip.mp4", clip);
    server.putFile("/watch.html", "<html><head><title>Plain</title></head><body>"
                                  "<video src=\"clip.mp4\"></video></body></html>");
    secure.putFile("/clip.mp4", clip);
    for (const char* name : {"/seg000.ts", "/seg001.ts"})
        secure.putFile(name, fileBytes(folder + QString::fromLatin1(name)));

    // The program's own fetch gets the page; yt-dlp's, after it, is redirected.
    secure.putFile("/redirected.html", "<html><head><title>Secure</title></head><body>"
                                       "<p>Nothing here</p></body></html>");
    secure.putRedirectAfter("/redirected.html", plain("/watch.html"), 1, 301);
    secure.putFile("/refresh.html", "<html><head><title>Secure</title><meta "
                                    "http-equiv=\"refresh\" content=\"0;url=" +
                                        plain("/watch.html") + "\"></head><body></body></html>");
    secure.putFile("/plain-video.html", "<html><head><title>Secure</title></head><body><video "
                                        "src=\"" +
                                            plain("/clip.mp4") + "\"></video></body></html>");
    secure.putFile("/plain-segments.m3u8", playlistOn(folder, plain));
    secure.putFile("/master.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=200000,CODECS=\"avc1."
                                   "42c00d,mp4a.40.2\"\n" +
                                       plain("/index.m3u8") + "\n");
    secure.putFile("/hls.html", "<html><head><title>Secure</title></head><body>"
                                "<video src=\"plain-segments.m3u8\"></video></body></html>");
    secure.putFile("/video.html", "<html><head><title>Secure</title></head><body>"
                                  "<video src=\"clip.mp4\"></video></body></html>");
    std::string twoSegments = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n";
    for (const char* name : {"/seg000.ts", "/seg001.ts"})
        twoSegments += "#EXTINF:0.5,\n" + https(name) + "\n";
    secure.putFile("/secure.m3u8", twoSegments + "#EXT-X-ENDLIST\n");

    struct Case
    {
        const char* name;
        std::string path;
        bool found; // else a final failure
    };
    const std::vector<Case> cases{
        {"yt-dlp's request of the page is redirected to plain http", "/redirected.html", false},
        {"the page refreshes to a plain http page", "/refresh.html", false},
        {"the page's video is a plain http file", "/plain-video.html", false},
        {"an https playlist of plain http segments", "/plain-segments.m3u8", false},
        {"an https master playlist of a plain http variant", "/master.m3u8", false},
        {"the page's video is a playlist of plain http segments", "/hls.html", false},
        {"the page's video over https", "/video.html", true},
        {"a playlist of https segments", "/secure.m3u8", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t asked = server.requests().size();
        const Found f = analyse(secureUrl(c.path));
        EXPECT_EQ(server.requests().size(), asked) << "the plain http host was asked";
        if (!c.found) {
            EXPECT_EQ(f.code, QUAVIX_FINAL);
            EXPECT_EQ(f.kind, QUAVIX_KIND_FAILURE);
            EXPECT_NE(f.title, "Plain");
            EXPECT_TRUE(f.direct.empty() && f.segments.empty()) << f.direct;
            continue;
        }
        ASSERT_EQ(f.code, QUAVIX_OK);
        if (f.segments.empty()) {
            EXPECT_EQ(f.direct, secureUrl("/clip.mp4"));
            EXPECT_EQ(f.title, "Secure");
        }
        for (const auto& s : f.segments)
            EXPECT_EQ(s.rfind("https://", 0), 0u) << s;
    }
}

} // namespace
} // namespace ombrix::test
