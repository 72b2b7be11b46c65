/*
 * Analyses a page with a shell script in place of yt-dlp, so that the answers are fixed and the
 * arguments can be read back. A test first calls answer(), which puts the JSON, the error text and
 * the exit status in files; analyse() then leads to the script being found through PATH, and the
 * script replays them. format() and page() build the JSON, with formats listed in rising order of
 * preference. The tests look at the command line, the format chosen, and whether a failure is
 * final or worth a retry.
 */
#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdlib>

namespace ombrix::test {
namespace {

// A stand-in page analyser first on the PATH: it writes its arguments down, prints the
// answer it is given and exits with the status it is given.
class PageFormatsTest : public AnalysisTest
{
protected:
    // The folder name carries a fresh UUID, so tests don't find each other's script or answer
    // files. The test server of the base fixture serves the page whose address is analysed.
    void SetUp() override
    {
        AnalysisTest::SetUp();
        m_folder = scratchFolder() + QStringLiteral("/analyser-") +
                   QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(m_folder);
        QFile script(m_folder + QStringLiteral("/yt-dlp"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // arg() fills the folder into each %1, while %s stays as it is for printf. The shell
        // repeats the printf format for every argument, which gives one line per argument.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '%1/arguments'\n"
                                    "cat '%1/answer'\n"
                                    "cat '%1/errors' >&2\n"
                                    "exit $(cat '%1/status')\n")
                         .arg(m_folder)
                         .toUtf8());
        // The script has to be closed before it is run: its bytes may still be buffered, and Linux
        // refuses to execute a file that is open for writing.
        script.close();
        // A file made by QFile isn't executable, and the search through PATH would pass over it.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        m_path = qgetenv("PATH");
        // Put in front, the folder wins over an installed yt-dlp, and the rest of PATH stays
        // reachable because the script itself needs cat.
        qputenv("PATH", m_folder.toUtf8() + ':' + m_path);
        server.putFile("/watch.html", "<html><body>A page of a video site</body></html>");
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so without this later tests would still
        // find the script.
        qputenv("PATH", m_path);
        AnalysisTest::TearDown();
    }

    // Call this before analyse(). All three files are rewritten on each call, so an error text or
    // status from an earlier case can't leak into the next; the defaults stand for a run that
    // succeeds silently.
    void answer(const std::string& json, int status = 0, const std::string& errors = {})
    {
        write(QStringLiteral("answer"), json);
        write(QStringLiteral("errors"), errors);
        write(QStringLiteral("status"), std::to_string(status));
    }

    // An empty list means the script was never run. Skipping empty parts drops the end of the last
    // line, but an empty argument would vanish too, and one with a line break would count as two.
    QStringList arguments() const
    {
        QFile f(m_folder + QStringLiteral("/arguments"));
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    // The text is written up to its first zero byte, which suits the JSON and messages used here.
    // Opening truncates, so a shorter answer leaves no tail of a longer one.
    void write(const QString& name, const std::string& text)
    {
        QFile f(m_folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.c_str());
    }

    QString m_folder;
    QByteArray m_path;
};

// A null codec becomes the JSON null, meaning not known, while "none" is an ordinary string saying
// the track is absent; the tests rely on this difference. The extra text goes in just before the
// closing brace and has to bring its own leading comma. Nothing is escaped, so the parts must
// already be valid inside JSON strings.
std::string format(const std::string& url, const char* vcodec, const char* acodec,
                   const char* protocol = "https", const std::string& extra = {})
{
    const auto codec = [](const char* c) {
        return c ? "\"" + std::string(c) + "\"" : std::string("null");
    };
    return "{\"url\": \"" + url + "\", \"vcodec\": " + codec(vcodec) +
           ", \"acodec\": " + codec(acodec) + ", \"protocol\": \"" + protocol +
           "\", \"ext\": \"mp4\"" + extra + "}";
}

// Keeps the order of the formats, which matters because the later of two equal ones is preferred.
// As in format(), extra fields start with a comma.
std::string page(const std::vector<std::string>& formats, const std::string& extra = {})
{
    std::string list;
    for (const auto& f : formats)
        list += (list.empty() ? "" : ", ") + f;
    return "{\"title\": \"A day / out\", \"ext\": \"mp4\"" + extra + ", \"formats\": [" + list +
           "]}";
}

TEST_F(PageFormatsTest, TheAnalyserIsStartedWithAnArgumentList)
{
    server.putFile("/v.mp4", std::string(1000, 'v'), "video/mp4");
    // The served file has 1000 bytes, so the size found below can only come from the filesize
    // field. Cut to 32 bits, 123456789012 would turn into 3197704724.
    answer(page({format(url("/v.mp4"), "avc1", "mp4a", "https", ", \"filesize\": 123456789012")}));
    // The address holds characters that a shell would act on. It should arrive as one argument,
    // with nothing changed but the space, which becomes %20.
    const std::string address = url("/watch.html") + "?v=1;rm -rf ~&x=$(id)";
    const Found f = analyse(address);
    EXPECT_EQ(f.code, QUAVIX_OK);
    const QStringList args = arguments();
    // Three options, the "--" and the address make five. The check also keeps args.at() below
    // within its range.
    ASSERT_GE(args.size(), 5);
    EXPECT_TRUE(args.contains(QStringLiteral("-J")));
    EXPECT_TRUE(args.contains(QStringLiteral("--ignore-config")));
    EXPECT_TRUE(args.contains(QStringLiteral("--no-playlist")));
    // After "--" the analyser takes what follows as an address, even if it began with a dash.
    EXPECT_EQ(args.at(args.size() - 2), QStringLiteral("--"));
    EXPECT_EQ(args.last(),
              QString::fromStdString(url("/watch.html") + "?v=1;rm%20-rf%20~&x=$(id)"));
    // Sizes past 4 GiB stay whole.
    EXPECT_EQ(f.size, 123456789012ULL);
    EXPECT_EQ(f.title, "A day / out");
}

TEST_F(PageFormatsTest, TheBestFormatWithPictureAndSoundIsTaken)
{
    server.serveFolder(hlsRendition(QStringLiteral("ts")).toStdString());
    struct Case
    {
        const char* name;
        std::string json;
        std::string direct; // empty: segments of the served playlist
    };
    // The order within each list is part of the case. In the first, rtmp and DASH stand behind the
    // playlist and have both tracks, yet are passed over for their protocol. In the second, the
    // unknown format comes last and still loses to the known one. In the fifth, both gone.mp4 and
    // also-gone.mp4 have to be given up before low.mp4 is reached.
    const std::vector<Case> cases{
        {"the last of those with both, of the fetchable kinds",
         page({format(url("/low.mp4"), "avc1", "mp4a"),
               format(url("/index.m3u8"), "avc1", "mp4a", "m3u8_native"),
               format(url("/picture.mp4"), "avc1", "none"),
               format(url("/sound.m4a"), "none", "mp4a"),
               format("rtmp://127.0.0.1/live", "avc1", "mp4a", "rtmp"),
               format(url("/dash.mpd"), "avc1", "mp4a", "http_dash_segments")}),
         ""},
        {"known codecs before unknown ones",
         page({format(url("/known.mp4"), "avc1", "mp4a"),
               format(url("/unknown.mp4"), nullptr, nullptr)}),
         url("/known.mp4")},
        {"unknown codecs when nothing is known",
         page({format(url("/unknown.mp4"), nullptr, nullptr),
               format(url("/picture.mp4"), "avc1", "none")}),
         url("/unknown.mp4")},
        {"a best playlist that is gone gives way to the next format",
         page({format(url("/low.mp4"), "avc1", "mp4a"),
               format(url("/index.m3u8"), "avc1", "mp4a", "m3u8_native"),
               format(url("/gone/index.m3u8"), "avc1", "mp4a", "m3u8_native")}),
         ""},
        {"a best file that is gone gives way to the next format",
         page({format(url("/low.mp4"), "avc1", "mp4a"), format(url("/gone.mp4"), "avc1", "mp4a"),
               format(url("/also-gone.mp4"), nullptr, nullptr)}),
         url("/low.mp4")},
        {"no formats list: the entry itself",
         "{\"title\": \"t\", \"ext\": \"webm\", \"url\": \"" + url("/self.webm") + "\"}",
         url("/self.webm")},
    };
    // These four are served and the "gone" addresses are not, which is what makes the fallback
    // cases fall back.
    for (const char* file : {"/low.mp4", "/known.mp4", "/unknown.mp4", "/self.webm"})
        server.putFile(file, std::string(1000, 'v'), "video/mp4");
    for (const auto& c : cases) {
        answer(c.json);
        const Found f = analyse(url("/watch.html"));
        ASSERT_EQ(f.code, QUAVIX_OK) << c.name;
        // An empty address stands for the served playlist. Choosing low.mp4 by mistake would give
        // QUAVIX_KIND_STREAM and fail here.
        if (c.direct.empty()) {
            EXPECT_EQ(f.kind, QUAVIX_KIND_SEGMENTS) << c.name;
            EXPECT_GT(f.segments.size(), 12u) << c.name;
        } else {
            EXPECT_EQ(f.kind, QUAVIX_KIND_STREAM) << c.name;
            EXPECT_EQ(f.direct, c.direct) << c.name;
        }
    }
}

TEST_F(PageFormatsTest, PagesWithNothingFitToFetchFailForGood)
{
    struct Case
    {
        const char* name;
        std::string json;
        int status;
        std::string errors;
        int code;
    };
    // With status 0 the JSON decides, and an answer without a usable format is final. With status
    // 1 the error text decides: an unsupported address is final, whereas a timeout gives
    // QUAVIX_RETRY, the one row that does.
    const std::vector<Case> cases{
        {"picture and sound only apart",
         page({format(url("/p.mp4"), "avc1", "none"), format(url("/s.m4a"), "none", "opus")}), 0,
         "", QUAVIX_FINAL},
        {"sound only", page({format(url("/s.m4a"), "none", "opus")}), 0, "", QUAVIX_FINAL},
        {"live", page({format(url("/v.mp4"), "avc1", "mp4a")}, ", \"is_live\": true"), 0, "",
         QUAVIX_FINAL},
        {"upcoming",
         page({format(url("/v.mp4"), "avc1", "mp4a")}, ", \"live_status\": \"is_upcoming\""), 0, "",
         QUAVIX_FINAL},
        {"encrypted", page({format(url("/v.mp4"), "avc1", "mp4a")}, ", \"_has_drm\": true"), 0, "",
         QUAVIX_FINAL},
        {"not a web address", page({format("file:///etc/passwd", "avc1", "mp4a")}), 0, "",
         QUAVIX_FINAL},
        {"an answer that is no JSON", "<html>", 0, "", QUAVIX_FINAL},
        {"an unsupported page", "", 1, "ERROR: Unsupported URL: http://x", QUAVIX_FINAL},
        {"a network failure", "", 1, "ERROR: Unable to download webpage: timed out", QUAVIX_RETRY},
    };
    for (const auto& c : cases) {
        answer(c.json, c.status, c.errors);
        const Found f = analyse(url("/watch.html"));
        EXPECT_EQ(f.code, c.code) << c.name;
        // Kind and failed flag are the same for final and passing failures, so a caller has to
        // look at the code to know whether to try again.
        EXPECT_EQ(f.kind, QUAVIX_KIND_FAILURE) << c.name;
        EXPECT_TRUE(f.failed) << c.name;
    }
}

} // namespace
} // namespace ombrix::test
