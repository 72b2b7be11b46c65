/*
 * Swaps in its own Qt message handler for the life of a CapturedMessages and collects each message
 * with its type in one list that the whole process shares. The readers copy texts out of that list
 * under its mutex, and destruction puts the earlier handler back.
 */
#include "support/messages.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QVector>

#include <utility>

namespace ombrix::test {
namespace {

QMutex lock; // guards caught: messages may come from any thread
QVector<std::pair<QtMsgType, QString>> caught;

void keep(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QMutexLocker locked(&lock);
    caught.append({type, message});
}

} // namespace

CapturedMessages::CapturedMessages(const QString& debugCategories)
{
    {
        QMutexLocker locked(&lock);
        // The list outlives a capture, so messages left from an earlier one would otherwise show
        // up in this one.
        caught.clear();
    }
    if (!debugCategories.isEmpty())
        QLoggingCategory::setFilterRules(debugCategories + QStringLiteral(".debug=true"));
    m_previous = qInstallMessageHandler(keep);
}

CapturedMessages::~CapturedMessages()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList CapturedMessages::all() const
{
    QMutexLocker locked(&lock);
    QStringList texts;
    for (const auto& m : caught)
        texts.append(m.second);
    return texts;
}

QStringList CapturedMessages::ofType(QtMsgType type) const
{
    QMutexLocker locked(&lock);
    QStringList texts;
    for (const auto& m : caught)
        if (m.first == type)
            texts.append(m.second);
    return texts;
}

int CapturedMessages::count(const QString& text) const
{
    int n = 0;
    // all() copies under the lock, so the search runs without it. A message that holds the text
    // twice counts once.
    for (const QString& m : all())
        n += m.contains(text) ? 1 : 0;
    return n;
}

} // namespace ombrix::test
