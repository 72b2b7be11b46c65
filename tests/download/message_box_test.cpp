/*
 * Gives the message box three texts, from a short sentence to one with an unbroken run of 120
 * letters, and checks after each that the label shows all of it and that OK lies below the label
 * and inside the box.
 */
#include "download/download_message_dialog.h"

#include "foundation/widgets/image_button.h"
#include "support/label_fit.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// A reason is read whole, however long the path in it: the box grows to hold it, and OK
// stays centred below it.
TEST(DownloadMessageBox, ALongReasonIsShownWhole)
{
    const QString longPath =
        QStringLiteral("/home/someone/Downloads/Lumbrisa_download/holiday videos/"
                       "a walk along the river in the morning light/phone.mp4");
    for (const QString& text : {QStringLiteral("This task has been in the download list!"),
                                QStringLiteral("Write %1 failed: is the disk full?").arg(longPath),
                                QStringLiteral("Write /%1/phone.mp4 failed: is the disk full?")
                                    .arg(QString(120, QLatin1Char('x')))}) {
        SCOPED_TRACE(text.toStdString());
        QDownMessageDialog box;
        // Taken before SetMessage, so the later comparison shows that no text, not even the short
        // one, makes the box smaller.
        const int pictureHeight = box.height();
        box.SetMessage(text);
        box.show();
        QLabel* label = box.messageLabel();
        // The label may hold zero-width spaces (U+200B), which let a long path wrap; message()
        // must give the text back without them.
        EXPECT_EQ(label->text().remove(QChar(0x200B)), text);
        EXPECT_EQ(box.message(), text);
        EXPECT_TRUE(clippedLabels(&box).isEmpty())
            << clippedLabels(&box).join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(box.height(), pictureHeight);
        const QImageButton* ok = box.okButton();
        EXPECT_GE(ok->y(), label->geometry().bottom());
        EXPECT_LE(ok->geometry().bottom(), box.height());
        EXPECT_EQ(ok->x(), (box.width() - ok->width()) / 2);
    }
}

} // namespace
} // namespace ombrix::test
