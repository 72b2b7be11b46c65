#include "download/range_downloader.h"

#include "download/byte_ranges.h"
#include "download/part_join.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcRanges, "ombrix.download.ranges", QtWarningMsg)

using ombrix::download::ByteRange;
using ombrix::download::ContentRange;
using ombrix::download::kPartCount;

namespace {

constexpr int kMaxRedirects = 10;
constexpr int kMaxChanges = 3;
constexpr qint64 kReadBuffer = 1 << 20;
constexpr qint64 kJoinStep = 16 << 20; // bytes joined before the event loop gets a turn

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int statusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Statuses after which the same request may well succeed.
bool isPassing(int status)
{
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

// A page that a server gives in place of the file (a login, "access denied", an error of
// its own): it is never a video's bytes.
bool isPage(const QNetworkReply* reply)
{
    const QString type =
        reply->header(QNetworkRequest::ContentTypeHeader).toString().trimmed().toLower();
    return type.startsWith(QLatin1String("text/html")) ||
           type.startsWith(QLatin1String("application/xhtml"));
}

void dropReply(QNetworkReply*& reply, QObject* owner)
{
    if (!reply)
        return;
    // Deleting a reply ends its request; an abort here could clash with an error that is
    // already on its way to it.
    QObject::disconnect(reply, nullptr, owner, nullptr);
    reply->deleteLater();
    reply = nullptr;
}

} // namespace

// One byte range (or, for the one stream, the whole file) and its request.
struct DownloadingDownThread::Part
{
    int index = 0;   // -1 for the one stream
    ByteRange range; // length -1 when the server gives none
    QFile file;
    QNetworkReply* reply = nullptr;
    QTimer stall;
    QTimer retry;
    bool accepted = false; // the answer's status and range are what was asked for
    bool redirect = false;
    QString fault; // what was wrong with the answer, when it was
    bool finalFault = false;
    bool timedOut = false;
    bool done = false;
    int hops = 0;
    int failures = 0;
    qint64 received = 0; // bytes since the start, across retries
};

DownloadingDownThread::DownloadingDownThread(QNetworkAccessManager*, QObject* parent)
    : QObject(parent)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_sizeTimer.setInterval(1000);
    connect(&m_sizeTimer, &QTimer::timeout, this, [this] { emit emitDownloadSize(received()); });
    m_headStall.setSingleShot(true);
    connect(&m_headStall, &QTimer::timeout, this, [this] {
        if (m_head && m_head->isRunning())
            m_head->abort();
    });
    m_headRetry.setSingleShot(true);
    connect(&m_headRetry, &QTimer::timeout, this, &DownloadingDownThread::measure);
    m_joinTimer.setInterval(0);
    connect(&m_joinTimer, &QTimer::timeout, this, &DownloadingDownThread::joinStep);
}

DownloadingDownThread::~DownloadingDownThread()
{
    stopRequests();
    releaseTarget(false);
}

namespace {

// Locks the lock file of a download of path: its descriptor, -1 when another download holds
// it (busy set), or -1 with errno when it cannot be had.
int lockDownload(const QString& path, bool create, bool* busy)
{
    *busy = false;
    const QByteArray name = QFile::encodeName(path + QStringLiteral("_lock"));
    const int fd =
        ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat facts = {};
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        *busy = true;
        return -1;
    }
    return fd;
}

} // namespace

bool DownloadingDownThread::holdTarget()
{
    bool busy = false;
    m_lock = lockDownload(m_target, true, &busy);
    if (m_lock >= 0)
        return true;
    if (busy) {
        fail(tr("Another program is downloading this file into the same folder now."));
        return false;
    }
    failOnDisk(
        tr("Cannot open %1: %2")
            .arg(m_target + QStringLiteral("_lock"), QString::fromLocal8Bit(std::strerror(errno))),
        DiskFailure::Open);
    return false;
}

void DownloadingDownThread::releaseTarget(bool remove)
{
    if (m_lock < 0)
        return;
    if (remove)
        ::unlink(QFile::encodeName(m_target + QStringLiteral("_lock")).constData());
    ::close(m_lock);
    m_lock = -1;
}

QString DownloadingDownThread::partPath(int index) const
{
    return m_target + QStringLiteral("_%1").arg(index);
}

qint64 DownloadingDownThread::heldBytes(const QString& path)
{
    qint64 sum = 0;
    for (int i = 0; i < kPartCount; ++i)
        sum += std::max<qint64>(ombrix::files::ownFileSize(path + QStringLiteral("_%1").arg(i)), 0);
    return sum;
}

QStringList DownloadingDownThread::scratchNames(const QString& path)
{
    QStringList names;
    for (int i = 0; i < kPartCount; ++i)
        names << path + QStringLiteral("_%1").arg(i);
    for (const char* suffix : {"_ranges", "_join", "_stream", "_lock"})
        names << path + QLatin1String(suffix);
    return names;
}

void DownloadingDownThread::removeScratchOf(const QString& path)
{
    // Nothing goes while another download of path runs (another program's).
    bool busy = false;
    const int lock = lockDownload(path, false, &busy);
    if (busy)
        return;
    if (lock >= 0)
        ::close(lock);
    // What is at a scratch name goes when it is ours, or a link (whose target stays).
    for (const QString& name : scratchNames(path)) {
        if (ombrix::files::ownFileSize(name) >= 0 || QFileInfo(name).isSymLink())
            QFile::remove(name);
    }
}

QString DownloadingDownThread::statePath() const
{
    return m_target + QStringLiteral("_ranges");
}

qint64 DownloadingDownThread::received() const
{
    qint64 sum = m_stream ? m_stream->received : 0;
    for (const auto& p : m_parts)
        sum += p ? p->received : 0;
    return sum;
}

void DownloadingDownThread::StartDownload(const QString& path, const QString& url)
{
    stopRequests();
    releaseTarget(false);
    ++m_attempt;
    m_target = path;
    m_address = QUrl(url, QUrl::TolerantMode);
    m_error.clear();
    m_diskFailure = DiskFailure::None;
    m_finished.clear();
    m_headHops = 0;
    m_headFailures = 0;
    m_changes = 0;
    for (auto& p : m_parts)
        p.reset();
    m_stream.reset();
    if (!isWebScheme(m_address)) {
        fail(tr("Only http and https addresses can be downloaded."));
        return;
    }
    if (!holdTarget())
        return;
    m_sizeTimer.start();
    measure();
}

void DownloadingDownThread::PauseDownload()
{
    if (m_phase == Phase::Finished || m_phase == Phase::Failed || m_phase == Phase::Idle)
        return;
    const bool stream = m_phase == Phase::Stream;
    const bool ranges = m_phase == Phase::Ranges;
    stopRequests();
    if (stream)
        QFile::remove(m_target + QStringLiteral("_stream")); // one stream starts over anyway
    // The parts as the pause leaves them: on Play each must be just so, or it is no
    // longer what this download wrote.
    if (ranges)
        writeRecord(true, nullptr);
    releaseTarget(false);
    m_phase = Phase::Paused;
}

void DownloadingDownThread::DeleteDownload()
{
    ++m_attempt; // an outcome on its way is dropped
    stopRequests();
    // The scratch goes unless another download of the target (another program's) runs.
    bool busy = false;
    if (m_lock < 0 && !m_target.isEmpty())
        m_lock = lockDownload(m_target, false, &busy);
    if (!m_target.isEmpty() && !busy) {
        removeScratch();
        releaseTarget(true);
        QFile::remove(m_target + QStringLiteral("_lock"));
    }
    m_phase = Phase::Idle;
}

void DownloadingDownThread::stopRequests()
{
    m_sizeTimer.stop();
    m_headStall.stop();
    m_headRetry.stop();
    m_joinTimer.stop();
    m_waiting.clear();
    dropReply(m_head, this);
    const auto stop = [this](Part* p) {
        if (!p)
            return;
        p->stall.stop();
        p->retry.stop();
        dropReply(p->reply, this);
        p->file.close();
    };
    for (auto& p : m_parts)
        stop(p.get());
    stop(m_stream.get());
    m_join.reset();
}

void DownloadingDownThread::removeScratch()
{
    // The lock stays while the download runs.
    const QString lock = m_target + QStringLiteral("_lock");
    for (const QString& name : scratchNames(m_target)) {
        if (name != lock && (ombrix::files::ownFileSize(name) >= 0 || QFileInfo(name).isSymLink()))
            QFile::remove(name);
    }
}

QNetworkRequest DownloadingDownThread::newRequest() const
{
    QNetworkRequest request(m_address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    // Compressed answers would break the byte arithmetic of the ranges.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

QNetworkReply* DownloadingDownThread::get(Part& part, const QByteArray& range)
{
    QNetworkRequest request = newRequest();
    if (!range.isEmpty()) {
        request.setRawHeader("Range", range);
        // A file that changed since its length was taken then answers whole, not spliced.
        if (!m_etag.isEmpty() && !m_etag.startsWith("W/"))
            request.setRawHeader("If-Range", m_etag);
        else if (!m_lastModified.isEmpty())
            request.setRawHeader("If-Range", m_lastModified);
    }
    QNetworkReply* reply = m_manager->get(request);
    reply->setReadBufferSize(kReadBuffer);
    watch(part, reply);
    return reply;
}

void DownloadingDownThread::watch(Part& part, QNetworkReply* reply)
{
    part.reply = reply;
    part.accepted = false;
    part.redirect = false;
    part.fault.clear();
    part.finalFault = false;
    part.timedOut = false;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, &part] { onHeaders(part); });
    connect(reply, &QIODevice::readyRead, this, [this, &part] { onData(part); });
    connect(reply, &QNetworkReply::finished, this, [this, &part] { onFinished(part); });
    part.stall.start(m_stallMs);
}

void DownloadingDownThread::measure()
{
    m_phase = Phase::Measuring;
    m_head = m_manager->head(newRequest());
    QNetworkReply* reply = m_head;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onMeasured(reply); });
    m_headStall.start(m_stallMs);
}

bool DownloadingDownThread::followRedirect(QNetworkReply* reply, int& hops)
{
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl next = m_address.resolved(location);
    if (++hops > kMaxRedirects) {
        fail(tr("The server redirects in a chain that does not end."));
        return false;
    }
    if (location.isEmpty() || !isWebScheme(next)) {
        fail(tr("The server redirects to an address that is not http or https."));
        return false;
    }
    if (m_address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        fail(tr("The server redirects from https to plain http, which anyone on the way can "
                "read and change."));
        return false;
    }
    qCDebug(lcRanges) << "redirected to" << next;
    m_address = next; // every later request of this attempt goes there
    return true;
}

void DownloadingDownThread::onMeasured(QNetworkReply* reply)
{
    m_headStall.stop();
    m_head = nullptr;
    reply->deleteLater();
    disconnect(reply, nullptr, this, nullptr);
    const int status = statusOf(reply);
    if (isRedirect(status)) {
        if (followRedirect(reply, m_headHops))
            measure();
        return;
    }
    if (isPassing(status)) {
        if (++m_headFailures > m_retryLimit) {
            fail(tr("The server does not answer: %1").arg(reply->errorString()));
            return;
        }
        m_headRetry.start(std::min(250 << std::min(m_headFailures - 1, 4), 4000));
        return;
    }
    m_headHops = 0;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray ranges = reply->rawHeader("Accept-Ranges").trimmed().toLower();
    m_etag = reply->rawHeader("ETag");
    m_lastModified = reply->rawHeader("Last-Modified");
    m_length = status / 100 == 2 && length.isValid() ? length.toLongLong() : -1;
    m_encoding = ombrix::download::contentEncodingOf(reply->rawHeader("Content-Encoding"));
    if (status / 100 == 2 && m_encoding == ombrix::download::ContentEncoding::Unreadable) {
        fail(tr("The server sends the file encoded as \"%1\", which cannot be read.")
                 .arg(QString::fromLatin1(reply->rawHeader("Content-Encoding"))));
        return;
    }
    if (m_length >= kPartCount && ranges != "none")
        startRanges();
    else
        startStream(nullptr); // no length, HEAD refused or no ranges: the file in one stream
}

void DownloadingDownThread::startRanges()
{
    m_phase = Phase::Ranges;
    // The parts on the disk belong to this file only while its length and validators
    // are those they were fetched under.
    QFile state(statePath());
    std::array<ombrix::files::FileStamp, kPartCount> recorded{};
    bool paused = false;
    if (ombrix::files::openOwnForRead(state, statePath())) {
        const QList<QByteArray> lines = state.readAll().split('\n');
        state.close();
        paused = lines.value(3) == "paused";
        for (int l = 4; l < lines.size(); ++l) {
            const QList<QByteArray> fields = lines[l].split(' ');
            const int i = fields.value(0).toInt();
            if (fields.size() == 2 && i >= 0 && i < kPartCount)
                recorded[static_cast<size_t>(i)] =
                    ombrix::files::FileStamp::fromText(QString::fromLatin1(fields[1]));
        }
        const qint64 length = lines.value(0).toLongLong();
        const QByteArray etag = lines.value(1);
        const QByteArray modified = lines.value(2);
        const bool changed = length != m_length ||
                             (!etag.isEmpty() && !m_etag.isEmpty() && etag != m_etag) ||
                             (etag.isEmpty() && !modified.isEmpty() && !m_lastModified.isEmpty() &&
                              modified != m_lastModified);
        if (changed) {
            qCDebug(lcRanges) << "the file changed on the server; starting it over";
            removeScratch();
        }
    }

    bool allDone = true;
    for (int i = 0; i < kPartCount; ++i) {
        auto part = std::make_unique<Part>();
        part->index = i;
        part->range = ombrix::download::partRange(m_length, i);
        part->file.setFileName(partPath(i));
        part->stall.setSingleShot(true);
        part->retry.setSingleShot(true);
        Part* p = part.get();
        connect(&p->stall, &QTimer::timeout, this, [p] {
            p->timedOut = true;
            if (p->reply && p->reply->isRunning())
                p->reply->abort();
        });
        connect(&p->retry, &QTimer::timeout, this, [this, p] { requestPart(*p); });
        m_parts[i] = std::move(part);
        // Only a part file that this download made counts: the file its record names, left
        // as a pause left it. A link, anyone else's file at its name, a file put in its
        // place or written since the pause goes, and so does one longer than the part,
        // which is no prefix of it.
        const ombrix::files::FileStamp stamp = ombrix::files::ownStamp(p->file.fileName());
        const ombrix::files::FileStamp& known = recorded[static_cast<size_t>(i)];
        const bool same = !stamp.isNull() && !known.isNull() && stamp.device == known.device &&
                          stamp.inode == known.inode && (!paused || stamp == known);
        const qint64 held = same ? stamp.size : -1;
        if ((held < 0 && ombrix::files::nameTaken(p->file.fileName())) || held > p->range.length)
            QFile::remove(p->file.fileName());
        if (held == p->range.length) {
            p->done = true;
            continue;
        }
        allDone = false;
        requestPart(*p);
        if (m_phase != Phase::Ranges)
            return;
    }
    // The record names the part files as they are now, before any byte reaches them.
    QString why;
    if (!writeRecord(false, &why)) {
        failOnDisk(tr("Cannot write %1: %2").arg(statePath(), why), DiskFailure::Open);
        return;
    }
    if (allDone) {
        startJoin();
    }
}

bool DownloadingDownThread::writeRecord(bool paused, QString* why)
{
    // The file's length and validators, whether a pause left the parts, and the stamp
    // of each part file that this download made.
    QByteArray text = QByteArray::number(m_length) + '\n' + m_etag + '\n' + m_lastModified + '\n' +
                      (paused ? "paused" : "running") + '\n';
    for (int i = 0; i < kPartCount; ++i) {
        const ombrix::files::FileStamp stamp = ombrix::files::ownStamp(partPath(i));
        if (!stamp.isNull())
            text += QByteArray::number(i) + ' ' + stamp.text().toLatin1() + '\n';
    }
    QFile state(statePath());
    QFile::remove(state.fileName());
    if (!ombrix::files::createExclusive(state, statePath(), {}, why) ||
        state.write(text) != text.size() || !state.flush()) {
        if (why && why->isEmpty())
            *why = state.errorString();
        return false;
    }
    state.close();
    return true;
}

void DownloadingDownThread::requestPart(Part& part)
{
    QString why;
    if (!ombrix::files::openForAppend(part.file, part.file.fileName(), QIODevice::Unbuffered,
                                      &why)) {
        failOnDisk(tr("Cannot open %1: %2").arg(part.file.fileName(), why), DiskFailure::Open);
        return;
    }
    const qint64 held = part.file.size();
    if (held >= part.range.length) {
        part.file.close();
        part.done = true;
        return;
    }
    get(part, ombrix::download::rangeHeader(m_length, part.index, held));
}

void DownloadingDownThread::startStream(QNetworkReply* adopted)
{
    for (auto& p : m_parts) {
        if (p && p->reply != adopted)
            dropReply(p->reply, this);
        if (p) {
            p->stall.stop();
            p->retry.stop();
            p->file.close();
        }
    }
    removeScratch();
    m_phase = Phase::Stream;
    auto stream = std::make_unique<Part>();
    stream->index = -1;
    stream->file.setFileName(m_target + QStringLiteral("_stream"));
    stream->stall.setSingleShot(true);
    stream->retry.setSingleShot(true);
    Part* p = stream.get();
    connect(&p->stall, &QTimer::timeout, this, [p] {
        p->timedOut = true;
        if (p->reply && p->reply->isRunning())
            p->reply->abort();
    });
    const auto request = [this, p] {
        p->file.close();
        QFile::remove(p->file.fileName()); // the one stream starts from its first byte
        p->received = 0;
        QString why;
        if (!ombrix::files::createExclusive(p->file, p->file.fileName(), QIODevice::Unbuffered,
                                            &why)) {
            failOnDisk(tr("Cannot open %1: %2").arg(p->file.fileName(), why), DiskFailure::Open);
            return false;
        }
        return true;
    };
    connect(&p->retry, &QTimer::timeout, this, [this, p, request] {
        if (request())
            get(*p, {});
    });
    m_stream = std::move(stream);
    if (!request())
        return;
    if (adopted) {
        // A server that ignores Range sends the whole file to a part request: keep it.
        Part* old = nullptr;
        for (auto& part : m_parts)
            if (part && part->reply == adopted)
                old = part.get();
        if (old) {
            disconnect(adopted, nullptr, this, nullptr);
            old->reply = nullptr;
            old->stall.stop();
        }
        watch(*p, adopted);
        const QVariant length = adopted->header(QNetworkRequest::ContentLengthHeader);
        p->range = {0, length.isValid() ? length.toLongLong() : -1};
        p->accepted = true;
        for (auto& part : m_parts)
            part.reset();
        onData(*p);
        return;
    }
    p->range = {0, -1};
    get(*p, {});
}

void DownloadingDownThread::onHeaders(Part& part)
{
    QNetworkReply* reply = part.reply;
    if (!reply)
        return;
    const int status = statusOf(reply);
    if (status == 0)
        return;
    if (isRedirect(status)) {
        part.redirect = true; // its body is no part of the file
        return;
    }
    const QByteArray etag = reply->rawHeader("ETag");
    const QByteArray modified = reply->rawHeader("Last-Modified");
    const bool otherVersion = (!m_etag.isEmpty() && !etag.isEmpty() && etag != m_etag) ||
                              (m_etag.isEmpty() && !m_lastModified.isEmpty() &&
                               !modified.isEmpty() && modified != m_lastModified);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (part.index < 0) {
        if (status == 200 && isPage(reply)) {
            part.fault = tr("The server sent a page of its own in place of the file.");
        } else if (status == 200 && m_length >= 0 && length.isValid() &&
                   length.toLongLong() != m_length) {
            part.fault = tr("The server sent %1 bytes in place of the %2 of the file.")
                             .arg(length.toLongLong())
                             .arg(m_length);
        } else if (status == 200) {
            part.accepted = takeEncoding(part, reply, true);
            part.range = {0, length.isValid() ? length.toLongLong() : -1};
        } else {
            part.fault = tr("The server answered %1.").arg(status);
            part.finalFault = !isPassing(status);
        }
        return;
    }
    if (status == 206) {
        ContentRange r;
        const qint64 held = part.file.size();
        if (!ombrix::download::parseContentRange(reply->rawHeader("Content-Range"), r)) {
            part.fault = tr("The server sent a range without its place in the file.");
        } else if (r.total != m_length || otherVersion) {
            fileChanged();
        } else if (r.first != part.range.first + held || r.last > part.range.last()) {
            part.fault = tr("The server sent another range than the one asked for.");
        } else {
            part.accepted = takeEncoding(part, reply, false);
        }
        return;
    }
    if (status == 200) {
        // The whole file in place of a range is taken as the one stream, when it is the
        // file: a page of the server's, or an answer of another length, is a failed try.
        if (otherVersion)
            fileChanged();
        else if (isPage(reply))
            part.fault = tr("The server sent a page of its own in place of the file.");
        else if (!length.isValid() || length.toLongLong() != m_length)
            part.fault = tr("The server sent an answer of another length than the file's.");
        else if (takeEncoding(part, reply, false))
            startStream(reply);
        return;
    }
    if (status == 416) {
        fileChanged(); // the file is shorter than it was
        return;
    }
    part.fault = tr("The server answered %1.").arg(status);
    part.finalFault = !isPassing(status);
}

bool DownloadingDownThread::takeEncoding(Part& part, QNetworkReply* reply, bool decides)
{
    // The encoding counts in the bytes of every range: all of them must be of one. The one
    // stream's answer decides it for itself.
    using ombrix::download::ContentEncoding;
    const QByteArray named = reply->rawHeader("Content-Encoding");
    const ContentEncoding encoding = ombrix::download::contentEncodingOf(named);
    if (encoding == ContentEncoding::Unreadable) {
        part.fault = tr("The server sends the file encoded as \"%1\", which cannot be read.")
                         .arg(QString::fromLatin1(named));
        part.finalFault = true;
        return false;
    }
    if (decides) {
        m_encoding = encoding;
    } else if (encoding != m_encoding) {
        part.fault = tr("The server sent a piece of the file encoded otherwise than the rest.");
        return false;
    }
    return true;
}

void DownloadingDownThread::onData(Part& part)
{
    QNetworkReply* reply = part.reply;
    if (!reply || !reply->isReadable())
        return;
    QByteArray data = reply->readAll();
    if (data.isEmpty() || !part.accepted)
        return; // an error page or a redirect's body
    part.stall.start(m_stallMs);
    bool overflow = false;
    if (part.range.length >= 0) {
        const qint64 room = part.range.length - part.file.size();
        if (data.size() > room) {
            data.truncate(static_cast<int>(std::max<qint64>(room, 0)));
            overflow = true;
        }
    }
    if (!data.isEmpty() && part.file.write(data) != data.size()) {
        failOnDisk(tr("Cannot write %1: %2").arg(part.file.fileName(), part.file.errorString()),
                   DiskFailure::Write);
        return;
    }
    part.received += data.size();
    // A range goes on from what it holds, so bytes are progress; the one stream starts
    // over at each try, and only its whole counts.
    if (part.index >= 0)
        part.failures = 0;
    if (overflow) {
        qCDebug(lcRanges) << "part" << part.index << "got more than it asked for";
        disconnect(reply, nullptr, this, nullptr);
        part.reply = nullptr;
        reply->deleteLater();
        part.stall.stop();
        part.file.close();
        part.done = true;
        onFinished(part);
    }
}

void DownloadingDownThread::onFinished(Part& part)
{
    part.stall.stop();
    if (QNetworkReply* reply = part.reply) {
        onData(part);
        if (part.reply != reply)
            return; // onData failed or adopted the reply elsewhere
        part.reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        if (part.redirect) {
            if (followRedirect(reply, part.hops)) {
                part.redirect = false;
                if (part.index < 0)
                    part.retry.start(0);
                else
                    requestPart(part);
            }
            return;
        }
        part.hops = 0;
        const qint64 held = part.file.size();
        // An answer without a byte is no file, whatever its length says.
        const bool whole = part.accepted && (part.index >= 0 || held > 0) &&
                           (part.range.length >= 0 ? held == part.range.length
                                                   : reply->error() == QNetworkReply::NoError);
        if (!whole) {
            if (part.finalFault) {
                fail(part.fault);
                return;
            }
            QString why = part.fault;
            if (why.isEmpty())
                why = part.timedOut ? tr("The server stopped sending.") : reply->errorString();
            if (part.fault.isEmpty() && held == 0 && reply->error() == QNetworkReply::NoError)
                why = tr("The server sent no byte of the file.");
            else if (why.isEmpty() ||
                     (part.fault.isEmpty() && reply->error() == QNetworkReply::NoError))
                why = tr("The server sent %1 bytes fewer than asked for.")
                          .arg(part.range.length - held);
            retryLater(part, why);
            return;
        }
        part.file.close();
        if (part.index < 0 && part.range.length < 0 &&
            reply->rawHeader("Transfer-Encoding").toLower().contains("chunked")) {
            confirmEnd(part);
            return;
        }
        part.done = true;
    }
    if (part.index < 0) {
        finishStream();
        return;
    }
    if (m_phase == Phase::Ranges &&
        std::all_of(m_parts.begin(), m_parts.end(), [](const auto& p) { return p && p->done; })) {
        startJoin();
    }
}

void DownloadingDownThread::confirmEnd(Part& part)
{
    // A chunked answer ends with a last, empty chunk, but the network classes may take one
    // whose connection closed before it for whole. Whether the server holds bytes past
    // those received is asked: a range from the next byte is refused at the file's end.
    const qint64 held = part.file.size();
    QNetworkRequest request = newRequest();
    request.setRawHeader("Range", "bytes=" + QByteArray::number(held) + '-');
    m_head = m_manager->get(request);
    QNetworkReply* reply = m_head;
    const auto decide = [this, reply, &part, held] {
        if (m_head != reply)
            return;
        const int status = statusOf(reply);
        if (status == 0 && reply->isRunning())
            return; // no answer yet
        m_headStall.stop();
        dropReply(m_head, this);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        ContentRange r;
        const bool longer =
            (status == 206 &&
             ombrix::download::parseContentRange(reply->rawHeader("Content-Range"), r) &&
             r.first == held) ||
            (status == 200 && length.isValid() && length.toLongLong() > held);
        if (longer || isPassing(status)) {
            retryLater(part, tr("The connection closed before the end of the file."));
            return;
        }
        part.done = true;
        finishStream(); // the end of the file (416), or a server that cannot tell
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, decide);
    connect(reply, &QNetworkReply::finished, this, decide);
    m_headStall.start(m_stallMs);
}

void DownloadingDownThread::retryLater(Part& part, const QString& why)
{
    qCDebug(lcRanges) << "part" << part.index << "failed:" << why;
    if (++part.failures > m_retryLimit) {
        ask(part, why);
        return;
    }
    part.retry.start(std::min(250 << std::min(std::max(part.failures - 1, 0), 4), 4000));
}

void DownloadingDownThread::ask(Part& part, const QString& why)
{
    m_waiting.push_back(&part);
    if (m_asking)
        return; // the open question answers for this range too
    m_asking = true;
    const unsigned attempt = m_attempt;
    const QPointer<DownloadingDownThread> alive(this);
    const bool again = m_ask && m_ask(why);
    if (!alive)
        return;
    m_asking = false;
    if (attempt != m_attempt || (m_phase != Phase::Ranges && m_phase != Phase::Stream))
        return; // the question's event loop saw the download paused, deleted or restarted
    if (!again) {
        fail(why);
        return;
    }
    const std::vector<Part*> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (Part* p : waiting) {
        p->failures = 0;
        p->retry.start(0);
    }
}

void DownloadingDownThread::fileChanged()
{
    if (++m_changes > kMaxChanges) {
        fail(tr("The file keeps changing on the server."));
        return;
    }
    const int changes = m_changes;
    stopRequests();
    removeScratch();
    for (auto& p : m_parts)
        p.reset();
    m_stream.reset();
    m_changes = changes;
    m_sizeTimer.start();
    measure();
}

void DownloadingDownThread::startJoin(bool stream)
{
    m_phase = Phase::Joining;
    QVector<ombrix::download::PartJoin::Piece> pieces;
    if (stream)
        pieces.push_back({m_stream->file.fileName(), m_stream->file.size()});
    for (const auto& p : m_parts)
        if (!stream)
            pieces.push_back({p->file.fileName(), p->range.length});
    m_join = std::make_unique<ombrix::download::PartJoin>(
        m_target, pieces, m_taken,
        [this] {
            if (m_beforeNaming)
                m_beforeNaming(m_target);
        },
        m_encoding);
    m_joinTimer.start();
}

void DownloadingDownThread::joinStep()
{
    switch (m_join->step(kJoinStep)) {
    case ombrix::download::PartJoin::Progress::More:
        return; // the next turn of the event loop goes on
    case ombrix::download::PartJoin::Progress::Failed:
        if (m_join->badContent()) {
            // Fetched again, the same bytes would fail again: a new try starts afresh.
            const QString why = m_join->errorString();
            fail(why);
            removeScratch();
        } else {
            failOnDisk(m_join->errorString(), DiskFailure::Write);
        }
        return;
    case ombrix::download::PartJoin::Progress::Done:
        break;
    }
    m_joinTimer.stop();
    m_finished = m_join->publishedPath();
    m_join.reset();
    removeScratch();
    succeed();
}

void DownloadingDownThread::finishStream()
{
    Part& p = *m_stream;
    p.file.close();
    if (m_encoding != ombrix::download::ContentEncoding::Identity) {
        startJoin(true); // decoded on the way to its name
        return;
    }
    QString why;
    if (m_beforeNaming)
        m_beforeNaming(m_target);
    if (!ombrix::files::publishFile(p.file.fileName(), m_target, &m_finished, &why, m_taken)) {
        failOnDisk(tr("Cannot name the file %1: %2").arg(m_target, why), DiskFailure::Write);
        return;
    }
    succeed();
}

void DownloadingDownThread::succeed()
{
    releaseTarget(true);
    m_phase = Phase::Finished;
    m_sizeTimer.stop();
    emit emitDownloadSize(received());
    report(1);
}

void DownloadingDownThread::report(int state)
{
    // Delivered from the event loop, so that an owner that starts the next file from its
    // slot never pulls the parts from under a handler that is still running.
    const unsigned attempt = m_attempt;
    QTimer::singleShot(0, this, [this, attempt, state] {
        if (attempt == m_attempt)
            emit emitDownOK(state);
    });
}

void DownloadingDownThread::failOnDisk(const QString& why, DiskFailure failure)
{
    fail(why);
    m_diskFailure = failure;
}

void DownloadingDownThread::fail(const QString& why)
{
    m_diskFailure = DiskFailure::None;
    qCDebug(lcRanges) << "download failed:" << why;
    stopRequests();
    releaseTarget(false);
    m_error = why;
    m_phase = Phase::Failed;
    report(-1);
}
