// Catching what the code under test writes to Qt's message streams.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ombrix::test {

// While alive, every Qt message is kept instead of printed, and debug lines of the
// categories matching `debugCategories` (as "ombrix.widgets") are switched on.
class CapturedMessages
{
public:
    explicit CapturedMessages(const QString& debugCategories = QString());
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    QStringList all() const;
    QStringList ofType(QtMsgType type) const;
    // How many messages hold `text`.
    int count(const QString& text) const;

private:
    QtMessageHandler m_previous;
};

} // namespace ombrix::test
