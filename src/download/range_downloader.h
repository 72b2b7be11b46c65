// Downloads one file from one http or https address into one local file, in five byte
// ranges at once, each kept in a part file beside the target so that a pause, a cut
// connection or a restart goes on from what is held. Servers that give no length,
// refuse HEAD or ignore Range get the file in one stream instead. A file that the server
// sends gzip- or deflate-encoded is fetched as the encoded bytes and decoded when whole.
//
// Beside the target <t> lie, while it downloads: the parts <t>_0 to <t>_4, <t>_ranges
// (the length and validators the parts were fetched under), <t>_stream (the one stream)
// and <t>_join (the target being written), each made anew and never through a link, and
// <t>_lock, locked while the download runs: a second download of the same target (another
// program that restored the same task) is refused meanwhile, never let into the parts.
// The target only ever appears whole, and never in place of a file: when a file took its
// name meanwhile, the download takes the next free name (<t>(1), <t>(2) ...).
#pragma once

#include "download/content_decoding.h"
#include "download/request_headers.h"
#include "foundation/util/exclusive_files.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

namespace ombrix::download {
class PartJoin;
}

class DownloadingDownThread : public QObject
{
    Q_OBJECT

public:
    // Every request goes through the downloader's own access manager; the first argument
    // is there for callers that hold one and is not used.
    explicit DownloadingDownThread(QNetworkAccessManager* unused = nullptr,
                                   QObject* parent = nullptr);
    ~DownloadingDownThread() override;

    // Starts, or starts again, the download of url into path. The outcome comes later,
    // from the event loop, through emitDownOK: 1 once path holds exactly the server's
    // bytes, -1 on a failure.
    void StartDownload(const QString& path, const QString& url);
    // Stops every request; the part files stay for the next start.
    void PauseDownload();
    // Stops every request and removes the part files. The target is whole whenever it
    // is there, and it stays.
    void DeleteDownload();

    // Where the last finished download was put: the target, or the free name it took.
    QString finishedPath() const { return m_finished; }
    // Names that other downloads have planned, which a finished file must not take.
    void setTakenTest(ombrix::files::TakenTest taken) { m_taken = std::move(taken); }
    // Runs with the target's path right before the finished file takes that name: the
    // owner's hold on the name (an empty file that keeps it from others) can go then.
    void setBeforeNaming(std::function<void(const QString& path)> release)
    {
        m_beforeNaming = std::move(release);
    }

    // Bytes of the file at path that its part files hold: what a start would not fetch
    // again, also for a downloader of a later run.
    static qint64 heldBytes(const QString& path);
    // The names of the scratch files that a download of path makes beside it.
    static QStringList scratchNames(const QString& path);
    // Removes every scratch file that a download of path leaves beside it, of those that
    // are its own: a file of anyone else's at such a name stays.
    static void removeScratchOf(const QString& path);

    // Why the last attempt failed, in words for a person.
    QString errorString() const { return m_error; }
    // What failed on the local disk, for the user's box; None for a failure of the server
    // or the network.
    enum class DiskFailure { None, Open, Write };
    DiskFailure diskFailure() const { return m_diskFailure; }

    // Headers that every request of the following starts carries, as the page's analysis
    // named them; the downloader's own (Range, If-Range, Accept-Encoding) are not replaced.
    void setRequestHeaders(const RequestHeaders& headers) { m_headers = headers; }

    // How long a request may go without a byte before it is given up and retried.
    void setStallTimeout(int milliseconds) { m_stallMs = milliseconds; }
    // Failures in a row, without a byte received between them, before a part gives up.
    void setRetryLimit(int failures) { m_retryLimit = failures; }
    // Asked with the error once a part has used up its retries: true tries again. Without
    // it the download fails. One question stands for all the ranges: those that use up
    // their retries while it is open wait for its answer.
    void setRetryQuestion(std::function<bool(const QString& error)> ask) { m_ask = std::move(ask); }

signals:
    void emitDownOK(int state);
    // Once a second while running: the bytes received since the start.
    void emitDownloadSize(qlonglong size);

private:
    struct Part;
    enum class Phase { Idle, Measuring, Ranges, Stream, Joining, Finished, Failed, Paused };

    QNetworkRequest newRequest() const;
    QNetworkReply* get(Part& part, const QByteArray& range);
    void watch(Part& part, QNetworkReply* reply);
    void measure();
    void onMeasured(QNetworkReply* reply);
    void startRanges();
    bool writeRecord(bool paused, QString* why);
    void startStream(QNetworkReply* adopted);
    void requestPart(Part& part);
    void onHeaders(Part& part);
    void onData(Part& part);
    void onFinished(Part& part);
    bool followRedirect(QNetworkReply* reply, int& hops);
    void retryLater(Part& part, const QString& why);
    void confirmEnd(Part& part);
    void fileChanged();
    void startJoin(bool stream = false);
    bool takeEncoding(Part& part, QNetworkReply* reply, bool decides);
    void joinStep();
    void finishStream();
    void succeed();
    void report(int state);
    void fail(const QString& why);
    void failOnDisk(const QString& why, DiskFailure failure);
    void ask(Part& part, const QString& why);
    void stopRequests();
    void removeScratch();
    bool holdTarget();
    void releaseTarget(bool remove);
    QString partPath(int index) const;
    QString statePath() const;
    qint64 received() const;

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::array<std::unique_ptr<Part>, 5> m_parts;
    std::unique_ptr<Part> m_stream;
    QNetworkReply* m_head = nullptr; // a request about the file: its length, or where it ends
    QTimer m_headStall;
    QTimer m_headRetry;
    QTimer m_sizeTimer;
    QTimer m_joinTimer;
    Phase m_phase = Phase::Idle;
    QString m_target;
    QUrl m_address;
    QString m_error;
    DiskFailure m_diskFailure = DiskFailure::None;
    QString m_finished;
    int m_lock = -1; // the locked <t>_lock while a download of the target runs
    ombrix::files::TakenTest m_taken;
    std::function<void(const QString&)> m_beforeNaming;
    bool m_asking = false;
    std::vector<Part*> m_waiting; // ranges that wait for the open question
    qint64 m_length = -1;
    QByteArray m_etag;
    QByteArray m_lastModified;
    // How the server encodes the file's bytes: the parts and the stream hold them so,
    // and the join decodes them.
    ombrix::download::ContentEncoding m_encoding = ombrix::download::ContentEncoding::Identity;
    int m_headHops = 0;
    int m_headFailures = 0;
    int m_changes = 0;
    std::unique_ptr<ombrix::download::PartJoin> m_join;
    int m_stallMs = 30000;
    int m_retryLimit = 10;
    unsigned m_attempt = 0;
    std::function<bool(const QString&)> m_ask;
    RequestHeaders m_headers;
};
