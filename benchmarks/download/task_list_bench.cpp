// Restoring a Download page of 10,000 stored tasks, against a peer that lists the same
// tasks as the items of a plain QListWidget: the time to restore them, the time from
// the page's show to the end of the first pass of the event loop (when it answers), and
// the peak memory of the process.
#include "download/download_list.h"
#include "download/download_widget.h"
#include "download/task_document.h"

#include "foundation/desktop/desktop_look.h"
#include "foundation/util/zelo_util.h"
#include "support/figure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kTasks = 10000;

// The resident memory of this process, now (VmRSS) or at its peak (VmHWM), in MiB.
double residentMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Tasks as the exit save leaves them: analysed, paused, nothing downloaded yet.
QByteArray taskDocument(const QString& folder)
{
    QByteArray document = "<?xml version='1.0'?>\n<List>\n";
    for (int i = 0; i < kTasks; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray file = folder.toUtf8() + "/v" + n + ".mp4";
        document += "<item url=\"https://example.org/watch/" + n +
                    "\"><anylisis>https://example.org/media/" + n + ".mp4</anylisis><Path>" + file +
                    "</Path><FileName>" + file +
                    "</FileName><ReciveSize>0</ReciveSize><TotalSize>180638</TotalSize>"
                    "<UserSelectPath/></item>\n";
    }
    return document + "</List>\n";
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    desktop::applyDesktopLook(app);
    QZeloUtil::setResourcePath(QStringLiteral(OMBRIX_RESOURCES));
    QTemporaryDir scratch;
    const QString document = ombrix::download::taskDocumentPath();
    const QString kept = document + QStringLiteral(".bench-kept");
    QFile::remove(kept);
    QFile::rename(document, kept);
    {
        QFile out(document);
        if (!scratch.isValid() || !out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(document));
            return 1;
        }
        out.write(taskDocument(scratch.path()));
    }

    QElapsedTimer timer;
    timer.start();
    auto page = std::make_unique<QDownloadWidget>();
    page->resize(830, 520);
    page->InitDownlodTask();
    const double restore = elapsedMs(timer);
    timer.restart();
    page->show();
    QApplication::processEvents();
    const double answer = elapsedMs(timer);
    const double peak = residentMiB("VmHWM:");
    const int rows = page->downloadingList()->rows().size();
    page.reset();
    QFile::remove(document);
    QFile::rename(kept, document);

    const double peerBefore = residentMiB("VmRSS:");
    timer.restart();
    auto list = std::make_unique<QListWidget>();
    for (int i = 0; i < kTasks; ++i)
        list->addItem(QStringLiteral("v%1.mp4  0.00B/176.40KB").arg(i));
    list->resize(830, 520);
    const double peerRestore = elapsedMs(timer);
    timer.restart();
    list->show();
    QApplication::processEvents();
    const double peerAnswer = elapsedMs(timer);
    const double peerHeld = residentMiB("VmRSS:") - peerBefore;

    using namespace ombrix::bench;
    note(std::to_string(rows) + " rows restored from the task document");
    const std::string peerName = "QListWidget of the same tasks";
    const Peer restorePeer{peerName, peerRestore};
    plainFigure("download", "10,000 stored tasks: restoring the rows", restore, "ms",
                Target::atMost(5000), &restorePeer);
    const Peer answerPeer{peerName, peerAnswer};
    plainFigure("download", "10,000 stored tasks: from showing to the first answer", answer, "ms",
                Target::atMost(2000), &answerPeer);
    const Peer memoryPeer{peerName + ", what it adds", peerHeld};
    plainFigure("download", "10,000 stored tasks: the program's peak memory", peak, "MiB",
                Target::atMost(400), &memoryPeer);
    return 0;
}
