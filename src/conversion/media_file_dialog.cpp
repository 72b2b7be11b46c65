/*
 * Runs the media file picker and keeps its starting point in one string shared by both functions.
 */
#include "conversion/media_file_dialog.h"

#include "foundation/desktop/media_file_filter.h"

#include <QFileDialog>
#include <QFileInfo>

namespace conversion {

namespace {

QString s_lastChosen = QStringLiteral(".");

} // namespace

QStringList chooseMediaFiles(QWidget* parent)
{
    const QStringList chosen =
        QFileDialog::getOpenFileNames(parent, QString(), s_lastChosen, desktop::mediaFileFilter(),
                                      nullptr, QFileDialog::ReadOnly);
    // Cancelling gives an empty list, which has no first(), so the former starting point stays.
    if (!chosen.isEmpty())
        s_lastChosen = QFileInfo(chosen.first()).filePath();
    return chosen;
}

QString lastChosenFile()
{
    return s_lastChosen;
}

} // namespace conversion
