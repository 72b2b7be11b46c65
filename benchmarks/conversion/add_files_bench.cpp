// Adding 100 real-like 1080p files (phone clips and long recordings mixed) to the
// Convert list against what the ffmpeg programs need to tell the same: ffprobe for the
// facts and ffmpeg for a still, file by file. Also the memory that the 100 rows hold.
#include "conversion/conversion_list.h"
#include "foundation/util/zelo_util.h"
#include "support/figure.h"
#include "support/real_like_media.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kFiles = 100;

bool run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Resident memory of this process now, in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir work;
    // A copy of the Resources, so that nothing the run writes reaches the build's.
    const QString resources = work.path() + QStringLiteral("/Resources");
    if (!run(QStringLiteral("cp"), {"-r", QStringLiteral(OMBRIX_STAGED_RESOURCES), resources})) {
        std::printf("add files: the Resources could not be copied\n");
        return 1;
    }
    QZeloUtil::setResourcePath(resources);

    const std::vector<ombrix::bench::RealLikeFile> kinds = ombrix::bench::mixedFiles();
    QStringList sources;
    for (const ombrix::bench::RealLikeFile& kind : kinds) {
        sources << QString::fromStdString(ombrix::bench::madeFile(kind));
        if (sources.last().isEmpty()) {
            std::printf("add files: the clips could not be made\n");
            return 1;
        }
    }
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString copy = work.path() + QStringLiteral("/clip%1.mp4").arg(i);
        if (!QFile::link(sources[i % sources.size()], copy))
            QFile::copy(sources[i % sources.size()], copy);
        files << copy;
    }

    // The peer: the facts and a still at a third of the length, at the size drawn.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kFiles; ++i) {
        const QString& file = files[i];
        const double third = kinds[static_cast<size_t>(i) % kinds.size()].seconds / 3;
        run(QStringLiteral("ffprobe"),
            {"-v", "error", "-show_format", "-show_streams", "-of", "json", file});
        run(QStringLiteral("ffmpeg"),
            {"-v", "error", "-ss", QString::number(third, 'f', 3), "-i", file, "-frames:v", "1",
             "-s", "117x66", "-y", work.path() + "/still.png"});
    }
    const double peer = clock.elapsed() / 1000.0;

    const double before = residentMiB();
    DownloadedWidget list;
    clock.restart();
    list.addImportFile(files);
    const double ours = clock.elapsed() / 1000.0;
    const double held = residentMiB() - before;
    const double peak = peakMiB();
    if (list.rows().size() != kFiles) {
        std::printf("add files: %d rows for %d files\n", int(list.rows().size()), kFiles);
        return 1;
    }
    using namespace ombrix::bench;
    char context[80];
    std::snprintf(context, sizeof context, "process peak while adding: %.1f MiB", peak);
    note(context);
    std::printf("100 files: %s\n", ombrix::bench::describe(kinds).c_str());
    ratioFigure("conversion", "add 100 real-like 1080p files, wall time", ours, "s",
                {"ffprobe + an ffmpeg still each", peer}, Target::atMost(0.25));
    plainFigure("conversion", "add 100 real-like 1080p files, memory the rows hold", held, "MiB",
                Target::atMost(150));
    return 0;
}
