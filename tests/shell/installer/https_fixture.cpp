/*
 * Gives each test a running server with a TLS front before it, and has the transfer code accept
 * the front's authority; tear-down takes this apart again. The byte and file helpers make content
 * and compare what landed on disk.
 */
#include "https_fixture.h"

#include "shell/transfer_trust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void HttpsTest::SetUp()
{
    ASSERT_TRUE(m_server.start());
    m_front = std::make_unique<TlsFront>(m_server);
    ASSERT_TRUE(m_front->ok());
    transfer_trust::setAuthorityFile(TlsFront::authorityFile());
}

void HttpsTest::TearDown()
{
    // The front was built on the server, so it goes first.
    m_front.reset();
    m_server.stop();
    transfer_trust::setAuthorityFile(QString());
}

void HttpsTest::put(const std::string& path, const QByteArray& bytes)
{
    m_server.putFile(path, bytes.toStdString());
}

QByteArray patternBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Size and seed alone fix the bytes. Unsigned arithmetic wraps by design, and the top byte is
    // used because the low bits of such a generator repeat quickly.
    quint32 x = static_cast<quint32>(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
