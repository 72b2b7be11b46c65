/*
 * Describes test videos and makes them with ffmpeg on first use. phoneLikeFile and longGopFile
 * only fill in a description; madeFile turns one into a command line, runs it through the shell
 * and returns the path. The file name alone decides whether a file is reused, so a changed recipe
 * under an old name still yields the old file.
 */
#include "support/real_like_media.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::bench {
namespace {

bool exists(const std::string& path)
{
    struct stat st
    {};
    // An empty file counts as missing and is made again.
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

std::string number(double v)
{
    char text[32];
    // "%g" drops trailing zeros, so 40 becomes "40" and 1.6 stays "1.6", fit for file names and
    // ffmpeg arguments alike.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool ffmpeg(const std::string& arguments, const std::string& output)
{
    // Written under a name of its own first, so that a cut run leaves no half file.
    const std::string partial = output + ".part";
    // The format is named outright because ffmpeg cannot tell it from the ".part" ending.
    const std::string command =
        "ffmpeg -nostdin -v error -y " + arguments + " -f " +
        (output.size() > 4 && output.compare(output.size() - 4, 4, ".mkv") == 0
             ? std::string("matroska")
             : std::string("mp4")) +
        " '" + partial + "'";
    if (std::system(command.c_str()) != 0)
        return false;
    return std::rename(partial.c_str(), output.c_str()) == 0;
}

} // namespace

std::string madeFolder()
{
    char self[4096] = {};
    // readlink writes no terminating zero, so the string is built from the returned count.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./x");
    // A program at /b/bin/prog gives /b/bin/../real-like. If the link cannot be read, "./x" leads
    // to ./../real-like.
    dir = dir.substr(0, dir.rfind('/')) + "/../real-like";
    // Fails harmlessly when the folder is already there, which is the usual case.
    mkdir(dir.c_str(), 0755);
    return dir;
}

RealLikeFile phoneLikeFile(int variant)
{
    RealLikeFile f;
    f.name = "phone" + std::to_string(variant) + ".mp4";
    f.seconds = 1.6;
    f.keyEvery = 1.6;
    f.rotation = 90;
    f.soundLate = 0.3;
    f.videoKbps = 16000;
    f.hue = std::to_string(variant * 70);
    f.what = "phone-like 1080p H.264 High, 1.6 s, one key frame, 16 Mbit/s, rotation tag, "
             "sound 0.3 s late";
    return f;
}

RealLikeFile longGopFile(double seconds)
{
    RealLikeFile f;
    f.name = "long-gop-" + number(seconds) + "s.mp4";
    f.seconds = seconds;
    f.keyEvery = 10;
    f.what = "long-GOP 1080p H.264 High, " + number(seconds) + " s, key frames 10 s apart";
    return f;
}

std::string madeFile(const RealLikeFile& file)
{
    const std::string path = madeFolder() + "/" + file.name;
    if (exists(path))
        return path;
    // Seconds become frames at 30 a second, rounded to nearest: 1.6 gives 48 and 10 gives 300.
    const std::string keys = std::to_string(static_cast<int>(file.keyEvery * 30 + 0.5));
    std::string args =
        "-f lavfi -i 'testsrc2=size=1920x1080:rate=30:duration=" + number(file.seconds) +
        ",hue=h=" + file.hue + ",noise=alls=4:allf=t'";
    // -itsoffset applies to the input that follows it, so it must stand before the sine input.
    if (file.soundLate > 0)
        args += " -itsoffset " + number(file.soundLate);
    // The sound is shortened by its delay so that both streams end together: 1.6 - 0.3 = 1.3 s.
    args += " -f lavfi -i 'sine=frequency=440:sample_rate=48000:duration=" +
            number(file.seconds - file.soundLate) + "'";
    // Equal largest and smallest intervals, with scene cut detection off, put key frames at
    // exactly this spacing.
    args += " -c:v libx264 -profile:v high -pix_fmt yuv420p -g " + keys + " -keyint_min " + keys +
            " -sc_threshold 0";
    // For 16000 kbit/s this gives a maximum rate of 20000k and a buffer of 32000k.
    if (file.videoKbps > 0)
        args += " -b:v " + std::to_string(file.videoKbps) + "k -maxrate " +
                std::to_string(file.videoKbps * 5 / 4) + "k -bufsize " +
                std::to_string(file.videoKbps * 2) + "k";
    args += " -c:a aac -b:a 128k";
    if (file.rotation == 0)
        return ffmpeg(args, path) ? path : std::string();
    // The encoder drops a rotation tag; a phone's file carries it on the stream as is.
    const std::string upright = path + ".upright.mp4";
    // An intermediate file left by a cut run is used again instead of being encoded anew.
    if (!exists(upright) && !ffmpeg(args, upright))
        return {};
    // "-c copy" only rewrites the container, so the tag costs no second encoding.
    const bool made = ffmpeg(
        "-i '" + upright + "' -c copy -metadata:s:v:0 rotate=" + std::to_string(file.rotation),
        path);
    std::remove(upright.c_str());
    return made ? path : std::string();
}

std::vector<RealLikeFile> mixedFiles()
{
    // Half phone clips; half recordings whose thumbnail point lies after their second
    // key frame (40 s) or inside their first (20 s), where decoding goes on from it.
    return {phoneLikeFile(0), longGopFile(40), phoneLikeFile(1), longGopFile(20)};
}

std::string describe(const std::vector<RealLikeFile>& files)
{
    std::string text;
    std::vector<std::string> seen;
    for (const RealLikeFile& f : files) {
        // Equal descriptions are named once, in order of first appearance: the four entries of
        // mixedFiles give three, as both phone clips share one text.
        bool known = false;
        for (const std::string& s : seen)
            known = known || s == f.what;
        if (known)
            continue;
        seen.push_back(f.what);
        text += (text.empty() ? "" : "; ") + f.what;
    }
    return text;
}

} // namespace ombrix::bench
