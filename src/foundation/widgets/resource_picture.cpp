#include "foundation/widgets/resource_picture.h"

#include "foundation/util/zelo_util.h"

#include <QPixmapCache>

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
