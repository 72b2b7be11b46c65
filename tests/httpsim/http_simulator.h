// A loopback HTTP/1.1 server for tests and journeys that misbehaves on request: it cuts
// connections, stalls, redirects in chains, answers error statuses with bodies, ignores
// Range, hides the length, refuses HEAD, changes a file under a client and limits the
// rate of each connection. It listens on 127.0.0.1 only.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ombrix::httpsim {

// How the server treats the requests of one path. Counts of "answers" count GET answers
// of that path from the moment the behaviour is set.
struct Behaviour
{
    // Close the connection after this many body bytes, for the first `cutAnswers`
    // answers (-1: every answer).
    int64_t cutAfterBytes = -1;
    int cutAnswers = -1;
    // Stop sending after this many body bytes and hold the connection open for
    // `stallMs`, for the first `stallAnswers` answers (-1: every answer).
    int64_t stallAfterBytes = -1;
    int stallAnswers = -1;
    int stallMs = 60000;
    // Answer the first `errorAnswers` GETs (-1: all) with this status and body.
    int errorStatus = 0;
    int errorAnswers = -1;
    int errorFrom = 0; // GETs answered as usual before the error answers begin
    std::string errorBody = "<html><body>Something went wrong on our side</body></html>";
    std::string errorType = "text/html"; // the error answers' Content-Type
    bool ignoreRange = false;            // always answer 200 with the whole file
    bool noLength = false; // no Content-Length: the body ends when the connection closes
    bool chunked = false;  // no Content-Length: the body goes in chunks, a last empty one
                           // ending it (a cut connection sends no last chunk)
    // Sent as Content-Encoding with the file's bytes, which are served as they are stored
    // (ranges count those bytes): store them encoded.
    std::string contentEncoding;
    bool refuseHead = false;    // HEAD gets 405
    bool noValidators = false;  // neither ETag nor Last-Modified
    int64_t bytesPerSecond = 0; // per connection; 0: as fast as the socket allows
};

struct RequestRecord
{
    std::string method;
    std::string path;
    std::string range;                          // the Range header as sent, empty when none
    std::map<std::string, std::string> headers; // every header, names in lower case
};

class Server
{
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts listening on 127.0.0.1; port 0 takes a free one. False when it cannot.
    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    std::string url(const std::string& path) const;

    // Serves the files below folder at the root, read at each request.
    void serveFolder(const std::string& folder);
    // Serves bytes at path; replacing them changes the ETag and Last-Modified.
    void putFile(const std::string& path, std::string bytes, const std::string& contentType = {});
    // Replaces the bytes of path once `requests` more requests of it have been answered.
    void putFileAfter(const std::string& path, std::string bytes, int requests);
    // A redirect from path to target (absolute or relative), with its own small body.
    void putRedirect(const std::string& path, const std::string& target, int status = 302);
    // Makes path a redirect once `requests` more requests of it have been answered.
    void putRedirectAfter(const std::string& path, const std::string& target, int requests,
                          int status = 302);
    void setBehaviour(const std::string& path, const Behaviour& behaviour);
    void clearBehaviour(const std::string& path);

    std::vector<RequestRecord> requests() const;
    int count(const std::string& method, const std::string& path) const;
    // Connections that are open now.
    int openConnections() const { return m_open.load(); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint16_t m_port = 0;
    std::atomic<int> m_open{0};
};

} // namespace ombrix::httpsim
