#include "foundation/documents/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::documents {

namespace {

// A descriptor closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

QString systemError(const QString& step)
{
    return step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The file that writing to `path` changes: a link is followed, as far as it leads.
QString finalPath(const QString& path)
{
    QString target = path;
    for (int hops = 0; hops < 16; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    return target;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// A new file in `folder` that has no name yet, so that a process killed while writing
// it leaves nothing behind. -1 where the file system cannot make one.
int openUnnamed(int folder)
{
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Gives the unnamed file `fd` the name `name` in `folder`, in place of a replacement
// that an earlier, killed save left there.
bool nameUnnamed(int fd, int folder, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
        ::unlinkat(folder, name.constData(), 0);
    }
    return false;
}

} // namespace

QString replacementPath(const QString& path)
{
    const QFileInfo info(finalPath(path));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

bool replaceFileContent(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(finalPath(path));
    const QByteArray name = QFile::encodeName(target.fileName());
    const QByteArray replacement = QFile::encodeName(QFileInfo(replacementPath(path)).fileName());
    if (name.isEmpty())
        return fail(QStringLiteral("no file name in \"%1\"").arg(path));

    const Descriptor folder(
        ::open(QFile::encodeName(target.path()).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC));
    if (!folder)
        return fail(systemError(QStringLiteral("cannot open the folder of \"%1\"").arg(path)));

    struct stat old
    {};
    const bool replacing = ::fstatat(folder.get(), name.constData(), &old, 0) == 0;

    // An unnamed file is named only once it is whole. Where the file system makes none,
    // the replacement is written under its name, and a killed save leaves it part-written
    // for the next save to clear; nothing reads it either way.
    int fd = openUnnamed(folder.get());
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        ::unlinkat(folder.get(), replacement.constData(), 0);
        fd = ::openat(folder.get(), replacement.constData(),
                      O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    }
    const Descriptor file(fd);
    if (!file)
        return fail(systemError(QStringLiteral("cannot create a file beside \"%1\"").arg(path)));
    bool named = !unnamed;
    const auto abandon = [&](const QString& step) {
        const QString reason = systemError(step);
        if (named)
            ::unlinkat(folder.get(), replacement.constData(), 0);
        return fail(reason);
    };

    if (!writeAll(file.get(), bytes))
        return abandon(QStringLiteral("cannot write \"%1\"").arg(path));
    if (replacing && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        return abandon(QStringLiteral("cannot keep the permissions of \"%1\"").arg(path));
    if (::fsync(file.get()) != 0)
        return abandon(QStringLiteral("cannot write \"%1\" to the disk").arg(path));
    if (unnamed) {
        if (!nameUnnamed(file.get(), folder.get(), replacement))
            return abandon(QStringLiteral("cannot name the new content of \"%1\"").arg(path));
        named = true;
    }
    if (::renameat(folder.get(), replacement.constData(), folder.get(), name.constData()) != 0)
        return abandon(QStringLiteral("cannot replace \"%1\"").arg(path));
    // The rename itself reaches the disk with the folder.
    ::fsync(folder.get());
    return true;
}

} // namespace ombrix::documents
