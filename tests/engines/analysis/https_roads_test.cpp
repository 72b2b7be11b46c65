#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/tls_front.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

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

// What /proc tells of one process: its arguments, and its environment where this user
// may read it.
struct ProcessView
{
    QList<QByteArray> arguments;
    QList<QByteArray> environment;
};

std::vector<ProcessView> everyProcess()
{
    std::vector<ProcessView> out;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        bool number = false;
        pid.toInt(&number);
        if (!number)
            continue;
        ProcessView view;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            view.arguments = cmdline.readAll().split('\0');
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly))
            view.environment = environ.readAll().split('\0');
        out.push_back(view);
    }
    return out;
}

// The proxy address that the analyser of `page` was given, on its command line or in
// its environment; empty while no such process runs.
QByteArray proxyGivenTo(const std::string& page)
{
    for (const ProcessView& p : everyProcess()) {
        if (!p.arguments.contains(QByteArray::fromStdString(page)))
            continue;
        const int option = p.arguments.indexOf("--proxy");
        if (option >= 0 && option + 1 < p.arguments.size())
            return p.arguments[option + 1];
        for (const QByteArray& entry : p.environment)
            if (entry.startsWith("https_proxy=") || entry.startsWith("HTTPS_PROXY="))
                return entry.mid(entry.indexOf('=') + 1);
    }
    return QByteArray();
}

// Opens a tunnel to 127.0.0.1:`target` through the proxy at `proxy`
// ("http://user:secret@127.0.0.1:port"), sends `inside` through it, and returns all that
// comes back (the proxy's answer to CONNECT first) until the connection closes.
std::string throughTunnel(const QByteArray& proxy, uint16_t target, const std::string& inside)
{
    const int at = proxy.lastIndexOf('@');
    const QByteArray user = proxy.mid(proxy.indexOf("//") + 2, at - proxy.indexOf("//") - 2);
    const int port = proxy.mid(proxy.lastIndexOf(':') + 1).toInt();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "no connection";
    }
    const std::string host = "127.0.0.1:" + std::to_string(target);
    const std::string head = "CONNECT " + host + " HTTP/1.1\r\nHost: " + host +
                             "\r\nProxy-Authorization: Basic " + user.toBase64().toStdString() +
                             "\r\n\r\n";
    std::string answer;
    char buffer[4096];
    bool sent = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!sent && answer.find("\r\n\r\n") != std::string::npos) {
            ::send(fd, inside.data(), inside.size(), MSG_NOSIGNAL);
            sent = true;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer;
}

// While yt-dlp reads an https page, the tunnel's secret is on no command line that any
// user of the machine can list, and whoever holds it gets no plain http through it.
TEST_F(HttpsRoadsTest, TheTunnelsSecretStaysWithYtDlpAndCarriesOnlyTls)
{
    const std::string clip = fileBytes(testClip(QStringLiteral("roads.mp4")));
    server.putFile("/clip.mp4", clip);
    // The program's own look at the page gets it whole; yt-dlp's read of it stalls, so
    // that it runs while the machine is looked at.
    secure.putFile("/page.html", "<html><head><title>Slow</title></head><body><p>A long "
                                 "read</p></body></html>");
    secure.putRedirectAfter("/page.html", "/stalled.html", 1);
    secure.putFile("/stalled.html", std::string(4096, ' '));
    httpsim::Behaviour stall;
    stall.stallAfterBytes = 16;
    stall.stallMs = 10000;
    secure.setBehaviour("/stalled.html", stall);

    const std::string page = secureUrl("/page.html");
    std::thread analysis([&] { analyse(page); });
    QByteArray proxy;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    while (proxy.isEmpty() && std::chrono::steady_clock::now() < deadline) {
        if (secure.count("GET", "/stalled.html") > 0)
            proxy = proxyGivenTo(page);
        if (proxy.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(proxy.isEmpty()) << "yt-dlp was not seen reading the page";
    const int from = proxy.indexOf(':', proxy.indexOf("//") + 2) + 1;
    const QByteArray secret = proxy.mid(from, proxy.lastIndexOf('@') - from);
    ASSERT_GT(secret.size(), 16) << proxy.constData();
    for (const ProcessView& p : everyProcess())
        for (const QByteArray& argument : p.arguments)
            EXPECT_FALSE(argument.contains(secret))
                << "on a command line: " << p.arguments.join(' ').constData();

    // Plain http inside a tunnel to the plain http server.
    const size_t asked = server.requests().size();
    const std::string get =
        "GET /clip.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-99\r\n\r\n";
    const std::string answer = throughTunnel(proxy, server.port(), get);
    EXPECT_EQ(answer.find(clip.substr(0, 100)), std::string::npos) << answer;
    EXPECT_EQ(answer.find(" 206 "), std::string::npos) << answer;
    EXPECT_EQ(server.requests().size(), asked) << "the plain http server was asked";

    secure.clearBehaviour("/stalled.html");
    analysis.join();
}

} // namespace
} // namespace ombrix::test
