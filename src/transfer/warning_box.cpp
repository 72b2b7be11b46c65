#include "transfer/warning_box.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"

#include <QLabel>

void showTransferWarning(const QString& text)
{
    QMessageDialog box;
    box.ShowMessages(text, false);
    // A reason can be longer than one line of the box.
    box.messageLabel()->setWordWrap(true);
    // There is nothing to cancel: OK alone, in the middle.
    box.cancelButton()->hide();
    QImageButton* ok = box.okButton();
    ok->move((box.width() - ok->width()) / 2, ok->y());
    box.exec();
}
