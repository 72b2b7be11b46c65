#include "library/cover_files.h"

#include "foundation/desktop/private_temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

const QString kFolderName = QStringLiteral("localImage");
const QString kFilePrefix = QStringLiteral("cover-");

bool isCoverFile(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.fileName().startsWith(kFilePrefix) &&
           file.dir().dirName() == kFolderName;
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

QString writeCoverFile(const QString& folder, const QByteArray& bytes, const QString& previous)
{
    if (folder.isEmpty())
        return QString();
    if (isCoverFile(previous) && QFileInfo(previous).dir() == QDir(folder)) {
        QSaveFile file(previous);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return previous;
        return QString();
    }
    QTemporaryFile file(folder + QLatin1Char('/') + kFilePrefix + QStringLiteral("XXXXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

void removeCoverFile(const QString& path)
{
    if (isCoverFile(path))
        QFile::remove(path);
}
