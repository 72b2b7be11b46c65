/*
 * Drives one category bar through its tab methods and simulated mouse clicks, then reads back
 * which buttons are visible, which are enabled and which tags emitClick carried. The spy listens
 * from the construction of the fixture, so clicks() covers the whole test, including tags sent by
 * opening a tab. A disabled category button means that its category is the chosen one.
 */
#include "formats/choosers/format_btn_widget.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_button_ex.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CategoryBar : public testing::Test
{
protected:
    // isVisible() is false for a child of a hidden parent, so without this call the checks for
    // visible buttons would fail.
    void SetUp() override { m_bar.show(); }

    bool shown(ItemBtnTag tag) const { return m_bar.categoryButton(tag)->isVisible(); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QList<int> clicks() const
    {
        QList<int> tags;
        for (const QList<QVariant>& call : m_clicks)
            tags.append(call.at(0).value<ItemBtnTag>());
        return tags;
    }

    FormatBtnWidget m_bar;
    // Declared after m_bar because members are initialised in order of declaration and the spy
    // needs a finished bar to connect to.
    QSignalSpy m_clicks{&m_bar, &FormatBtnWidget::emitClick};
};

TEST_F(CategoryBar, FavoriteTabShowsNothing)
{
    m_bar.ClickedFavotite();
    for (int tag = 0; tag < kCategoryPages; ++tag)
        EXPECT_FALSE(shown(ItemBtnTag(tag))) << tag;
    EXPECT_FALSE(m_bar.searchEdit()->isVisible());
    EXPECT_EQ(m_clicks.count(), 0);
}

TEST_F(CategoryBar, DeviceTabOpensOnAppleWithTheFirstRow)
{
    m_bar.ClickedDevice();
    EXPECT_EQ(clicks(), QList<int>({TagApple}));
    EXPECT_FALSE(m_bar.categoryButton(TagApple)->isEnabled());
    for (ItemBtnTag tag : {TagApple, TagSamsung, TagHTC, TagBlackBerry})
        EXPECT_TRUE(shown(tag)) << tag;
    EXPECT_TRUE(m_bar.zoomButton()->isVisible());
    EXPECT_FALSE(shown(TagSony));
    EXPECT_FALSE(shown(TagVideo));
}

TEST_F(CategoryBar, ExtraRowsReopenAsLeft)
{
    m_bar.ClickedDevice();
    click(m_bar.zoomButton());
    EXPECT_TRUE(shown(TagSony));
    EXPECT_TRUE(m_bar.shrinkButton()->isVisible());
    EXPECT_FALSE(m_bar.zoomButton()->isEnabled());
    m_bar.ClickedSearch();
    EXPECT_FALSE(shown(TagSony));
    EXPECT_TRUE(m_bar.searchEdit()->isVisible());
    // The extra rows were open when the device tab was left, so they come back open, with the zoom
    // button still disabled.
    m_bar.ClickedDevice();
    EXPECT_TRUE(shown(TagSony));
    EXPECT_FALSE(m_bar.zoomButton()->isEnabled());
    click(m_bar.shrinkButton());
    EXPECT_FALSE(shown(TagSony));
    EXPECT_TRUE(m_bar.zoomButton()->isEnabled());
}

TEST_F(CategoryBar, EachTabRemembersItsLastCategory)
{
    m_bar.ClickedDevice();
    click(m_bar.categoryButton(TagSamsung));
    EXPECT_FALSE(m_bar.categoryButton(TagSamsung)->isEnabled());
    EXPECT_TRUE(m_bar.categoryButton(TagApple)->isEnabled());
    m_bar.ClickedFormat();
    click(m_bar.categoryButton(TagHD));
    m_bar.ClickedDevice();
    m_bar.ClickedFormat();
    // Device sends Apple, then the click Samsung; Format sends Video, then the click HD. Going
    // back to each tab sends the remembered Samsung and HD without a further click.
    EXPECT_EQ(clicks(), QList<int>({TagApple, TagSamsung, TagVideo, TagHD, TagSamsung, TagHD}));
    EXPECT_TRUE(m_bar.categoryButton(TagVideo)->isEnabled());
    EXPECT_TRUE(shown(TagVideo));
    EXPECT_FALSE(shown(TagApple));
}

TEST_F(CategoryBar, SearchTextIsRelayed)
{
    QSignalSpy texts(&m_bar, &FormatBtnWidget::emitTextChanged);
    m_bar.ClickedSearch();
    QTest::keyClicks(m_bar.searchEdit(), QStringLiteral("mp"));
    // One signal for each key: the first carries "m", the second "mp".
    ASSERT_EQ(texts.count(), 2);
    EXPECT_EQ(texts.at(1).at(0).toString(), "mp");
}

} // namespace

TEST_F(CategoryBar, EachCategoryHasItsOwnSlot)
{
    const std::pair<const char*, ItemBtnTag> cases[] = {
        {"OnVideo", TagVideo},
        {"OnAudio", TagAudio},
        {"OnHD", TagHD},
        {"OnWeb", TagWeb},
        {"OnApple", TagApple},
        {"OnArchos", TagArchos},
        {"OnBlackBerry", TagBlackBerry},
        {"OnGame", TagGame},
        {"OnHTC", TagHTC},
        {"OnLG", TagLG},
        {"OnMotorola", TagMotorola},
        {"OnNokia", TagNokia},
        {"OnOther", TagOthers},
        {"OnSamsung", TagSamsung},
        {"OnSony", TagSony},
        {"OnTV", TagTV},
    };
    for (const auto& [slot, tag] : cases) {
        m_clicks.clear();
        // The slots are called by name, which the compiler cannot check; invokeMethod() returns
        // false for a name that the bar does not have.
        ASSERT_TRUE(QMetaObject::invokeMethod(&m_bar, slot)) << slot;
        EXPECT_EQ(clicks(), QList<int>{tag}) << slot;
        // The button of the chosen category is the one that shows as chosen.
        EXPECT_FALSE(m_bar.categoryButton(tag)->isEnabled()) << slot;
    }
}

TEST_F(CategoryBar, AClickReachesTheSlotOfItsButton)
{
    m_bar.setHiddenDevice(false);
    click(m_bar.categoryButton(TagSony));
    EXPECT_EQ(clicks(), QList<int>{TagSony});
}
