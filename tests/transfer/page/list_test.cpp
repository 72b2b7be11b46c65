// The Transfer page's own side: the list, its buttons, drops, and the copy into the
// import folder from a row.

#include "foundation/widgets/image_button.h"
#include "page_fixture.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/typing.h"
#include "support/wait.h"
#include "transfer/add_to_itunes_dialog.h"
#include "transfer/import_folder_copy.h"
#include "transfer/transfer_left_widget.h"
#include "transfer/transfer_video_bar.h"
#include "transfer/transfer_widget.h"
#include "transfer/video_preview.h"

#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <malloc.h>
#include <unistd.h>

using namespace ombrix::test;

namespace {

QStringList rowPaths(const QTransferLeftWidget* list)
{
    QStringList paths;
    for (const QTransferVideoBar* row : list->rows())
        paths.append(row->getVideoPath());
    return paths;
}

void drop(QWidget* target, const QList<QUrl>& addresses)
{
    // As a drag does it: the drop goes to the widget that took the drag's entry.
    QMimeData data;
    data.setUrls(addresses);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

TEST_F(TransferPageTest, ListTakesEachFileOnceAndRemoveFollowsTheRows)
{
    QTransferLeftWidget* list = m_page->m_barWidget;
    const QString a = localFile(QStringLiteral("a.mp4"), 1000, 1);
    const QString b = localFile(QStringLiteral("b.mp4"), 1000, 2);
    EXPECT_FALSE(m_page->m_btnRemove->isEnabled());
    EXPECT_EQ(m_page->outputFolder(),
              QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    EXPECT_TRUE(QFileInfo(m_page->outputFolder()).isDir());

    // Twice in one add gives two rows; a path already listed is not added again.
    list->addImportFile({a, b, a});
    EXPECT_EQ(rowPaths(list), (QStringList{a, b, a}));
    m_page->SlotAddVideoPathFromDownloadWidget(b);
    EXPECT_EQ(list->rows().size(), 3);
    EXPECT_TRUE(m_page->m_btnRemove->isEnabled());

    // A dropped address that is no local file makes no row.
    const QString c = localFile(QStringLiteral("c.mov"), 10, 3);
    drop(list, {QUrl(QStringLiteral("https://example.org/video.mp4")), QUrl::fromLocalFile(c)});
    EXPECT_EQ(rowPaths(list).last(), c);
    EXPECT_EQ(list->rows().size(), 4);

    // Cancelling the question keeps every row; OK removes them all.
    answerConfirmation(false);
    m_page->SlotOnBtnRemove();
    EXPECT_EQ(list->rows().size(), 4);
    answerConfirmation(true);
    m_page->SlotOnBtnRemove();
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_FALSE(m_page->m_btnRemove->isEnabled());
}

// The bytes the process holds on its heap now, after giving free pages back.
static qint64 heapInUse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return qint64(mallinfo2().uordblks) + qint64(mallinfo2().hblkhd);
}

// The anonymous memory the process holds resident, as the system counts it, once the
// rows deleted later have gone: what a look at the running program shows.
static qint64 residentAnonymous()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

TEST_F(TransferPageTest, AHundredPhoneVideosHoldNoMoreThanThePicturesDrawn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap";
#endif
    QTransferLeftWidget* list = m_page->m_barWidget;
    // A hundred and one names of one 1080p phone clip: a path listed once is not
    // listed again.
    const QString phone = phoneLikeClip(1920, 1080);
    const QString folder = QString::fromStdString(m_folder) + QStringLiteral("/phone");
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i <= 100; ++i) {
        names.append(folder + QStringLiteral("/VID_%1.mp4").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_EQ(::link(QFile::encodeName(phone).constData(),
                         QFile::encodeName(names.last()).constData()),
                  0);
    }
    // One row first, so that what every row shares (pictures of the buttons) is there.
    list->addImportFile(names.mid(0, 1));
    ASSERT_EQ(list->rows().size(), 1);
    const qint64 before = heapInUse();
    const qint64 residentBefore = residentAnonymous();
    ASSERT_GT(residentBefore, 0);
    list->addImportFile(names.mid(1));
    ASSERT_EQ(list->rows().size(), 101);
    const qint64 grown = heapInUse() - before;
    EXPECT_LT(grown, 50 * 1024 * 1024) << grown / 1024 << " KiB for 100 rows";
    answerConfirmation(true);
    m_page->SlotOnBtnRemove();
    ASSERT_TRUE(list->rows().isEmpty());
    // The program gives the pages back itself, where they stayed with the allocator and
    // the process kept its size after every row went.
    const qint64 residentLeft = residentAnonymous() - residentBefore;
    EXPECT_LT(residentLeft, 8 * 1024 * 1024) << residentLeft / 1024 << " KiB still resident";
    const qint64 left = heapInUse() - before;
    EXPECT_LT(left, 4 * 1024 * 1024) << left / 1024 << " KiB kept after the rows went";
}

// A phone's clip stored on its side with a rotation tag is drawn upright on its row.
TEST_F(TransferPageTest, APhonesRotatedClipShowsUprightOnItsRow)
{
    const QString phone = phoneLikeClip();
    listAndSelect({phone});
    const StillOrientation drawn =
        orientationOf(m_page->m_barWidget->currentRow()->still(), phone, 0.0);
    EXPECT_LT(drawn.upright, 12.0);
    EXPECT_GT(drawn.sideways, 3 * drawn.upright);
}

TEST_F(TransferPageTest, SelectionAndRemovingTheSelectedRow)
{
    QTransferLeftWidget* list = m_page->m_barWidget;
    expectWarning();
    m_page->SlotOnBtnToiTunes();
    EXPECT_EQ(
        m_lastWarning,
        QStringLiteral("Please select the video(s) that you want to transfer to iTunes first!"));

    listAndSelect(
        {localFile(QStringLiteral("one.mp4"), 10, 1), localFile(QStringLiteral("two.mp4"), 10, 2)});
    QTransferVideoBar* first = list->rows().at(0);
    QTransferVideoBar* second = list->rows().at(1);
    EXPECT_EQ(first->mouseState(), ListRow::Pressed);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(400, 50));
    EXPECT_EQ(list->currentRow(), second);
    EXPECT_EQ(first->mouseState(), ListRow::Normal);

    list->SlotOnMenuRemove();
    EXPECT_EQ(list->currentRow(), nullptr);
    EXPECT_EQ(list->rows().size(), 1);
    expectWarning();
    m_page->SlotOnBtnToDevices();
    EXPECT_EQ(
        m_lastWarning,
        QStringLiteral("Please select the video(s) that you want to transfer to Device first!"));
    list->SlotOnMenuClear();
    EXPECT_FALSE(m_page->m_btnRemove->isEnabled());
}

TEST_F(TransferPageTest, AfterTheMenuOnlyTheRowUnderThePointerShowsItsButtons)
{
    QTransferLeftWidget* list = m_page->m_barWidget;
    list->addImportFile({localFile(QStringLiteral("m1.mp4"), 10, 1),
                         localFile(QStringLiteral("m2.mp4"), 10, 2),
                         localFile(QStringLiteral("m3.mp4"), 10, 3)});
    ASSERT_EQ(list->rows().size(), 3);
    QTransferVideoBar* first = list->rows().at(0);
    QTransferVideoBar* last = list->rows().at(2);
    auto buttonsShown = [](QTransferVideoBar* row) {
        return row->findChild<QWidget*>(QStringLiteral("m_btnClose"))->isVisible() ||
               row->findChild<QWidget*>(QStringLiteral("m_btnChangeName"))->isVisible();
    };

    // The pointer comes onto the first row and opens its menu there.
    QCursor::setPos(first->mapToGlobal(QPoint(300, 40)));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(first, &enter);
    ASSERT_TRUE(buttonsShown(first));
    QTest::mousePress(first, Qt::RightButton, {}, QPoint(300, 40));
    ASSERT_TRUE(waitFor([&] { return list->menu()->isVisible(); }));
    // It leaves the menu over the last row, and the menu closes there.
    QCursor::setPos(last->mapToGlobal(QPoint(300, 40)));
    list->menu()->hide();
    QCoreApplication::processEvents();

    EXPECT_FALSE(buttonsShown(first));
    EXPECT_EQ(first->mouseState(), ListRow::Pressed) << "the row stays the selection";
    EXPECT_FALSE(buttonsShown(list->rows().at(1)));
}

TEST_F(TransferPageTest, TheHoverButtonsFollowTheRowUnderAStillPointer)
{
    QTransferLeftWidget* list = m_page->m_barWidget;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files.append(localFile(QStringLiteral("h%1.mp4").arg(i), 10, quint32(i)));
    list->addImportFile(files);
    ASSERT_EQ(list->rows().size(), 12);
    QCoreApplication::processEvents();
    auto* area = list->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(area, nullptr);
    QScrollBar* scroll = area->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the list scrolls";
    const auto buttonsShown = [](const QTransferVideoBar* row) {
        return row->findChild<QWidget*>(QStringLiteral("m_btnClose"))->isVisible() ||
               row->findChild<QWidget*>(QStringLiteral("m_btnChangeName"))->isVisible();
    };
    // Exactly the row under `pointer` shows its buttons.
    const auto onlyUnder = [&](const QPoint& pointer) {
        int under = 0;
        for (const QTransferVideoBar* row : list->rows()) {
            const bool isUnder =
                row->isVisible() && row->rect().contains(row->mapFromGlobal(pointer));
            under += isUnder ? 1 : 0;
            if (buttonsShown(row) != isUnder)
                return false;
        }
        return under == 1;
    };

    // The fourth row's menu, left by its Remove entry over the row below.
    QTransferVideoBar* fourth = list->rows().at(3);
    const QPoint spot = fourth->mapToGlobal(QPoint(300, 40));
    QCursor::setPos(spot);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(fourth, &enter);
    QTest::mousePress(fourth, Qt::RightButton, {}, QPoint(300, 40));
    ASSERT_TRUE(waitFor([&] { return list->menu()->isVisible(); }));
    QAction* remove = nullptr;
    for (QAction* action : list->menu()->actions())
        if (action->text() == QStringLiteral("Remove"))
            remove = action;
    ASSERT_NE(remove, nullptr);
    const QPoint still = spot + QPoint(20, 70);
    QCursor::setPos(still);
    list->menu()->hide();
    remove->trigger();
    ASSERT_EQ(list->rows().size(), 11);
    // The rows below move up once the list is laid out again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->rows().at(3)->mapToGlobal(QPoint(300, 40)), spot);
    EXPECT_TRUE(waitFor([&] { return onlyUnder(still); })) << "after Remove";

    // The wheel scrolls two rows on under the same still pointer.
    const QPoint at = area->viewport()->mapFromGlobal(still);
    QWheelEvent wheel(QPointF(at), QPointF(still), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &wheel);
    ASSERT_GT(scroll->value(), 0);
    EXPECT_TRUE(waitFor([&] { return onlyUnder(still); })) << "after the wheel";

    // Just below the list, over the part of a row that its viewport cuts off, the
    // pointer is over no row: none shows its buttons once the list moves.
    QWidget* viewport = area->viewport();
    const QPoint below = viewport->mapToGlobal(QPoint(300, viewport->height() + 5));
    const auto cutOffUnder = [&] {
        for (const QTransferVideoBar* row : list->rows())
            if (row->isVisible() && row->rect().contains(row->mapFromGlobal(below)))
                return true;
        return false;
    };
    ASSERT_TRUE(cutOffUnder()) << "a row stands past the viewport's lower edge";
    QCursor::setPos(below);
    scroll->setValue(scroll->value() - 4);
    ASSERT_TRUE(cutOffUnder());
    const auto noneShown = [&] {
        for (const QTransferVideoBar* row : list->rows())
            if (buttonsShown(row))
                return false;
        return true;
    };
    EXPECT_TRUE(waitFor(noneShown)) << "below the list";
}

TEST_F(TransferPageTest, RowCopiesIntoTheImportFolderWholeOrNotAtAll)
{
    const QByteArray bytes = pattern(3'000'017, 5);
    const QString clip = localFile(QStringLiteral("holiday clip.mp4"), bytes.size(), 5);
    listAndSelect({clip});
    QTransferVideoBar* row = m_page->m_barWidget->currentRow();
    QAddToiTunesDialog* box = row->transferDialog();

    // No import folder: it is not made, and the user is told.
    expectWarning();
    m_page->SlotOnBtnToiTunes();
    ASSERT_TRUE(waitFor([&] { return m_warnings == 1; }));
    EXPECT_TRUE(m_lastWarning.contains(QLatin1String("does not exist")))
        << m_lastWarning.toStdString();
    EXPECT_FALSE(QFileInfo::exists(importFolder()));
    EXPECT_FALSE(box->isVisible());

    ASSERT_TRUE(QDir().mkpath(importFolder()));
    m_page->m_btnToiTunes->click();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->mode(), ToiTunes);
    ASSERT_TRUE(waitFor([&] { return box->isFinished(); }));
    EXPECT_EQ(readAll(importFolder() + QStringLiteral("/holiday clip.mp4")), bytes);
    EXPECT_TRUE(box->okButton()->isVisible());
    EXPECT_FALSE(box->progressBar()->isVisible());

    // Again: the name is taken, the file there stays as it is, and the box goes.
    expectWarning();
    m_page->m_btnToiTunes->click();
    EXPECT_FALSE(box->isFinished()); // reset for the new copy
    ASSERT_TRUE(waitFor([&] { return m_warnings == 2; }));
    EXPECT_TRUE(m_lastWarning.contains(QLatin1String("already in"))) << m_lastWarning.toStdString();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(namesIn(importFolder()), QStringList{QStringLiteral("holiday clip.mp4")});
}

TEST_F(TransferPageTest, RemovingARowInTheMiddleOfItsCopyLeavesNothing)
{
    ASSERT_TRUE(QDir().mkpath(importFolder()));
    listAndSelect({localFile(QStringLiteral("long.mp4"), 64 << 20, 9)});
    QTransferVideoBar* row = m_page->m_barWidget->currentRow();
    m_page->SlotOnBtnToiTunes();
    ASSERT_TRUE(row->isCopying());
    QPointer<QTransferVideoBar> gone(row);
    row->SlotOnBtnClose(); // its end waits for the copy, which stops at its next block
    ASSERT_TRUE(waitFor([&] { return gone.isNull(); }));
    EXPECT_TRUE(namesIn(importFolder()).isEmpty())
        << namesIn(importFolder()).join(QLatin1Char(' ')).toStdString();
}

TEST_F(TransferPageTest, OpenOutputFolderThatIsGoneWarns)
{
    m_page->m_outPath->setText(QString::fromStdString(m_folder) + QStringLiteral("/gone"));
    expectWarning();
    m_page->SlotOnBtnOpenPath();
    EXPECT_EQ(m_lastWarning, QStringLiteral("                Invalid path"));
}

TEST_F(TransferPageTest, RowRenamesItsFileOnlyToAFreeNameAndPlaysIt)
{
    const QString clip = localFile(QStringLiteral("first.mp4"), 100, 1);
    const QString other = localFile(QStringLiteral("taken.mp4"), 100, 2);
    listAndSelect({clip});
    QTransferVideoBar* row = m_page->m_barWidget->currentRow();

    auto rename = [row](const QString& base) {
        row->SlotOnBtnChangeName();
        typeName(row->nameLabel(), base);
    };
    // A cleared name, or one that would begin with a dot, would hide the file.
    for (const QString& refused : {QString(), QStringLiteral("../escaped")}) {
        ASSERT_NO_FATAL_FAILURE(rename(refused));
        EXPECT_EQ(row->getVideoPath(), clip) << refused.toStdString();
        EXPECT_EQ(row->nameLabel()->getName(), QStringLiteral("first.mp4"));
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(clip).path() + QStringLiteral("/.mp4")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(clip).path() + QStringLiteral("/..escaped.mp4")));
    rename(QStringLiteral("taken"));
    EXPECT_EQ(row->getVideoPath(), clip);
    EXPECT_EQ(readAll(other), pattern(100, 2));
    // A link that leads nowhere is no free name: nothing is written where it points.
    const QString pointed = QFileInfo(clip).path() + QStringLiteral("/elsewhere.mp4");
    ASSERT_TRUE(QFile::link(pointed, QFileInfo(clip).path() + QStringLiteral("/linked.mp4")));
    rename(QStringLiteral("linked"));
    EXPECT_EQ(row->getVideoPath(), clip);
    EXPECT_EQ(readAll(clip), pattern(100, 1));
    EXPECT_FALSE(QFileInfo::exists(pointed));
    rename(QStringLiteral("second take"));
    const QString renamed = QFileInfo(clip).path() + QStringLiteral("/second take.mp4");
    EXPECT_EQ(row->getVideoPath(), renamed);
    EXPECT_EQ(row->videoName(), QStringLiteral("second take.mp4"));
    EXPECT_FALSE(QFileInfo::exists(clip));

    QStringList played;
    setTransferVideoPlayer(
        [&](const QString& path, const QString& title) { played << path << title; });
    row->SlotVideoPlay();
    m_page->m_barWidget->SlotOnMenuPreview();
    EXPECT_EQ(played, (QStringList{renamed, QStringLiteral("second take.mp4"), renamed,
                                   QStringLiteral("second take.mp4")}));
    // A file gone meanwhile does not play.
    QFile::remove(renamed);
    row->SlotVideoPlay();
    EXPECT_EQ(played.size(), 4);
    setTransferVideoPlayer({});
}
