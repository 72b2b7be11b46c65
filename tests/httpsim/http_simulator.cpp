/*
 * Runs a small HTTP server on the loopback address that can be told, per path, to fail, cut, stall
 * or slow down its answers. One thread accepts connections and starts a thread for each, which
 * reads request heads in serve and passes them to answer. Test code changes the maps of entries
 * and behaviours under a lock; answer copies what it needs under the same lock and sends without
 * it, so a change affects later requests only. To stop, a byte in a pipe wakes the waiting
 * threads, which are then joined.
 */
#include "httpsim/http_simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace ombrix::httpsim {

namespace {

// What a path currently serves: bytes in memory, a file on disk or a redirect. answer works on its
// own copy, so replacing the stored entry does not disturb a transfer under way.
struct Entry
{
    std::string bytes;
    std::string contentType;
    std::string etag;
    std::string lastModified;
    std::string file; // not empty: the bytes are read from this file as they are sent
    int64_t fileSize = 0;
    std::string redirectTo; // not empty: a redirect
    int redirectStatus = 302;

    int64_t size() const { return file.empty() ? static_cast<int64_t>(bytes.size()) : fileSize; }
};

std::string lower(std::string s)
{
    // The unsigned char matters, as tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    // std::getline splits at the line feed only and leaves the carriage return, which is dropped
    // here.
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string typeFor(const std::string& path)
{
    static const std::map<std::string, std::string> types{
        {".mp4", "video/mp4"},
        {".m4s", "video/iso.segment"},
        {".ts", "video/mp2t"},
        {".flv", "video/x-flv"},
        {".webm", "video/webm"},
        {".mkv", "video/x-matroska"},
        {".m3u8", "application/vnd.apple.mpegurl"},
        {".html", "text/html; charset=utf-8"},
        {".m4a", "audio/mp4"},
        {".txt", "text/plain"}};
    const auto dot = path.rfind('.');
    if (dot != std::string::npos) {
        // The last extension decides, whatever its case: "/a.MP4" gives video/mp4. A path without
        // a known one falls through to plain binary.
        const auto found = types.find(lower(path.substr(dot)));
        if (found != types.end())
            return found->second;
    }
    return "application/octet-stream";
}

std::string httpDate(std::time_t t)
{
    char text[64];
    std::tm tm{};
    // The reentrant form, since several connection threads may come here at once through
    // findEntry.
    gmtime_r(&t, &tm);
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

const char* reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Sends everything or returns false. A single send may take only part of the data, so the loop
// goes on from where it stopped.
bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a connection closed by the client into an error result; otherwise
        // SIGPIPE could end the whole test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

struct Server::Impl
{
    mutable std::mutex lock; // guards everything below but the thread handles
    std::string folder;
    std::map<std::string, Entry> entries;
    std::map<std::string, Behaviour> behaviours;
    std::map<std::string, int> answers; // GET answers per path since its behaviour was set
    struct Pending
    {
        // Requests that still get the old version; 0 means that the next one gets the new.
        int requests = 0;
        std::string bytes;
        std::string redirectTo; // not empty: the version is a redirect
        int redirectStatus = 302;
    };
    std::map<std::string, Pending> pending; // versions waiting their turn
    std::vector<RequestRecord> log;
    // Connections being served, kept so that stop can shut them down.
    std::set<int> sockets;
    // Goes up with every version stored, so no two of them share an ETag.
    int generation = 0;

    int listener = -1;
    // Written once by stop and never read, so it stays readable and wakes every thread that polls
    // it, not just the first.
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex threadLock; // guards workers
    std::vector<std::thread> workers;
    // Points at the owning Server's counter of open connections.
    std::atomic<int>* open = nullptr;

    void acceptLoop();
    void serve(int fd);
    bool answer(int fd, const std::string& method, const std::string& target,
                const std::map<std::string, std::string>& headers, bool& keepAlive);
    bool findEntry(const std::string& path, Entry& entry);
    // Sleeps up to ms, or less when the server stops. False when it stopped.
    bool pause(int ms)
    {
        pollfd p{wake[0], POLLIN, 0};
        // Only a timeout, result 0, counts as a full sleep.
        return ::poll(&p, 1, ms) == 0 && !stopping;
    }
};

Server::Server()
    : m_impl(std::make_unique<Impl>())
{
    m_impl->open = &m_open;
}

Server::~Server()
{
    // Destroying a thread that can still be joined would terminate the process.
    stop();
}

// Returns false when the socket, the binding or the pipe cannot be set up, and leaves the listener
// at -1 so that stop does nothing.
bool Server::start(uint16_t port)
{
    Impl& d = *m_impl;
    d.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d.listener < 0)
        return false;
    const int one = 1;
    ::setsockopt(d.listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(d.listener, 64) != 0 || ::pipe2(d.wake, O_CLOEXEC) != 0) {
        ::close(d.listener);
        d.listener = -1;
        return false;
    }
    // With port 0 the system chooses a free port, so the real number has to be read back for
    // url().
    socklen_t length = sizeof address;
    ::getsockname(d.listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because the thread reads the listener and the pipe without a lock.
    d.acceptor = std::thread([&d] { d.acceptLoop(); });
    return true;
}

// The order matters: the flag is set before the wake-up byte, so that a woken thread sees it, and
// the acceptor is joined before the workers, so that no new worker can appear meanwhile.
void Server::stop()
{
    Impl& d = *m_impl;
    // Makes a second call harmless, such as the destructor's after an explicit stop.
    if (d.listener < 0)
        return;
    d.stopping = true;
    const char byte = 1;
    (void)!::write(d.wake[1], &byte, 1);
    {
        std::lock_guard<std::mutex> guard(d.lock);
        // Shut down, not closed: this ends a blocked send or receive, while closing is left to the
        // thread that uses the descriptor.
        for (int fd : d.sockets)
            ::shutdown(fd, SHUT_RDWR);
    }
    d.acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(d.threadLock);
        workers.swap(d.workers);
    }
    // The descriptors are closed only after this, because workers poll the pipe until they end.
    for (auto& t : workers)
        t.join();
    ::close(d.listener);
    ::close(d.wake[0]);
    ::close(d.wake[1]);
    d.listener = -1;
}

// The path has to bring its own leading slash, and the port is known only after start.
std::string Server::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void Server::serveFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // Looked in only for paths that have no entry of their own.
    m_impl->folder = folder;
}

void Server::putFile(const std::string& path, std::string bytes, const std::string& contentType)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    Entry& e = m_impl->entries[path];
    e.bytes = std::move(bytes);
    e.contentType = contentType.empty() ? typeFor(path) : contentType;
    // Without this an earlier redirect on the path would win over the new bytes.
    e.redirectTo.clear();
    // The number also moves the date forward. HTTP dates hold whole seconds, so two versions
    // stored within one second would otherwise look the same.
    const int g = ++m_impl->generation;
    e.etag = "\"v" + std::to_string(g) + "-" + std::to_string(e.bytes.size()) + "\"";
    // A fresh date for every version, so that a client that only has the date sees the change.
    e.lastModified = httpDate(std::time(nullptr) - 100000 + g);
}

// The path keeps its present version for the given number of requests, of any method, and changes
// with the one after: with 2, the third request sees the new bytes. A second call before that
// replaces the waiting version.
void Server::putFileAfter(const std::string& path, std::string bytes, int requests)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->pending[path] = {requests, std::move(bytes), {}, 302};
}

void Server::putRedirectAfter(const std::string& path, const std::string& target, int requests,
                              int status)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->pending[path] = {requests, {}, target, status};
}

void Server::putRedirect(const std::string& path, const std::string& target, int status)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    Entry& e = m_impl->entries[path];
    // Stored bytes are left in place, but answer looks at the redirect first.
    e.redirectTo = target;
    e.redirectStatus = status;
}

void Server::setBehaviour(const std::string& path, const Behaviour& behaviour)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->behaviours[path] = behaviour;
    // Limits such as errorFrom or cutAnswers count from the moment the behaviour is set, so
    // earlier downloads do not use them up.
    m_impl->answers[path] = 0;
}

void Server::clearBehaviour(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->behaviours.erase(path);
}

std::vector<RequestRecord> Server::requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->log;
}

// Paths are logged without their query, so the one given here must have none either.
int Server::count(const std::string& method, const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return static_cast<int>(std::count_if(m_impl->log.begin(), m_impl->log.end(), [&](auto& r) {
        return r.method == method && r.path == path;
    }));
}

void Server::Impl::acceptLoop()
{
    while (!stopping) {
        // The second descriptor lets stop interrupt a wait that has no timeout.
        pollfd p[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (stopping || !(p[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Sends small pieces at once, where the system might otherwise hold them back to join them
        // and blur the timing of slow answers.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        {
            std::lock_guard<std::mutex> guard(lock);
            // Registered before the worker exists, so the worker's erase cannot come first.
            sockets.insert(fd);
        }
        ++*open;
        std::lock_guard<std::mutex> guard(threadLock);
        // Handles of finished workers stay in the list until stop joins them.
        workers.emplace_back([this, fd] {
            serve(fd);
            {
                // Taken out before the close: once closed, the same number may be given to a new
                // connection, whose registration would then be erased.
                std::lock_guard<std::mutex> inner(lock);
                sockets.erase(fd);
            }
            ::close(fd);
            --*open;
        });
    }
}

// Answers requests on one connection until either side ends it. Closing the descriptor is left to
// the worker that called.
void Server::Impl::serve(int fd)
{
    std::string buffer;
    char chunk[8192];
    bool keepAlive = true;
    while (keepAlive && !stopping) {
        size_t end;
        // The buffer is searched before reading, since the last read may already have brought the
        // next request.
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            pollfd p[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
            // Thirty seconds of silence end the connection, as does stopping.
            if (::poll(p, 2, 30000) <= 0 || stopping || !(p[0].revents & (POLLIN | POLLHUP)))
                return;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(n));
            // Limits how much a client can send without finishing its head.
            if (buffer.size() > 65536)
                return;
        }
        std::istringstream head(buffer.substr(0, end));
        // The 4 is the blank line's length; bytes after it belong to the next request and are
        // kept.
        buffer.erase(0, end + 4);
        std::string line, method, target, version;
        std::getline(head, line);
        std::istringstream(line) >> method >> target >> version;
        std::map<std::string, std::string> headers;
        while (std::getline(head, line)) {
            // Split at the first colon, so a value such as "localhost:80" stays whole. Names are
            // lowered for lookup, and a repeated header keeps its last value.
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
        }
        // A missing header reads as empty, so an HTTP/1.1 connection stays open unless the client
        // asks to close it.
        keepAlive = version == "HTTP/1.1" && lower(headers["connection"]) != "close";
        if (!answer(fd, method, target, headers, keepAlive))
            return;
    }
}

// The caller must hold the lock. Entries win over files of the same path, and an unknown path
// leaves the entry untouched.
bool Server::Impl::findEntry(const std::string& path, Entry& entry)
{
    const auto found = entries.find(path);
    if (found != entries.end()) {
        entry = found->second;
        return true;
    }
    if (folder.empty() || path.find("..") != std::string::npos)
        return false;
    struct stat info
    {};
    const std::string file = folder + path;
    // Follows links but accepts regular files only, so a folder counts as not found.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    entry.file = file;
    entry.fileSize = info.st_size;
    entry.contentType = typeFor(path);
    // Built from size and modification time, so an edited file normally gets a new tag without
    // being read.
    entry.etag = "\"f-" + std::to_string(info.st_size) + "-" + std::to_string(info.st_mtime) + "\"";
    entry.lastModified = httpDate(info.st_mtime);
    return true;
}

// Sends one answer. False means that the connection must end now; after true, serve still tests
// keepAlive, which may have been cleared here.
bool Server::Impl::answer(int fd, const std::string& method, const std::string& target,
                          const std::map<std::string, std::string>& headers, bool& keepAlive)
{
    const std::string path = target.substr(0, target.find('?'));
    const auto header = [&](const char* name) {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    };

    Entry entry;
    Behaviour how;
    int answerNumber = 0;
    bool known;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Logged before any decision, so refused and failing requests are recorded too.
        log.push_back({method, path, header("range"), headers});
        const auto waiting = pending.find(path);
        // The count is compared before it is lowered: starting at 2, it is seen as 2, 1 and 0, and
        // the third request makes the change.
        if (waiting != pending.end() && waiting->second.requests-- <= 0) {
            Pending next = std::move(waiting->second);
            pending.erase(waiting);
            // Content type is not part of a waiting version, so the entry keeps the one it had.
            Entry& e = entries[path];
            e.redirectTo = next.redirectTo;
            e.redirectStatus = next.redirectStatus;
            e.bytes = std::move(next.bytes);
            const int g = ++generation;
            e.etag = "\"v" + std::to_string(g) + "-" + std::to_string(e.bytes.size()) + "\"";
            e.lastModified = httpDate(std::time(nullptr) - 100000 + g);
        }
        // Looked up after the change above, so the request that triggers a version also receives
        // it.
        known = findEntry(path, entry);
        const auto found = behaviours.find(path);
        if (found != behaviours.end()) {
            how = found->second;
            // Only GETs are numbered, from 0, so a HEAD sent first does not use up a planned
            // failure.
            if (method == "GET")
                answerNumber = answers[path]++;
        }
    }
    // A negative limit means every answer.
    const auto applies = [&](int limit) { return limit < 0 || answerNumber < limit; };

    std::ostringstream out;
    // Puts the collected header lines between the status and the framing. With neither a length
    // nor chunks, only closing the connection can mark the body's end, so keepAlive is cleared
    // before the Connection line is written.
    const auto finishHead = [&](int status, int64_t length, bool withLength,
                                bool inChunks = false) {
        std::ostringstream line;
        line << "HTTP/1.1 " << status << ' ' << reason(status) << "\r\n" << out.str();
        if (inChunks)
            line << "Transfer-Encoding: chunked\r\n";
        else if (withLength)
            line << "Content-Length: " << length << "\r\n";
        else
            keepAlive = false;
        line << "Connection: " << (keepAlive ? "keep-alive" : "close") << "\r\n\r\n";
        return line.str();
    };
    const auto simple = [&](int status, const std::string& body,
                            const std::string& type = "text/html") {
        out << "Content-Type: " << type << "\r\n";
        // HEAD gets the length the body would have, but not the body.
        const std::string text = finishHead(status, static_cast<int64_t>(body.size()), true) +
                                 (method == "HEAD" ? std::string() : body);
        return sendAll(fd, text.data(), text.size());
    };

    if (method != "GET" && method != "HEAD")
        return simple(405, "<html>Method not allowed</html>");
    if (!known)
        return simple(404, "<html><body><h1>Not found</h1></body></html>");
    // Checked before the behaviour, so planned errors do not apply to a redirect.
    if (!entry.redirectTo.empty()) {
        out << "Location: " << entry.redirectTo << "\r\n";
        return simple(entry.redirectStatus,
                      "<html><body>This page has moved somewhere else.</body></html>");
    }
    if (method == "HEAD" && how.refuseHead)
        return simple(405, "<html>HEAD is not allowed here</html>");
    // With errorFrom 1 and errorAnswers 2, GETs 1 and 2 fail, while 0 and 3 are served normally.
    if (method == "GET" && how.errorStatus != 0 && answerNumber >= how.errorFrom &&
        (how.errorAnswers < 0 || answerNumber < how.errorFrom + how.errorAnswers))
        return simple(how.errorStatus, how.errorBody, how.errorType);

    const int64_t size = entry.size();
    int64_t first = 0;
    // Inclusive, as in the Range header. An empty file gives -1 and so a length of 0.
    int64_t last = size - 1;
    int status = 200;
    std::string range = header("range");
    const std::string ifRange = header("if-range");
    if (!ifRange.empty() && ifRange != entry.etag && ifRange != entry.lastModified)
        range.clear(); // the client's copy is of another version: send the whole file
    if (!range.empty() && !how.ignoreRange && range.rfind("bytes=", 0) == 0) {
        const std::string spec = range.substr(6);
        const auto dash = spec.find('-');
        // A suffix such as "bytes=-500" or a list of ranges is ignored and answered with the whole
        // file and 200.
        if (dash != std::string::npos && dash > 0 && spec.find(',') == std::string::npos) {
            first = std::stoll(spec.substr(0, dash));
            // Without an end the range runs to the last byte: "bytes=100-" of 1000 bytes sends 100
            // to 999, or 900 bytes. An end past the file is cut back.
            if (dash + 1 < spec.size())
                last = std::min(last, static_cast<int64_t>(std::stoll(spec.substr(dash + 1))));
            if (first >= size || last < first) {
                out << "Content-Range: bytes */" << size << "\r\n";
                return simple(416, "<html>Range not satisfiable</html>");
            }
            status = 206;
            out << "Content-Range: bytes " << first << '-' << last << '/' << size << "\r\n";
        }
    }
    out << "Content-Type: " << entry.contentType << "\r\n";
    if (!how.ignoreRange)
        out << "Accept-Ranges: bytes\r\n";
    if (!how.noValidators)
        out << "ETag: " << entry.etag << "\r\nLast-Modified: " << entry.lastModified << "\r\n";
    if (!how.contentEncoding.empty())
        out << "Content-Encoding: " << how.contentEncoding << "\r\n";
    const int64_t length = last - first + 1;
    const std::string head = finishHead(status, length, !how.noLength, how.chunked);
    if (!sendAll(fd, head.data(), head.size()))
        return false;
    if (method == "HEAD")
        return true;

    // -1 means no cut. Offsets count from the start of this body, not of the file, so a resumed
    // range is cut after the same number of bytes.
    const int64_t cutAt =
        how.cutAfterBytes >= 0 && applies(how.cutAnswers) ? how.cutAfterBytes : -1;
    const int64_t stallAt =
        how.stallAfterBytes >= 0 && applies(how.stallAnswers) ? how.stallAfterBytes : -1;
    std::ifstream source;
    std::string window;
    if (!entry.file.empty()) {
        source.open(entry.file, std::ios::binary);
        // Only files are positioned here; for bytes in memory the start is added to the pointer
        // below.
        source.seekg(first);
    }
    const auto started = std::chrono::steady_clock::now();
    int64_t sent = 0;
    // About a fiftieth of a second's worth: 100000 bytes per second go out as 2000 bytes every 20
    // ms. At least 1, or very low rates would never advance.
    const int64_t piece =
        how.bytesPerSecond > 0 ? std::max<int64_t>(1, how.bytesPerSecond / 50) : 256 * 1024;
    while (sent < length) {
        if (stopping)
            return false;
        // Shortened to end exactly at a limit. With a cut at 1000 the first round sends 1000 bytes
        // and the next returns. The limit tests come before sending, so n is never 0 below, where
        // an empty chunk would end a chunked body early.
        int64_t n = std::min(piece, length - sent);
        if (cutAt >= 0)
            n = std::min(n, cutAt - sent);
        if (stallAt >= 0 && sent < stallAt)
            n = std::min(n, stallAt - sent);
        if (cutAt >= 0 && sent >= cutAt)
            return false; // the connection is cut
        if (stallAt >= 0 && sent == stallAt) {
            // Silent, until the time is up or the client gives up and closes.
            pollfd p[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
            ::poll(p, 2, how.stallMs);
            return false;
        }
        const char* data = entry.bytes.data() + first + sent;
        if (!entry.file.empty()) {
            window.resize(static_cast<size_t>(n));
            // A file that has become shorter cannot fill the length already announced, so the
            // connection is dropped.
            if (!source.read(window.data(), n))
                return false;
            data = window.data();
        }
        if (how.chunked) {
            std::ostringstream chunk;
            chunk << std::hex << n << "\r\n";
            if (!sendAll(fd, chunk.str().data(), chunk.str().size()))
                return false;
        }
        if (!sendAll(fd, data, static_cast<size_t>(n)) || (how.chunked && !sendAll(fd, "\r\n", 2)))
            return false;
        sent += n;
        // The due time is reckoned from the start, not from the last piece, so delays do not add
        // up: at 100000 bytes per second, 50000 sent are due at 500 ms.
        if (how.bytesPerSecond > 0) {
            const auto due =
                started + std::chrono::microseconds(sent * 1000000 / how.bytesPerSecond);
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                due - std::chrono::steady_clock::now());
            // Waits under a millisecond round to 0 and are skipped; later pieces make up for them.
            if (wait.count() > 0 && !pause(static_cast<int>(wait.count())))
                return false;
        }
    }
    // The empty chunk marks a complete body. Cut and stalled answers return before it, so a client
    // can tell that theirs is unfinished.
    if (how.chunked && !sendAll(fd, "0\r\n\r\n", 5))
        return false;
    return keepAlive;
}

} // namespace ombrix::httpsim
