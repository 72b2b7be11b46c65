// Pages that are not media themselves go to yt-dlp, run as a program with an argument
// list and a time limit; its JSON names the formats, of which we take the best one that
// carries picture and sound together.
#pragma once

#include "web_fetch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quavix {

struct PageStream
{
    enum class Outcome { Found, Final, Retry };
    Outcome outcome = Outcome::Final;
    std::string reason;    // why not found
    std::string address;   // of the chosen format
    bool playlist = false; // the address is an HLS playlist
    std::string title;
    std::string extension;
    int64_t size = 0; // as yt-dlp gives it, exact or approximate; 0 unknown
    Headers headers;  // that the chosen format's server wants, credentials left out
    // The other formats with picture and sound, best first, for when the chosen one's
    // address turns out gone.
    std::vector<PageStream> alternatives;
};

// Runs yt-dlp on address, for at most pageTimeLimit() seconds, and chooses a format.
// For an https address, yt-dlp reaches the web only through a TunnelProxy, and only
// https formats are taken.
PageStream extractPage(const std::string& address, const KeepGoing& keepGoing);

constexpr int kPageTimeLimit = 120;
int pageTimeLimit();
void setPageTimeLimit(int seconds); // below 1: kPageTimeLimit

// Chooses from yt-dlp's JSON text for the page at address; exposed for extractPage alone.
PageStream chooseFormat(const std::string& json, const std::string& address);

} // namespace quavix
