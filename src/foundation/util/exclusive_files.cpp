/*
 * Creates, opens and renames files under names that another process may take at the same moment.
 * Opening looks at the name with lstat, opens it through QFile and then compares the open handle
 * with what was seen. Renaming leaves the test for a taken name to the kernel, so no gap lies
 * between test and move. freePath() therefore only proposes a name, while publishFile() claims
 * one. A FileStamp carries a file's identity as text, so that it can be compared later.
 */
#include "foundation/util/exclusive_files.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::files {

namespace {

// Bounds the search for a free name: n runs from 0 to 9999, so "clip(9999).mp4" is the last one
// tried.
constexpr int kMaxNumber = 10000;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens the file at path by its name and checks that what opened is the regular file
// that `facts` describe, so that a link put in its place in between is never written.
bool openChecked(QFile& file, const QString& path, const struct stat& facts,
                 QIODevice::OpenMode mode, QString* error)
{
    // The caller's QFile may still be open on another file, and setFileName() must not be called
    // on an open one.
    file.close();
    file.setFileName(path);
    if (!file.open(mode)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    struct stat opened = {};
    // fstat asks the open handle and not the name, so a later change of the name cannot alter the
    // answer. Device and inode together identify the file; if a link to some other file was put
    // there, the inode or device differs.
    if (::fstat(file.handle(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != facts.st_dev || opened.st_ino != facts.st_ino) {
        file.close();
        if (error)
            *error = QStringLiteral("Another file took its name");
        return false;
    }
    return true;
}

// Expects facts from lstat, where a link shows as a link and so fails the first test. A link count
// of 2 means that the same content has a second name elsewhere, which reading or writing here
// would touch as well.
bool isOwn(const struct stat& facts)
{
    return S_ISREG(facts.st_mode) && facts.st_uid == ::geteuid() && facts.st_nlink == 1;
}

FileStamp stampFrom(const struct stat& facts)
{
    FileStamp s;
    s.device = quint64(facts.st_dev);
    s.inode = quint64(facts.st_ino);
    s.size = qint64(facts.st_size);
    // Seconds and nanoseconds are joined in one 64-bit number: 5 s and 20 ns give 5000000020.
    s.modified = qint64(facts.st_mtim.tv_sec) * 1000000000 + facts.st_mtim.tv_nsec;
    return s;
}

// Renames without replacing: 0, or the errno of the failure (EEXIST when the name is taken).
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors say that the flag or the call is not supported, so the fallback below is
    // tried. Any other error, EEXIST included, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the exclusive rename: a hard link cannot replace either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

// lstat does not follow links, so a dangling one counts. A name that cannot be examined counts as
// taken too; only ENOENT means free.
bool nameTaken(const QString& path)
{
    struct stat facts = {};
    return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 || errno != ENOENT;
}

QString numberedPath(const QString& path, int n)
{
    if (n <= 0)
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts as the start of an extension only after the first character of the last path
    // part. With n = 2, "/a/clip.mp4" becomes "/a/clip(2).mp4", "/a/.hidden" becomes
    // "/a/.hidden(2)" and "/a.b/clip" becomes "/a.b/clip(2)".
    const int cut = dot > slash + 1 ? dot : path.size();
    return path.left(cut) + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') +
           path.mid(cut);
}

int nameState(const QString& path)
{
    struct stat facts = {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) == 0)
        return EEXIST;
    return errno == ENOENT ? 0 : errno;
}

// The answer holds only for the moment of the check, since nothing reserves the name. Whoever uses
// it must still create or rename exclusively.
QString freePath(const QString& path, const TakenTest& taken)
{
    for (int n = 0; n < kMaxNumber; ++n) {
        const QString candidate = numberedPath(path, n);
        const int state = nameState(candidate);
        if (state != 0 && state != EEXIST)
            return {};
        // `taken` is asked only about names that are free on the disk, and an empty one is never
        // called.
        if (state == 0 && !(taken && taken(candidate)))
            return candidate;
    }
    return {};
}

bool renameExclusive(const QString& from, const QString& to, QString* error)
{
    const int failure = renameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
    if (failure != 0 && error)
        *error = QString::fromLocal8Bit(std::strerror(failure));
    return failure == 0;
}

bool publishFile(const QString& from, const QString& wanted, QString* published, QString* error,
                 const TakenTest& taken)
{
    const QByteArray source = QFile::encodeName(from);
    for (int n = 0; n < kMaxNumber; ++n) {
        const QString candidate = numberedPath(wanted, n);
        if (taken && taken(candidate))
            continue;
        // The rename is itself the test. With "clip.mp4" and "clip(1).mp4" present, two attempts
        // fail with EEXIST and the third gives "clip(2).mp4".
        const int failure = renameNoReplace(source, QFile::encodeName(candidate));
        if (failure == 0) {
            if (published)
                *published = candidate;
            return true;
        }
        // A failure such as a target on another file system would not go away with a higher
        // number, so the search ends here.
        if (failure != EEXIST) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(failure));
            return false;
        }
    }
    if (error)
        *error = QStringLiteral("No free name for %1").arg(wanted);
    return false;
}

bool createExclusive(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error)
{
    // O_EXCL with O_CREAT fails if anything has the name, a link included. This descriptor only
    // makes the file and yields its identity; the QFile opens it again by name and openChecked()
    // compares the two.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = systemError();
        return false;
    }
    struct stat facts = {};
    const bool known = ::fstat(fd, &facts) == 0;
    ::close(fd);
    if (!known) {
        if (error)
            *error = systemError();
        return false;
    }
    // Opened read-write, which never truncates: the file is new, and whatever might stand
    // in its place by now is not ours to empty.
    return openChecked(file, path, facts, (QIODevice::ReadWrite | mode) & ~QIODevice::Truncate,
                       error);
}

bool openForAppend(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat facts = {};
    if (::lstat(name.constData(), &facts) != 0) {
        if (errno == ENOENT)
            return createExclusive(file, path, QIODevice::Append | mode, error);
        if (error)
            *error = systemError();
        return false;
    }
    if (S_ISLNK(facts.st_mode) || (S_ISREG(facts.st_mode) && !isOwn(facts))) {
        // A link, or a file of someone else's or with another name too, where a part file
        // was: it goes (a link's target stays) and the part starts anew.
        ::unlink(name.constData());
        return createExclusive(file, path, QIODevice::Append | mode, error);
    }
    // A folder, pipe or device is neither removed nor opened.
    if (!S_ISREG(facts.st_mode)) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    // Truncate is masked out of the caller's mode, so the bytes already in the file stay and
    // writing goes on at its end.
    return openChecked(file, path, facts,
                       (QIODevice::WriteOnly | QIODevice::Append | mode) & ~QIODevice::Truncate,
                       error);
}

QString FileStamp::text() const
{
    if (isNull())
        return {};
    return QStringLiteral("%1:%2:%3:%4").arg(device).arg(inode).arg(size).arg(modified);
}

FileStamp FileStamp::fromText(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(':'));
    FileStamp s;
    if (fields.size() != 4)
        return s;
    // A failed conversion yields 0, which is also a valid number, so the flags tell the two apart.
    // "1:2:300:4" gives device 1, inode 2, size 300 and modified 4.
    bool ok[4] = {};
    s.device = fields[0].toULongLong(&ok[0]);
    s.inode = fields[1].toULongLong(&ok[1]);
    s.size = fields[2].toLongLong(&ok[2]);
    s.modified = fields[3].toLongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || s.size < 0)
        return {};
    return s;
}

FileStamp ownStamp(const QString& path)
{
    struct stat facts = {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0 || !isOwn(facts))
        return {};
    return stampFrom(facts);
}

qint64 ownFileSize(const QString& path)
{
    // A null stamp has size -1, so the failure answer needs no branch of its own.
    return ownStamp(path).size;
}

bool openOwnForRead(QFile& file, const QString& path, QString* error)
{
    struct stat facts = {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0) {
        if (error)
            *error = systemError();
        return false;
    }
    if (!isOwn(facts)) {
        if (error)
            *error = QStringLiteral("Not a file of this download");
        return false;
    }
    // Ownership was judged by name; openChecked() makes sure that the file now open is the one
    // judged.
    return openChecked(file, path, facts, QIODevice::ReadOnly, error);
}

} // namespace ombrix::files
