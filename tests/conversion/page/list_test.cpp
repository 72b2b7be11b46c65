// The list's commands: rename, drops, the context menu's states, and removing rows,
// also while they convert.

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/retract_label.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/pictures.h"
#include "support/test_environment.h"
#include "support/typing.h"
#include "support/wait.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

using namespace ombrix::test;

namespace {

// Collects the texts of the enabled entries in menu order, leaving out separators, so callers can
// compare the whole list with one expected list. It hides the menu before returning, so whatever
// has to be looked at in the open menu comes before this call.
QStringList enabledEntries(DownloadedWidget* list)
{
    QStringList names;
    for (QAction* action : list->menu()->actions()) {
        if (!action->isSeparator() && action->isEnabled())
            names << action->text();
    }
    list->menu()->hide();
    return names;
}

// Gives a test its own copy of a clip, so that renaming or deleting it leaves the source
// untouched. The folder is named by the current millisecond: calls that fall in the same one share
// a folder, and since QFile::copy does not overwrite, their names must differ, as hover0.mp4 to
// hover7.mp4 do below.
QString copyOf(const QString& source, const QString& name)
{
    const QString folder = scratchFolder() + QStringLiteral("/own-") +
                           QString::number(QDateTime::currentMSecsSinceEpoch());
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile::copy(source, path);
    return path;
}

} // namespace

// Walks one row through three refused names and then an accepted one. The order matters: each
// refusal must leave path, shown name and contents as they were, so the last rename still starts
// from clip.avi. The row shows the output name, clip.mp4, while the file on disk keeps .avi.
TEST_F(ConvertPageTest, RenameKeepsTheFilesOwnExtensionAndJoinsTheFinishedList)
{
    const QString source = copyOf(testClip(QStringLiteral("clip.avi")), QStringLiteral("clip.avi"));
    const QByteArray before = digestOf(source);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getVideoName(), QStringLiteral("clip.mp4"));
    // With the list file gone beforehand, finding it later proves that a rename in this test wrote
    // it.
    QFile::remove(QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml"));
    const auto rename = [row](const QString& base) {
        row->OnBtnEdit();
        typeName(row->nameLabel(), base);
    };

    // A link that leads nowhere is no free name: nothing is written where it points.
    const QString link = QFileInfo(source).path() + QStringLiteral("/linked.avi");
    const QString pointed = QFileInfo(source).path() + QStringLiteral("/elsewhere.avi");
    // The link is made at linked.avi and points at elsewhere.avi, which does not exist.
    // QFile::exists follows links and reports false for such a link, so a plain existence check
    // would take the name for free.
    ASSERT_TRUE(QFile::link(pointed, link));
    rename(QStringLiteral("linked"));
    EXPECT_EQ(row->getVideoPath(), source);
    EXPECT_EQ(row->getVideoName(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(digestOf(source), before);
    EXPECT_FALSE(QFileInfo::exists(pointed));
    EXPECT_FALSE(
        QFile::exists(QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml")));

    // A cleared name, or one that would begin with a dot, would hide the file.
    const QDir folder = QFileInfo(source).dir();
    // The null string stands for a cleared field. The second name holds a path separator as well
    // as leading dots, so it also tries to leave the folder.
    for (const QString& refused : {QString(), QStringLiteral("../escaped")}) {
        // A fatal assertion inside a helper only returns from that helper; this wrapper makes it
        // end the test as well.
        ASSERT_NO_FATAL_FAILURE(rename(refused));
        EXPECT_EQ(row->getVideoPath(), source) << refused.toStdString();
        EXPECT_EQ(row->getVideoName(), QStringLiteral("clip.mp4"));
        EXPECT_EQ(row->nameLabel()->getName(), QStringLiteral("clip.mp4"));
    }
    // These are the files the refused names could have left behind: an empty base plus .avi, and
    // "../escaped" with its slash dropped plus .avi.
    EXPECT_FALSE(folder.exists(QStringLiteral(".avi")));
    EXPECT_FALSE(folder.exists(QStringLiteral("..escaped.avi")));

    rename(QStringLiteral("holiday"));
    const QString renamed = QFileInfo(source).path() + QStringLiteral("/holiday.avi");
    EXPECT_TRUE(QFile::exists(renamed));
    EXPECT_FALSE(QFile::exists(source));
    // The same digest under the new name shows that the file was moved whole, not written anew.
    EXPECT_EQ(digestOf(renamed), before);
    EXPECT_EQ(row->getVideoPath(), renamed);
    EXPECT_EQ(row->getVideoName(), QStringLiteral("holiday.mp4"));
    QFile list(QZeloUtil::getResourcePath() + QStringLiteral("/downlaodedlist.xml"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&list));
    const QDomElement item = document.documentElement().firstChildElement(QStringLiteral("item"));
    EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("List"));
    EXPECT_EQ(item.attribute(QStringLiteral("filepath")), renamed);
    EXPECT_TRUE(item.hasAttribute(QStringLiteral("url")));
}

// Three URLs go in and two rows come out, in the order of the drop, because the https address is
// passed over.
TEST_F(ConvertPageTest, DropsAddLocalFilesOnlyAndNothingDuringARun)
{
    const QString source = testClip(QStringLiteral("drop.mp4"));
    const QString other = testClip(QStringLiteral("drop2.avi"), 1280, 720, 8.0);
    DownloadedWidget* list = m_page->list();
    list->addDroppedUrls({QUrl::fromLocalFile(source),
                          QUrl(QStringLiteral("https://example.com/v.mp4")),
                          QUrl::fromLocalFile(other)});
    ASSERT_EQ(list->rows().size(), 2);
    EXPECT_EQ(list->rows().at(0)->getVideoPath(), source);
    EXPECT_EQ(list->rows().at(1)->getVideoPath(), other);
    // A file already listed is not listed again.
    list->addDroppedUrls({QUrl::fromLocalFile(source)});
    EXPECT_EQ(list->rows().size(), 2);

    // The run is started on the second row, and the clip dropped meanwhile is a new one, so the
    // unchanged count comes from the run and not from the check for duplicates.
    select(list->rows().at(1));
    pressConvert();
    ASSERT_TRUE(running());
    list->addDroppedUrls({QUrl::fromLocalFile(testClip(QStringLiteral("drop3.mp4")))});
    EXPECT_EQ(list->rows().size(), 2);
    // Stops the run here, so that it does not go on into the fixture's teardown.
    list->OnStopConvert();
}

// Compares the enabled entries in three states: idle, during a single run and during a merged run.
// The lists are compared whole, so a new, renamed or moved menu entry has to be entered here too.
TEST_F(ConvertPageTest, TheMenuOffersWhatTheRowAndTheRunAllow)
{
    const QList<VideoConvertBar*> rows = add(
        {testClip(QStringLiteral("m1.avi"), 1280, 720, 8.0), testClip(QStringLiteral("m2.mp4"))});
    ASSERT_EQ(rows.size(), 2);
    DownloadedWidget* list = m_page->list();
    const QStringList all = {
        "Play",     "Convert", "Rename", "Delete", "Delete ALL", "Import", "Clear invalid files",
        "Check All"};
    rightPress(rows.at(0));
    EXPECT_EQ(enabledEntries(list), all);

    // A single run: other rows may still be played, started or renamed.
    select(rows.at(0));
    pressConvert();
    ASSERT_TRUE(running());
    rightPress(rows.at(1));
    // What does not apply reads dimmed beside what does.
    const int enabledInk = drawnInk(*list->menu(), list->menuAction("Play")).lightness();
    for (const char* entry : {"Delete", "Delete ALL", "Import", "Check All"})
        EXPECT_GT(drawnInk(*list->menu(), list->menuAction(entry)).lightness(), enabledInk + 60)
            << entry;
    EXPECT_EQ(enabledEntries(list),
              (QStringList{"Play", "Convert", "Rename", "Clear invalid files"}));
    // Started from the menu, the second row joins the run, which ends after both.
    rows.at(1)->setFocus();
    list->OnACtionConvert();
    EXPECT_EQ(rows.at(1)->getConvertState(), ConvertConverting);
    EXPECT_TRUE(waitForRunEnd());
    EXPECT_EQ(rows.at(0)->getConvertState(), ConvertFinished);
    EXPECT_EQ(rows.at(1)->getConvertState(), ConvertFinished);

    // A merged run leaves only Clear invalid files.
    setMerge(true);
    pressConvert();
    ASSERT_TRUE(running());
    rightPress(rows.at(1));
    EXPECT_EQ(enabledEntries(list), QStringList{"Clear invalid files"});
    list->OnStopConvert();
}

// Removes rows in three ways, each building on the rows left by the one before: deleting the
// converting row leaves r2, adding gone.mp4 makes two, clearing invalid files brings it back to
// one, and the last button empties the list.
TEST_F(ConvertPageTest, RemovingRowsEndsTheirWork)
{
    const QString longSource = testClip(QStringLiteral("r1.avi"), 1280, 720, 10.0);
    const QList<VideoConvertBar*> rows = add({longSource, testClip(QStringLiteral("r2.mp4"))});
    ASSERT_EQ(rows.size(), 2);
    select(rows.at(0));
    pressConvert();
    ASSERT_TRUE(running());
    // Its own delete asks first; the answer OK ends its converter and the run.
    rows.at(0)->OnBtnDelete();
    EXPECT_EQ(m_boxes,
              QStringList{QStringLiteral("Are you sure you want to delete the converting file?")});
    ASSERT_TRUE(waitFor([this] { return m_page->list()->rows().size() == 1; }));
    EXPECT_FALSE(running());
    EXPECT_FALSE(QMainDlg::isConverting());
    const QString output = m_out + QStringLiteral("/r1.mp4");
    // Two sizes taken 600 ms apart show whether anything is still writing to the output. QFileInfo
    // gives 0 for a file that does not exist, so the check also holds if the partial output was
    // removed.
    const qint64 left = QFileInfo(output).size();
    QTest::qWait(600);
    EXPECT_EQ(QFileInfo(output).size(), left);

    // Clear invalid files takes the rows whose file has gone.
    const QString gone = copyOf(testClip(QStringLiteral("r3.mp4")), QStringLiteral("gone.mp4"));
    add({gone});
    ASSERT_EQ(m_page->list()->rows().size(), 2);
    // The file is deleted only after its row is listed, since the row must exist before it can
    // become invalid.
    QFile::remove(gone);
    m_page->list()->OnACtionClearInvalidFile();
    ASSERT_TRUE(waitFor([this] { return m_page->list()->rows().size() == 1; }));

    // Remove all asks, then empties the list.
    QTest::mouseClick(m_page->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(m_page->list()->rows().isEmpty());
    EXPECT_FALSE(m_page->removeButton()->isEnabled());
}

// Scrolls the list under a pointer that does not move, then compares each row's buttons with where
// that row now lies.
TEST_F(ConvertPageTest, TheHoverButtonsFollowTheRowUnderAPointerThatStandsWhileTheListScrolls)
{
    const QString clip = testClip(QStringLiteral("hover.mp4"));
    QStringList files;
    for (int i = 0; i < 8; ++i)
        files.append(copyOf(clip, QStringLiteral("hover%1.mp4").arg(i)));
    const QList<VideoConvertBar*> rows = add(files);
    ASSERT_EQ(rows.size(), 8);
    // Lets pending layout work finish, so that the scroll range and the row positions read below
    // are the final ones.
    QCoreApplication::processEvents();
    QScrollArea* area = m_page->list()->scrollArea();
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    // The pointer comes onto the second row and stands there.
    const QPoint still = rows.at(1)->mapToGlobal(QPoint(400, 40));
    // Both halves of a hover are supplied: the real cursor position, and an Enter event sent
    // directly so that the test need not wait for the window system to deliver one.
    QCursor::setPos(still);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(rows.at(1), &enter);
    ASSERT_TRUE(rows.at(1)->closeButton()->isVisible());

    const QPoint at = area->viewport()->mapFromGlobal(still);
    // An angle delta of 120 is one wheel notch, so -240 is two notches towards the end of the list
    // and the scroll bar's value rises from 0.
    QWheelEvent wheel(QPointF(at), QPointF(still), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &wheel);
    ASSERT_GT(area->verticalScrollBar()->value(), 0);
    QCoreApplication::processEvents();
    for (const VideoConvertBar* row : rows) {
        // The global point stays fixed while the rows have moved, so mapping it into each row
        // tells which one, if any, is under it now.
        const bool under = row->rect().contains(row->mapFromGlobal(still));
        EXPECT_EQ(row->closeButton()->isVisible(), under) << row->getVideoName().toStdString();
        EXPECT_EQ(row->renameButton()->isVisible(), under) << row->getVideoName().toStdString();
    }
    // Makes sure the second row really moved away; otherwise the loop would pass without the hover
    // having changed rows.
    EXPECT_FALSE(rows.at(1)->rect().contains(rows.at(1)->mapFromGlobal(still)));
}
