// The file dialog of Add File and of the list's Import: media files of every kind the
// engine reads, starting where the first file of the last choice lies.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace conversion {

// The chosen files in the dialog's order; empty when cancelled.
QStringList chooseMediaFiles(QWidget* parent);

// Where the next media or image dialog starts: the first file of the last choice.
QString lastChosenFile();

// The dialog's filters: all supported formats first, then each kind, then all files.
QString mediaFileFilters();

} // namespace conversion
