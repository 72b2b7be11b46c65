// Where the media components live, which eight files make them, and how their archive
// is unpacked and checked.
#pragma once

#include <QString>
#include <QStringList>

namespace media_components {

// The folder the archive is unpacked into: "corvalen/" beside the application-data
// folder.
QString unpackFolder();
// The downloaded archive: unpackFolder() + "Media.zip".
QString archivePath();
// The components themselves: unpackFolder() + "Media/".
QString componentsFolder();

// The eight file names, in the order they are checked.
const QStringList& componentNames();

// The first of the eight files missing from `folder` (with its full path), or empty.
QString firstMissing(const QString& folder);

// Unpacks `archive` into `folder` with unzip, run with an argument list, and checks
// that `folder` + "Media/" then holds all eight files. On failure the archive is
// removed, so that the next try fetches it anew, and `why` says what went wrong.
bool unpack(const QString& archive, const QString& folder, QString* why = nullptr);

} // namespace media_components
