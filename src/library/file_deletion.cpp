#include "library/file_deletion.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "library/library_log.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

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
    if (file.remove() || !QFileInfo::exists(path))
        return DeleteOutcome::Deleted;
    qCDebug(libraryLog) << "could not delete" << path << file.errorString();
    showLibraryWarning(QObject::tr("%1 could not be deleted: %2")
                           .arg(QFileInfo(path).fileName(), file.errorString()));
    return DeleteOutcome::Failed;
}

void showLibraryWarning(const QString& text)
{
    QMessageDialog box;
    box.ShowMessages(text, false);
    box.messageLabel()->setWordWrap(true);
    box.cancelButton()->hide();
    QImageButton* ok = box.okButton();
    ok->move((box.width() - ok->width()) / 2, ok->y());
    box.exec();
}
