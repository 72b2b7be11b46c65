#include "transfer/import_folder_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <scratch.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, for the caller that must know whether the last writes reached the disk.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Gives the finished file its name without ever replacing a file of that name.
bool publish(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the exclusive rename: a hard link fails on a taken name too.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

} // namespace

QString importFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation) +
           QStringLiteral("/iTunes/iTunes Media/Automatically Add to iTunes.localized");
}

FolderCopyResult copyIntoFolder(const QString& source, const QString& folder,
                                const CopyPercent& percent, std::size_t bufferLimit)
{
    FolderCopyResult result;
    const QString name = QFileInfo(source).fileName();
    if (!QFileInfo(folder).isDir()) {
        result.text = QStringLiteral("The folder \"%1\" does not exist.")
                          .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString destination = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        result.text = QStringLiteral("A file named \"%1\" is already in \"%2\".").arg(name, folder);
        return result;
    }

    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat facts = {};
    if (in.get() < 0 || ::fstat(in.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        result.text = QStringLiteral("\"%1\" cannot be read.").arg(source);
        return result;
    }

    // The hidden file gets the user's usual rights (the umask applies), unlike mkstemp's.
    QByteArray partial;
    Descriptor out;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        partial = QFile::encodeName(
            folder + QStringLiteral("/.") + name +
            QStringLiteral(".part-%1")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        out.reset(::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.get() < 0 && errno != EEXIST)
            break;
    }
    if (out.get() < 0) {
        result.text = QStringLiteral("Nothing can be written into \"%1\": %2.")
                          .arg(folder, systemText(errno));
        return result;
    }
    // Whatever happens below, the hidden file does not stay; nor after a kill, once the
    // next start sweeps.
    const scratch::Record record(partial.toStdString());
    auto dropPartial = [&partial](QString text) {
        ::unlink(partial.constData());
        FolderCopyResult failed;
        failed.text = std::move(text);
        return failed;
    };

    const auto total = quint64(facts.st_size);
    std::vector<char> buffer(std::max<std::size_t>(1, std::min<quint64>(bufferLimit, total)));
    quint64 done = 0;
    int reported = -1;
    if (percent && !percent(0))
        return dropPartial(QStringLiteral("The copy was stopped."));
    reported = 0;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return dropPartial(
                QStringLiteral("Reading \"%1\" failed: %2.").arg(source, systemText(errno)));
        if (n == 0)
            break;
        if (!writeAll(out.get(), buffer.data(), std::size_t(n)))
            return dropPartial(
                QStringLiteral("Writing into \"%1\" failed: %2.").arg(folder, systemText(errno)));
        done += quint64(n);
        const int now = total > 0 ? int(std::min<quint64>(100, done * 100 / total)) : 100;
        if (now > reported) {
            reported = now;
            if (percent && !percent(now))
                return dropPartial(QStringLiteral("The copy was stopped."));
        }
    }
    if (done != total)
        return dropPartial(QStringLiteral("\"%1\" changed while it was copied.").arg(source));
    if (::fsync(out.get()) != 0 || out.close() != 0)
        return dropPartial(
            QStringLiteral("Writing into \"%1\" failed: %2.").arg(folder, systemText(errno)));
    if (!publish(partial, QFile::encodeName(destination))) {
        const int error = errno;
        return dropPartial(
            error == EEXIST
                ? QStringLiteral("A file named \"%1\" is already in \"%2\".").arg(name, folder)
                : QStringLiteral("\"%1\" cannot be named in \"%2\": %3.")
                      .arg(name, folder, systemText(error)));
    }
    result.ok = true;
    result.savedPath = destination;
    return result;
}
