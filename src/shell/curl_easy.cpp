/*
 * Prepares a libcurl handle in the constructor, so that a caller only adds its own options before
 * perform(). If no handle can be made the object tests false, and must not be used further.
 */
#include "shell/curl_easy.h"

#include "shell/transfer_trust.h"

#include <QFile>

#include <mutex>

namespace {

size_t discard(char*, size_t size, size_t count, void*)
{
    // Any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

} // namespace

CurlEasy::CurlEasy(const QString& address)
    : m_address(address.toUtf8())
    , m_authorities(QFile::encodeName(transfer_trust::authorityFile()))
{
    static std::once_flag initialised;
    // Global set-up must come before the first handle, and call_once keeps two threads from
    // running it together.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_ALL); });
    m_handle.reset(curl_easy_init());
    if (!m_handle)
        return;
    set(CURLOPT_URL, m_address.constData());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves https for plain http, where anyone on the way reads and
    // changes what comes.
    const bool secure = m_address.startsWith("https:") || m_address.startsWith("HTTPS:");
    set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_CONNECTTIMEOUT, 5L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // With no authority file, libcurl keeps its default one.
    if (!m_authorities.isEmpty())
        set(CURLOPT_CAINFO, m_authorities.constData());
    set(CURLOPT_ERRORBUFFER, m_error);
    set(CURLOPT_WRITEFUNCTION, &discard);
}
