#include "conversion/disc_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace conversion {
namespace {

// An ISO 9660 image begins its primary volume descriptor at sector 16: type 1, the
// standard's "CD001", and at byte 40 the volume name in 32 characters padded with
// blanks. An image without one (UDF alone) gives an empty name.
QString volumeName(const QString& image)
{
    constexpr qint64 kDescriptor = 16 * 2048;
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kDescriptor))
        return QString();
    const QByteArray sector = file.read(72);
    if (sector.size() < 72 || sector.at(0) != 1 || sector.mid(1, 5) != "CD001")
        return QString();
    return QString::fromLatin1(sector.mid(40, 32)).trimmed();
}

} // namespace

QString discName(const QString& dvdPath)
{
    const QFileInfo info(QDir::cleanPath(dvdPath));
    if (info.isFile()) {
        const QString volume = volumeName(info.filePath());
        return volume.isEmpty() ? info.completeBaseName() : volume;
    }
    if (info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0)
        return QFileInfo(info.path()).fileName();
    return info.fileName();
}

} // namespace conversion
