// Pictures of the Resources folder, read from disk once and then shared.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// `path` is a resource path beginning with "/", as "/images/btn_OK.png". A null
// pixmap when the file does not load.
QPixmap resourcePixmap(const QString& path);

// The picture in `file` (an absolute path), decoded once and shared by every widget
// that shows it, so that a thousand rows hold one copy; read anew when the file
// changes. Null when it does not load. GUI thread only.
QImage sharedImage(const QString& file);
QPixmap sharedPixmap(const QString& file);

// The absolute file of a resource path.
QString resourceFile(const QString& path);

// `file` as a style sheet's url(...): quoted, so that a folder name with blanks, "#",
// "%" or brackets stays one path and the style sheet still parses.
QString styleSheetUrl(const QString& file);
