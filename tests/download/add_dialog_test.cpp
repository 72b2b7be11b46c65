#include "page_fixture.h"

#include "download/add_url_dialog.h"
#include "download/download_list.h"
#include "formats/choosers/format_chooser.h"
#include "foundation/widgets/image_button.h"
#include "support/boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace ombrix::test {
namespace {

TEST_F(PageTest, TheAddDialogIsOneWindowInFrontOfThePageAndKeepsItsChoices)
{
    page->SlotOnBtnAddURL();
    QDownloadAddURLDialog* dialog = page->addDialog();
    ASSERT_NE(dialog, nullptr);
    // A window of the page's (so in front of the main window), not modal.
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), page.get());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add New Download"));
    EXPECT_EQ(dialog->folderField()->text(), QDownloadAddURLDialog::defaultFolder());
    page->SlotOnBtnAddURL();
    EXPECT_EQ(page->addDialog(), dialog);

    // The chooser is a window of the dialog's; a press on the dialog hides it.
    dialog->SlotOnBtnFormat();
    QKWFormatWIdget* chooser = dialog->formatChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isWindow());
    EXPECT_EQ(chooser->parentWidget(), dialog);
    EXPECT_TRUE(chooser->isVisible());
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(20, 180));
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(dialog->formatText(), QStringLiteral("Original Format"));
    EXPECT_TRUE(dialog->profileFile().isEmpty());

    dialog->SlotOnBtnFormat();
    emit dialog->formatChooser()->emitSendSelectFormat(QStringLiteral("MP4 Video.xml"),
                                                       QStringLiteral("mp4"));
    EXPECT_FALSE(dialog->formatChooser()->isVisible());
    EXPECT_EQ(dialog->formatText(), QStringLiteral("mp4"));

    // A cancelled folder choice puts the default folder back.
    dialog->folderField()->setText(folder());
    escapeNextModal();
    dialog->SlotOnBtnChoosePath();
    EXPECT_EQ(dialog->folderField()->text(), QDownloadAddURLDialog::defaultFolder());

    // OK without an address only closes; an address of blanks goes on as it is, and the
    // format goes with every task until another is chosen.
    dialog->addressField()->clear();
    clickChild(dialog, QStringLiteral("m_btnOK"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(rowCount(), 0);
    addThroughDialog(QStringLiteral("   "));
    addThroughDialog(address("/a.mp4"));
    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(row(0)->getURL(), QStringLiteral("   "));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(row(i)->GetConverterFormat(), QStringLiteral("MP4 Video.xml"));
    EXPECT_EQ(dialog->addressField()->text(), address("/a.mp4")); // nothing is cleared
}

// However the dialog is closed, its format chooser goes with it, and a pick in a chooser
// left behind is no choice for the next task.
TEST_F(PageTest, TheFormatChooserGoesWithTheAddDialog)
{
    const auto shownChoosers = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += qobject_cast<QKWFormatWIdget*>(window) && window->isVisible() ? 1 : 0;
        return shown;
    };
    page->SlotOnBtnAddURL();
    QDownloadAddURLDialog* dialog = page->addDialog();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);
    dialog->SlotOnBtnFormat();
    EXPECT_EQ(shownChoosers(), 1);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(shownChoosers(), 0);
    // A pick that still reaches the dialog from a chooser left behind changes nothing.
    dialog->SlotSetConverterFormat(QStringLiteral("MP4 Video.xml"), QStringLiteral("mp4"));
    addThroughDialog(address("/a.mp4"));
    ASSERT_EQ(rowCount(), 1);
    EXPECT_TRUE(row(0)->GetConverterFormat().isEmpty());
}

} // namespace
} // namespace ombrix::test
