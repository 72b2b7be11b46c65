/*
 * Judges, encodes and takes apart web addresses, leaving the parsing to libcurl's URL API. Input
 * is passed through percentEncoded before libcurl parses it, so that raw UTF-8 or blanks do not
 * get it refused. isWebAddress is the base test on which isSecureAddress and mayFollow build. No
 * state is kept between calls.
 */
#include "web_address.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace quavix {

namespace {

struct UrlDeleter
{
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter
{
    void operator()(char* p) const { curl_free(p); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using Text = std::unique_ptr<char, TextDeleter>;

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// The scheme is compared before libcurl parses, so ftp is turned down even where libcurl knows it.
bool isWebAddress(const std::string& address)
{
    const auto colon = address.find("://");
    if (colon == std::string::npos)
        return false;
    const std::string scheme = lower(address.substr(0, colon));
    if (scheme != "http" && scheme != "https")
        return false;
    Url url(curl_url());
    return url &&
           curl_url_set(url.get(), CURLUPART_URL, percentEncoded(address).c_str(), 0) == CURLUE_OK;
}

bool isSecureAddress(const std::string& address)
{
    return isWebAddress(address) && lower(address.substr(0, address.find("://"))) == "https";
}

bool mayFollow(const std::string& origin, const std::string& address)
{
    return isWebAddress(address) && (!isSecureAddress(origin) || isSecureAddress(address));
}

// An existing '%' passes unchanged, so %20 is not encoded twice; the UTF-8 bytes C3 A9 become
// %C3%A9.
std::string percentEncoded(const std::string& address)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : address) {
        if (c <= 0x20 || c >= 0x7f) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string resolvedAddress(const std::string& base, const std::string& reference)
{
    Url url(curl_url());
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, percentEncoded(base).c_str(), 0) != CURLUE_OK)
        return {};
    // Setting a URL on a handle that already holds one resolves it against that one: /x/list.m3u8
    // with seg1.ts gives /x/seg1.ts.
    if (curl_url_set(url.get(), CURLUPART_URL, percentEncoded(reference).c_str(), 0) != CURLUE_OK)
        return {};
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return {};
    Text owned(text);
    return owned.get();
}

std::string lastPathComponent(const std::string& address)
{
    Url url(curl_url());
    char* path = nullptr;
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, percentEncoded(address).c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK)
        return {};
    Text owned(path);
    std::string p = owned.get();
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    // The path /a/b%20c/ is decoded, loses its last slash and gives "b c". For "/" alone p is
    // empty, and npos + 1 wraps to 0, which gives an empty result.
    return p.substr(p.rfind('/') + 1);
}

} // namespace quavix
