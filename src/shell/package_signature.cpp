/*
 * Checks that a file carries a valid Ed25519 signature for a given version. verify fetches the
 * signature over HTTPS; verifyFile then rebuilds the signed text from the version and the file's
 * SHA-512 and hands it to OpenSSL with the key. Failed fetches, wrong lengths and unreadable files
 * become empty byte arrays on the way and end as false.
 */
#include "shell/package_signature.h"

#include "shell/curl_easy.h"
#include "shell/installer_log.h"

#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

#include <memory>

namespace package_signature {
namespace {

constexpr int kKeySize = 32;
constexpr int kSignatureSize = 64;
constexpr int kMaxSignatureText = 1024;

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* text = static_cast<QByteArray*>(user);
    const size_t bytes = size * count;
    if (text->size() + static_cast<qint64>(bytes) > kMaxSignatureText)
        return 0;
    text->append(data, static_cast<int>(bytes));
    return bytes;
}

// 64 bytes as they came, or the base64 text of them.
QByteArray signatureBytes(const QByteArray& answer)
{
    // The raw form is told by its length and tested before any trimming, since a raw signature may
    // begin or end with a byte that counts as whitespace. The base64 text of 64 bytes has 88
    // characters with its padding, so the two forms do not collide.
    if (answer.size() == kSignatureSize)
        return answer;
    const auto decoded =
        QByteArray::fromBase64Encoding(answer.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kSignatureSize ? decoded.decoded : QByteArray();
}

struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

QString signatureAddress(const QString& packageAddress)
{
    return packageAddress.isEmpty() ? QString() : packageAddress + QStringLiteral(".sig");
}

QByteArray publicKey(const QString& setting)
{
    const auto decoded = QByteArray::fromBase64Encoding(setting.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kKeySize ? decoded.decoded : QByteArray();
}

QByteArray fetchSignature(const QString& address)
{
    if (QUrl(address).scheme() != QLatin1String("https"))
        return {};
    CurlEasy curl(address);
    if (!curl)
        return {};
    QByteArray answer;
    // The test above covers the scheme of the given address; these two options hold the request
    // and a redirect to https as well.
    curl.set(CURLOPT_PROTOCOLS_STR, "https");
    curl.set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.set(CURLOPT_FAILONERROR, 1L);
    curl.set(CURLOPT_TIMEOUT, 30L);
    curl.set(CURLOPT_WRITEFUNCTION, &collect);
    curl.set(CURLOPT_WRITEDATA, &answer);
    if (curl.perform() != CURLE_OK) {
        qCDebug(installerLog) << "no signature from" << address << curl.error();
        return {};
    }
    return signatureBytes(answer);
}

QByteArray signedMessage(const QString& version, const QString& path)
{
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha512);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return {};
    // The signature covers these exact bytes, so the lower-case hex from toHex and the final
    // newline are part of the format. A change here must be matched where the signatures are made.
    return QByteArray("Lumbrisa Ombrix update\nversion ") + version.toUtf8() +
           QByteArray("\nsha512 ") + digest.result().toHex() + QByteArray("\n");
}

bool verifyFile(const QString& path, const QString& version, const QByteArray& signature,
                const QByteArray& key)
{
    if (key.size() != kKeySize || signature.size() != kSignatureSize)
        return false;
    const QByteArray message = signedMessage(version, path);
    if (message.isEmpty())
        return false;
    const std::unique_ptr<EVP_PKEY, KeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
        static_cast<size_t>(key.size())));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 hashes internally, so the digest type stays null and the message goes in with one
    // call instead of piecewise updates. OpenSSL returns 1 for a valid signature, and other values
    // cover both a mismatch and an error, hence the comparison with 1.
    return pkey && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
           EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}

bool verify(const QString& path, const QString& version, const QString& address,
            const QByteArray& key)
{
    // Tested before the fetch, so that no request goes out when there is nothing to check the
    // answer with.
    if (key.isEmpty()) {
        qCDebug(installerLog) << "no key to check the update with";
        return false;
    }
    const QByteArray signature = fetchSignature(address);
    return !signature.isEmpty() && verifyFile(path, version, signature, key);
}

} // namespace package_signature
