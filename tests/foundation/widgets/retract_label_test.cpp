/*
 * Checks the helpers that split and judge file names, and a label that shortens a long name and
 * lets the user rename it in place. The label keeps the full name apart from the text it shows, so
 * shortening never loses anything. For a rename it opens a line edit with the base name only, and
 * puts the extension back when the edit is committed.
 */
#include "foundation/util/file_name_parts.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/retract_label.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FileNameParts, SplitAtTheLastDot)
{
    // The extension keeps its dot, so base name and extension joined give the whole name again.
    EXPECT_EQ(baseNameOf(QStringLiteral("clip.final.mov")), QStringLiteral("clip.final"));
    EXPECT_EQ(extensionOf(QStringLiteral("clip.final.mov")), QStringLiteral(".mov"));
    EXPECT_EQ(baseNameOf(QStringLiteral("README")), QStringLiteral("README"));
    EXPECT_EQ(extensionOf(QStringLiteral("README")), QString());
    for (const char* bad : {"a/b", "a\\b", "a:b", "a*", "\"a", "<a", "a>", "a|b"})
        EXPECT_FALSE(isAcceptableBaseName(QLatin1String(bad))) << bad;
    EXPECT_TRUE(isAcceptableBaseName(QStringLiteral("holiday video (2)")));
}

TEST(FileNameParts, ARenameGivesNoNameThatHidesTheFile)
{
    // A new name needs something before its last dot, must not begin with a dot and must not hold
    // a slash. "a." passes, because the base name "a" is left.
    const struct
    {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"holiday.mov", true},
        {"clip.final.mov", true},
        {"README", true},
        {"a.", true},
        {"", false},
        {".mov", false},
        {"..escaped.mov", false},
        {".hidden", false},
        {"../escaped.mov", false},
        {"a/b.mov", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAcceptableNewName(QLatin1String(c.name)), c.acceptable) << c.name;
}

struct Label : testing::Test
{
    Label()
    {
        // The font comes first, because the height of one line is measured from it.
        label.setFont(captionFont(12));
        label.resize(80, QFontMetrics(label.font()).height());
    }
    RetractLabel label;
};

TEST_F(Label, ElidesWhatDoesNotFitAndShowsItWholeInTheToolTip)
{
    const QString name = QStringLiteral("holiday video from the summer.mp4");
    label.setText(name);
    EXPECT_TRUE(label.text().endsWith(QLatin1String("...")));
    EXPECT_TRUE(name.startsWith(label.text().chopped(3)));
    EXPECT_EQ(label.toolTip(), name);
    EXPECT_EQ(label.getName(), name);
    EXPECT_GT(label.getTextWidth(), 0);
    EXPECT_LE(label.getTextWidth(), 80);

    label.setText(QStringLiteral("a.mp4"));
    EXPECT_EQ(label.text(), QStringLiteral("a.mp4"));
    EXPECT_TRUE(label.toolTip().isEmpty());

    // Room for two lines, so the label may wrap and shortens only what would not fit on the
    // second.
    label.resize(80, 2 * QFontMetrics(label.font()).lineSpacing() + 2);
    label.setText(QStringLiteral("holiday video.mp4"));
    EXPECT_EQ(label.text(), QStringLiteral("holiday video.mp4")) << "two lines hold it";

    // Even with no room for a single character the dots remain.
    label.resize(1, 1);
    label.setText(name);
    EXPECT_EQ(label.text(), QStringLiteral("...")) << "nothing fits";
}

TEST_F(Label, RenamesTheBaseNameAndKeepsTheExtension)
{
    label.show();
    label.setText(QStringLiteral("clip.final.mov"));
    QSignalSpy changed(&label, &RetractLabel::emitChangeName);
    label.setCanEditText(true);
    QLineEdit* editor = label.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("clip.final"));
    // The whole base name is selected, so typing replaces it: "trip" and the kept ".mov" make
    // "trip.mov".
    EXPECT_EQ(editor->selectedText(), QStringLiteral("clip.final"));

    QTest::keyClicks(editor, QStringLiteral("trip"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(label.getName(), QStringLiteral("trip.mov"));
    EXPECT_EQ(changed.count(), 1) << "Return and the end of editing commit once";

    label.setText(QStringLiteral("README"));
    label.setCanEditText(true);
    // The pointer from the first rename still serves, as the label uses the same editor again.
    // With no extension in the old name, nothing is added to the new one.
    editor->setText(QStringLiteral("NOTES"));
    label.RenameOK();
    EXPECT_EQ(label.getName(), QStringLiteral("NOTES"));
    EXPECT_EQ(changed.count(), 2);

    label.setCanEditText(true);
    label.RenameOK();
    EXPECT_EQ(changed.count(), 2) << "an unchanged name is no rename";
}

TEST_F(Label, RefusesCharactersThatNoFileNameMayHold)
{
    label.show();
    label.setText(QStringLiteral("clip.mov"));
    label.setCanEditText(true);
    QLineEdit* editor = label.editor();
    // Puts the cursor at the end and drops the selection; otherwise the "s" would replace "clip"
    // instead of following it.
    editor->end(false);
    QTest::keyClicks(editor, QStringLiteral("s"));
    EXPECT_EQ(editor->text(), QStringLiteral("clips"));
    QTest::keyClick(editor, ':');
    EXPECT_EQ(editor->text(), QStringLiteral("clips"));
    QTest::keyClick(editor, '\\');
    EXPECT_EQ(editor->text(), QStringLiteral("clips"));
    // insert() brings in several characters at once, as a paste does. The "a" and "b" would be
    // allowed alone, but the slash between them turns the whole insertion down.
    editor->insert(QStringLiteral("a/b"));
    EXPECT_EQ(editor->text(), QStringLiteral("clips")) << "a paste goes back as a whole";
}

} // namespace
