// The names under which the editor lists an item's audio and subtitle tracks.
#pragma once

#include <QString>
#include <QStringList>

namespace editor {

// The English name of a two-letter language code; "Unknown" for none or one that
// names no language.
QString languageName(const char* code);

// The subtitle choice entries: "None", one per embedded track, then one for closed
// captions, so that an external file's entry sits above them all.
QStringList subtitleEntries(const QStringList& subtitleList);
QString subtitleFileEntry(const QString& path);

} // namespace editor
