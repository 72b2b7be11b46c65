#include "shell/transfer_trust.h"

#include <QMutex>
#include <QMutexLocker>

namespace transfer_trust {
namespace {

QMutex g_lock; // guards g_file, read by the download workers
QString g_file;

} // namespace

QString authorityFile()
{
    QMutexLocker locker(&g_lock);
    return g_file;
}

void setAuthorityFile(const QString& pemFile)
{
    QMutexLocker locker(&g_lock);
    g_file = pemFile;
}

} // namespace transfer_trust
