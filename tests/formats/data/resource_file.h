// A document of the test's Resources folder that a test replaces for its own length:
// the shipped content comes back when the test ends.
#pragma once

#include <QByteArray>
#include <QString>

class ResourceFile
{
public:
    // `path` is a resource path beginning with "/".
    explicit ResourceFile(const QString& path);
    ~ResourceFile();
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    void write(const QByteArray& content) const;
    void remove() const;
    QByteArray read() const;
    bool exists() const;
    QString file() const { return m_file; }

private:
    QString m_file;
    bool m_existed;
    QByteArray m_original;
};
