// The copy of a local file into the music library's automatic-import folder: the copy
// shows there under its name only once it is whole, and any failure leaves nothing.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>

struct FolderCopyResult
{
    bool ok = false;
    QString text;      // why it failed, for a person
    QString savedPath; // the copy, when ok
};

// The automatic-import folder of the music library in the user's Music folder.
QString importFolder();

// Called with the whole percent done (0 to 100) each time it grows; false stops.
using CopyPercent = std::function<bool(int percent)>;

// Copies `source` into `folder` under the source's name. The folder must exist (it is
// not made) and the name must be free (a file there is never touched). The bytes go to
// a hidden file first, which takes the name once every byte is written. The buffer
// never holds more than `bufferLimit` bytes, whatever the file's size.
FolderCopyResult copyIntoFolder(const QString& source, const QString& folder,
                                const CopyPercent& percent = {},
                                std::size_t bufferLimit = std::size_t(1) << 20);
