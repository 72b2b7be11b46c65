// Downloading as a new user does it: a page address typed into Add URL with a format
// to convert to, the program closed half-way, started again, the task going on to the
// whole file, and the file converted from the Finished list.
#include "journeys/journey_steps.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

using namespace ombrix::journeys;
namespace test = ombrix::test;

namespace {

// The loopback test server as its own program, serving a folder.
class Site
{
public:
    Site(const QString& folder, const QStringList& extra)
    {
        m_process.start(QStringLiteral(OMBRIX_HTTPSIM),
                        QStringList{QStringLiteral("--root"), folder} + extra);
        if (m_process.waitForStarted() &&
            test::waitFor([this] { return m_process.canReadLine(); }, 20000))
            m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~Site()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString url(const QString& path) const { return m_address + path.mid(1); }
    bool ok() const { return !m_address.isEmpty(); }

private:
    QProcess m_process;
    QString m_address;
};

// The bytes that the task holds on the disk: its file and the parts of its ranges.
qint64 held(const QString& output)
{
    const QFileInfo file(output);
    qint64 sum = 0;
    for (const QFileInfo& f :
         QDir(file.path()).entryInfoList({file.fileName() + QLatin1Char('*')}, QDir::Files))
        sum += f.size();
    return sum;
}

// Places in the add dialog, in its own coordinates.
const QPoint kAddressField(250, 41);
const QPoint kFormatButton(219, 113);
const QPoint kDialogOK(282, 169);
// The first format of the chooser's Recent page, MP4.
const QPoint kFirstFormat(53, 92);
// OK of the question that a close asks while videos download.
const QPoint kQuitOK(150, 130);
const QString kTitle = QStringLiteral("Lumbrisa Ombrix");
// The format chooser, a window titled "Form".
const QString kChooser = QStringLiteral("^Form$");

// Eight seconds at 3 Mbit/s, as the site serves it.
QString siteClip()
{
    return test::generatedClip(QStringLiteral("journey-download.mp4"),
                               {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc2=size=640x360:rate=25:duration=8"),
                                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("sine=frequency=440:sample_rate=48000:duration=8"),
                                QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                QStringLiteral("-b:v"), QStringLiteral("3M"),
                                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                QStringLiteral("-c:a"), QStringLiteral("aac")});
}

// The clip behind a page of a site of its own; every connection gets 40 kB a second, so
// that the five ranges take some seconds.
std::unique_ptr<Site> slowSite(const QString& name, const QString& clip)
{
    const QString root = test::scratchFolder() + QStringLiteral("/") + name;
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    if (!QFile::copy(clip, root + QStringLiteral("/walk.mp4")))
        return nullptr;
    return std::make_unique<Site>(
        root, QStringList{QStringLiteral("--page"), QStringLiteral("/watch.html"),
                          QStringLiteral("/walk.mp4"), QStringLiteral("A walk by the river"),
                          QStringLiteral("--set"), QStringLiteral("/walk.mp4"),
                          QStringLiteral("rate=40000")});
}

// Add URL with the page's address and, with `convert`, MP4 as the format to convert to,
// then OK.
void addPage(AppDriver& app, const Site& site, bool convert = true)
{
    ASSERT_TRUE(openPage(app, place::kDownloadPage)) << app.shoot("no-page").toStdString();
    app.click(place::kAddURL);
    const QString dialog = QStringLiteral("Add New Download");
    ASSERT_TRUE(app.waitForTitle(dialog)) << app.shoot("no-dialog").toStdString();
    app.clickIn(dialog, kAddressField);
    app.type(site.url(QStringLiteral("/watch.html")));
    if (!convert) {
        app.clickIn(dialog, kDialogOK);
        return;
    }
    app.clickIn(dialog, kFormatButton);
    // Once the chooser shows its formats, a double click on one picks it.
    ASSERT_TRUE(test::waitFor([&] {
        const QImage chooser = app.windowNamed(kChooser);
        if (!chooser.valid(kFirstFormat))
            return false;
        const QRgb tile = chooser.pixel(kFirstFormat);
        return qBlue(tile) > 150 && qRed(tile) < 150;
    })) << app.shoot("no-chooser").toStdString();
    app.doubleClickIn(kChooser, kFirstFormat);
    ASSERT_TRUE(test::waitFor([&] { return app.findWindow(kChooser) == 0; }))
        << app.shoot("chooser-stays").toStdString();
    app.clickIn(dialog, kDialogOK);
}

} // namespace

TEST(DownloadJourney, APageDownloadedAcrossAQuitIsWholeAndThenConverted)
{
    AppDriver app(QStringLiteral("download"));
    const QString clip = siteClip();
    const QByteArray bytes = contents(clip);
    const std::unique_ptr<Site> site = slowSite(QStringLiteral("journey-site"), clip);
    ASSERT_TRUE(site && site->ok());

    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    addPage(app, *site);
    if (HasFatalFailure())
        return;

    // Half-way the window is closed; the program asks, and ends when told to.
    const QString output =
        app.resources() + QStringLiteral("/Lumbrisa_download/A walk by the river.mp4");
    ASSERT_TRUE(test::waitFor([&] { return held(output) > bytes.size() / 4; }, 60000))
        << app.shoot("not-downloading").toStdString();
    app.close();
    ASSERT_TRUE(app.waitForTitle(kTitle)) << app.shoot("no-question").toStdString();
    app.clickIn(kTitle, kQuitOK);
    EXPECT_EQ(app.waitForEnd(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
    const qint64 stopped = held(output);
    EXPECT_LT(stopped, bytes.size());

    // The next start has the task back, paused; Start All takes it on to the whole file.
    ASSERT_TRUE(app.start()) << app.shoot("no-restart").toStdString();
    ASSERT_TRUE(openPage(app, place::kDownloadPage)) << app.shoot("no-page").toStdString();
    EXPECT_GE(held(output), stopped) << "what was downloaded went";
    app.click(place::kStartAll);
    ASSERT_TRUE(test::waitFor([&] { return contents(output) == bytes; }, 90000))
        << held(output) << " of " << bytes.size() << " bytes "
        << app.shoot("not-whole").toStdString();

    // Converted from the Finished list with the format chosen when it was added.
    ASSERT_TRUE(test::waitFor([&] { return held(output) == bytes.size(); }, 10000))
        << "parts are left beside the file";
    app.click(place::kFinishedList);
    app.click(place::kFirstFinishedConvert);
    const QString converted =
        app.resources() + QStringLiteral("/Lumbrisa_download/A walk by the river_lumbrisa.mp4");
    ASSERT_TRUE(test::waitFor(
        [&] {
            return test::probeValue(converted, QStringLiteral("format"), QStringLiteral("duration"))
                       .toDouble() > 7.9;
        },
        60000))
        << app.shoot("not-converted").toStdString();
    EXPECT_EQ(test::probeValue(converted, QStringLiteral("v"), QStringLiteral("codec_name")),
              QStringLiteral("h264"));
    EXPECT_EQ(test::probeValue(converted, QStringLiteral("v"), QStringLiteral("width")),
              QStringLiteral("640"));
    EXPECT_EQ(test::probeValue(converted, QStringLiteral("a"), QStringLiteral("codec_name")),
              QStringLiteral("aac"));
    EXPECT_TRUE(contents(output) == bytes) << "the download changed";

    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
}

// A shutdown or logout ends the program with SIGTERM, a closed terminal with SIGHUP,
// Ctrl+C with SIGINT: each ends it as closing the window does, without a question, and
// keeps what a close keeps.
TEST(DownloadJourney, TheSystemEndsTheProgramAsACloseDoesAndTheDownloadGoesOn)
{
    AppDriver app(QStringLiteral("download-term"));
    const QString clip = siteClip();
    const QByteArray bytes = contents(clip);
    const std::unique_ptr<Site> site = slowSite(QStringLiteral("journey-term-site"), clip);
    ASSERT_TRUE(site && site->ok());
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    addPage(app, *site);
    if (HasFatalFailure())
        return;
    const QString output =
        app.resources() + QStringLiteral("/Lumbrisa_download/A walk by the river.mp4");
    ASSERT_TRUE(test::waitFor([&] { return held(output) > bytes.size() / 4; }, 60000))
        << app.shoot("not-downloading").toStdString();
    app.sendSignal(SIGTERM);
    EXPECT_EQ(app.waitForEnd(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
    const qint64 stopped = held(output);

    // The task is back paused with what it had; Start All takes it on to the whole file.
    ASSERT_TRUE(app.start()) << app.shoot("no-restart").toStdString();
    ASSERT_TRUE(openPage(app, place::kDownloadPage)) << app.shoot("no-page").toStdString();
    EXPECT_GE(held(output), stopped) << "what was downloaded went";
    app.click(place::kStartAll);
    ASSERT_TRUE(test::waitFor([&] { return contents(output) == bytes; }, 90000))
        << held(output) << " of " << bytes.size() << " bytes "
        << app.shoot("not-whole").toStdString();
    // Its bytes are whole before the task has checked them and moved to the Finished list,
    // which takes it out of the task document; a signal before that finds it joining.
    const QString tasks = app.resources() + QStringLiteral("/downloadtasklist.xml");
    ASSERT_TRUE(test::waitFor([&] { return !contents(tasks).contains("watch.html"); }, 30000))
        << app.shoot("not-finished").toStdString();

    for (const int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        app.sendSignal(signal);
        EXPECT_EQ(app.waitForEnd(), 0) << app.shoot("did-not-end").toStdString();
        EXPECT_EQ(app.output().toStdString(), std::string());
        ASSERT_TRUE(app.start()) << app.shoot("no-start-again").toStdString();
    }
    // The finished download is listed still: converting it from there works.
    app.click(place::kDownloadPage);
    app.click(place::kFinishedList);
    app.click(place::kFirstFinishedConvert);
    const QString converted =
        app.resources() + QStringLiteral("/Lumbrisa_download/A walk by the river_lumbrisa.mp4");
    EXPECT_TRUE(test::waitFor(
        [&] {
            return test::probeValue(converted, QStringLiteral("format"), QStringLiteral("duration"))
                       .toDouble() > 7.9;
        },
        60000))
        << app.shoot("not-converted").toStdString();
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
}

// Killed while it joins the pieces of a stream, the program leaves the join's file and its
// list beside the pieces; the next start removes them, and the task, taken on again,
// finishes with nothing beside its file.
TEST(DownloadJourney, AJoinKilledHalfWayLeavesNothingBesideTheFinishedFile)
{
    AppDriver app(QStringLiteral("download-join-kill"));
    // Four minutes of a 40 Mbit/s stream in ten-second pieces: joining them takes a moment.
    const QString piece = test::generatedClip(
        QStringLiteral("journey-join-piece.ts"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=1280x720:rate=25:duration=10"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=10"),
         QStringLiteral("-c:v"), QStringLiteral("mpeg2video"), QStringLiteral("-b:v"),
         QStringLiteral("40M"), QStringLiteral("-c:a"), QStringLiteral("mp2")});
    const QString root = test::scratchFolder() + QStringLiteral("/journey-join-site");
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    QProcess cut;
    cut.start(QStringLiteral("ffmpeg"),
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-stream_loop"),
               QStringLiteral("23"), QStringLiteral("-i"), piece, QStringLiteral("-c"),
               QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("hls"),
               QStringLiteral("-hls_time"), QStringLiteral("10"), QStringLiteral("-hls_list_size"),
               QStringLiteral("0"), root + QStringLiteral("/video.m3u8")});
    ASSERT_TRUE(cut.waitForFinished(120000) && cut.exitCode() == 0)
        << cut.readAllStandardError().toStdString();
    const Site site(root, {QStringLiteral("--page"), QStringLiteral("/watch.html"),
                           QStringLiteral("/video.m3u8"), QStringLiteral("A long river")});
    ASSERT_TRUE(site.ok());
    const QString folder = app.resources() + QStringLiteral("/Lumbrisa_download");
    const auto scratch = [&] {
        return QDir(folder).entryList({QStringLiteral("*.joining*"), QStringLiteral("*.tmp")},
                                      QDir::Files | QDir::Hidden);
    };

    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    addPage(app, site, false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(test::waitFor(
        [&] {
            const QStringList now = scratch();
            return now.size() == 2 && QFileInfo(folder + QLatin1Char('/') +
                                                now.filter(QStringLiteral(".joining")).value(0))
                                              .size() > 0;
        },
        120000))
        << scratch().join(QLatin1Char(' ')).toStdString() << app.shoot("no-join").toStdString();
    app.kill();
    ASSERT_EQ(scratch().size(), 2) << "the join ended before the kill";

    ASSERT_TRUE(app.start()) << app.shoot("no-restart").toStdString();
    EXPECT_TRUE(scratch().isEmpty()) << scratch().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(openPage(app, place::kDownloadPage)) << app.shoot("no-page").toStdString();
    app.click(place::kStartAll);
    const QString output = folder + QStringLiteral("/A long river.mp4");
    ASSERT_TRUE(test::waitFor(
        [&] {
            return test::probeValue(output, QStringLiteral("format"), QStringLiteral("duration"))
                       .toDouble() > 239.0;
        },
        120000))
        << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString()
        << app.shoot("not-joined").toStdString();
    // The pieces go once the joined file has its name.
    const auto left = [&] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char('|'));
    };
    test::waitFor([&] { return left() == QStringLiteral("A long river.mp4"); }, 10000);
    EXPECT_EQ(left().toStdString(), "A long river.mp4");
    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
}
