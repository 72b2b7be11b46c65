// Names of the files a download task makes: the output from a title and an extension
// that come from the network, the numbered segment files and the join list. None of
// them can leave the save folder, hide the file or grow past the name limit.
#pragma once

#include <QString>

#include <functional>

namespace ombrix::download {

// The title as a file's base name: no path separators or characters that file systems
// refuse, no leading dots or blanks, at most 200 bytes of UTF-8; "video" when nothing
// is left.
QString safeTitle(const QString& title);

// The extension as letters and digits only, lower case, at most 8; "mp4" when empty.
QString safeExtension(const QString& extension);

// Tells whether a path is already taken by another running task.
using TakenTest = std::function<bool(const QString& path)>;

struct OutputName
{
    QString path;        // folder/title.ext, or folder/title(n).ext
    QString displayName; // the file name alone
};

// The first free output name in folder: neither on the disk nor taken. Empty names
// when the folder cannot hold one (it is a file, or cannot be read).
OutputName freeOutputName(const QString& folder, const QString& title, const QString& extension,
                          const TakenTest& taken = {});

// The next free segment file name "ZQtemp<n>.<ext>" in folder; number counts on from
// where the previous call left it. Empty when the folder cannot hold one.
QString freeSegmentName(const QString& folder, const QString& extension, int& number,
                        const TakenTest& taken = {});

// The join list beside output: output without its extension plus ".tmp", or "(n).tmp".
// Like every name here, it is free of files and of links, dangling ones included; empty
// when none can be had.
QString freeListName(const QString& output);

// One line of the join list for path: its single quotes written as '\''.
QByteArray joinListLine(const QString& path);

// An address as the user typed or pasted it, with what no address holds percent-encoded
// (control characters, non-characters such as U+FFFF, half a character): text that
// every document can keep.
QString enteredAddress(const QString& typed);

// A page address as ASCII for the network: non-ASCII characters percent-encoded.
QByteArray encodedAddress(const QString& address);

} // namespace ombrix::download
