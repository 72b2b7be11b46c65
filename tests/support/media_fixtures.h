// Test media made on demand with the ffmpeg program and kept for the rest of the
// process. Tests judge the product's outputs with ffprobe and decoded frames.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace ombrix::test {

// Makes `name` (a file name with its extension) in the scratch folder by running
// ffmpeg with `arguments` followed by the output path, once per process. Fails the
// calling test when ffmpeg fails.
QString generatedClip(const QString& name, const QStringList& arguments);

// A short test clip: `seconds` of moving test picture at `width` x `height` and
// `fps`, with a sine tone, encoded as the extension of `name` implies.
QString testClip(const QString& name, int width = 320, int height = 240, double seconds = 2.0,
                 const QString& fps = QStringLiteral("25"));

// A clip as phones and cameras make them: x264 at its default preset (B-frames, CABAC,
// High profile) at 30 frames a second, a moving picture with a little grain, and AAC
// sound. Key frames come exactly `keyEvery` seconds apart.
struct RealLikeClip
{
    int width = 640;
    int height = 360;
    double seconds = 4;
    double keyEvery = 1;
    int rotation = 0;        // degrees of the rotation tag a phone writes; 0 for none
    double soundLate = 0;    // seconds by which the sound starts after the picture
    double fadeIn = 0;       // seconds of fading in from black
    bool indexFirst = false; // an MP4's index before its media, as for streaming
    QString container = QStringLiteral("mp4");
};
// Makes `clip` once per process under `name` (without extension) in the scratch folder.
QString realLikeClip(const QString& name, const RealLikeClip& clip);
// The phone's: 1.6 s of portrait video stored on its side with a rotation tag, one key
// frame, sound that starts late; at `width` x `height` as stored.
QString phoneLikeClip(int width = 640, int height = 360);

// A phone's recording as its clock leaves it: 3 s of 640 x 360, x264 at its default
// preset with AAC sound, in MP4 on a 90 kHz clock. `uneven`: each frame up to 14 ms
// late, so that no frame rate describes the picture (r_frame_rate 90000/1) and its mean
// rate is a fraction of large terms (900000/29777); otherwise a frame every 2999 ticks,
// 90000/2999 a second. Once a second the picture flashes white (from the frame nearest the
// second) and a 40 ms beep sounds.
QString phoneClockClip(bool uneven);

// `source` written by ffmpeg to a pipe as `format` (ffmpeg's name), its streams copied or
// made with `codecs` (ffmpeg's arguments), as a recorder that streams leaves it: the
// container cannot go back to state its length or index. Made once as `name`.
QString pipedCopy(const QString& source, const QString& name, const QString& format,
                  const QStringList& codecs = {QStringLiteral("-c"), QStringLiteral("copy")});

// A Matroska file as some recorders leave it: no index (no Cues), and no block marked
// as a key frame, so that only the stream itself tells its one key frame, the first.
// 12 s of 640 x 360 H.264 with AAC sound.
QString unindexedMatroska();

// A PAL DVD program stream (MPEG-2 at 720 x 576, 16:9, with AC-3 sound) of `picture`,
// an ffmpeg lavfi source of its own length and 25 fps, with a `toneHz` tone of `seconds`.
QString palDvdClip(const QString& name, const QString& picture, int seconds, int toneHz);

// A DVD made with dvdauthor and genisoimage: its folder and the ISO image of it.
struct AuthoredDvd
{
    QString folder;
    QString image;
};
// Authors `name` (a folder in the scratch folder) with one title per entry of `titles`,
// each the MPEG program streams that play one after the other as its cells, in PAL. An
// entry may begin with dvdauthor's options for its title (as "-a", "ac3+fr").
// Each file keeps its own timestamps. The image carries `volume` as its volume name
// (genisoimage's own when empty). Fails the calling test when a tool fails.
AuthoredDvd authoredDvd(const QString& name, const QList<QStringList>& titles,
                        const QString& volume = QString());

// An HLS rendition of an 8-second clip (160 x 120 at 25 frames a second, with a sine
// tone) cut every half second: "ts" gives transport-stream segments seg000.ts on,
// "fmp4" fragmented MP4 (init.mp4, part000.m4s on). Made once per process; returns its
// folder, which holds the media playlist index.m3u8.
QString hlsRendition(const QString& type = QStringLiteral("ts"));

// ffprobe's view of a file: `-show_format -show_streams` as JSON text, empty on failure.
QString probeJson(const QString& path);

// One field of the first stream of `type` ("v" or "a"), as ffprobe prints it
// (for example "codec_name", "width"), or of the format for type "format".
QString probeValue(const QString& path, const QString& type, const QString& field);

// A decoded frame of `path` at `seconds`, as ffmpeg shows it (upright, whatever the
// rotation tag), in RGB of its own size.
QImage frameAt(const QString& path, double seconds);
// Mean distance per channel of two pictures of one size, 0 to 255; 255 for two sizes.
double meanDifference(const QImage& a, const QImage& b);

// How far a drawn thumbnail `shown` lies from frame `seconds` of `path`, upright and
// on its side, each scaled to cover shown's size and cut evenly, as the lists draw
// their stills: mean distance per channel, 0 to 255.
struct StillOrientation
{
    double upright = 255;
    double sideways = 255;
};
StillOrientation orientationOf(const QImage& shown, const QString& path, double seconds);

// Runs a program with arguments; returns its exit code, -1 when it did not start.
int runProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               int timeoutMs = 120000);

} // namespace ombrix::test
