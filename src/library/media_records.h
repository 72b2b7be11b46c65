// The records of the library's views, shared by the view that made them, its tiles and
// the music panel: a record lives until its last holder lets go.
#pragma once

#include "library/video_info.h"
#include "playback/music/music_info.h"

#include <QFileInfo>
#include <QList>

#include <memory>

using VideoRecord = std::shared_ptr<QVideoInfo>;
using MusicRecord = std::shared_ptr<QMusicInfo>;

// The file-system facts of `file`: name, path as given, suffix, size and the date of
// its last change as "yyyy-MM-dd". Media facts come with a probe.
VideoRecord makeVideoRecord(const QFileInfo& file);
// The same for a music file. The record's cover file, which the probe writes, goes
// with the record.
MusicRecord makeMusicRecord(const QFileInfo& file);

// The records' addresses, for the music panel's play list.
QList<QMusicInfo*> rawRecords(const QList<MusicRecord>& records);
