// The Library page with a thousand 1080p videos in the Videos folder, phone clips and
// long recordings mixed: the time from the scan button to every tile shown, against
// ffprobe plus an ffmpeg thumbnail of each file; the processor time a file, against
// ffmpegthumbnailer's; the memory the process holds meanwhile; and sorting and
// searching them.
//
//   bench_library [count] [peer sample]
//
// The files are a few real-like clips linked under many names. The peers are timed on
// an even sample of the files and scaled to all.
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "library/library_video_widget.h"
#include "library/library_widget.h"
#include "library/sort_menu.h"
#include "library/tile_grid.h"
#include "support/figure.h"
#include "support/real_like_media.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Processor time, user and system, of this process or of its ended children.
double processorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int sample = argc > 2 ? std::atoi(argv[2]) : 40;
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    const QString runtime = home.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QZeloUtil::setResourcePath(QStringLiteral(OMBRIX_RESOURCES));

    const QString videos = QLibraryVideoWidget::videoFolder();
    const QString clips = home.path() + QStringLiteral("/clips");
    QDir().mkpath(videos);
    QDir().mkpath(clips);
    const std::vector<ombrix::bench::RealLikeFile> kinds = ombrix::bench::mixedFiles();
    QStringList sources;
    for (const ombrix::bench::RealLikeFile& kind : kinds) {
        sources.append(QString::fromStdString(ombrix::bench::madeFile(kind)));
        if (sources.last().isEmpty()) {
            std::printf("ffmpeg could not make the clips\n");
            return 1;
        }
    }
    QStringList files;
    QVector<double> lengths;
    for (int i = 0; i < count; ++i) {
        const QString folder = videos + QStringLiteral("/trip%1").arg(i / 100);
        QDir().mkpath(folder);
        files.append(folder + QStringLiteral("/video %1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        lengths.append(kinds[static_cast<size_t>(i) % kinds.size()].seconds);
        if (!QFile::link(sources[i % sources.size()], files.last()) &&
            !QFile::copy(sources[i % sources.size()], files.last()))
            return 1;
    }
    std::printf("Library with %d 1080p videos (%d real-like clips linked under many names: "
                "%s):\n",
                count, static_cast<int>(sources.size()), ombrix::bench::describe(kinds).c_str());

    // The peers, file by file: facts by ffprobe and a thumbnail at a third by ffmpeg;
    // ffmpegthumbnailer's thumbnail at a third, as file managers take them.
    const int step = std::max(1, count / std::max(1, sample));
    int sampled = 0;
    double peerSeconds = 0, thumbnailerSeconds = 0;
    for (int i = 0; i < count; i += step, ++sampled) {
        const QString third = QString::number(lengths[i] / 3, 'f', 3);
        QElapsedTimer peerTimer;
        peerTimer.start();
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
             QStringLiteral("-show_streams"), files[i]});
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
             QStringLiteral("-ss"), third, QStringLiteral("-i"), files[i],
             QStringLiteral("-frames:v"), QStringLiteral("1"),
             home.path() + QStringLiteral("/thumb.png")});
        peerSeconds += peerTimer.elapsed() / 1000.0;
        const double before = processorSeconds(RUSAGE_CHILDREN);
        if (!run(QStringLiteral("ffmpegthumbnailer"),
                 {QStringLiteral("-i"), files[i], QStringLiteral("-o"),
                  home.path() + QStringLiteral("/thumb.png"), QStringLiteral("-t"),
                  QStringLiteral("33%")})) {
            std::printf("ffmpegthumbnailer failed\n");
            return 1;
        }
        thumbnailerSeconds += processorSeconds(RUSAGE_CHILDREN) - before;
    }
    peerSeconds = peerSeconds / sampled * count;
    const double thumbnailerPerFile = thumbnailerSeconds / sampled;

    // Ours: the page, shown, from the scan button to the last tile painted.
    QLibraryWidget page;
    page.resize(1000, 476);
    page.show();
    settle();
    const double before = peakMiB();
    QElapsedTimer timer;
    timer.start();
    // The longest the event loop stood still during the pass: how long the window
    // did not answer.
    QElapsedTimer sinceTick;
    qint64 longestStill = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStill = std::max(longestStill, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    const double processorBefore = processorSeconds(RUSAGE_SELF);
    page.retrievalButton()->click();
    while (page.videoView()->isProbing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    longestStill = std::max(longestStill, sinceTick.elapsed());
    settle();
    page.grab();
    const double oursSeconds = timer.elapsed() / 1000.0;
    const double oursPerFile = (processorSeconds(RUSAGE_SELF) - processorBefore) / count;
    const int tiles = page.videoView()->grid()->count();
    const double peak = peakMiB();
    using namespace ombrix::bench;
    char context[200];
    std::snprintf(context, sizeof context,
                  "tiles shown: %d of %d; peer timed on %d files and scaled; longest the window "
                  "did not answer: %lld ms; %.1f MiB before the scan",
                  tiles, count, sampled, static_cast<long long>(longestStill), before);
    note(context);
    const std::string shown = std::to_string(count) + " real-like 1080p videos";
    ratioFigure("library", shown + " scanned and shown, wall time", oursSeconds, "s",
                {"ffprobe + an ffmpeg thumbnail each", peerSeconds}, Target::atMost(0.05));
    ratioFigure("library", shown + ", processor time a file", oursPerFile, "s",
                {"ffmpegthumbnailer", thumbnailerPerFile}, Target::atMost(1));
    plainFigure("library", shown + ", peak memory", peak, "MiB", Target::atMost(400));

    auto timed = [&](const char* what, const std::function<void()>& action) {
        QElapsedTimer t;
        t.start();
        action();
        settle();
        page.grab();
        plainFigure("library", shown + ", " + what, t.nsecsElapsed() / 1e6, "ms",
                    Target::atMost(200));
    };
    LibrarySortMenu* menu = page.sortMenu();
    timed("sort by name", [&] { menu->keyAction(SortKey::Name)->trigger(); });
    timed("sort by length, descending", [&] {
        menu->keyAction(SortKey::Length)->trigger();
        menu->directionAction(false)->trigger();
    });
    timed("sort by date", [&] { menu->keyAction(SortKey::Date)->trigger(); });
    timed("search \"video 01\"", [&] { page.searchField()->setText(QStringLiteral("video 01")); });
    timed("search cleared", [&] { page.searchField()->clear(); });
    // A missed target is a figure; only a scan that showed too few tiles failed.
    return tiles == count ? 0 : 1;
}
