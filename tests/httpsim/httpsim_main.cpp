// ombrix-httpsim: the loopback test server as a program, for journeys by hand or script.
//   ombrix-httpsim --root FOLDER [--port N] [--set PATH KEY=VALUE[,KEY=VALUE...]]...
//       [--redirect PATH TARGET]... [--page PATH VIDEO TITLE]... [--master PATH MEDIA,...]...
// --page serves an HTML page whose video element plays VIDEO; --master serves an HLS
// master playlist whose variants are the media playlists named, best last.
// Keys of --set: cut, cut-answers, stall, stall-answers, stall-ms, error, error-answers,
// error-from, no-range, no-length, chunked, refuse-head, no-validators, rate (bytes a
// second a connection), encoding (a Content-Encoding sent with the file's bytes as stored).
// Prints the address it serves, then runs until interrupted.
#include "httpsim/http_simulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

bool applyKey(ombrix::httpsim::Behaviour& b, const std::string& key, const std::string& value)
{
    const long long n = value.empty() ? 1 : std::atoll(value.c_str());
    if (key == "cut")
        b.cutAfterBytes = n;
    else if (key == "cut-answers")
        b.cutAnswers = static_cast<int>(n);
    else if (key == "stall")
        b.stallAfterBytes = n;
    else if (key == "stall-answers")
        b.stallAnswers = static_cast<int>(n);
    else if (key == "stall-ms")
        b.stallMs = static_cast<int>(n);
    else if (key == "error")
        b.errorStatus = static_cast<int>(n);
    else if (key == "error-answers")
        b.errorAnswers = static_cast<int>(n);
    else if (key == "error-from")
        b.errorFrom = static_cast<int>(n);
    else if (key == "no-range")
        b.ignoreRange = n != 0;
    else if (key == "no-length")
        b.noLength = n != 0;
    else if (key == "chunked")
        b.chunked = n != 0;
    else if (key == "encoding")
        b.contentEncoding = value;
    else if (key == "refuse-head")
        b.refuseHead = n != 0;
    else if (key == "no-validators")
        b.noValidators = n != 0;
    else if (key == "rate")
        b.bytesPerSecond = n;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    ombrix::httpsim::Server server;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            server.serveFolder(argv[++i]);
        } else if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--redirect" && i + 2 < argc) {
            server.putRedirect(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (arg == "--page" && i + 3 < argc) {
            server.putFile(argv[i + 1], std::string("<html><head><title>") + argv[i + 3] +
                                            "</title></head><body><video controls src=\"" +
                                            argv[i + 2] + "\"></video></body></html>");
            i += 3;
        } else if (arg == "--master" && i + 2 < argc) {
            std::string text = "#EXTM3U\n";
            std::istringstream media(argv[i + 2]);
            std::string playlist;
            for (int bandwidth = 200000; std::getline(media, playlist, ','); bandwidth *= 2)
                text += "#EXT-X-STREAM-INF:BANDWIDTH=" + std::to_string(bandwidth) + "\n" +
                        playlist + "\n";
            server.putFile(argv[i + 1], text);
            i += 2;
        } else if (arg == "--set" && i + 2 < argc) {
            ombrix::httpsim::Behaviour b;
            std::istringstream keys(argv[i + 2]);
            std::string pair;
            while (std::getline(keys, pair, ',')) {
                const auto eq = pair.find('=');
                const std::string key = pair.substr(0, eq);
                if (!applyKey(b, key,
                              eq == std::string::npos ? std::string() : pair.substr(eq + 1))) {
                    std::cerr << "unknown key " << key << '\n';
                    return 2;
                }
            }
            server.setBehaviour(argv[i + 1], b);
            i += 2;
        } else {
            std::cerr << "usage: ombrix-httpsim --root FOLDER [--port N] [--set PATH KEY=VALUE,...]"
                         " [--redirect PATH TARGET]\n";
            return 2;
        }
    }
    if (!server.start(static_cast<uint16_t>(port))) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::cout << server.url("/") << std::endl;
    while (!g_stop)
        pause();
    server.stop();
    return 0;
}
