// The file dialog of Add File and of the list's Import: the media files that every page
// takes in, starting where the first file of the last choice lies.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace conversion {

// The chosen files in the dialog's order; empty when cancelled.
QStringList chooseMediaFiles(QWidget* parent);

// Where the next media or image dialog starts: the first file of the last choice.
QString lastChosenFile();

} // namespace conversion
