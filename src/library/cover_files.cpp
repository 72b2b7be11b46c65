#include "library/cover_files.h"

#include "foundation/desktop/private_temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <scratch.h>

#include <cstdlib>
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

// This run's own folder of covers, noted as scratch while the run lives: a run that is
// killed or crashes leaves its covers to the sweep of the next start, and a run that ends
// takes the folder with it.
class RunFolder
{
public:
    RunFolder()
    {
        const QString base = desktop::privateTempFolder();
        if (base.isEmpty())
            return;
        const QString shared = base + QLatin1Char('/') + kFolderName;
        if (!desktop::ensurePrivateFolder(shared))
            return;
        QByteArray pattern = QFile::encodeName(shared + QStringLiteral("/run-XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            return;
        m_path = QFile::decodeName(pattern);
        m_record = scratch::Record(pattern.toStdString());
    }
    ~RunFolder()
    {
        // What the records still hold at the very end is of no use to anyone.
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
        m_record.forget();
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    scratch::Record m_record;
};

} // namespace

QString coverFolder()
{
    static const RunFolder folder;
    return folder.path();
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
