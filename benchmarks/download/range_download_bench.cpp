// The range downloader against one curl, both fetching from the loopback test server:
// speed where the server limits each connection, and the memory a 1 GiB file adds.
#include "download/range_downloader.h"
#include "support/figure.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

constexpr qint64 kMiB = 1 << 20;

// Runs the test server on folder with extra arguments; the first line it prints is its
// address.
class Server
{
public:
    // Blocks until the server has printed something, so the address is known once the constructor
    // returns. If the program doesn't start or stays silent, m_address stays empty, which is what
    // ok() reports; check ok() before using url().
    Server(const QString& folder, const QStringList& extra)
    {
        m_process.start(QStringLiteral(OMBRIX_HTTPSIM),
                        QStringList{QStringLiteral("--root"), folder} + extra);
        if (m_process.waitForStarted() && m_process.waitForReadyRead())
            m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~Server()
    {
        // Asks the server to end and then waits for it, so that the process is gone before the
        // QProcess is destroyed.
        m_process.terminate();
        m_process.waitForFinished();
    }
    // The path must begin with a slash, which is dropped here: "/rate.bin" adds "rate.bin" to an
    // address that has to end in a slash itself.
    QString url(const QString& path) const { return m_address + path.mid(1); }
    bool ok() const { return !m_address.isEmpty(); }

private:
    QProcess m_process;
    QString m_address;
};

// SHA-256 of the file, read through the device and not loaded whole; an empty array when the file
// can't be opened or read.
QByteArray digest(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

bool makeRandomFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The fixed seed gives the same bytes in every run, and random content lets a misplaced or
    // repeated range show up in the digest.
    std::mt19937_64 random(42);
    QByteArray block(static_cast<int>(kMiB), '\0');
    for (qint64 done = 0; done < size; done += block.size()) {
        // Fills the block eight bytes at a time, which fits because 1 MiB is a multiple of 8.
        for (int i = 0; i < block.size(); i += 8) {
            const quint64 v = random();
            memcpy(block.data() + i, &v, 8);
        }
        // The last write is cut to what remains, so a size that isn't a whole number of MiB still
        // comes out exact.
        if (f.write(block.constData(), std::min<qint64>(block.size(), size - done)) < 0)
            return false;
    }
    return true;
}

// Seconds the downloader takes for url into path; negative when it fails.
double rangeDownload(const QString& url, const QString& path)
{
    DownloadingDownThread d;
    int outcome = 0;
    // Connected before StartDownload, so that an early signal isn't missed. The outcome stays 0
    // while the download runs; 1 counts as success and any other value as failure.
    QObject::connect(&d, &DownloadingDownThread::emitDownOK, [&outcome](int s) { outcome = s; });
    QElapsedTimer clock;
    clock.start();
    d.StartDownload(path, url);
    // main never calls exec(), so this loop is what delivers events during the download.
    while (outcome == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (outcome != 1)
        std::fprintf(stderr, "download failed: %s\n", qPrintable(d.errorString()));
    return outcome == 1 ? seconds : -1;
}

// Seconds for one curl, its process start included, or -1 when it fails or takes over ten minutes.
// With -f an HTTP error gives a nonzero exit code, so an error page doesn't pass for the file.
double curlDownload(const QString& url, const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), path, url});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e9;
}

// The field is given with its colon: for "VmRSS:   5120 kB" the six characters of the name are
// cut, the rest is trimmed, and the part before the space gives 5120. Returns -1 when the field
// isn't found.
qint64 statusKiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return -1;
}

bool speed(const QString& serve, const QString& out)
{
    const qint64 size = 16 * kMiB;
    // At 2 MiB/s one connection needs about 8 s for the 16 MiB. Reaching 4.5 times that speed, 9
    // MiB/s, takes at least five connections at once.
    const qint64 rate = 2 * kMiB;
    const QString source = serve + QStringLiteral("/rate.bin");
    if (!makeRandomFile(source, size))
        return false;
    Server server(serve, {QStringLiteral("--set"), QStringLiteral("/rate.bin"),
                          QStringLiteral("rate=%1").arg(rate)});
    if (!server.ok())
        return false;
    const double one =
        curlDownload(server.url(QStringLiteral("/rate.bin")), out + QStringLiteral("/curl.bin"));
    const double five =
        rangeDownload(server.url(QStringLiteral("/rate.bin")), out + QStringLiteral("/ranges.bin"));
    const QByteArray want = digest(source);
    // Speed counts only for correct files: a negative time marks a failed download, and both
    // copies must match the source's digest.
    if (one <= 0 || five <= 0 || digest(out + QStringLiteral("/curl.bin")) != want ||
        digest(out + QStringLiteral("/ranges.bin")) != want) {
        std::printf("speed: a download failed or differs from the source\n");
        return false;
    }
    char what[80];
    std::snprintf(what, sizeof what, "16 MiB at %lld KiB/s a connection, speed",
                  static_cast<long long>(rate / 1024));
    ombrix::bench::ratioFigure("download", what, size / five / kMiB, "MiB/s",
                               {"one curl", size / one / kMiB},
                               ombrix::bench::Target::atLeast(4.5));
    return true;
}

bool memory(const QString& serve, const QString& out)
{
    const qint64 size = 1024 * kMiB;
    const QString source = serve + QStringLiteral("/big.bin");
    QFile f(source);
    // Resizing gives a file of zeros without writing 1 GiB. Its content doesn't matter here, as
    // the result is checked by size.
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        return false;
    f.close();
    Server server(serve, {});
    if (!server.ok())
        return false;
    // speed() has already run in this process, so without this reset VmHWM could still hold the
    // peak from there. It has to come before the download being measured.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5"); // the peak starts again from what is resident now
        clear.close();
    }
    const qint64 before = statusKiB("VmRSS:");
    const double seconds =
        rangeDownload(server.url(QStringLiteral("/big.bin")), out + QStringLiteral("/big.bin"));
    // Read straight after the download, before later steps can raise the peak.
    const qint64 peak = statusKiB("VmHWM:");
    const bool whole = seconds > 0 && QFileInfo(out + QStringLiteral("/big.bin")).size() == size;
    // Removed before curl fetches its own copy, so that the two 1 GiB results don't take up disk
    // space together.
    QFile::remove(out + QStringLiteral("/big.bin"));
    const double curlSeconds =
        curlDownload(server.url(QStringLiteral("/big.bin")), out + QStringLiteral("/curl-big.bin"));
    QFile::remove(out + QStringLiteral("/curl-big.bin"));
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    if (!whole || curlSeconds <= 0) {
        std::printf("memory: a download failed\n");
        return false;
    }
    // Both readings are in KiB: 20480 before and a peak of 51200 give 30 MiB added.
    const double added = (peak - before) / 1024.0;
    const ombrix::bench::Peer curl{"one curl's peak", children.ru_maxrss / 1024.0};
    char context[80];
    std::snprintf(context, sizeof context, "1 GiB in %.1f s, one curl in %.1f s", seconds,
                  curlSeconds);
    ombrix::bench::note(context);
    ombrix::bench::plainFigure("download", "1 GiB file, memory added", added, "MiB",
                               ombrix::bench::Target::atMost(50), &curl);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Sources and results need separate folders, because memory() uses the name big.bin for both.
    const QString serve = dir.path() + QStringLiteral("/serve");
    const QString out = dir.path() + QStringLiteral("/out");
    QDir().mkpath(serve);
    QDir().mkpath(out);
    // Either fails only where a download failed; a missed target is a figure.
    const bool fast = speed(serve, out);
    // Stored in a variable of its own, so the memory figure is measured even when speed() has
    // failed.
    const bool lean = memory(serve, out);
    return fast && lean ? 0 : 1;
}
