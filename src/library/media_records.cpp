/*
 * Fills records from file-system facts through one template, as both record types carry the same
 * fact fields. Nothing here opens the media itself.
 */
#include "library/media_records.h"

#include "library/cover_files.h"

#include <QDateTime>

namespace {

template <typename Record> void fillFileFacts(Record& record, const QFileInfo& file)
{
    record.fileName = file.fileName();
    record.filePath = file.filePath();
    record.suffix = file.suffix();
    record.size = file.size();
    record.dateText = file.lastModified().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

VideoRecord makeVideoRecord(const QFileInfo& file)
{
    auto record = std::make_shared<QVideoInfo>();
    fillFileFacts(*record, file);
    return record;
}

MusicRecord makeMusicRecord(const QFileInfo& file)
{
    // The deleter runs when the last holder lets go, so the record's hold of its cover file ends
    // with the record.
    MusicRecord record(new QMusicInfo, [](QMusicInfo* info) {
        releaseCoverFile(info->coverFile);
        delete info;
    });
    fillFileFacts(*record, file);
    return record;
}

QList<QMusicInfo*> rawRecords(const QList<MusicRecord>& records)
{
    // These pointers own nothing: the caller keeps the shared records alive while they are used.
    QList<QMusicInfo*> raw;
    raw.reserve(records.size());
    for (const MusicRecord& record : records)
        raw.append(record.get());
    return raw;
}
