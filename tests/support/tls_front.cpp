/*
 * Terminates TLS on a loopback port and relays the decrypted bytes to and from a plain HTTP
 * backend. A thread of its own runs the listening server and its sockets, so they keep working
 * while the test's thread is blocked. The certificates are made by the openssl program once per
 * process and shared by all fronts; the constructor returns only when the port is known.
 */
#include "support/tls_front.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

namespace {

// What a handshake needs: the server's certificate and key, and the path of the authority file
// that clients load to verify them.
struct Credentials
{
    QString authority;
    QSslCertificate certificate;
    QSslKey key;
};

// One authority and one server certificate for 127.0.0.1, made once per process.
const Credentials& credentials()
{
    static const Credentials made = [] {
        Credentials c;
        const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/tls");
        QDir().mkpath(dir);
        auto file = [&dir](const char* name) -> QString {
            return dir + QLatin1Char('/') + QLatin1String(name);
        };
        QFile ext(file("server.ext"));
        // Clients compare the address they connect to with subjectAltName, so the certificate must
        // name the IP there. The file is closed before openssl reads it.
        if (ext.open(QIODevice::WriteOnly))
            ext.write("basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\n"
                      "extendedKeyUsage=serverAuth\n");
        ext.close();
        const QString openssl = QStringLiteral("openssl");
        // With -nodes the keys are written unencrypted, so neither openssl nor QSslKey asks for a
        // passphrase.
        const QStringList ec = {
            QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The three runs depend on each other: first the self-signed authority, then the server's
        // key and signing request, then the certificate signed with the authority's key.
        ombrix::test::runProgram(
            openssl,
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList{QStringLiteral("-keyout"), file("ca.key"), QStringLiteral("-out"),
                            file("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Test authority")});
        ombrix::test::runProgram(
            openssl, QStringList{QStringLiteral("req")} + ec +
                         QStringList{QStringLiteral("-keyout"), file("server.key"),
                                     QStringLiteral("-out"), file("server.csr"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        ombrix::test::runProgram(
            openssl, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                      file("server.csr"), QStringLiteral("-CA"), file("ca.pem"),
                      QStringLiteral("-CAkey"), file("ca.key"), QStringLiteral("-CAcreateserial"),
                      QStringLiteral("-out"), file("server.pem"), QStringLiteral("-days"),
                      QStringLiteral("2"), QStringLiteral("-extfile"), file("server.ext")});
        c.authority = file("ca.pem");
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(file("server.pem"));
        if (!certs.isEmpty())
            c.certificate = certs.first();
        QFile key(file("server.key"));
        if (key.open(QIODevice::ReadOnly))
            c.key = QSslKey(&key, QSsl::Ec);
        return c;
    }();
    return made;
}

// Accepts TLS connections and pipes each to a fresh connection to the backend.
class FrontServer : public QTcpServer
{
public:
    explicit FrontServer(quint16 backendPort)
        : m_backendPort(backendPort)
    {}

protected:
    // Runs in the front's thread for each client and pairs its TLS socket with a new backend
    // socket. From here on the signal connections below do the relaying.
    void incomingConnection(qintptr descriptor) override
    {
        auto* tls = new QSslSocket(this);
        auto* back = new QTcpSocket(this);
        if (!tls->setSocketDescriptor(descriptor)) {
            tls->deleteLater();
            back->deleteLater();
            return;
        }
        tls->setLocalCertificate(credentials().certificate);
        tls->setPrivateKey(credentials().key);
        // Client data may be decrypted before the backend has connected. It is kept here and sent
        // first once the connection is up, so the request's bytes stay in order.
        auto pending = std::make_shared<QByteArray>();
        connect(tls, &QSslSocket::readyRead, back, [tls, back, pending] {
            if (back->state() == QAbstractSocket::ConnectedState)
                back->write(tls->readAll());
            else
                pending->append(tls->readAll());
        });
        connect(back, &QTcpSocket::connected, tls, [back, pending] {
            back->write(*pending);
            pending->clear();
        });
        connect(back, &QTcpSocket::readyRead, tls, [tls, back] { tls->write(back->readAll()); });
        // The backend's cuts reach the client as cuts.
        connect(back, &QTcpSocket::disconnected, tls, [tls] { tls->disconnectFromHost(); });
        // The client's leaving ends the backend connection at once. deleteLater is needed because
        // this runs inside a signal of one of the sockets being removed.
        connect(tls, &QSslSocket::disconnected, back, [tls, back] {
            back->abort();
            tls->deleteLater();
            back->deleteLater();
        });
        connect(tls, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), tls,
                [tls] { tls->abort(); });
        back->connectToHost(QStringLiteral("127.0.0.1"), m_backendPort);
        tls->startServerEncryption();
    }

private:
    quint16 m_backendPort;
};

} // namespace

// Carries the backend's port into the thread and the chosen listening port back through the
// promise.
struct TlsFront::Thread : QThread
{
    quint16 backendPort = 0;
    std::promise<quint16> listening;

    void run() override
    {
        // Created inside run() so that the server and its child sockets belong to this thread and
        // its event loop delivers their signals.
        FrontServer server(backendPort);
        const bool ok = server.listen(QHostAddress::LocalHost, 0);
        // The promise is fulfilled on failure too, with 0, or the constructor would wait for ever;
        // ok() then returns false and the thread ends without an event loop.
        listening.set_value(ok ? server.serverPort() : 0);
        if (ok)
            exec();
    }
};

TlsFront::TlsFront(const ombrix::httpsim::Server& backend)
    : m_thread(std::make_unique<Thread>())
{
    // Makes the certificates before the thread starts, so that no client's handshake has to wait
    // for openssl.
    credentials();
    m_thread->backendPort = backend.port();
    std::future<quint16> port = m_thread->listening.get_future();
    m_thread->start();
    // Blocks until run() has tried to listen.
    m_port = port.get();
}

TlsFront::~TlsFront()
{
    // The thread must have finished before its QThread object is destroyed.
    m_thread->quit();
    m_thread->wait();
}

QString TlsFront::url(const QString& path) const
{
    // The path is filled in last, so percent escapes in it are not taken for markers.
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString TlsFront::authorityFile()
{
    return credentials().authority;
}
