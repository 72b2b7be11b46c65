// The files into which the covers of music records are written, for the music panel,
// which shows a cover from its file. They lie in a folder of this run's own within
// "localImage" of this user's private temporary folder, named by the digest of the
// picture, so that the one cover of a whole album is written once; the file goes when the
// last record that holds it goes, and the folder with the run, however the run ends.
#pragma once

#include <QByteArray>
#include <QString>

// This run's folder in "localImage" of the private temporary folder, made on first use;
// empty when it cannot be made.
QString coverFolder();

// Holds the cover file of `bytes` in `folder`, written whole (so a reader never sees
// half of it) when no record holds it yet. Every hold is given back with
// releaseCoverFile. The file's path, or empty when it could not be written. Any thread.
QString holdCoverFile(const QString& folder, const QByteArray& bytes);

// Gives back one hold of a file that holdCoverFile gave, and removes the file with the
// last; any other path is left alone. Any thread.
void releaseCoverFile(const QString& path);
