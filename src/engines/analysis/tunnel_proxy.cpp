#include "tunnel_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace quavix {

namespace {

constexpr size_t kMaxHead = 16 * 1024;
constexpr int kMaxTunnels = 32;
constexpr int kTickMs = 200;
constexpr auto kHeadTime = std::chrono::seconds(20);
constexpr auto kConnectTime = std::chrono::seconds(20);

std::string base64(const std::string& in)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(in[i]) << 16 |
                           static_cast<unsigned char>(in[i + 1]) << 8 |
                           static_cast<unsigned char>(in[i + 2]);
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += table[v >> 6 & 63];
        out += table[v & 63];
    }
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size())
            v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += i + 1 < in.size() ? table[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string randomSecret()
{
    unsigned char bytes[16] = {};
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        size_t got = 0;
        while (got < sizeof bytes) {
            const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool sendAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void answer(int fd, const char* statusLine)
{
    const std::string text = std::string("HTTP/1.1 ") + statusLine +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    sendAll(fd, text.data(), text.size());
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits "host:port" or "[v6]:port".
bool hostAndPort(const std::string& target, std::string& host, std::string& port)
{
    const auto colon = target.rfind(':');
    if (colon == std::string::npos || colon + 1 == target.size())
        return false;
    host = target.substr(0, colon);
    port = target.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return !host.empty() && port.find_first_not_of("0123456789") == std::string::npos;
}

// Waits for fd to be ready for events, a tick at a time while keepGoing holds, until
// the deadline. False on a stop or at the deadline.
template <typename KeepGoing>
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline,
             const KeepGoing& keepGoing)
{
    while (keepGoing() && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, kTickMs);
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
    return false;
}

} // namespace

struct TunnelProxy::Impl
{
    TunnelProxy* owner = nullptr;
    int listener = -1;
    uint16_t port = 0;
    std::string secret;
    std::string credentials; // the Proxy-Authorization value that the secret gives
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex lock; // guards tunnels
    std::list<std::thread> tunnels;
    std::atomic<int> open{0};

    bool running() const { return !stopping.load(); }

    void acceptLoop()
    {
        while (running()) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, kTickMs) <= 0)
                continue;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (open.load() >= kMaxTunnels) {
                answer(client, "503 Service Unavailable");
                ::close(client);
                continue;
            }
            ++open;
            std::lock_guard<std::mutex> guard(lock);
            tunnels.emplace_back([this, client] {
                serve(client);
                ::close(client);
                --open;
            });
        }
    }

    // Appends what the client sends next to `into`; false when nothing comes by the
    // deadline or the client is gone.
    bool receiveMore(int client, std::string& into, std::chrono::steady_clock::time_point deadline)
    {
        const auto go = [this] { return running(); };
        char buffer[4096];
        for (;;) {
            if (!waitFor(client, POLLIN, deadline, go))
                return false;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            into.append(buffer, static_cast<size_t>(n));
            return true;
        }
    }

    // Reads the request's head; false when it does not come whole in time.
    bool readHead(int client, std::string& head, std::string& rest)
    {
        const auto deadline = std::chrono::steady_clock::now() + kHeadTime;
        while (head.size() < kMaxHead) {
            if (!receiveMore(client, head, deadline))
                return false;
            const auto end = head.find("\r\n\r\n");
            if (end != std::string::npos) {
                rest = head.substr(end + 4);
                head.resize(end + 2);
                return true;
            }
        }
        return false;
    }

    bool authorised(const std::string& head) const
    {
        size_t line = head.find("\r\n");
        while (line != std::string::npos && line + 2 < head.size()) {
            const size_t next = head.find("\r\n", line + 2);
            const std::string field = head.substr(line + 2, next - line - 2);
            const auto colon = field.find(':');
            if (colon != std::string::npos &&
                lower(field.substr(0, colon)) == "proxy-authorization") {
                std::string value = field.substr(colon + 1);
                value.erase(0, value.find_first_not_of(" \t"));
                value.erase(value.find_last_not_of(" \t") + 1);
                return value == credentials;
            }
            line = next;
        }
        return false;
    }

    int connectTo(const std::string& host, const std::string& port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
            return -1;
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + kConnectTime;
        const auto go = [this] { return running(); };
        for (addrinfo* a = found; a && fd < 0 && running(); a = a->ai_next) {
            fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                          a->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
                ::close(fd);
                fd = -1;
                continue;
            }
            int error = 0;
            socklen_t size = sizeof error;
            if (!waitFor(fd, POLLOUT, deadline, go) ||
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
                ::close(fd);
                fd = -1;
            }
        }
        ::freeaddrinfo(found);
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }

    void relay(int client, int server)
    {
        char buffer[65536];
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        while (running()) {
            const int r = ::poll(fds, 2, kTickMs);
            if (r < 0 && errno != EINTR)
                return;
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0 || !sendAll(fds[1 - i].fd, buffer, static_cast<size_t>(n)))
                    return;
            }
        }
    }

    void serve(int client)
    {
        std::string head, rest;
        if (!readHead(client, head, rest))
            return;
        const std::string requestLine = head.substr(0, head.find("\r\n"));
        const auto space = requestLine.find(' ');
        const std::string method = requestLine.substr(0, space);
        if (!authorised(head)) {
            answer(client, "407 Proxy Authentication Required");
            return;
        }
        if (method != "CONNECT") {
            // A plain http request: the page was asked for over https.
            owner->m_refused = true;
            answer(client, "403 Forbidden");
            return;
        }
        const auto end = requestLine.find(' ', space + 1);
        std::string host, port;
        if (space == std::string::npos ||
            !hostAndPort(requestLine.substr(space + 1, end - space - 1), host, port)) {
            answer(client, "400 Bad Request");
            return;
        }
        const int server = connectTo(host, port);
        if (server < 0) {
            answer(client, "502 Bad Gateway");
            return;
        }
        static const char established[] = "HTTP/1.1 200 Connection established\r\n\r\n";
        if (sendAll(client, established, sizeof established - 1) && opensWithTls(client, rest) &&
            sendAll(server, rest.data(), rest.size()))
            relay(client, server);
        ::close(server);
    }

    // Reads the client's first bytes in the tunnel into `first` (which may already hold
    // some): true when they begin a TLS handshake, a ClientHello in a record of a TLS
    // version. Nothing else passes, plain http above all.
    bool opensWithTls(int client, std::string& first)
    {
        constexpr size_t kLook = 6; // record type, version, length, handshake type
        const auto deadline = std::chrono::steady_clock::now() + kHeadTime;
        while (first.size() < kLook) {
            if (!receiveMore(client, first, deadline))
                return false;
        }
        const auto byte = [&first](size_t i) { return static_cast<unsigned char>(first[i]); };
        const bool tls = byte(0) == 0x16 && byte(1) == 0x03 && byte(2) <= 0x04 &&
                         (byte(3) << 8 | byte(4)) > 0 && byte(5) == 0x01;
        if (!tls)
            owner->m_refused = true;
        return tls;
    }
};

TunnelProxy::TunnelProxy()
    : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = this;
}

TunnelProxy::~TunnelProxy()
{
    m_impl->stopping = true;
    if (m_impl->acceptor.joinable())
        m_impl->acceptor.join();
    // Only the acceptor adds tunnels, and it has ended.
    for (auto& t : m_impl->tunnels)
        t.join();
    if (m_impl->listener >= 0)
        ::close(m_impl->listener);
}

bool TunnelProxy::start()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return false;
    }
    m_impl->listener = fd;
    m_impl->port = ntohs(address.sin_port);
    m_impl->secret = randomSecret();
    m_impl->credentials = "Basic " + base64("ombrix:" + m_impl->secret);
    m_impl->acceptor = std::thread([this] { m_impl->acceptLoop(); });
    return true;
}

std::string TunnelProxy::address() const
{
    return "http://ombrix:" + m_impl->secret + "@127.0.0.1:" + std::to_string(m_impl->port);
}

} // namespace quavix
