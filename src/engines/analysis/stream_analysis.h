// From a page address to the stream or segments to download, with the size known or
// estimated.
#pragma once

#include "web_fetch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quavix {

struct Analysis
{
    int code = -2;                     // QUAVIX_OK, QUAVIX_RETRY or QUAVIX_FINAL
    std::string reason;                // why it failed
    std::string direct;                // one stream
    std::vector<std::string> segments; // or segments
    int64_t totalSize = 0;
    std::string title;
    std::string extension;
    Headers headers; // that every request of the streams is to carry
};

Analysis analyse(const std::string& address, const KeepGoing& keepGoing);

} // namespace quavix
