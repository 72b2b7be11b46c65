/*
 * Asks, removes and reports in one blocking call, whose result tells a refusal from a removal that
 * failed.
 */
#include "library/file_deletion.h"

#include "foundation/widgets/message_dialog.h"
#include "library/library_log.h"

#include <QFile>
#include <QFileInfo>

DeleteOutcome askAndDelete(bool music, const QString& path)
{
    QMessageDialog box;
    if (music)
        box.SetMusicMessageBox();
    else
        box.SetVideoMessageBox();
    if (box.exec() != QMessageDialog::Accepted)
        return DeleteOutcome::Cancelled;
    QFile file(path);
    // When something else removed the file meanwhile, remove() fails but nothing is left on the
    // disk, which counts as Deleted.
    if (file.remove() || !QFileInfo::exists(path))
        return DeleteOutcome::Deleted;
    qCDebug(libraryLog) << "could not delete" << path << file.errorString();
    showWarningBox(QObject::tr("%1 could not be deleted: %2")
                       .arg(QFileInfo(path).fileName(), file.errorString()));
    return DeleteOutcome::Failed;
}
