// The files into which the covers of music records are written, for the music panel,
// which shows a cover from its file. They lie in "localImage" of this user's private
// temporary folder, each record has a file of its own, and a file goes with its record.
#pragma once

#include <QByteArray>
#include <QString>

// "localImage" in the private temporary folder, made when missing; empty when it
// cannot be made.
QString coverFolder();

// Writes `bytes` as a record's cover into `folder`: into `previous`, the record's cover
// file so far, when that is one of ours, else into a new file of its own name. The
// file is replaced whole, so a reader never sees half of it. The file's path, or empty
// when it could not be written.
QString writeCoverFile(const QString& folder, const QByteArray& bytes, const QString& previous);

// Removes a file that writeCoverFile made; any other path is left alone.
void removeCoverFile(const QString& path);
