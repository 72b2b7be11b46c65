// The road by which yt-dlp reaches the web for a page asked for over https: a proxy on
// 127.0.0.1 that opens tunnels (CONNECT), inside which yt-dlp speaks TLS to the server
// and checks its certificate itself, and refuses every plain http request, so that
// nothing yt-dlp reads (a page, a redirect, an API answer) comes unencrypted. A tunnel
// carries TLS only: one whose first bytes from the client are not a TLS handshake is
// closed before anything reaches the server. Only the process given its address, which
// holds a secret, can use it; the address belongs in that process's environment.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace quavix {

class TunnelProxy
{
public:
    TunnelProxy();
    ~TunnelProxy(); // closes every tunnel
    TunnelProxy(const TunnelProxy&) = delete;
    TunnelProxy& operator=(const TunnelProxy&) = delete;

    // Starts listening; false when it cannot.
    bool start();
    // "http://ombrix:<secret>@127.0.0.1:<port>", for yt-dlp's proxy variables.
    std::string address() const;
    // True once a plain http request, or plain bytes in a tunnel, were refused.
    bool refusedPlainHttp() const { return m_refused.load(); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_refused{false};
};

} // namespace quavix
