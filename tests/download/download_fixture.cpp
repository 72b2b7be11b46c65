#include "download_fixture.h"

#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstring>
#include <zlib.h>

namespace ombrix::test {

QByteArray patternBytes(qint64 size, quint32 seed)
{
    QByteArray out(static_cast<int>(size), '\0');
    quint32 x = seed * 2654435761u + 12345u;
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[static_cast<int>(i)] = static_cast<char>(x);
    }
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray encodedBytes(const QByteArray& bytes, const char* format)
{
    const int window = std::strcmp(format, "gzip") == 0  ? 31
                       : std::strcmp(format, "raw") == 0 ? -15
                                                         : 15;
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(static_cast<int>(deflateBound(&z, static_cast<uLong>(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(static_cast<int>(z.total_out));
    deflateEnd(&z);
    return out;
}

void DownloadTest::SetUp()
{
    m_folder = scratchFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(m_folder);
    ASSERT_TRUE(server.start());
}

QString DownloadTest::target(const QString& name) const
{
    return m_folder + QLatin1Char('/') + name;
}

void DownloadTest::put(const std::string& path, const QByteArray& bytes)
{
    server.putFile(path, bytes.toStdString());
}

std::unique_ptr<DownloadingDownThread> DownloadTest::watched()
{
    auto d = std::make_unique<DownloadingDownThread>();
    QObject::connect(d.get(), &DownloadingDownThread::emitDownOK,
                     [this](int state) { outcomes.push_back(state); });
    return d;
}

int DownloadTest::download(DownloadingDownThread& d, const QString& path, const QString& url,
                           int timeoutMs)
{
    int outcome = 0;
    const auto connection =
        QObject::connect(&d, &DownloadingDownThread::emitDownOK, [&outcome](int state) {
            if (outcome == 0)
                outcome = state;
        });
    d.StartDownload(path, url);
    waitFor([&] { return outcome != 0; }, timeoutMs);
    QObject::disconnect(connection);
    return outcome;
}

} // namespace ombrix::test
