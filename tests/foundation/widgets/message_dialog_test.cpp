/*
 * Checks the message box: where its buttons stand, which background each kind of message chooses,
 * and what exec() returns. The box is given a kind or a text first and is shown after that, since
 * the picture chosen then gives it its size. Where an answer is needed, it is arranged before
 * exec(), which blocks until the box closes.
 */
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"

#include "support/boxes.h"
#include "support/pictures.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

TEST(MessageDialog, ButtonsStandSymmetricAboutTheMiddle)
{
    // OK keeps its right edge at 209, as 89 + 120 and 138 + 71 show, and Cancel stands at 269 plus
    // the frame width. A wider picture therefore moves the two apart, while the middle of their
    // left edges stays at 239.
    const struct
    {
        int frameWidth;
        QPoint ok;
        QPoint cancel;
    } cases[] = {{120, {89, 115}, {389, 115}}, {71, {138, 115}, {340, 115}}};
    for (const auto& c : cases) {
        // The strips are replaced under the same names, so the box has to be made after them to
        // take its positions from the new width.
        resourceStrip(QStringLiteral("/images/btn_OK.png"), c.frameWidth, 30);
        resourceStrip(QStringLiteral("/images/btn_Cancel.png"), c.frameWidth, 30);
        QMessageDialog box;
        EXPECT_EQ(box.size(), QSize(599, 156)) << "no kind set: the form's size";
        EXPECT_EQ(box.okButton()->pos(), c.ok);
        EXPECT_EQ(box.cancelButton()->pos(), c.cancel);
        EXPECT_EQ(box.messageLabel()->pos(), QPoint(104, 44));
        EXPECT_TRUE(box.messageLabel()->isHidden());
    }
}

TEST(MessageDialog, KindsChooseTheirPictureAndTheTextKindShowsTheLabel)
{
    const struct
    {
        void (QMessageDialog::*kind)();
        const char* picture;
    } kinds[] = {
        {&QMessageDialog::SetMusicMessageBox, "/images/info_bg_music.png"},
        {&QMessageDialog::SetVideoMessageBox, "/images/info_bg_video.png"},
        {&QMessageDialog::SetDownloadMessageBox, "/images/download/information_bg_down.png"},
        {&QMessageDialog::SetDownloadQuitBox, "/images/download/down_quit_message_bg.png"},
    };
    for (const auto& k : kinds) {
        // A new box for each kind, because a box keeps what an earlier call did to its label.
        QMessageDialog box;
        (box.*k.kind)();
        EXPECT_EQ(box.backgroundPath(), QLatin1String(k.picture));
        EXPECT_TRUE(box.messageLabel()->isHidden());
    }

    QMessageDialog box;
    // The flag picks the picture: true for a question, false for a warning.
    box.ShowMessages(QStringLiteral("   Remove all videos?"), true);
    EXPECT_EQ(box.backgroundPath(), QStringLiteral("/images/message_bg_question.png"));
    EXPECT_FALSE(box.messageLabel()->isHidden());
    EXPECT_EQ(box.messageLabel()->text(), QStringLiteral("   Remove all videos?"));
    box.ShowMessages(QStringLiteral("No video is selected."), false);
    EXPECT_EQ(box.backgroundPath(), QStringLiteral("/images/message_bg_warn.png"));
    box.SetVideoMessageBox();
    EXPECT_FALSE(box.messageLabel()->isHidden()) << "a later picture kind leaves the label";
}

TEST(MessageDialog, AnswersOkCancelOrNothing)
{
    // A box is shown only when its picture gives it a size.
    for (const char* picture : {"/images/download/down_quit_message_bg.png",
                                "/images/message_bg_question.png", "/images/info_bg_video.png"})
        resourcePlain(QLatin1String(picture), 599, 156);
    {
        QMessageDialog box;
        box.SetDownloadQuitBox();
        answerConfirmation(true);
        // Each way out has its own result: 1024 for OK, 0x400000 for Cancel and 0 for Escape.
        // Cancel is not 0, so callers can't treat the result as a plain yes or no.
        EXPECT_EQ(box.exec(), 1024);
    }
    {
        QMessageDialog box;
        box.ShowMessages(QStringLiteral("Stop converting?"), true);
        answerConfirmation(false);
        EXPECT_EQ(box.exec(), 0x400000);
    }
    {
        QMessageDialog box;
        box.SetVideoMessageBox();
        escapeNextModal();
        EXPECT_EQ(box.exec(), 0);
    }
}

TEST(MessageDialog, ABoxWithoutParentOpensOverTheActiveWindow)
{
    resourcePlain(QStringLiteral("/images/message_bg_warn.png"), 400, 150);
    QWidget window;
    window.setGeometry(100, 80, 1000, 650);
    window.show();
    // Made active explicitly, because show() alone does not promise it, and the box looks for the
    // active window to open over.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);

    QMessageDialog box;
    box.ShowMessages(QStringLiteral("Invalid path"), false);
    box.show();
    const QPoint middle = box.frameGeometry().center();
    // The horizontal and vertical distances are added, and 4 px in all are allowed for rounding
    // when halving sizes.
    EXPECT_LE((middle - window.frameGeometry().center()).manhattanLength(), 4)
        << middle.x() << "," << middle.y();
}

} // namespace
