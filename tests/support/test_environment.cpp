/*
 * Builds the folders of one test process below a single temporary root. Each folder is made by a
 * function-local static on its first request, and later calls return the same path.
 */
#include "support/test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace ombrix::test {
namespace {

// The static lives until the process exits, and its destructor then removes the whole tree.
QTemporaryDir& root()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ombrix-test-XXXXXX"));
    return dir;
}

} // namespace

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Only files are listed, so an empty source folder has no counterpart in the copy.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Each listed path begins with `from`: for "/a", the file "/a/img/x.png" leaves
        // "/img/x.png" to append to `to`.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a file already at the target stays as it is.
        QFile::copy(file, target);
    }
}

QString homeFolder()
{
    static const QString home = [] {
        const QString path = root().path() + QStringLiteral("/home");
        QDir().mkpath(path);
        return path;
    }();
    return home;
}

QString stagedResourceFolder()
{
    return QStringLiteral(OMBRIX_STAGED_RESOURCES);
}

QString resourceFolder()
{
    static const QString resources = [] {
        const QString path = root().path() + QStringLiteral("/bundle/Resources");
        copyTree(stagedResourceFolder(), path);
        return path;
    }();
    return resources;
}

QString scratchFolder()
{
    static const QString scratch = [] {
        const QString path = root().path() + QStringLiteral("/scratch");
        QDir().mkpath(path);
        return path;
    }();
    return scratch;
}

} // namespace ombrix::test
