/*
 * Opens an authoring view for a test and drives it from outside, through widgets found by name, an
 * invoked method and mouse clicks. The lookups go through m_view, so they work only between SetUp
 * and TearDown. create() joins the pieces: click() starts the disc and a signal spy tells how it
 * ended. freshPath() and leftovers() need no view: one clears a place for a disc, the other lists
 * what a folder holds.
 */
#include "view_fixture.h"

#include "support/test_environment.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

void AuthoringViewTest::SetUp()
{
    m_view = CreateNebrisk(&m_callback);
    m_view->resize(999, 476);
    m_view->show();
}

void AuthoringViewTest::TearDown()
{
    ReleaseNebrisk(m_view);
}

void AuthoringViewTest::add(const QStringList& paths)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(m_view, "addVideos", Q_ARG(QStringList, paths)));
}

QStringList AuthoringViewTest::names() const
{
    QStringList out;
    auto* list = child<QListWidget>("m_list");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void AuthoringViewTest::select(const std::vector<int>& rows)
{
    auto* list = child<QListWidget>("m_list");
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

QAbstractButton* AuthoringViewTest::button(const char* name) const
{
    return child<QAbstractButton>(name);
}

void AuthoringViewTest::click(const char* name)
{
    QAbstractButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    // A click on a hidden or disabled button would do nothing, so that state fails the test here.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

QString AuthoringViewTest::status() const
{
    return child<QLabel>("m_labStatus")->text();
}

bool AuthoringViewTest::create(int timeoutMs)
{
    // The spy exists before the click, so an outcome sent during it counts. False means a failed
    // disc or a timeout.
    QSignalSpy finished(m_view, SIGNAL(discFinished(bool, QString)));
    click("m_btnCreate");
    if (!ombrix::test::waitFor([&] { return finished.count() > 0; }, timeoutMs))
        return false;
    return finished.first().at(0).toBool();
}

QString freshPath(const QString& name)
{
    const QString folder = ombrix::test::scratchFolder() + QStringLiteral("/discs");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile::remove(path);
    QDir(path).removeRecursively();
    return path;
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
