/*
 * Checks a format tile alone first, with its star, its selection and its double click, and then
 * pages of seven tiles loaded from a catalogue. The same page class serves as a category page,
 * filled from the catalogue, and as a search or favourites page, filled from the tiles of another
 * page. Pages identify a format by its icon path, while the search goes by the name. Tile events
 * are sent straight to the widgets, so no real pointer is needed.
 */
#include "formats/choosers/format_item.h"
#include "formats/choosers/format_item_button.h"
#include "formats/choosers/format_item_widget.h"
#include "formats/data/device_catalogue.h"

#include "resource_file.h"

#include "foundation/widgets/retract_label.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A double click as a display server delivers it: press, release, double click, release.
void doubleClick(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The first button is the one that caused the event, the second the set still held down
        // afterwards. A release therefore names the left button but holds none.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

TEST(FormatTile, StarTogglesTheFavouriteAndMarksTheChange)
{
    FormatItem tile;
    tile.setIcon(QStringLiteral("/format/image/MP4.png"));
    tile.setItemName(QStringLiteral("MP4 Video---mp4"));
    tile.show();
    // The label shows the part of the item name before "---".
    EXPECT_EQ(tile.nameLabel()->getName(), "MP4 Video");
    QSignalSpy presses(&tile, &FormatItem::emitItemPress);
    QSignalSpy choices(&tile, &FormatItem::emitItemDoubleClick);

    QTest::mouseClick(tile.star(), Qt::LeftButton);
    EXPECT_TRUE(tile.getFavorite());
    EXPECT_TRUE(tile.getFavoriteChange());
    EXPECT_EQ(tile.star()->itemButtonState(), StarOn);
    EXPECT_EQ(presses.count(), 0) << "the star's press does not select the tile";

    // The star is on at this point. Each of the two presses flips it, off and on again, so it ends
    // as it began.
    doubleClick(tile.star());
    EXPECT_TRUE(tile.getFavorite()) << "a double click on the star flips it twice";
    EXPECT_TRUE(tile.getFavoriteChange());
    EXPECT_EQ(choices.count(), 0) << "and chooses nothing";

    // Flips the star without a click, here from on to off. The mark was set by the clicks above
    // and stays.
    tile.setBtnState();
    EXPECT_FALSE(tile.getFavorite());
    EXPECT_EQ(tile.star()->itemButtonState(), StarOff);
    EXPECT_TRUE(tile.getFavoriteChange()) << "a synchronised toggle keeps the mark";
    tile.setFavorite(false);
    EXPECT_EQ(tile.star()->itemButtonState(), StarOff);
}

TEST(FormatTile, PressSelectsOnceAndDoubleClickChooses)
{
    FormatItem tile;
    tile.setIcon(QStringLiteral("/format/image/AVI.png"));
    tile.show();
    QSignalSpy presses(&tile, &FormatItem::emitItemPress);
    QSignalSpy choices(&tile, &FormatItem::emitItemDoubleClick);
    // Three presses, one signal: the first selects the tile, the second finds it selected already
    // and the right button does not count.
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(&tile, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toString(), "/format/image/AVI.png");
    EXPECT_EQ(tile.getItemState(), ItemSelected);
    // Unlike a press, a double click chooses with the right button too.
    QTest::mouseDClick(&tile, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(choices.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_EQ(tile.getItemState(), ItemSelected) << "a selected tile stays selected";
}

class FormatPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each tile comes from three elements in a row: icon path, name and star flag. Names with
        // and without "---" are mixed so that the search has both kinds to handle.
        QByteArray groups;
        for (const char* name :
             {"MP4 Video---mp4", "AVI", "mp3 Audio---mkv", "Phone", "iPhone", "MOV", "Tablet"})
            groups +=
                QByteArray("<i>/format/image/") + name + ".png</i><n>" + name + "</n><s>false</s>";
        m_file.write("<list><Video>" + groups + "</Video></list>");
        m_catalogue.load(m_file.file());
    }

    ResourceFile m_file{QStringLiteral("/format.xml")};
    DeviceCatalogue m_catalogue;
};

TEST_F(FormatPage, TilesFillThreeColumnsInOrder)
{
    FormatItemWidget page;
    page.setInit(QStringLiteral("Video"), m_catalogue);
    const QList<FormatItem*> tiles = page.getItemList();
    ASSERT_EQ(tiles.size(), 7);
    // The column is the index modulo three: tile 4 stands in column 1, and tile 6 starts the third
    // row in column 0.
    const int columns[] = {0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(page.columnOf(tiles.at(i)), columns[i]) << i;
}

TEST_F(FormatPage, SearchMatchesTheShownNameInAnyCase)
{
    FormatItemWidget source;
    source.setInit(QStringLiteral("Video"), m_catalogue);
    FormatItemWidget search;
    search.InitSearchWidget(source.getItemList());
    ASSERT_EQ(search.shownItems().size(), 7);

    // Captures the page by reference, so each call reads the tiles shown after the latest search.
    const auto names = [&search] {
        QStringList result;
        for (const FormatItem* tile : search.shownItems())
            result.append(tile->getItemName());
        return result;
    };
    // The text may stand anywhere in the name, so "iPhone" matches as well as "Phone". It is the
    // second match and therefore stands in column 1.
    search.SearchItem(QStringLiteral("PHONE"));
    EXPECT_EQ(names(), QStringList({"Phone", "iPhone"}));
    EXPECT_EQ(search.columnOf(search.shownItems().at(1)), 1);
    // Only "mp3 Audio---mkv" contains this text, and there it comes after the separator.
    search.SearchItem(QStringLiteral("mkv"));
    EXPECT_TRUE(names().isEmpty()) << "the part after \"---\" is not searched";
    search.SearchItem(QStringLiteral("---"));
    EXPECT_TRUE(names().isEmpty());
    // An empty text brings back all seven tiles in their first order.
    search.SearchItem(QString());
    EXPECT_EQ(names().size(), 7);
    EXPECT_EQ(names().first(), "MP4 Video---mp4");
}

TEST_F(FormatPage, OnePressedTilePerPage)
{
    FormatItemWidget page;
    page.setInit(QStringLiteral("Video"), m_catalogue);
    page.show();
    QSignalSpy presses(&page, &FormatItemWidget::emitItemPress);
    const QList<FormatItem*> tiles = page.getItemList();
    QTest::mousePress(tiles.at(0), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(tiles.at(4), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(presses.count(), 2);
    int selected = 0;
    // The comparison adds 1 for a selected tile and 0 for another, so the sum is the number of
    // selected tiles.
    for (const FormatItem* tile : tiles)
        selected += tile->getItemState() == ItemSelected;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(tiles.at(4)->getItemState(), ItemSelected);

    // Selects by icon path, as when the choice was made on another page. AVI is the second group
    // and so tile 1.
    page.ItemPress(QStringLiteral("/format/image/AVI.png"), QString(), true);
    EXPECT_EQ(tiles.at(1)->getItemState(), ItemSelected);
    EXPECT_EQ(tiles.at(4)->getItemState(), ItemNormal);
    EXPECT_EQ(presses.count(), 2) << "a selection that follows another page emits nothing";
}

TEST_F(FormatPage, FavouritesPageTogglesByIconPath)
{
    FormatItemWidget source;
    source.setInit(QStringLiteral("Video"), m_catalogue);
    FormatItemWidget favorites;
    // The order of adding is the order of the page: the third tile of the source comes first, and
    // the first tile follows in column 1.
    favorites.addItem(source.getItemList().at(2));
    favorites.addItem(source.getItemList().at(0));
    favorites.refresh();
    ASSERT_EQ(favorites.getItemList().size(), 2);
    EXPECT_EQ(favorites.columnOf(favorites.getItemList().at(1)), 1);
    // addItem() works as a toggle. The page holds the third and the first tile of the source;
    // adding the third again takes it out, and the first moves up to index 0.
    favorites.addItem(source.getItemList().at(2));
    ASSERT_EQ(favorites.getItemList().size(), 1) << "a listed tile leaves instead";
    EXPECT_EQ(favorites.getItemList().at(0)->getItemName(), "MP4 Video---mp4");
    // An index past the end of the list changes nothing.
    favorites.removeItem(5);
    EXPECT_EQ(favorites.getItemList().size(), 1);
}

} // namespace
