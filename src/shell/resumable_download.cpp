/*
 * Downloads one address into one file with libcurl, continuing from the bytes the file already
 * holds. startDownload asks for the remote size, trying again when no answer comes, and download
 * then opens the file for appending and requests what is missing. During the transfer libcurl
 * calls onHeader, onWrite and onProgress, which share one Transfer on the stack of download:
 * onHeader notes where a partial answer starts, and onWrite judges the answer before its first
 * block is written. The stop flag is polled in the progress callbacks and between the size
 * requests.
 */
#include "shell/resumable_download.h"

#include "shell/curl_easy.h"
#include "shell/installer_log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};

// What the libcurl callbacks of one transfer share.
struct Transfer
{
    CURL* curl = nullptr;
    FILE* file = nullptr;
    qint64 offset = 0;      // bytes kept from before this transfer
    qint64 written = 0;     // bytes of this transfer in the file
    qint64 rangeStart = -1; // first byte of a 206 answer, from Content-Range
    bool decided = false;   // the answer's status has been judged
    bool refused = false;   // the answer was neither our range nor the whole file
    const std::atomic<bool>* stop = nullptr;
    FirewareDownImpl* owner = nullptr;
    qint64 remoteSize = 0;
    // Starts at -1 so that a first report of position 0 is not taken for a repeat.
    qint64 reported = -1;
    QElapsedTimer sinceReport;
};

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, static_cast<int>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        t->rangeStart = -1; // a new answer, after a redirect
    } else if (line.toLower().startsWith("content-range:")) {
        // "Content-Range: bytes 100-199/200"
        const QByteArray value = line.mid(14).trimmed();
        const int space = value.indexOf(' ');
        const int dash = value.indexOf('-');
        if (space > 0 && dash > space) {
            bool ok = false;
            const qint64 start = value.mid(space + 1, dash - space - 1).toLongLong(&ok);
            if (ok)
                t->rangeStart = start;
        }
    }
    return size * count;
}

// Decides, at the first block of the body, what the answer is: the rest of the file
// from our offset (appended), or the whole file (the file starts over).
bool judgeAnswer(Transfer* t)
{
    long code = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code);
    // A part that starts anywhere else would be appended at the wrong place. With 100 bytes held,
    // a 206 starting at 0 is refused, and so is one without a readable Content-Range, as -1 equals
    // no offset.
    if (code == 206 && t->rangeStart == t->offset)
        return true;
    if (code == 200) {
        if (t->offset > 0) {
            qCDebug(installerLog) << "the server sends the whole file: starting over";
            // The file is open in append mode, so the next write lands at the new end, byte 0,
            // without a seek.
            if (::ftruncate(::fileno(t->file), 0) != 0)
                return false;
            t->offset = 0;
        }
        return true;
    }
    qCDebug(installerLog) << "unexpected answer" << code << "from" << t->rangeStart;
    return false;
}

void report(Transfer* t, bool force)
{
    const qint64 position = t->offset + t->written;
    if (position == t->reported)
        return;
    // Lets through one report per 100 ms at most, except for a forced one or the one that reaches
    // the remote size.
    if (!force && t->sinceReport.isValid() && t->sinceReport.elapsed() < 100 &&
        position != t->remoteSize)
        return;
    t->reported = position;
    t->sinceReport.start();
    emit t->owner->downloadProgress(position, t->remoteSize);
}

size_t onWrite(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    if (!t->decided) {
        t->decided = true;
        t->refused = !judgeAnswer(t);
    }
    if (t->refused)
        return 0;
    const size_t done = std::fwrite(data, size, count, t->file);
    // Flushing each block keeps the size that sizeOnDisk reads from the file system in step with
    // what was written; bytes left in the stdio buffer would not show there.
    if (done != count || std::fflush(t->file) != 0)
        return 0;
    t->written += static_cast<qint64>(size * count);
    report(t, false);
    return done * size;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes libcurl abort the transfer.
    return t->stop->load() ? 1 : 0;
}

int onStopRequest(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

qint64 sizeOnDisk(const QString& path)
{
    struct stat st
    {};
    // A file that is not there counts as holding 0 bytes.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return static_cast<qint64>(st.st_size);
}

} // namespace

FirewareDownImpl::FirewareDownImpl(const std::atomic<bool>& stop)
    : m_stop(stop)
{}

qint64 FirewareDownImpl::getDownloadFileSize(const QString& url, const std::atomic<bool>* stop,
                                             QString* error, bool* refused)
{
    CurlEasy curl(url);
    if (!curl) {
        if (error)
            *error = QStringLiteral("the address cannot be used");
        return 0;
    }
    if (stop) {
        // libcurl calls the progress function only when NOPROGRESS is switched off.
        curl.set(CURLOPT_NOPROGRESS, 0L);
        curl.set(CURLOPT_XFERINFOFUNCTION, &onStopRequest);
        curl.set(CURLOPT_XFERINFODATA, stop);
    }
    curl.set(CURLOPT_NOBODY, 1L);
    // Without this an error answer would count as success, and the length of its error page would
    // pass for the file's size.
    curl.set(CURLOPT_FAILONERROR, 1L);
    curl.set(CURLOPT_TIMEOUT, 30L);
    const CURLcode rc = curl.perform();
    if (rc != CURLE_OK) {
        qCDebug(installerLog) << "size request failed:" << curl.error();
        const bool elsewhere = rc == CURLE_UNSUPPORTED_PROTOCOL;
        if (refused)
            *refused = elsewhere;
        if (error)
            *error = elsewhere ? QStringLiteral("it leads away from https, where no download goes")
                               : QString::fromUtf8(curl.error());
        return 0;
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return 0;
    return length < 0 ? -1 : static_cast<qint64>(length);
}

// Returns false in every case so that callers can write "return fail(...)". After a stop request
// the reason is dropped, since a stop is not reported as a failure.
bool FirewareDownImpl::fail(const QString& why)
{
    m_failure = m_stop.load() ? QString() : why;
    return false;
}

qint64 FirewareDownImpl::waitForSize(const QString& url)
{
    QString error;
    for (int attempt = 0; attempt < kSizeAttempts && !m_stop.load(); ++attempt) {
        if (attempt > 0) {
            // A second's pause that a stop request cuts short.
            for (int i = 0; i < 20 && !m_stop.load(); ++i)
                QThread::msleep(50);
            if (m_stop.load())
                break;
        }
        bool refused = false;
        const qint64 size = getDownloadFileSize(url, &m_stop, &error, &refused);
        // An unknown length (-1) also ends the loop, because the server did answer; only 0 leads
        // to another try.
        if (size != 0)
            return size;
        if (refused)
            break;
        qCDebug(installerLog) << "no size for" << url;
    }
    fail(error.isEmpty() ? QStringLiteral("The server did not answer.")
                         : QStringLiteral("The server did not answer (%1).").arg(error));
    return 0;
}

bool FirewareDownImpl::startDownload(const QString& url, const QString& path)
{
    m_failure.clear();
    const qint64 remoteSize = waitForSize(url);
    const bool ok = remoteSize != 0 && !m_stop.load() && download(url, path, remoteSize);
    // Emitted once per call on every path, after m_failure has been settled, so a receiver can
    // read failure() for the reason.
    emit downloadComplete(ok);
    return ok;
}

bool FirewareDownImpl::download(const QString& url, const QString& path, qint64 remoteSize)
{
    const QByteArray name = QFile::encodeName(path);
    // "ab+" creates a missing file, keeps the content of an existing one and puts every write at
    // its end, which resuming relies on.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(name.constData(), "ab+"));
    if (!file) {
        qCDebug(installerLog) << "cannot open" << path;
        return fail(QStringLiteral("\"%1\" cannot be written.").arg(path));
    }
    Transfer t;
    t.file = file.get();
    t.offset = sizeOnDisk(path);
    t.stop = &m_stop;
    t.owner = this;
    t.remoteSize = remoteSize;

    if (remoteSize > 0 && t.offset > remoteSize) {
        // Larger than what the server holds: not a piece of this file.
        qCDebug(installerLog) << "the file is larger than the remote one: starting over";
        if (::ftruncate(::fileno(t.file), 0) != 0)
            return fail(QStringLiteral("\"%1\" cannot be written.").arg(path));
        t.offset = 0;
    }
    // Nothing is left to fetch, and a range starting at the end of the file could not be
    // satisfied. The forced report still brings the progress to its full value.
    if (remoteSize > 0 && t.offset == remoteSize) {
        report(&t, true);
        return true;
    }

    CurlEasy curl(url);
    if (!curl)
        return fail(QStringLiteral("The address cannot be used."));
    t.curl = curl.get();
    // With 100 bytes held this gives "100-", everything from byte 100 on. An empty file sends no
    // range and expects a plain 200.
    const QByteArray range = QByteArray::number(t.offset) + '-';
    if (t.offset > 0)
        curl.set(CURLOPT_RANGE, range.constData());
    curl.set(CURLOPT_FAILONERROR, 1L);
    curl.set(CURLOPT_WRITEFUNCTION, &onWrite);
    curl.set(CURLOPT_WRITEDATA, &t);
    curl.set(CURLOPT_HEADERFUNCTION, &onHeader);
    curl.set(CURLOPT_HEADERDATA, &t);
    curl.set(CURLOPT_NOPROGRESS, 0L);
    curl.set(CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl.set(CURLOPT_XFERINFODATA, &t);
    // A transfer that stalls for a minute has failed; the next try resumes it.
    curl.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.set(CURLOPT_LOW_SPEED_TIME, 60L);
    const CURLcode rc = curl.perform();
    // Sends the last position, which the 100 ms limit may have held back.
    report(&t, true);
    const qint64 size = sizeOnDisk(path);
    qCDebug(installerLog) << "transfer ended:" << rc << curl.error() << size << "of" << remoteSize;
    // Tested before the transfer's result, so that an oversized file is emptied even when the
    // transfer also failed. The two failures below leave the bytes in place for the next try to
    // resume.
    if (remoteSize > 0 && size > remoteSize) {
        // The file changed on the server under us: what we hold is no use.
        if (::ftruncate(::fileno(t.file), 0) != 0)
            qCDebug(installerLog) << "cannot empty" << path;
        return fail(QStringLiteral("The file changed on the server during the download."));
    }
    if (rc != CURLE_OK)
        return fail(
            QStringLiteral("The download broke off (%1).").arg(QString::fromUtf8(curl.error())));
    if (remoteSize > 0 && size != remoteSize)
        return fail(
            QStringLiteral("The download ended after %1 of %2 bytes.").arg(size).arg(remoteSize));
    // With no known size there is nothing to measure the file against, so even a transfer that
    // ended normally is not counted as complete.
    if (remoteSize <= 0)
        return fail(QStringLiteral("The server does not tell the size of the file."));
    return true;
}
