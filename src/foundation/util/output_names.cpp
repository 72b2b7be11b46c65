#include "foundation/util/output_names.h"

#include <QFileInfo>

#include <scratch.h>

namespace ombrix {

QString partialOutputPath(const QString& output)
{
    const int slash = output.lastIndexOf(QLatin1Char('/'));
    return output.left(slash + 1) + QLatin1Char('.') + output.mid(slash + 1) +
           QStringLiteral(".part");
}

namespace {

// A link that points nowhere still holds the name.
bool somethingAt(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

bool outputPathTaken(const QString& path)
{
    if (somethingAt(path))
        return true;
    const QString partial = partialOutputPath(path);
    if (!somethingAt(partial))
        return false;
    // A run that was killed while it wrote the output leaves its partial file; that takes
    // no name, and goes now.
    scratch::sweep();
    return somethingAt(partial);
}

} // namespace ombrix
