#include "foundation/widgets/resource_picture.h"

#include "foundation/util/zelo_util.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPixmapCache>

namespace {

// What a file held when it was decoded, and the picture.
template <typename Picture> struct Decoded
{
    QDateTime modified;
    qint64 size = -1;
    Picture picture;
};

template <typename Picture>
Picture shared(QHash<QString, Decoded<Picture>>& cache, const QString& file)
{
    const QFileInfo info(file);
    Decoded<Picture>& entry = cache[file];
    if (entry.size != info.size() || entry.modified != info.lastModified()) {
        entry.modified = info.lastModified();
        entry.size = info.size();
        entry.picture = Picture(file);
    }
    return entry.picture;
}

} // namespace

// The caches live as long as the process: a pixmap must not outlast the application
// object, as a static one would.
QImage sharedImage(const QString& file)
{
    static auto& cache = *new QHash<QString, Decoded<QImage>>;
    return shared(cache, file);
}

QPixmap sharedPixmap(const QString& file)
{
    static auto& cache = *new QHash<QString, Decoded<QPixmap>>;
    return shared(cache, file);
}

QString resourceFile(const QString& path)
{
    return QZeloUtil::getResourcePath() + path;
}

QPixmap resourcePixmap(const QString& path)
{
    const QString file = resourceFile(path);
    QPixmap pixmap;
    if (!QPixmapCache::find(file, &pixmap) && pixmap.load(file))
        QPixmapCache::insert(file, pixmap);
    return pixmap;
}

QString styleSheetUrl(const QString& file)
{
    QString quoted = file;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("url(\"%1\")").arg(quoted);
}
