// Small HTTP exchanges of the analysis through libcurl: a page or playlist read whole
// (within a cap), or the head of a file. Redirects are followed within a bounded chain,
// only to http and https.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quavix {

struct WebAnswer
{
    bool ok = false; // an HTTP answer arrived (of any status)
    long status = 0;
    std::string finalAddress;                   // after redirects
    std::map<std::string, std::string> headers; // names in lower case, of the last answer
    std::string body;                           // at most the cap asked for
    std::string error;                          // why ok is false
    bool refused = false;                       // a redirect to another scheme, or a chain too long

    std::string header(const std::string& name) const;
    // Content-Length, or the total of a Content-Range; -1 when neither is there.
    int64_t length() const;
};

// Returns true to go on; false stops the exchange.
using KeepGoing = std::function<bool()>;

enum class Method { Get, Head };

// Request headers that a page's streams need, as its analysis names them.
using Headers = std::vector<std::pair<std::string, std::string>>;

// The certificate authorities (a PEM file) that https answers are checked against, in
// place of the system's; empty: the system's.
void setAuthorityFile(const std::string& pemFile);
std::string authorityFile();

WebAnswer fetch(const std::string& address, Method method, size_t bodyCap,
                const KeepGoing& keepGoing, long timeoutSeconds = 30, const Headers& headers = {});

} // namespace quavix
