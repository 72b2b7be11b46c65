// Files in folders that others can write to: a scratch file is made new and never
// through a link, and a finished file takes a free name and never replaces one.
#pragma once

#include <QFile>
#include <QString>

#include <functional>

namespace ombrix::files {

// True when anything is at path, a link that leads nowhere included.
bool nameTaken(const QString& path);

// path for n = 0, else the name with "(n)" before its extension: "clip(2).mp4".
QString numberedPath(const QString& path, int n);

// Tells whether a name is spoken for by something not yet on the disk.
using TakenTest = std::function<bool(const QString& path)>;

// 0 when nothing is at path, EEXIST when something is (a link that leads nowhere
// included), else the error that keeps from knowing (ENOTDIR where a file stands for a
// folder on the way, EACCES, ENAMETOOLONG ...).
int nameState(const QString& path);

// The first of path, path(1), path(2) ... that is neither on the disk nor taken; empty
// when a name cannot be checked (any error but "exists") or all of them are taken.
QString freePath(const QString& path, const TakenTest& taken = {});

// Gives the file at `from` the name `to` in one step that never replaces anything there,
// a link that leads nowhere included. On failure `from` stays and `error` says why.
bool renameExclusive(const QString& from, const QString& to, QString* error = nullptr);

// Gives the file at `from` the first free name of `wanted` (as freePath numbers them) in
// one step that never replaces a file, even one that appears meanwhile. The name it got
// goes to `published`; on failure `from` stays and `error` says why.
bool publishFile(const QString& from, const QString& wanted, QString* published, QString* error,
                 const TakenTest& taken = {});

// Opens a new file at path for writing, with `mode` added; fails when anything is
// there, a link included. On failure `error` (when given) says why.
bool createExclusive(QFile& file, const QString& path, QIODevice::OpenMode mode = {},
                     QString* error = nullptr);

// Opens path for appending: a regular file that is there, never through a link, or else
// a new one as createExclusive makes it. A link at path is removed, not followed.
bool openForAppend(QFile& file, const QString& path, QIODevice::OpenMode mode = {},
                   QString* error = nullptr);

// What tells one file that the program made from any other that may take its name later:
// where it lies on the disk, its length and when it was last written.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;    // -1: no file of ours
    qint64 modified = 0; // nanoseconds

    bool isNull() const { return size < 0; }
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified == o.modified;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
    // As a document keeps it, and back; a text that is no stamp gives a null one.
    QString text() const;
    static FileStamp fromText(const QString& text);
};

// The stamp of the file at path when it is one that this program may read back as its
// own: a regular file, not a link, of this user, with no other name. Else a null stamp.
FileStamp ownStamp(const QString& path);

// The length of the file at path when it is one of ours as ownStamp() tells; else -1.
qint64 ownFileSize(const QString& path);

// Opens path for reading when it is one of ours as ownStamp() tells, never through a link.
bool openOwnForRead(QFile& file, const QString& path, QString* error = nullptr);

} // namespace ombrix::files
