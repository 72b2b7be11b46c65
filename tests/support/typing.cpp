/*
 * Replaces the name in a label's open editor through simulated key presses. The ASSERT macros
 * leave only typeName(), so the caller runs on after a failure.
 */
#include "support/typing.h"

#include "foundation/widgets/retract_label.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ombrix::test {

void typeName(RetractLabel* label, const QString& text)
{
    QLineEdit* editor = label->editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->isHidden());
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace ombrix::test
