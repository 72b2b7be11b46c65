// Finding the library's files on disk: one folder's entries as every view lists them,
// and the breadth-first walk below a root that the video and music views scan.
#pragma once

#include <QFileInfoList>
#include <QString>

#include <functional>

// The folders and files of `folder` that are both readable and writable, hidden ones
// included, sorted by name with upper case first; a link counts as what it points
// to, and a broken link is not listed. Empty when the folder cannot be listed.
QFileInfoList listFolder(const QString& folder);

// Every file below `root` that `accept` takes, breadth first: the root's own files
// first, then those one level down folder by folder, each folder in listFolder()
// order. A folder reached again (through a link) is entered only once, so link
// cycles end; a hidden folder that a running program writes as scratch is not entered.
QFileInfoList scanFolder(const QString& root, const std::function<bool(const QFileInfo&)>& accept);
