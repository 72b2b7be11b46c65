// The media engine against the ffmpeg program, in the same run: converting busy 1080p
// H.264 to 720p, copying streams that need no change, facts and a thumbnail, the memory
// a long input takes, and a damaged file that declares a huge frame. Every figure is
// printed beside its peer and its target.
#include "support/figure.h"
#include "support/real_like_media.h"

#include <strovex.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace ombrix::bench;

namespace {

struct Run
{
    double seconds = 0;
    double cpuSeconds = 0; // user and system, of all its threads
    long peakKiB = 0;
    int status = -1;
    // What the child said of its own time, from opening the input to the finished
    // output: the engine's time, without the start of a process.
    double engineSeconds = 0;
};

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs a program to its end; its own wall time and peak memory, not the bench's. A
// first line of output "engine <seconds>" gives `engineSeconds`.
Run run(const std::vector<std::string>& argv, bool quiet = true)
{
    char said[] = "/tmp/bench-media-XXXXXX";
    const int saidFd = mkstemp(said);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (saidFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, saidFd, 1);
    if (quiet) {
        if (saidFd < 0)
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    Run r;
    const double start = now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = now() - start;
    r.peakKiB = usage.ru_maxrss;
    r.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    if (saidFd >= 0) {
        char line[64] = {};
        if (pread(saidFd, line, sizeof line - 1, 0) > 0)
            std::sscanf(line, "engine %lf", &r.engineSeconds);
        close(saidFd);
        unlink(said);
    }
    return r;
}

std::string capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool exists(const std::string& path)
{
    struct stat st
    {};
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

long long sizeOf(const std::string& path)
{
    struct stat st
    {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

void ffmpeg(std::vector<std::string> args)
{
    args.insert(args.begin(), {"ffmpeg", "-nostdin", "-v", "error", "-y"});
    run(args);
}

// SSIM of `path` against the source scaled the same way.
double ssim(const std::string& path, const std::string& source)
{
    const std::string out =
        capture("ffmpeg -nostdin -i '" + path + "' -i '" + source +
                "' -lavfi '[1:v]scale=1280:720:flags=bicubic[r];[0:v][r]ssim' -f null - 2>&1");
    const size_t at = out.rfind("All:");
    return at == std::string::npos ? 0 : std::atof(out.c_str() + at + 4);
}

// The conversion as the pages ask for it, in a child process of its own.
int convertMode(int argc, char** argv)
{
    if (argc < 8)
        return 2;
    const double start = now();
    void* converter = Converter_Create(-1);
    void* config = Config_Create();
    Config_SetVideoFormat(config, STROVEX_CODEC_H264);
    Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
    Config_SetVideoSize(config, std::atoi(argv[4]), std::atoi(argv[5]));
    if (std::atoi(argv[6]) > 0)
        Config_SetVideoBitRate(config, std::atoi(argv[6]));
    if (std::atoi(argv[7]) > 0)
        Config_SetAudioBitRate(config, std::atoi(argv[7]));
    if (!Converter_Open(converter, argv[2], argv[3], "mp4", config) || !Converter_Start(converter))
        return 1;
    Config_Release(config);
    // Polled often, so that the figure is the engine's time and not the wait for the
    // next look: a copy takes a few tenths of a second.
    while (!Converter_IsCompleted(converter) && !Converter_HasFailed(converter))
        usleep(1000);
    const bool whole = Converter_IsCompleted(converter) && Converter_Close(converter);
    Converter_Release(converter);
    std::printf("engine %.6f\n", now() - start);
    return whole ? 0 : 1;
}

// Facts and a thumbnail `rounds` times; the thumbnail at `width` x `height`, the
// video's own size when 0. Says the engine's time a round, from the handle's creation
// to its release, as a program pays it that has its libraries loaded.
int factsMode(const char* path, int rounds, int width, int height)
{
    const double start = now();
    for (int i = 0; i < rounds; ++i) {
        void* info = Info_Create(-1);
        Info_Open(info, path);
        volatile int64_t sink = Info_GetDuration(info) + Info_GetVideoWidth(info) +
                                Info_GetVideoHeight(info) + Info_GetAudioSampleRate(info) +
                                Info_GetAudioChannels(info) + Info_GetVideoBitRate(info) +
                                Info_GetVideoFrameRate(info);
        (void)sink;
        (void)Info_GetFormatName(info);
        const int64_t at = Info_CanSeek(info) ? Info_GetDuration(info) / 3 : 0;
        if (!Info_GetVideoImage(info, at, 1, width > 0 ? width : Info_GetVideoWidth(info),
                                height > 0 ? height : Info_GetVideoHeight(info)))
            return 1;
        Info_Close(info);
        Info_Release(info);
    }
    std::printf("engine %.6f\n", (now() - start) / std::max(1, rounds));
    return 0;
}

constexpr int kConversionRounds = 3;

// The one-minute load average of the machine.
double loadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

// The run of median wall time; its memory is the largest of all.
Run median(std::vector<Run> runs)
{
    long peak = 0;
    for (const Run& r : runs)
        peak = std::max(peak, r.peakKiB);
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run m = runs[runs.size() / 2];
    m.peakKiB = peak;
    return m;
}

// The run of median engine time.
Run medianOfEngine(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.engineSeconds < b.engineSeconds; });
    return runs[runs.size() / 2];
}

// A damaged Cinepak AVI, 55 s at 8 frames a second with 8-bit sound, whose header
// declares its 320 x 240 frame 320 x 49,904: the decoder makes pictures of sixteen
// megapixels. Made once; empty when ffmpeg failed.
std::string hugeDeclaredFrame(const std::string& dir)
{
    const std::string whole = dir + "/cinepak320.avi", damaged = dir + "/cinepak_49904_lines.avi";
    if (exists(damaged))
        return damaged;
    ffmpeg({"-f",
            "lavfi",
            "-i",
            "testsrc2=s=320x240:r=8",
            "-f",
            "lavfi",
            "-i",
            "sine=f=440:sample_rate=22050",
            "-frames:v",
            "444",
            "-t",
            "55.5",
            "-c:v",
            "cinepak",
            "-max_extra_cb_iterations",
            "0",
            "-max_strips",
            "1",
            "-c:a",
            "pcm_u8",
            "-ac",
            "1",
            whole});
    FILE* in = std::fopen(whole.c_str(), "rb");
    if (!in)
        return {};
    std::string bytes;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        bytes.append(buf, n);
    std::fclose(in);
    // The main header's height, 36 bytes into it, and the picture format's, 8 bytes in.
    const size_t main = bytes.find("avih"), format = bytes.find("strf");
    if (main == std::string::npos || format == std::string::npos)
        return {};
    for (const size_t at : {main + 8 + 36, format + 8 + 8})
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((49904u >> (8 * i)) & 0xFF);
    FILE* out = std::fopen(damaged.c_str(), "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out)
        std::fclose(out);
    return written ? damaged : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--convert") == 0)
        return convertMode(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--facts") == 0)
        return factsMode(argv[2], argc > 3 ? std::atoi(argv[3]) : 1,
                         argc > 5 ? std::atoi(argv[4]) : 0, argc > 5 ? std::atoi(argv[5]) : 0);

    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/')) + "/../media-bench";
    mkdir(dir.c_str(), 0755);
    const std::string source = dir + "/busy1080p.mp4";
    if (!exists(source)) {
        std::printf("making 20 s of busy 1080p30 H.264...\n");
        std::fflush(stdout);
        ffmpeg(
            {"-f",   "lavfi",   "-i",       "testsrc2=s=1920x1080:r=30:d=20,noise=alls=16:allf=t+u",
             "-f",   "lavfi",   "-i",       "sine=frequency=440:sample_rate=48000:d=20",
             "-c:v", "libx264", "-preset",  "fast",
             "-crf", "20",      "-pix_fmt", "yuv420p",
             "-c:a", "aac",     "-b:a",     "192k",
             source});
    }
    const std::string peerOut = dir + "/peer720p.mp4", oursOut = dir + "/ours720p.mp4";
    std::remove(peerOut.c_str());
    std::remove(oursOut.c_str());

    // 1. The conversion, in turn with the peer a few times: the machine may be shared,
    // so the median of each counts, and the load is printed beside it.
    const double loadBefore = loadAverage();
    std::vector<Run> peers, ourRuns;
    for (int round = 0; round < kConversionRounds; ++round) {
        std::remove(peerOut.c_str());
        std::remove(oursOut.c_str());
        peers.push_back(
            run({"ffmpeg", "-nostdin",       "-v",   "error",   "-y",      "-i",       source,
                 "-vf",    "scale=1280:720", "-c:v", "libx264", "-preset", "veryfast", "-b:v",
                 "2500k",  "-c:a",           "aac",  "-b:a",    "128k",    peerOut}));
        ourRuns.push_back(run({self, "--convert", source, oursOut, "1280", "720", "2500", "128"}));
        if (peers.back().status != 0 || ourRuns.back().status != 0) {
            std::printf("conversion failed: ffmpeg %d, ours %d\n", peers.back().status,
                        ourRuns.back().status);
            return 1;
        }
    }
    const Run peer = median(peers), ours = median(ourRuns);
    const double ssimOurs = ssim(oursOut, source), ssimPeer = ssim(peerOut, source);
    char context[480];
    std::snprintf(context, sizeof context,
                  "1080p30 H.264 to 720p H.264 2500 kbit/s with AAC, 20 s: median of %d, load "
                  "%.1f then %.1f on %ld cores; processor time ours %.2f s, ffmpeg %.2f s",
                  kConversionRounds, loadBefore, loadAverage(), sysconf(_SC_NPROCESSORS_ONLN),
                  ours.cpuSeconds, peer.cpuSeconds);
    note(context);
    const char* area = "media engine";
    const Peer veryfast{"ffmpeg -preset veryfast", peer.seconds};
    ratioFigure(area, "1080p to 720p, wall time (aim 0.75)", ours.seconds, "s", veryfast,
                Target::atMost(0.95));
    ratioFigure(area, "1080p to 720p, peak memory", ours.peakKiB / 1024.0, "MiB",
                {veryfast.name, peer.peakKiB / 1024.0}, Target::atMost(1.2));
    ratioFigure(area, "1080p to 720p, size", sizeOf(oursOut) / 1048576.0, "MiB",
                {veryfast.name, sizeOf(peerOut) / 1048576.0}, Target::within(0.95, 1.05));
    differenceFigure(area, "1080p to 720p, SSIM", ssimOurs, "", {veryfast.name, ssimPeer},
                     Target::atLeast(-0.002));

    // 2. Streams copied from MKV to MP4 against encoding the same input. Both are timed
    // by the engine, from opening the input to the closed output: the program loads its
    // libraries once, not for each conversion. The times of the whole processes, which
    // add that start to both, are printed beside them.
    const std::string mkv = dir + "/busy1080p.mkv", copied = dir + "/copied.mp4",
                      encoded = dir + "/encoded.mp4";
    if (!exists(mkv))
        ffmpeg({"-i", source, "-c", "copy", mkv});
    std::vector<Run> copies, encodings;
    for (int round = 0; round < kConversionRounds; ++round) {
        std::remove(copied.c_str());
        std::remove(encoded.c_str());
        copies.push_back(run({self, "--convert", mkv, copied, "0", "0", "0", "0"}));
        encodings.push_back(run({self, "--convert", mkv, encoded, "1920", "1080", "8000", "0"}));
    }
    const Run copy = medianOfEngine(copies), encode = medianOfEngine(encodings);
    std::snprintf(context, sizeof context,
                  "copy of H.264 and AAC from MKV to MP4: median of %d; the whole processes "
                  "took %.3f s for the copy and %.3f s for the encoding (%.1fx)",
                  kConversionRounds, copy.seconds, encode.seconds,
                  copy.seconds > 0 ? encode.seconds / copy.seconds : 0.0);
    note(context);
    ratioFigure(area, "MKV to MP4, all kept, wall time (20x faster)", copy.engineSeconds, "s",
                {"our encoding of it", encode.engineSeconds}, Target::atMost(0.05));

    // 3. Facts and a thumbnail of one real-like file against ffprobe plus a frame taken
    // by ffmpeg -ss, and against ffmpegthumbnailer: a phone's clip, and a recording whose
    // thumbnail point lies inside its first key frame's ten seconds. Ours is the
    // engine's time, as the pages pay it; the peers' are whole processes. The whole
    // processes of ours are printed beside them.
    const int rounds = 5;
    const std::string thumb = dir + "/thumb.png";
    for (const RealLikeFile& kind : {phoneLikeFile(0), longGopFile(20)}) {
        const std::string file = madeFile(kind);
        if (file.empty()) {
            std::printf("the real-like files could not be made\n");
            return 1;
        }
        const std::string third = std::to_string(kind.seconds / 3);
        std::vector<Run> facts, smallFacts, probes, thumbnailers;
        for (int i = 0; i < rounds; ++i) {
            facts.push_back(run({self, "--facts", file, "1"}));
            const double start = now();
            run({"ffprobe", "-v", "error", "-show_format", "-show_streams", file});
            run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-ss", third, "-i", file, "-frames:v",
                 "1", thumb});
            Run pair;
            pair.seconds = now() - start;
            probes.push_back(pair);
            // ffmpegthumbnailer as file managers run it, at 128 pixels, beside ours at
            // the same size.
            smallFacts.push_back(run({self, "--facts", file, "1", kind.rotation ? "72" : "128",
                                      kind.rotation ? "128" : "72"}));
            thumbnailers.push_back(
                run({"ffmpegthumbnailer", "-i", file, "-o", thumb, "-t", "33%", "-s", "128"}));
            if (facts.back().status != 0 || smallFacts.back().status != 0 ||
                thumbnailers.back().status != 0) {
                std::printf("facts and a thumbnail failed: ours %d, ffmpegthumbnailer %d\n",
                            facts.back().status, thumbnailers.back().status);
                return 1;
            }
        }
        const Run oursFull = medianOfEngine(facts), oursSmall = medianOfEngine(smallFacts),
                  thumbnailer = median(thumbnailers);
        std::snprintf(context, sizeof context,
                      "%s: median of %d; as whole processes ours took %.3f s (full size) and "
                      "%.3f s (128 pixels, %.3f s of processor time), ffmpegthumbnailer %.3f s "
                      "of processor time; load %.1f",
                      kind.what.c_str(), rounds, median(facts).seconds, median(smallFacts).seconds,
                      oursSmall.cpuSeconds, thumbnailer.cpuSeconds, loadAverage());
        note(context);
        const std::string what =
            std::string("facts and a thumbnail, ") + (kind.rotation ? "phone clip" : "long GOP");
        ratioFigure(area, what + ", wall time", oursFull.engineSeconds, "s",
                    {"ffprobe + ffmpeg -ss", median(probes).seconds}, Target::atMost(0.2));
        ratioFigure(area, what + " at 128 pixels, wall time", oursSmall.engineSeconds, "s",
                    {"ffmpegthumbnailer", thumbnailer.seconds}, Target::atMost(0.5));
    }

    // 4. Memory does not grow with the length of the input.
    const std::string minute = dir + "/one_minute.mp4", tenMinutes = dir + "/ten_minutes.mp4";
    for (const auto& [path, seconds] : {std::pair{minute, 60}, std::pair{tenMinutes, 600}})
        if (!exists(path))
            ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=640x360:r=30:d=" + std::to_string(seconds),
                    "-f", "lavfi", "-i", "sine=d=" + std::to_string(seconds), "-c:v", "libx264",
                    "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
    const std::string shortOut = dir + "/short_out.mp4", longOut = dir + "/long_out.mp4";
    std::remove(shortOut.c_str());
    std::remove(longOut.c_str());
    const Run shortRun = run({self, "--convert", minute, shortOut, "320", "180", "600", "96"});
    const Run longRun = run({self, "--convert", tenMinutes, longOut, "320", "180", "600", "96"});
    ratioFigure(area, "10 min input, peak memory (as for 1 min)", longRun.peakKiB / 1024.0, "MiB",
                {"1 min input", shortRun.peakKiB / 1024.0}, Target::atMost(1.1));

    // 5. A frame whose damaged header declares sixteen megapixels costs no more than it
    // costs the peer: converted at 160 x 120 as the soak does.
    const std::string huge = hugeDeclaredFrame(dir);
    if (huge.empty()) {
        std::printf("the damaged Cinepak file could not be made\n");
        return 1;
    }
    const std::string hugePeerOut = dir + "/huge_peer.mp4", hugeOurOut = dir + "/huge_ours.mp4";
    std::vector<Run> hugePeers, hugeOurs;
    for (int round = 0; round < 2; ++round) {
        std::remove(hugePeerOut.c_str());
        std::remove(hugeOurOut.c_str());
        hugePeers.push_back(
            run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", huge, "-vf", "scale=160:120",
                 "-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac", hugePeerOut}));
        hugeOurs.push_back(run({self, "--convert", huge, hugeOurOut, "160", "120", "0", "0"}));
        if (hugePeers.back().status != 0 || hugeOurs.back().status != 0) {
            std::printf("the damaged Cinepak file failed: ffmpeg %d, ours %d\n",
                        hugePeers.back().status, hugeOurs.back().status);
            return 1;
        }
    }
    auto leastCpu = [](std::vector<Run> runs) {
        return *std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.cpuSeconds < b.cpuSeconds;
        });
    };
    const Run hugePeer = leastCpu(hugePeers), hugeOur = leastCpu(hugeOurs);
    std::snprintf(context, sizeof context,
                  "Cinepak AVI, 444 frames of 320 x 240 declared 320 x 49,904, to 160 x 120 "
                  "H.264 with AAC: the less of 2 runs each; wall time ours %.1f s, ffmpeg %.1f s; "
                  "load %.1f on %ld cores",
                  hugeOur.seconds, hugePeer.seconds, loadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    note(context);
    ratioFigure(area, "declared 320 x 49,904, processor time", hugeOur.cpuSeconds, "s",
                {"ffmpeg -preset veryfast", hugePeer.cpuSeconds}, Target::atMost(1.0));
    ratioFigure(area, "declared 320 x 49,904, peak memory", hugeOur.peakKiB / 1024.0, "MiB",
                {"ffmpeg -preset veryfast", hugePeer.peakKiB / 1024.0}, Target::atMost(1.0));
    return 0;
}
