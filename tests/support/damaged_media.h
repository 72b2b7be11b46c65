// Damaged copies of clips that look like what users have, made the same way on every run:
// bytes changed at random places of a seed's choosing and the file cut, and the damage
// that real files show, a garbled timestamp leaping ahead or a size in an index.
#pragma once

#include <QString>
#include <QStringList>

namespace ombrix::test {

// The containers whose damaged copies are made, as file extensions.
QStringList damageContainers();

// A clip of `seconds` at `width` x `height`, 25 frames a second with a 440 Hz tone, as
// the container of `extension` commonly holds it: H.264 from x264's default preset
// (B-frames, CABAC, High) and AAC where the container takes them (MP3 in AVI), MPEG-2
// and MP2 in MPEG-PS, WMV and WMA in ASF, Theora and Vorbis in Ogg. Key frames every 2 s.
QString damageSource(const QString& extension, int width = 320, int height = 240, int seconds = 5);

// A copy of `source` with 1 to 24 bytes changed past its first 2 percent and, for one
// seed in three, cut at 40 to 100 percent of its length.
QString damagedCopy(const QString& source, quint32 seed);

// A copy of `source` (FLV, Matroska or MP4 from damageSource) in which the time of one
// packet leaps ahead of the rest by a minute or more, as a garbled byte makes it: FLV a
// video and an audio tag hours ahead, Matroska one cluster, MP4 one picture's
// presentation time.
QString clockLeapCopy(const QString& source);

// A copy of `source` (MPEG-PS from damageSource) whose clock is garbled where a damaged
// byte or two hurt most: in the time of one of the first pictures, which can put the
// picture hours after the sound; for one seed in two the first sequence header's
// picture size reads 0 x 0 too.
QString garbledClockProgramStream(const QString& source, quint32 seed);

// A copy of `source` (MPEG-PS or MPEG-TS from damageSource) in which the time of its
// `nth` packet (from 0) of sound, or of pictures, is garbled hours ahead, as a damaged
// top byte of the time puts it.
QString clockAheadCopy(const QString& source, bool sound, int nth);

// 6 s of black at 160 x 120 and 25 frames a second with a white flash of three frames at
// 3 s and a 40 ms beep of 1 kHz at the same moment, as the container of `extension`
// commonly holds it: x264 and AAC in MPEG-TS ("ts") and FLV ("flv"), MPEG-2 and MP2 in
// MPEG-PS ("mpg"), Theora and Vorbis in Ogg ("ogg").
QString flashAtThreeSeconds(const QString& extension);

// A copy of `source` (MPEG-PS or MPEG-TS) in which both times of the first packet of
// sound, or of pictures, are moved by `ticks` of the 90 kHz clock, which wraps.
QString firstTimeMovedCopy(const QString& source, bool sound, qint64 ticks);

// A copy of `source` (FLV) in which the time of the first tag of sound, or of pictures,
// that follows its codec's header is moved by `ms` milliseconds.
QString firstTagMovedCopy(const QString& source, bool sound, qint64 ms);

// A copy of `source` (Ogg) in which the granule position of the first data page of the
// `codec` ("vorbis", "theora") stream is moved by `delta`, its checksum made good.
QString firstPageMovedCopy(const QString& source, const QByteArray& codec, qint64 delta);

// A copy of `source` (an MP4 with its index in front) cut off at half its length: it
// states the whole length, but its data ends halfway.
QString cutOffCopy(const QString& source);

// Cinepak at 8 frames a second, 160 x 120, 444 frames, with 8-bit PCM sound, in AVI;
// `damaged` garbles the size of one sound chunk in its index to 2 MB, which turns a
// stretch of picture data into "sound" and leaps the sound's clock.
QString cinepakAvi(bool damaged);

// A copy of `source` (an MP4 with its index in front) whose media data is all noise:
// its streams are declared, but nothing in them decodes.
QString undecodableCopy(const QString& source);

// Two transport streams joined end to end, 4 s each: 320 x 240 with 44.1 kHz stereo at
// 440 Hz, then 640 x 360 with 48 kHz mono at 880 Hz on a clock that starts again.
QString joinedTransportStreams();

} // namespace ombrix::test
