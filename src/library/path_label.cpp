/*
 * Cuts a path from the left, one slash at a time, until the caller's test accepts it.
 */
#include "library/path_label.h"

QString shortenedPath(const QString& path, const std::function<bool(const QString&)>& fits)
{
    QString shown = path;
    int from = 0;
    while (!fits(shown)) {
        const int slash = path.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            break;
        shown = path.mid(slash);
        // Searching on past this slash takes "/home/a/b" to "/a/b", then "/b".
        from = slash + 1;
    }
    return shown;
}
