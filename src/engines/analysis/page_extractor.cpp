#include "page_extractor.h"

#include "tunnel_proxy.h"
#include "web_address.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <set>
#include <vector>

extern char** environ;

namespace quavix {

namespace {

using Json = nlohmann::json;

std::atomic<int> g_pageTimeLimit{kPageTimeLimit};

std::string text(const Json& j, const char* key)
{
    const auto found = j.find(key);
    return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool truthy(const Json& j, const char* key)
{
    const auto found = j.find(key);
    return found != j.end() && found->is_boolean() && found->get<bool>();
}

int64_t number(const Json& j, const char* key)
{
    const auto found = j.find(key);
    return found != j.end() && found->is_number() ? found->get<int64_t>() : 0;
}

// "none" means the format lacks that kind of stream; a missing or null codec is unknown.
enum class Has { Yes, No, Unknown };
Has codec(const Json& f, const char* key)
{
    const auto found = f.find(key);
    if (found == f.end() || !found->is_string())
        return Has::Unknown;
    return found->get<std::string>() == "none" ? Has::No : Has::Yes;
}

struct Output
{
    std::string out;
    std::string err;
    int status = -1;
    bool timedOut = false;
    bool stopped = false;
    bool started = false;
};

// The environment of this process with the changes given: a name with "=" sets it, a
// name alone removes it.
std::vector<std::string> environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> out;
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const auto& c) { return nameOf(c) == nameOf(entry); });
        if (!changed)
            out.push_back(entry);
    }
    for (const auto& c : changes)
        if (c.find('=') != std::string::npos)
            out.push_back(c);
    return out;
}

Output run(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
           const KeepGoing& keepGoing, int limitSeconds)
{
    Output result;
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    // The analyser and whatever it starts form a process group of their own, so that a
    // stop ends them all.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return result;
    }
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            break;
        }
        if (keepGoing && !keepGoing()) {
            result.stopped = true;
            break;
        }
        if (::poll(fds, 2, 200) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            std::string& sink = i == 0 ? result.out : result.err;
            if (sink.size() < (64u << 20))
                sink.append(buffer, static_cast<size_t>(n));
        }
    }
    // The group is killed before its leader is reaped: its number cannot be taken anew.
    if (result.timedOut || result.stopped)
        ::kill(-pid, SIGKILL);
    for (auto& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The headers a format asks to be fetched with. Only plain names and one-line values
// pass; credentials, and what the downloader sets itself, are left out.
Headers requestHeaders(const Json& format)
{
    Headers out;
    const auto found = format.find("http_headers");
    if (found == format.end() || !found->is_object())
        return out;
    static const std::set<std::string> refused{
        "cookie",   "authorization",  "proxy-authorization", "host",      "range",
        "if-range", "content-length", "accept-encoding",     "connection"};
    for (const auto& [name, value] : found->items()) {
        if (!value.is_string() || name.empty() || name.size() > 64)
            continue;
        const std::string v = value.get<std::string>();
        const bool token = std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '-' || c == '_';
        });
        const bool oneLine =
            v.size() <= 1024 && v.find_first_of("\r\n") == std::string::npos &&
            std::none_of(v.begin(), v.end(), [](unsigned char c) { return c < 0x20 && c != '\t'; });
        std::string lowered = name;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (token && oneLine && !refused.count(lowered))
            out.emplace_back(name, v);
    }
    return out;
}

// The title of the video. yt-dlp names each video element of a plain page after the page,
// numbered in its id and its title alike ("watch-1", "Title (1)"); the number is its own,
// not the page's, so it goes.
std::string pageTitle(const Json& info)
{
    std::string title = text(info, "title");
    if (text(info, "extractor_key") != "HTML5MediaEmbed")
        return title;
    const std::string id = text(info, "id");
    const auto dash = id.rfind('-');
    if (dash == std::string::npos || dash + 1 == id.size())
        return title;
    const std::string suffix = " (" + id.substr(dash + 1) + ")";
    if (title.size() > suffix.size() &&
        title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0)
        title.erase(title.size() - suffix.size());
    return title;
}

} // namespace

PageStream chooseFormat(const std::string& jsonText, const std::string& pageAddress)
{
    PageStream page;
    const Json parsed = Json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        page.reason = "the page analysis gave no readable answer";
        return page;
    }
    const Json* info = &parsed;
    if (text(parsed, "_type") == "playlist") {
        const auto entries = parsed.find("entries");
        if (entries == parsed.end() || !entries->is_array() || entries->empty()) {
            page.reason = "the page holds no video";
            return page;
        }
        info = &(*entries)[0];
    }
    const std::string live = text(*info, "live_status");
    if (truthy(*info, "is_live") || live == "is_live" || live == "is_upcoming") {
        page.reason = "the stream is live";
        return page;
    }
    if (truthy(*info, "_has_drm")) {
        page.reason = "the stream is encrypted";
        return page;
    }
    std::vector<const Json*> formats;
    const auto list = info->find("formats");
    if (list != info->end() && list->is_array()) {
        for (const auto& f : *list)
            formats.push_back(&f);
    } else if (info->contains("url")) {
        formats.push_back(info);
    }

    std::vector<const Json*> known;   // picture and sound, worst first
    std::vector<const Json*> unknown; // codecs not told
    bool pictureOnly = false, soundOnly = false, plainOnly = false;
    for (const Json* f : formats) {
        const std::string protocol = text(*f, "protocol");
        const std::string address = text(*f, "url");
        const bool fetchable = protocol.empty() || protocol == "http" || protocol == "https" ||
                               protocol == "m3u8" || protocol == "m3u8_native";
        if (!fetchable || !isWebAddress(address) || truthy(*f, "has_drm"))
            continue;
        if (!mayFollow(pageAddress, address)) {
            plainOnly = true;
            continue;
        }
        const Has picture = codec(*f, "vcodec");
        const Has sound = codec(*f, "acodec");
        if (picture == Has::No && sound == Has::No)
            continue;
        if (picture == Has::No) {
            soundOnly = true;
        } else if (sound == Has::No) {
            pictureOnly = true;
        } else if (picture == Has::Yes && sound == Has::Yes) {
            known.push_back(f); // yt-dlp lists formats from worst to best
        } else {
            unknown.push_back(f);
        }
    }
    if (known.empty() && unknown.empty()) {
        page.reason = pictureOnly && soundOnly ? "picture and sound come only apart"
                      : pictureOnly            ? "the stream has no sound"
                      : plainOnly ? "the https page offers its video only over plain http"
                                  : "the page holds no video";
        return page;
    }
    const auto found = [info](const Json& chosen) {
        PageStream stream;
        stream.outcome = PageStream::Outcome::Found;
        stream.address = text(chosen, "url");
        const std::string protocol = text(chosen, "protocol");
        stream.playlist = protocol == "m3u8" || protocol == "m3u8_native";
        stream.title = pageTitle(*info);
        stream.extension = stream.playlist ? "mp4" : text(chosen, "ext");
        if (stream.extension.empty())
            stream.extension = text(*info, "ext");
        stream.headers = requestHeaders(chosen);
        stream.size = number(chosen, "filesize");
        if (stream.size <= 0)
            stream.size = number(chosen, "filesize_approx");
        return stream;
    };
    // Known codecs before unknown ones, the best of each first.
    std::vector<const Json*> ranked(known.rbegin(), known.rend());
    ranked.insert(ranked.end(), unknown.rbegin(), unknown.rend());
    page = found(*ranked.front());
    for (size_t i = 1; i < ranked.size(); ++i)
        page.alternatives.push_back(found(*ranked[i]));
    return page;
}

int pageTimeLimit()
{
    return g_pageTimeLimit.load();
}

void setPageTimeLimit(int seconds)
{
    g_pageTimeLimit.store(seconds < 1 ? kPageTimeLimit : seconds);
}

PageStream extractPage(const std::string& address, const KeepGoing& keepGoing)
{
    std::vector<std::string> arguments{
        "yt-dlp",           "-J", "--ignore-config",  "--no-playlist", "--no-warnings",
        "--socket-timeout", "20", "--compat-options", "no-certifi"};
    // yt-dlp checks certificates against the authorities that the analysis trusts.
    std::vector<std::string> changes;
    const std::string authorities = authorityFile();
    if (!authorities.empty())
        changes.push_back("SSL_CERT_FILE=" + authorities);
    TunnelProxy proxy;
    const bool secure = isSecureAddress(address);
    if (secure) {
        PageStream page;
        if (!proxy.start()) {
            page.outcome = PageStream::Outcome::Retry;
            page.reason = "the page analysis cannot be started";
            return page;
        }
        // The proxy's address holds its secret: it goes in yt-dlp's environment, which
        // only this user can read, never on its command line, which every user can.
        // Every address goes through the proxy.
        const std::string tunnel = proxy.address();
        changes.insert(changes.end(),
                       {"https_proxy=" + tunnel, "HTTPS_PROXY=" + tunnel, "http_proxy=" + tunnel,
                        "HTTP_PROXY=" + tunnel, "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"});
    }
    arguments.insert(arguments.end(), {"--", percentEncoded(address)});
    const Output out = run(arguments, environment(changes), keepGoing, pageTimeLimit());
    PageStream page;
    if (!out.started) {
        page.reason = "yt-dlp cannot be started";
        return page;
    }
    if (out.stopped) {
        page.reason = "stopped";
        return page;
    }
    if (secure && proxy.refusedPlainHttp()) {
        page.reason = "the https page leads to plain http, which anyone on the way can change";
        return page;
    }
    if (out.timedOut) {
        page.outcome = PageStream::Outcome::Retry;
        page.reason = "the page analysis took too long";
        return page;
    }
    if (out.status != 0) {
        const bool unsupported = out.err.find("Unsupported URL") != std::string::npos ||
                                 out.err.find("is not a valid URL") != std::string::npos ||
                                 out.err.find("HTTP Error 4") != std::string::npos;
        page.outcome = unsupported ? PageStream::Outcome::Final : PageStream::Outcome::Retry;
        page.reason = out.err.substr(0, 500);
        return page;
    }
    return chooseFormat(out.out, address);
}

} // namespace quavix
