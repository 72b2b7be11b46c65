// The player on ten seconds of 1080p30 H.264 with sound: the share of frames
// delivered and how far each lies from the sound, in an MP4 as x264 makes it by default
// (B-frames, one key frame in the ten seconds), its stream copy to a transport stream and
// a transport stream whose sound starts two seconds late; the time from a seek to its
// first frame beside ffmpeg's own decoding of that frame, and the memory of 200 opens.
// Each frame carries its number in a row of blocks, so the delivered frames tell which
// they are.
#include "support/figure.h"

#include <strovex.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFps = 30;
constexpr int kSeconds = 10;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

struct Recorder
{
    void* player = nullptr;
    std::mutex mutex; // guards the lists
    std::vector<int> numbers;
    std::vector<double> offsets; // frame time minus the clock, ms
    std::atomic<int> frames{0};
    std::atomic<int> last{-1};

    static int onFrame(void* user, void* frame)
    {
        auto* self = static_cast<Recorder*>(user);
        const unsigned char* data = Frame_GetVideoData0(frame);
        const int stride = Frame_GetVideoStride0(frame);
        const int width = Frame_GetVideoWidth(frame);
        // Sixteen blocks of 64 pixels along the top: bit i is white in block i.
        int number = 0;
        for (int bit = 0; bit < 16 && (bit * 64 + 32) < width; ++bit) {
            const unsigned char* p = data + 32 * stride + (bit * 64 + 32) * 4;
            if (p[1] > 128)
                number |= 1 << bit;
        }
        const double clock = Player_GetPlayTime(self->player) / 1000.0;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->numbers.push_back(number);
            self->offsets.push_back(number * 1000.0 / kFps - clock);
        }
        self->last = number;
        ++self->frames;
        return 1;
    }
};

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What playing a file to its end delivered.
struct PlayedThrough
{
    double took = 0;  // ms
    double share = 0; // of the frames, in %
    double worst = 0; // frame to sound, ms
    double median = 0;
};

PlayedThrough playThrough(Recorder& r, const std::string& file, int total)
{
    PlayedThrough played;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.numbers.clear();
        r.offsets.clear();
    }
    if (!Player_Open(r.player, file.c_str()) || !Player_Play(r.player))
        return played;
    const auto start = Clock::now();
    while (!Player_IsCompleted(r.player) && msSince(start) < kSeconds * 3000.0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    played.took = msSince(start);
    Player_Stop(r.player);
    std::vector<int> distinct;
    std::vector<double> spread;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        distinct = r.numbers;
        // The first half second settles the sound device; it is not counted for sync.
        for (size_t i = 0; i < r.offsets.size(); ++i)
            if (r.numbers[i] >= kFps / 2) {
                played.worst = std::max(played.worst, std::abs(r.offsets[i]));
                spread.push_back(std::abs(r.offsets[i]));
            }
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    played.share = 100.0 * distinct.size() / total;
    played.median = median(spread);
    return played;
}

} // namespace

int main()
{
    char folder[] = "/tmp/ombrix-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;
    const std::string picture =
        "\"nullsrc=s=1920x1080:r=30:d=" + std::to_string(kSeconds) +
        ",format=yuv420p,geq=lum='if(lt(Y,64),if(bitand(N,pow(2,floor(X/64))),235,16),"
        "64+mod(X+Y+4*N,128))':cb=128:cr=128\"";
    const std::string sound = "sine=frequency=440:duration=" + std::to_string(kSeconds);
    const std::string clip = dir + "/numbered1080.mp4";
    const std::string recording = dir + "/recording1080.mp4";
    const std::string copied = dir + "/copied1080.ts";
    const std::string late = dir + "/late-sound1080.ts";
    std::printf("making %d s of 1080p30 H.264 ...\n", kSeconds);
    if (!run("ffmpeg -v error -f lavfi -i " + picture + " -f lavfi -i " + sound +
             " -c:v libx264 -preset veryfast -crf 18 -g 60 -c:a aac -shortest " + clip) ||
        !run("ffmpeg -v error -f lavfi -i " + picture + " -f lavfi -i " + sound +
             " -c:v libx264 -g 300 -c:a aac -shortest " + recording) ||
        !run("ffmpeg -v error -i " + recording + " -c copy -f mpegts " + copied) ||
        !run("ffmpeg -v error -i " + recording + " -itsoffset 2 -f lavfi -i sine=frequency=440:" +
             "duration=" + std::to_string(kSeconds - 2) +
             " -map 0:v -map 1:a -c:v copy -c:a aac -f mpegts " + late))
        return 1;
    const int total = kFps * kSeconds;

    // Sound goes to SDL's disk driver, which takes it at the pace of a real device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/sound.raw").c_str(), 1);

    Recorder r;
    r.player = Player_Create(-1);
    Player_SetVideoFrameHandle(r.player, &Recorder::onFrame, &r);
    using namespace ombrix::bench;
    char context[200];
    struct File
    {
        const std::string& path;
        const char* what;
    };
    const File files[] = {
        {recording, "1080p30 H.264 MP4 (x264 default preset, one key frame)"},
        {copied, "its stream copy to MPEG-TS"},
        {late, "MPEG-TS of its picture, sound 2 s late"},
    };
    double mp4Share = 0;
    for (const File& f : files) {
        const PlayedThrough played = playThrough(r, f.path, total);
        std::snprintf(context, sizeof context,
                      "%s: played in %.0f ms of %d ms of media, frame to sound median %.1f ms",
                      f.what, played.took, kSeconds * 1000, played.median);
        note(context);
        if (&f == &files[0]) {
            mp4Share = played.share;
            plainFigure("playback", std::string(f.what) + ", frames delivered", played.share, "%",
                        Target::atLeast(98));
        } else {
            const Peer mp4{"the MP4's share", mp4Share};
            ratioFigure("playback", std::string(f.what) + ", frames delivered", played.share, "%",
                        mp4, Target::atLeast(0.98));
        }
        plainFigure("playback", std::string(f.what) + ", frame to sound, worst", played.worst, "ms",
                    Target::atMost(45));
    }

    // Seeks while paused: the time to the first frame of the new place, beside ffmpeg
    // decoding the same frame from the same file.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Player_Open(r.player, clip.c_str());
    Player_Play(r.player);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Player_Pause(r.player);
    std::vector<double> seeks, peers;
    for (int i = 0; i < 20; ++i) {
        const int target = (i * 97 + 13) % (total - kFps);
        const auto t0 = Clock::now();
        Player_Seek(r.player, static_cast<int64_t>(target) * 1000000 / kFps);
        while (r.last.load() != target && msSince(t0) < 3000)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        seeks.push_back(msSince(t0));
        const auto p0 = Clock::now();
        char at[32];
        std::snprintf(at, sizeof at, "%.4f", target / double(kFps));
        run("ffmpeg -v error -ss " + std::string(at) + " -i " + clip +
            " -frames:v 1 -f null - >/dev/null 2>&1");
        peers.push_back(msSince(p0));
    }
    std::snprintf(context, sizeof context, "seek to frame: median %.1f ms", median(seeks));
    note(context);
    const Peer ffmpegSeek{"ffmpeg -ss, median", median(peers)};
    plainFigure("playback", "seek to its first frame, worst",
                *std::max_element(seeks.begin(), seeks.end()), "ms", Target::atMost(150),
                &ffmpegSeek);

    // Memory over 200 opens.
    long after20 = 0;
    for (int i = 1; i <= 200; ++i) {
        Player_Open(r.player, clip.c_str());
        Player_Play(r.player);
        Player_Seek(r.player, (i % 9) * 1000000);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Player_Close(r.player);
        if (i == 20)
            after20 = rssKiB();
    }
    const long after200 = rssKiB();
    const Peer twenty{"after 20 opens", after20 / 1024.0};
    ratioFigure("playback", "memory after 200 opens", after200 / 1024.0, "MiB", twenty,
                Target::atMost(1.01));
    Player_Release(r.player);
    run("rm -rf " + dir);
    return 0;
}
