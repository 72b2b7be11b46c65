/*
 * Hands each answer to answerNextModal as a small action that looks up the active modal widget
 * only when it runs, so it can be set up before the box exists. A confirmation is just a choice of
 * button name passed down to clickChild.
 */
#include "support/boxes.h"

#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ombrix::test {

void clickChild(QWidget* root, const QString& objectName)
{
    // A failed ASSERT leaves only this function, before the null pointer is used.
    ASSERT_NE(root, nullptr);
    auto* button = root->findChild<QAbstractButton*>(objectName);
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void answerNextModalWith(const QString& objectName, int timeoutMs)
{
    answerNextModal([objectName] { clickChild(QApplication::activeModalWidget(), objectName); },
                    timeoutMs);
}

void answerConfirmation(bool ok, int timeoutMs)
{
    answerNextModalWith(ok ? QStringLiteral("m_btnOK") : QStringLiteral("m_btnCancel"), timeoutMs);
}

void escapeNextModal(int timeoutMs)
{
    answerNextModal([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); },
                    timeoutMs);
}

} // namespace ombrix::test
