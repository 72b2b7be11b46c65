// What a disc is made of besides its videos, and the rules that follow from it: frame
// size and rate of the standard, the bit rate that fits a single-layer disc, the
// volume label, and whether an output path may be used.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace nebrisk {

enum class Standard { Pal, Ntsc };
enum class Aspect { Standard4x3, Wide16x9 };
enum class OutputKind { Folder, Iso };

struct DiscSettings
{
    Standard standard = Standard::Pal;
    Aspect aspect = Aspect::Wide16x9;
    QString label;
    OutputKind output = OutputKind::Iso;
    QString outputPath; // the new DVD folder, or the new .iso file
};

struct FrameFormat
{
    int width, height, rateNum, rateDen;
};
FrameFormat frameFormat(Standard standard);

// Single-layer disc capacity and what the encoding may use of it.
constexpr int64_t kDiscBytes = 4700000000LL;
constexpr int kAudioKbps = 192;
constexpr int kMaxVideoKbps = 4900; // peaks at twice this stay within a DVD's 9.8 Mbit/s
constexpr int kMinVideoKbps = 1500; // below this a disc is not worth watching

// The video bit rate (kbit/s) at which videos of `totalDuration` microseconds fill at
// most one single-layer disc; 0 when they are too long for one even at the lowest
// rate.
int videoBitRate(int64_t totalDuration);
// The longest total duration (microseconds) that fits on one disc.
int64_t longestFit();
// The bytes that `totalDuration` of video at `videoKbps` takes on disc, roughly.
int64_t estimatedBytes(int64_t totalDuration, int videoKbps);

// The volume label as a disc carries it: at most 32 of A-Z, 0-9 and "_"; other
// characters become "_", lower case letters upper case. "DVD" when nothing is left.
QString volumeLabel(const QString& text);

// Why `path` cannot take the output, or empty when it can: it must be new (nothing is
// ever overwritten), its folder must exist, and an image ends in ".iso".
QString outputProblem(const QString& path, OutputKind kind);

// The first free place for a disc called `base` in `folder`: "DVD.iso" (or the folder
// "DVD"), then "DVD(1).iso", "DVD(2).iso" and on. A name is free only when neither the
// image nor the folder of that name exists, so that switching the kind keeps it free.
QString freeOutputPath(const QString& folder, const QString& base, OutputKind kind);

// The name that follows `path` once a disc has been made there: its base with the
// number of a copy taken off, at the next free place.
QString nextOutputPath(const QString& path, OutputKind kind);

// "1:02:03" or "2:03".
QString durationText(int64_t microseconds);

} // namespace nebrisk
