// Answering the toolkit's modal boxes from a test, and pressing their buttons.
#pragma once

#include <QString>

class QWidget;

namespace ombrix::test {

// Clicks, with the left button in its middle, the child button named `objectName`
// of `root`; fails the calling test when there is none.
void clickChild(QWidget* root, const QString& objectName);

// Answers the next confirmation box (QMessageDialog) that the code under test runs:
// OK when `ok`, else Cancel.
void answerConfirmation(bool ok, int timeoutMs = 10000);

// Answers the next modal box of any kind by pressing its child button `objectName`.
void answerNextModalWith(const QString& objectName, int timeoutMs = 10000);

// Closes the next modal box with the Escape key.
void escapeNextModal(int timeoutMs = 10000);

} // namespace ombrix::test
