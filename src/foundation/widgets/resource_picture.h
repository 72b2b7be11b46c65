// Pictures of the Resources folder, read from disk once and then shared.
#pragma once

#include <QPixmap>
#include <QString>

// `path` is a resource path beginning with "/", as "/images/btn_OK.png". A null
// pixmap when the file does not load.
QPixmap resourcePixmap(const QString& path);

// The absolute file of a resource path.
QString resourceFile(const QString& path);

// `file` as a style sheet's url(...): quoted, so that a folder name with blanks, "#",
// "%" or brackets stays one path and the style sheet still parses.
QString styleSheetUrl(const QString& file);
