// File dialog filters and extension tests that take a name's extension in either case.
#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// "Video Files (*.mp4 *.MP4 *.mov *.MOV)" for "Video Files" and {"mp4", "mov"}: both
// cases, so that also a dialog that matches case-sensitively finds "CLIP.MOV".
QString fileFilter(const QString& title, const QStringList& extensions);

// The patterns alone, for QDir or a file dialog's name filters.
QStringList filterPatterns(const QStringList& extensions);

// Whether `fileName` ends in "." plus one of `extensions`, in any case.
bool hasExtension(const QString& fileName, const QStringList& extensions);

} // namespace desktop
