#include "library/cover_files.h"

#include "foundation/desktop/private_temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <mutex>

namespace {

const QString kFolderName = QStringLiteral("localImage");
const QString kFilePrefix = QStringLiteral("cover-");

// The holds of each cover file; guarded by holdsMutex(), for the probes run in parallel.
// Both outlive every record, those that statics hold to the end included.
QHash<QString, int>& holds()
{
    static auto* counts = new QHash<QString, int>;
    return *counts;
}

std::mutex& holdsMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

} // namespace

QString coverFolder()
{
    const QString base = desktop::privateTempFolder();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QLatin1Char('/') + kFolderName;
    return desktop::ensurePrivateFolder(folder) ? folder : QString();
}

QString holdCoverFile(const QString& folder, const QByteArray& bytes)
{
    if (folder.isEmpty() || bytes.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(
        kFilePrefix +
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    const std::lock_guard<std::mutex> lock(holdsMutex());
    int& count = holds()[path];
    if (count == 0) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            holds().remove(path);
            return QString();
        }
        // Only this user reads it, as everything in the private folder.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    ++count;
    return path;
}

void releaseCoverFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(holdsMutex());
    const auto held = holds().find(path);
    if (held == holds().end())
        return;
    if (--held.value() > 0)
        return;
    holds().erase(held);
    QFile::remove(path);
}
