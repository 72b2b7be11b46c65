// The path label of the Computer tab: a folder path shortened by whole leading folders
// until it fits on one line.
#pragma once

#include <QString>

#include <functional>

// `path` when `fits` takes it; else the rest of the path from its next "/" on (the "/"
// kept), and so on, until one fits. When none does, the part from the last "/".
QString shortenedPath(const QString& path, const std::function<bool(const QString&)>& fits);
