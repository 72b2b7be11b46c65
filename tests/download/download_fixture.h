// A loopback server, a scratch folder and a downloader driven to its outcome.
#pragma once

#include "download/range_downloader.h"
#include "httpsim/http_simulator.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ombrix::test {

// Bytes that differ at every position, so that a shifted or spliced range shows.
QByteArray patternBytes(qint64 size, quint32 seed = 1);
QByteArray fileBytes(const QString& path);
// bytes as a server stores them for Content-Encoding gzip (format "gzip") or deflate
// ("zlib", or "raw" as some servers send it).
QByteArray encodedBytes(const QByteArray& bytes, const char* format = "gzip");

class DownloadTest : public testing::Test
{
protected:
    void SetUp() override;

    QString folder() const { return m_folder; }
    QString target(const QString& name = QStringLiteral("out.bin")) const;
    QString address(const std::string& path) const
    {
        return QString::fromStdString(server.url(path));
    }
    void put(const std::string& path, const QByteArray& bytes);

    // Runs a download to its first outcome; returns 1, -1, or 0 when none came in time.
    int download(DownloadingDownThread& d, const QString& path, const QString& url,
                 int timeoutMs = 30000);
    // Outcomes seen by the downloader made with watched().
    std::vector<int> outcomes;
    std::unique_ptr<DownloadingDownThread> watched();

    httpsim::Server server;

private:
    QString m_folder;
};

} // namespace ombrix::test
