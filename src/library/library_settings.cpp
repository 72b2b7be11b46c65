/*
 * Keeps one folder string per key in a QSettings store that both functions open under the same
 * names, syncing each write at once.
 */
#include "library/library_settings.h"

#include <QSettings>

QString lastFolder(const QString& key)
{
    const QString folder =
        QSettings(QStringLiteral("corvalen"), QStringLiteral("Ombrix")).value(key).toString();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

void rememberFolder(const QString& key, const QString& folder)
{
    QSettings settings(QStringLiteral("corvalen"), QStringLiteral("Ombrix"));
    settings.setValue(key, folder);
    settings.sync();
}
