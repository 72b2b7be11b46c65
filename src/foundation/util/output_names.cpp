#include "foundation/util/output_names.h"

#include <QFileInfo>

namespace ombrix {

QString partialOutputPath(const QString& output)
{
    const int slash = output.lastIndexOf(QLatin1Char('/'));
    return output.left(slash + 1) + QLatin1Char('.') + output.mid(slash + 1) +
           QStringLiteral(".part");
}

bool outputPathTaken(const QString& path)
{
    // A link that points nowhere still holds the name.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink() ||
           QFileInfo::exists(partialOutputPath(path));
}

} // namespace ombrix
