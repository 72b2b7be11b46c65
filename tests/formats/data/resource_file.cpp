/*
 * Keeps a file's bytes, and whether it existed, from construction on; the destructor writes them
 * back, or deletes a file that was not there before.
 */
#include "resource_file.h"

#include "foundation/util/zelo_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// read() uses m_file, so m_file must stay declared before m_original: members are initialised in
// declaration order.
ResourceFile::ResourceFile(const QString& path)
    : m_file(QZeloUtil::getResourcePath() + path)
    , m_existed(QFileInfo::exists(m_file))
    , m_original(read())
{}

ResourceFile::~ResourceFile()
{
    if (m_existed)
        write(m_original);
    else
        remove();
}

void ResourceFile::write(const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(m_file).path());
    QFile file(m_file);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void ResourceFile::remove() const
{
    QFile::remove(m_file);
}

QByteArray ResourceFile::read() const
{
    QFile file(m_file);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ResourceFile::exists() const
{
    return QFileInfo::exists(m_file);
}
