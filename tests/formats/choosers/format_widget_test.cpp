/*
 * Works the whole device chooser: its tabs, its pages, its category bar and the catalogue file
 * behind them. A star set on one page has to reach the favourites, the search page and the file,
 * so most tests star a tile, change the tab and then look at the other pages. Closing the chooser
 * with cancel or with a double click writes the catalogue back. There is one chooser at a time,
 * and it lives as long as its first parent, so the fixture gives each test a parent of its own.
 */
#include "formats/choosers/format_btn_widget.h"
#include "formats/choosers/format_item.h"
#include "formats/choosers/format_item_button.h"
#include "formats/choosers/format_item_widget.h"
#include "formats/choosers/format_widget.h"
#include "formats/data/device_catalogue.h"

#include "resource_file.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_button_ex.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// These paths must stay above kCatalogue, which is built from them at program start; constants of
// one source file are initialised in the order of their definition.
const QString kA = QStringLiteral("/format/image/A.png");
const QString kB = QStringLiteral("/format/image/B.png");
const QString kC = QStringLiteral("/format/image/C.png");

// One format as the catalogue stores it: icon path, name and star flag, in this order.
QByteArray group(const QString& path, const char* name, bool favorite)
{
    return "<p>" + path.toUtf8() + "</p><n>" + name + "</n><s>" + (favorite ? "true" : "false") +
           "</s>";
}

// A, B and C in Video; A again in Apple; B starred in Video and listed as a favourite.
const QByteArray kCatalogue =
    "<list><Favorite><filepath>" + kB.toUtf8() + "</filepath><name>B---b</name></Favorite><Video>" +
    group(kA, "A Video---a", false) + group(kB, "B---b", true) + group(kC, "C", false) +
    "</Video><Apple>" + group(kA, "A Video---a", false) + "</Apple></list>";

class DeviceChooser : public testing::Test
{
protected:
    void SetUp() override
    {
        // Written before the chooser is made, because the chooser fills its pages from this file.
        m_file.write(kCatalogue);
        m_list = std::make_unique<QWidget>();
        m_chooser = FormatWidget::getFormatWidget(m_list.get());
    }

    // Gives the first tile with this path, or null if the page has none. On the search page A is
    // listed twice, and the one found is the first.
    FormatItem* tile(ItemBtnTag page, const QString& path) const
    {
        for (FormatItem* t : m_chooser->page(page)->getItemList())
            if (t->getfilePath() == path)
                return t;
        return nullptr;
    }
    QStringList favorites() const
    {
        QStringList paths;
        for (const FormatItem* t : m_chooser->page(TagFavorite)->getItemList())
            paths.append(t->getfilePath());
        return paths;
    }
    // Parses the file again on each call, so it shows what has been saved. The document stays in
    // m_document, where a test can go on from the root after the call. An absent category gives a
    // null element.
    QDomElement stored(const QString& category) const
    {
        m_document.setContent(m_file.read());
        return m_document.documentElement().firstChildElement(category);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void star(FormatItem* t) { QTest::mouseClick(t->star(), Qt::LeftButton); }

    // Declared before m_list and so destroyed after it: the file object outlives the chooser,
    // which goes with its parent.
    ResourceFile m_file{QStringLiteral("/format.xml")};
    std::unique_ptr<QWidget> m_list;
    // Not owned here. It dangles once m_list has been reset.
    FormatWidget* m_chooser = nullptr;
    mutable QDomDocument m_document;
};

TEST_F(DeviceChooser, OneInstanceOwnedByTheFirstParent)
{
    QWidget other;
    // While a chooser exists, a different parent is ignored and the existing one is returned.
    EXPECT_EQ(FormatWidget::getFormatWidget(&other), m_chooser);
    EXPECT_EQ(m_chooser->parentWidget(), m_list.get());
    EXPECT_EQ(m_chooser->width(), 340);
    // Deleting the parent deletes the chooser, so the next call makes a new one for the new
    // parent.
    m_list.reset();
    QWidget next;
    EXPECT_EQ(FormatWidget::getFormatWidget(&next)->parentWidget(), &next)
        << "the chooser goes with its owner";
}

TEST_F(DeviceChooser, OpensOnTheFavouritesWithTheBarEmpty)
{
    m_chooser->show();
    EXPECT_EQ(m_chooser->currentPage(), m_chooser->page(TagFavorite));
    EXPECT_EQ(favorites(), QStringList({kB}));
    EXPECT_TRUE(m_chooser->page(TagFavorite)->getItemList().at(0)->getFavorite());
    EXPECT_FALSE(m_chooser->tabButton(TagFavorite)->isEnabled());
    EXPECT_FALSE(m_chooser->categoryBar()->categoryButton(TagVideo)->isVisible());
    EXPECT_FALSE(m_chooser->categoryBar()->categoryButton(TagApple)->isVisible());
    // Three tiles from Video and one from Apple: the search page lists A once for each category.
    EXPECT_EQ(m_chooser->page(TagSearch)->getItemList().size(), 4);
}

TEST_F(DeviceChooser, StarringOnACategoryReachesFavouritesSearchAndTheFile)
{
    m_chooser->show();
    // Pressing a tab opens its page; the click on the next tab is what the checks of the other
    // pages wait for.
    click(m_chooser->tabButton(TagVideo));
    EXPECT_EQ(m_chooser->currentPage(), m_chooser->page(TagVideo));
    star(tile(TagVideo, kC));
    click(m_chooser->tabButton(TagFavorite));
    EXPECT_EQ(favorites(), QStringList({kB, kC}));
    EXPECT_TRUE(tile(TagSearch, kC)->getFavorite());

    m_chooser->OnBtnCancel();
    EXPECT_FALSE(m_chooser->isVisible());
    const QDomElement video = stored(QStringLiteral("Video"));
    ASSERT_FALSE(video.isNull());
    QStringList flags;
    // Three elements for each of three formats make nine texts. The star flags stand at 2, 5 and
    // 8, for A, B and C.
    for (QDomElement e = video.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        flags.append(e.text());
    EXPECT_EQ(flags.mid(0, 3).last(), "false");
    EXPECT_EQ(flags.at(8), "true");
    // The favourites came first in the catalogue that was loaded and come last in the saved one,
    // so they are looked for at the end.
    const QDomElement favourites = m_document.documentElement().lastChildElement();
    EXPECT_EQ(favourites.tagName(), "Favorite");
    EXPECT_EQ(favourites.lastChildElement(QStringLiteral("filepath")).text(), kC);
    EXPECT_EQ(favourites.lastChildElement(QStringLiteral("name")).text(), "C");
}

TEST_F(DeviceChooser, UnstarringAFavouriteClearsItEverywhere)
{
    // The chooser opens on the favourites, so B can be unstarred there without changing the tab
    // first.
    star(m_chooser->page(TagFavorite)->getItemList().at(0));
    click(m_chooser->tabButton(TagSearch));
    EXPECT_TRUE(favorites().isEmpty());
    EXPECT_FALSE(tile(TagVideo, kB)->getFavorite());
    EXPECT_FALSE(tile(TagSearch, kB)->getFavorite());
}

TEST_F(DeviceChooser, TwoClicksCancelAndAListedFavouriteIsRemovedNotDoubled)
{
    click(m_chooser->tabButton(TagVideo));
    // The second click takes back the first before the tab changes, so A must not be listed
    // although its star was touched.
    star(tile(TagVideo, kA));
    star(tile(TagVideo, kA));
    click(m_chooser->tabButton(TagFavorite));
    EXPECT_EQ(favorites(), QStringList({kB}));

    // A in Apple is not starred there, though starring it in Video now would list it.
    click(m_chooser->tabButton(TagVideo));
    star(tile(TagVideo, kA));
    click(m_chooser->tabButton(TagFavorite));
    EXPECT_EQ(favorites(), QStringList({kB, kA}));
    EXPECT_FALSE(tile(TagApple, kA)->getFavorite()) << "other categories keep their own star";
    EXPECT_TRUE(tile(TagSearch, kA)->getFavorite());
}

TEST_F(DeviceChooser, DoubleClickChoosesHidesAndSaves)
{
    m_chooser->show();
    QSignalSpy paths(m_chooser, &FormatWidget::emitChooseItemPath);
    QSignalSpy names(m_chooser, &FormatWidget::emitChooseFormat);
    click(m_chooser->tabButton(TagVideo));
    FormatItem* a = tile(TagVideo, kA);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(m_chooser->okButton()->isEnabled());
    click(m_chooser->tabButton(TagApple));
    EXPECT_EQ(tile(TagApple, kA)->getItemState(), ItemSelected) << "the selection follows";
    // Replaces the file under the open chooser with one that has no favourites. B can be found
    // there at the end only if the double click saved what the chooser holds.
    m_file.write("<list><Video/></list>");
    QTest::mouseDClick(tile(TagApple, kA), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(m_chooser->isVisible());
    ASSERT_EQ(paths.count(), 1);
    EXPECT_EQ(paths.at(0).at(0).toString(), kA);
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), "A Video---a") << "the whole item name";
    EXPECT_EQ(stored(QStringLiteral("Favorite")).firstChildElement().text(), kB);
}

TEST_F(DeviceChooser, UnreadableCatalogueIsNotRewritten)
{
    // The chooser of the fixture has to go first, or getFormatWidget() would return it and the
    // damaged file would never be loaded.
    m_list.reset();
    // The first text breaks off and cannot be parsed, the second is well formed but has no
    // categories. Both must keep their exact bytes after a cancel.
    for (const QByteArray& damaged : {QByteArray("<list><Video>"), QByteArray("<list/>")}) {
        m_file.write(damaged);
        // Made anew in each pass: its end takes the chooser with it, so the second text is loaded
        // by a new one.
        QWidget owner;
        FormatWidget* chooser = FormatWidget::getFormatWidget(&owner);
        EXPECT_TRUE(chooser->page(TagVideo)->getItemList().isEmpty());
        chooser->OnBtnCancel();
        EXPECT_EQ(m_file.read(), damaged);
    }
}

// A move with the left button held, at `at` in the chooser's coordinates.
void dragTo(QWidget* widget, const QPoint& at)
{
    // A move is not caused by a button, so the first argument is none; the held left button goes
    // into the second, which marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(DeviceChooser, DraggedOnlyByItsTopBand)
{
    m_chooser->move(100, 100);
    m_chooser->show();
    const QPoint start = m_chooser->pos();
    // A press at height 40 is below the band and one at 29 is inside it.
    QTest::mousePress(m_chooser, Qt::LeftButton, {}, QPoint(200, 40));
    dragTo(m_chooser, QPoint(230, 60));
    QTest::mouseRelease(m_chooser, Qt::LeftButton, {}, QPoint(230, 60));
    EXPECT_EQ(m_chooser->pos(), start) << "a press below the band does not drag";
    QTest::mousePress(m_chooser, Qt::LeftButton, {}, QPoint(200, 29));
    dragTo(m_chooser, QPoint(230, 49));
    // The pointer went from (200, 29) to (230, 49), so the window moves by (30, 20).
    EXPECT_EQ(m_chooser->pos(), start + QPoint(30, 20));
    // The window has moved with the pointer, so the grabbed point is at (200, 29) in its own
    // coordinates again.
    QTest::mouseRelease(m_chooser, Qt::LeftButton, {}, QPoint(200, 29));
}

TEST(DeviceChooserPlace, StandsAtTheListsRightEdge)
{
    // The left edge is 100 + 1000 - 340 + 1 = 761 and the top is that of the list. The height
    // comes out 40 less than the list's 440.
    EXPECT_EQ(chooserGeometryBeside(QRect(100, 200, 1000, 440), 340), QRect(761, 200, 340, 400));
}

} // namespace
