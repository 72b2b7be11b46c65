// The two folders the Library remembers across runs, in the per-user settings store:
// where the video and the music import dialogs open.
#pragma once

#include <QString>

// "last_video_path" or "last_music_path"; "." when none is stored.
QString lastFolder(const QString& key);
void rememberFolder(const QString& key, const QString& folder);
