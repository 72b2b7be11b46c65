// What a probe learns of a music file: length and rates from the media engine, tag
// texts and the cover from the audio library's tag reader.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

class IAudioTag;
struct QMusicInfo;

struct MusicProbeInput
{
    QString path;
};

struct MusicFacts
{
    bool read = false; // false: the tags could not be read and nothing was probed
    int64_t duration = 0;
    QString lengthText;
    int64_t bitRate = 0;
    int64_t sampleRate = 0;
    // The tags the file carries, by kind 1..5; a kind it lacks keeps the record's text.
    std::optional<QString> tagText[6];
    std::optional<int64_t> tagNumber4;
    QImage cover; // fitted into the tile's picture area; null when none loaded
    QString coverFile;
};

// A tag text of kind 4 read as a number: 0 when it is none.
int64_t tagNumber(const QString& text);

// Probes one file with the tag reader `tags` and the information handle `info`.
// With `needTags`, a file whose tags cannot be read is passed over (read stays false).
// A cover goes into a file in `coverFolder`, one for each picture, which the facts hold
// (holdCoverFile) and applyMusicFacts hands on to the record.
MusicFacts probeMusic(IAudioTag& tags, void* info, const MusicProbeInput& input,
                      const QString& coverFolder, bool needTags);

// probeMusic() for every input, on all cores, in the order of `inputs`.
QVector<MusicFacts> probeMusicFiles(const QVector<MusicProbeInput>& inputs,
                                    const QString& coverFolder, bool needTags);

// Takes what the probe read into the record.
void applyMusicFacts(QMusicInfo& record, const MusicFacts& facts);
