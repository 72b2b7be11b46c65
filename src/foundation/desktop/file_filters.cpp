/*
 * Turns lists of extensions, written with or without a leading dot, into dialog patterns, and
 * tests file names against such lists.
 */
#include "foundation/desktop/file_filters.h"

namespace desktop {

QStringList filterPatterns(const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
        if (bare.isEmpty())
            continue;
        for (const QString& form : {bare.toLower(), bare.toUpper()}) {
            const QString pattern = QStringLiteral("*.") + form;
            // The two forms coincide for an extension without letters, and "mp4" and ".MP4" in one
            // list give the same pair; each pattern is kept once, at its first place.
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return patterns;
}

QString fileFilter(const QString& title, const QStringList& extensions)
{
    return title + QStringLiteral(" (") + filterPatterns(extensions).join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool hasExtension(const QString& fileName, const QStringList& extensions)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/a.b/clip" has no extension.
    if (dot < 0 || fileName.indexOf(QLatin1Char('/'), dot) >= 0)
        return false;
    const QString suffix = fileName.mid(dot + 1);
    for (const QString& extension : extensions) {
        const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
        // An empty extension is skipped, or "clip." would match it.
        if (!bare.isEmpty() && suffix.compare(bare, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace desktop
