// The files the figures are measured on, made as phones and cameras make them: x264 at
// its default preset (B-frames, CABAC, High profile), 1080p at 30 frames a second of a
// moving picture with grain, AAC sound. Made once with the ffmpeg program and kept in
// a folder beside the benchmark programs, so that later runs measure the same files.
#pragma once

#include <string>
#include <vector>

namespace ombrix::bench {

struct RealLikeFile
{
    std::string name; // file name, with its extension
    double seconds = 0;
    double keyEvery = 0;   // seconds between key frames
    int rotation = 0;      // degrees of the rotation tag
    double soundLate = 0;  // seconds by which the sound starts after the picture
    int videoKbps = 0;     // 0: the encoder's default quality
    std::string hue = "0"; // turns the picture's colours, to tell files apart
    std::string what;      // a few words for the figures
};

// A phone's clip: 1.6 s of portrait video stored on its side with a rotation tag, one
// key frame, 16 Mbit/s, sound 0.3 s late.
RealLikeFile phoneLikeFile(int variant);
// A camera's or screen recorder's: key frames ten seconds apart, `seconds` long.
RealLikeFile longGopFile(double seconds);

// The path of `file` in the folder of made files, made first when missing; empty when
// ffmpeg failed.
std::string madeFile(const RealLikeFile& file);

// The folder of made files: "real-like" beside the benchmark programs.
std::string madeFolder();

// The files that a Library of real videos holds in these figures, phone clips and
// long recordings mixed, each made once: file i of a list takes mixedFiles()[i % size].
std::vector<RealLikeFile> mixedFiles();

// "phone-like 1080p (...) and long-GOP 1080p (...)": what `files` are, for a note.
std::string describe(const std::vector<RealLikeFile>& files);

} // namespace ombrix::bench
