// A test's HTTPS server on loopback, trusted through a throw-away authority, and the
// file helpers that downloads are judged by.
#pragma once

#include "httpsim/http_simulator.h"
#include "support/tls_front.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class HttpsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The HTTPS address of `path` on the server.
    QString url(const QString& path) const { return m_front->url(path); }
    void put(const std::string& path, const QByteArray& bytes);

    ombrix::httpsim::Server m_server;
    std::unique_ptr<TlsFront> m_front;
};

// Bytes that differ at every position, so that a shifted or doubled piece shows.
QByteArray patternBytes(int size, int seed = 7);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
