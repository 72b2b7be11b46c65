/*
 * Checks a file on disk against a SHA-256 digest fetched over HTTPS. verify fetches the expected
 * digest first and hashes the file only once that has succeeded. A failure on either side comes
 * out as an empty QByteArray, which verify turns into false.
 */
#include "shell/package_digest.h"

#include "shell/curl_easy.h"
#include "shell/installer_log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

#include <cctype>

namespace package_digest {
namespace {

constexpr int kMaxDigestText = 4096;

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* text = static_cast<QByteArray*>(user);
    const size_t bytes = size * count;
    // Taking fewer bytes than libcurl handed over makes it abort the transfer, so a text longer
    // than the limit fails the fetch instead of being cut short.
    if (text->size() + static_cast<qint64>(bytes) > kMaxDigestText)
        return 0;
    text->append(data, static_cast<int>(bytes));
    return bytes;
}

} // namespace

QString digestAddress(const QString& packageAddress)
{
    return packageAddress.isEmpty() ? QString() : packageAddress + QStringLiteral(".sha256");
}

QByteArray fetchDigest(const QString& address)
{
    if (QUrl(address).scheme() != QLatin1String("https"))
        return {};
    CurlEasy curl(address);
    if (!curl)
        return {};
    QByteArray text;
    curl.set(CURLOPT_PROTOCOLS_STR, "https");
    curl.set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.set(CURLOPT_FAILONERROR, 1L);
    curl.set(CURLOPT_TIMEOUT, 30L);
    curl.set(CURLOPT_WRITEFUNCTION, &collect);
    curl.set(CURLOPT_WRITEDATA, &text);
    if (curl.perform() != CURLE_OK) {
        qCDebug(installerLog) << "no digest from" << address << curl.error();
        return {};
    }
    const QByteArray word = text.trimmed().split(' ').value(0).split('\t').value(0).trimmed();
    if (word.size() != 64)
        return {};
    for (char c : word) {
        // QByteArray::fromHex skips characters that are no hex digits, so they have to be refused
        // here. The cast keeps a negative char out of isxdigit, where it is undefined.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(word);
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

bool verify(const QString& path, const QString& address)
{
    const QByteArray expected = fetchDigest(address);
    if (expected.isEmpty())
        return false;
    const QByteArray actual = fileDigest(path);
    return !actual.isEmpty() && actual == expected;
}

} // namespace package_digest
