// A loopback HTTPS server for tests: TLS in front of the misbehaving HTTP test server,
// with a throw-away certificate authority made by openssl for this process. Clients
// trust that authority (libcurl through a CA file, Qt through its SSL configuration),
// so certificate checks stay on.
#pragma once

#include "httpsim/http_simulator.h"

#include <QString>

#include <memory>

class TlsFront
{
public:
    // Serves what `backend` serves, on a free port of 127.0.0.1.
    explicit TlsFront(const ombrix::httpsim::Server& backend);
    ~TlsFront();

    bool ok() const { return m_port != 0; }
    // "https://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;
    // The PEM file of the authority that signed the server's certificate.
    static QString authorityFile();

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
    quint16 m_port = 0;
};
