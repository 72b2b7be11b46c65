/*
 * Runs one blocking HTTP exchange per call of fetch, on a libcurl handle of its own, and gathers
 * the outcome in a WebAnswer. An Exchange on fetch's stack ties three callbacks to that answer:
 * onHeader fills the headers, onBody the body up to the cap, and onProgress asks the caller
 * whether to go on. They run inside curl_easy_perform, after which fetch decides whether the
 * result counts as an answer. The authority file is the one setting shared between calls, and a
 * mutex guards it.
 */
#include "web_fetch.h"

#include "web_address.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace quavix {

namespace {

// Borrows the answer and keepGoing of the running fetch, which both outlive the transfer.
struct Exchange
{
    WebAnswer* answer;
    size_t cap;
    bool capped = false;
    const KeepGoing* keepGoing;
};

// With a cap of 100, 90 bytes held and 30 arriving, 10 are kept and 0 is returned, which libcurl
// reports as CURLE_WRITE_ERROR; capped lets fetch tell this stop from a real failure. A body of
// exactly the cap leaves capped false. The body never grows past the cap, so room cannot wrap
// below zero.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* x = static_cast<Exchange*>(user);
    const size_t n = size * count;
    const size_t room = x->cap - x->answer->body.size();
    if (n > room) {
        x->answer->body.append(data, room);
        x->capped = true;
        return 0; // enough: the transfer stops here
    }
    x->answer->body.append(data, n);
    return n;
}

// libcurl hands over one header line a call, not zero-terminated, so it is copied by length. Lines
// without a colon, such as the blank one that ends the headers, must still return n, or the
// transfer would fail. A repeated name keeps its last value.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* x = static_cast<Exchange*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        x->answer->headers.clear(); // a new answer after a redirect
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos)
        return n;
    std::string name = line.substr(0, colon);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    const auto b = value.find_first_not_of(" \t");
    const auto e = value.find_last_not_of(" \t\r\n");
    value = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
    x->answer->headers[name] = value;
    return n;
}

// A nonzero return makes libcurl abort the transfer; an empty keepGoing lets it run.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* x = static_cast<Exchange*>(user);
    return (*x->keepGoing) && !(*x->keepGoing)() ? 1 : 0;
}

std::mutex g_authorityLock; // guards g_authorityFile, read by every analysis
std::string g_authorityFile;

struct EasyDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

// The name must be given in lower case, as onHeader stores it.
std::string WebAnswer::header(const std::string& name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// Content-Range comes first because in a partial answer Content-Length counts just the part:
// "bytes 0-0/1234" gives 1234, not 1.
int64_t WebAnswer::length() const
{
    const std::string range = header("content-range");
    const auto slash = range.rfind('/');
    if (slash != std::string::npos && range.compare(slash + 1, 1, "*") != 0)
        return std::strtoll(range.c_str() + slash + 1, nullptr, 10);
    const std::string length = header("content-length");
    if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::strtoll(length.c_str(), nullptr, 10);
}

void setAuthorityFile(const std::string& pemFile)
{
    std::lock_guard<std::mutex> guard(g_authorityLock);
    g_authorityFile = pemFile;
}

std::string authorityFile()
{
    std::lock_guard<std::mutex> guard(g_authorityLock);
    return g_authorityFile;
}

WebAnswer fetch(const std::string& address, Method method, size_t bodyCap,
                const KeepGoing& keepGoing, long timeoutSeconds, const Headers& headers)
{
    WebAnswer answer;
    if (!isWebAddress(address)) {
        answer.error = "not an http or https address";
        return answer;
    }
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        answer.error = "no transfer handle";
        return answer;
    }
    Exchange x{&answer, bodyCap, false, &keepGoing};
    CURL* c = curl.get();
    const std::string encoded = percentEncoded(address);
    curl_easy_setopt(c, CURLOPT_URL, encoded.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A page asked for over https is never taken from plain http, where anyone on the way
    // could name other streams.
    std::string scheme = encoded.substr(0, 6);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // Six characters tell the two schemes apart, "https:" against "http:/", and "HTTPS:" counts
    // too once lowered.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https:" ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // With the default of 30 this allows 30 seconds to connect, 30 seconds below one byte a
    // second, and 120 seconds in all.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds * 4);
    const std::string authorities = authorityFile();
    if (!authorities.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, authorities.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/5.0 (X11; Linux x86_64)");
    std::unique_ptr<curl_slist, ListDeleter> extra;
    for (const auto& [name, value] : headers) {
        std::string line = name;
        line.append(": ").append(value);
        curl_slist* grown = curl_slist_append(extra.get(), line.c_str());
        if (!grown)
            break;
        // The longer list starts with the old one, which it now owns.
        static_cast<void>(extra.release());
        extra.reset(grown);
    }
    // libcurl does not copy this list, so extra must stay alive until the transfer has ended.
    if (extra)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, extra.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &x);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &x);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (method == Method::Head)
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    char* last = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &last);
    answer.status = status;
    // The text at last belongs to the handle, so it is copied before the handle is cleaned up.
    answer.finalAddress = last ? last : encoded;
    // A 404 read to its end is ok, and so is a body cut at the cap. A transfer that keepGoing
    // stopped is not, even when a status and part of the body have come.
    answer.ok = status != 0 && (result == CURLE_OK || (result == CURLE_WRITE_ERROR && x.capped));
    if (!answer.ok)
        answer.error = curl_easy_strerror(result);
    answer.refused = result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_TOO_MANY_REDIRECTS;
    return answer;
}

} // namespace quavix
