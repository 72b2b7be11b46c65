/*
 * Reads tags and media facts into MusicFacts values without touching a record, so the reading can
 * run on several threads and a separate step copies each result into its record. Optional fields
 * keep a tag the file lacks apart from one that is there but empty. The hold of a cover file
 * travels inside the facts, so facts with a cover file have to reach a record through
 * applyMusicFacts.
 */
#include "library/music_probe.h"

#include "library/cover_files.h"
#include "library/info_handle.h"
#include "library/parallel_probe.h"
#include "library/video_probe.h"
#include "playback/music/music_info.h"

#include <sonquell.h>

#include <QFile>

#include <vector>

namespace {

std::vector<uint32_t> ucs4Path(const QString& path)
{
    const QVector<uint> units = path.toUcs4();
    std::vector<uint32_t> buffer(units.begin(), units.end());
    // toUcs4() adds no terminator, and Open() receives a bare pointer with no length, so the
    // closing zero marks the end.
    buffer.push_back(0);
    return buffer;
}

} // namespace

int64_t tagNumber(const QString& text)
{
    bool ok = false;
    // toInt() takes the whole text or nothing: " 7 " gives 7, while "7/12", an empty text and a
    // number beyond the range of int give 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? static_cast<int64_t>(value) : 0;
}

MusicFacts probeMusic(IAudioTag& tags, void* info, const MusicProbeInput& input,
                      const QString& coverFolder, bool needTags)
{
    MusicFacts facts;
    const std::vector<uint32_t> path = ucs4Path(input.path);
    const bool tagsOpen = tags.Open(path.data()) >= 0;
    if (!tagsOpen && needTags)
        return facts;
    facts.read = true;
    Info_Open(info, QFile::encodeName(input.path).constData());
    facts.duration = Info_GetDuration(info);
    facts.lengthText = lengthTextOf(facts.duration);
    facts.bitRate = static_cast<int64_t>(Info_GetAudioBitRate(info));
    facts.sampleRate = static_cast<int64_t>(Info_GetAudioSampleRate(info));
    if (!tagsOpen)
        return facts;

    QByteArray coverBytes;
    for (int f = 0; f < tags.GetFrameCount(); ++f) {
        const AudioTagFrame frame = tags.GetFrame(f);
        if (frame.size <= 0 || !frame.data)
            continue;
        if (frame.isPicture) {
            const QByteArray bytes(static_cast<const char*>(frame.data), frame.size);
            const QImage picture = QImage::fromData(bytes);
            if (picture.isNull())
                continue;
            // Each picture that decodes replaces the one before, so the last one wins. The file is
            // held only after the loop, so one probe takes one hold at most however many pictures
            // there are.
            facts.cover =
                picture.scaled(kTilePictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            coverBytes = bytes;
            continue;
        }
        const QString text = QString::fromUcs4(static_cast<const uint*>(frame.data), -1);
        // Kind 4 is kept only as a number, so tagText[4] stays unset.
        if (frame.kind == 4)
            facts.tagNumber4 = tagNumber(text);
        else if (frame.kind >= 1 && frame.kind <= 5)
            facts.tagText[frame.kind] = text;
    }
    if (!facts.cover.isNull())
        facts.coverFile = holdCoverFile(coverFolder, coverBytes);
    return facts;
}

QVector<MusicFacts> probeMusicFiles(const QVector<MusicProbeInput>& inputs,
                                    const QString& coverFolder, bool needTags)
{
    QVector<MusicFacts> facts(inputs.size());
    forEachInParallel(static_cast<int>(inputs.size()), [&] {
        std::shared_ptr<IAudioTag> tags(CreateTag());
        auto info = std::make_shared<InfoHandle>(makeInfoHandle());
        // std::function needs a copyable target, so the reader and the handle sit in shared
        // pointers that live as long as the thread's worker. Each index has its own slot in the
        // presized list, so the writes need no lock.
        return [&, tags, info](int i) {
            if (tags)
                facts[i] = probeMusic(*tags, info->get(), inputs[i], coverFolder, needTags);
        };
    });
    return facts;
}

void applyMusicFacts(QMusicInfo& record, const MusicFacts& facts)
{
    if (!facts.read)
        return;
    record.duration = facts.duration;
    record.lengthText = facts.lengthText;
    record.bitRate = facts.bitRate;
    record.sampleRate = facts.sampleRate;
    // Indexed by kind; the null entries skip kind 0, which is not used, and kind 4, which goes to
    // tagNumber4 below.
    QString* texts[6] = {nullptr,          &record.tagText1, &record.tagText2,
                         &record.tagText3, nullptr,          &record.tagText5};
    for (int kind = 1; kind <= 5; ++kind) {
        if (texts[kind] && facts.tagText[kind])
            *texts[kind] = *facts.tagText[kind];
    }
    if (facts.tagNumber4)
        record.tagNumber4 = *facts.tagNumber4;
    if (!facts.cover.isNull()) {
        record.cover = facts.cover;
        // The facts' hold of the file goes to the record, which gives back its own.
        if (!facts.coverFile.isEmpty()) {
            // The old hold is given back before its path is overwritten, as the path is what names
            // it. One set of facts carries one hold and so belongs to one record.
            releaseCoverFile(record.coverFile);
            record.coverFile = facts.coverFile;
        }
    }
}
